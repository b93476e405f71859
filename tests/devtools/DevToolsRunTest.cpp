/*
 * Runs the game binary with a script of commands, taps and keys, then checks the JSON dump, the
 * console output and the files it leaves behind. Run hands the options, script and frame count to
 * RunFrames, expects exit code 0 and keeps the output for failure messages. Tests that look at the
 * raw output or expect a refusal call RunFrames themselves. The drawn tests pass true for the
 * window and count pixels near known colours in a screenshot, with thresholds well below the full
 * area.
 */
#include "tests/e2e/GameRun.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace
{

/// Runs the game binary on a private data folder; a run that fails fails the test.
class DevToolsRunTest : public e2e::GameRunTest
{
protected:
    /// `window`: the drawn run (offscreen), else headless.
    nlohmann::json Run(const std::string& options, const std::string& script, int frames, bool window = false)
    {
        e2e::ScriptRun run;
        const nlohmann::json dump = RunFrames(frames, script, run, options, window);
        _output = run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        // Reports a missing dump together with the output, since the caller's field checks alone
        // would not show why the run gave nothing.
        if (dump.is_null())
        {
            ADD_FAILURE() << "no dump: " << run.output;
        }
        return dump;
    }

    /// Pixels of the PNG within 12 of the colour in the rectangle (top-left origin); -1 without the file.
    static int CountNear(const std::filesystem::path& png, int x0, int y0, int w, int h, int r, int g, int b)
    {
        return e2e::Picture(png).CountNear(x0, y0, w, h, r, g, b);
    }

    // Output of the latest Run, streamed into the failure messages of the tests.
    std::string _output;
};

TEST_F(DevToolsRunTest, AHeadlessScriptCheatsMoneyDoublesTheSpeedAndSwitchesGodModeThroughTheDebugCommands)
{
    const nlohmann::json dump =
        Run("--dev-tools",
            "wait 6\n"
            "command getUserMoney\n"
            "command CMD_Debug_CheatMoney\n"
            "command getUserMoney\n"
            "command CMD_Debug_DoubleSpeed\n"
            "command CMD_Debug_TurnOnGodMod\n",
            420);
    EXPECT_EQ(e2e::ScriptAnswer(dump, 2), "500") << _output;
    EXPECT_EQ(e2e::ScriptAnswer(dump, 3), "True");
    EXPECT_EQ(e2e::ScriptAnswer(dump, 4), "250000");
    EXPECT_EQ(dump["devtools"]["enabled"], true);
    EXPECT_EQ(dump["devtools"]["panelVisible"], false);
    EXPECT_EQ(dump["devtools"]["timeScale"], 2.0);
    EXPECT_EQ(dump["mainScreen"]["moneyText"], "250,000") << "the main screen shows the cheated money";
    EXPECT_EQ(dump["ring"]["godMod"], true) << "the game scene's ring manager";
}

TEST_F(DevToolsRunTest, WithoutTheToolsTheCommandsAreUnknownAndTheHiddenControlIsGone)
{
    const nlohmann::json dump = Run("", "wait 6\ncommand CMD_Debug_CheatMoney\ncommand getUserMoney\n", 420);
    EXPECT_EQ(e2e::ScriptAnswer(dump, 3), "500") << _output;
    EXPECT_EQ(dump["devtools"]["enabled"], false);
    EXPECT_TRUE(dump["devtools"]["options"].empty());

    // Calls RunFrames directly because the message in the output is what counts here, not the exit
    // code or the dump.
    e2e::ScriptRun taps;
    RunFrames(420, "wait 6\ntapnode DevTools/SRDebugExtend/HiddenCorner\n", taps);
    EXPECT_NE(taps.output.find("no node at 'DevTools/SRDebugExtend/HiddenCorner'"), std::string::npos) << taps.output;
}

TEST_F(DevToolsRunTest, FiftyTapsOnTheHiddenCornerOpenThePanelWithTheToolsOn)
{
    std::string script = "wait 6\n";
    // One script line per tap, matching the 50 taps the hidden corner requires.
    for (int i = 0; i < 50; ++i)
    {
        script += "tapnode DevTools/SRDebugExtend/HiddenCorner\n";
    }
    const nlohmann::json dump = Run("--dev-tools", script + "wait 0.5\n", 600);
    EXPECT_EQ(dump["devtools"]["panelVisible"], true) << _output;
    EXPECT_EQ(dump["devtools"]["panelInitialized"], true);
}

TEST_F(DevToolsRunTest, TheDemoSceneRunsItsButtonsByTapnode)
{
    const nlohmann::json dump =
        Run("--scene ServiceDemo",
            "wait 1\n"
            "tapnode UI/Buttons/AnalyticSystemLogFirebaseUnity\n"
            "tapnode UI/Buttons/ShowNotification\n"
            "tapnode UI/Buttons/VibrationTypeSuccess\n"
            "tapnode UI/Buttons/DiscordLogDev\n",
            180);
    EXPECT_EQ(dump["errorsLogged"], 0) << _output;
    std::ifstream notifications(_dir / "notifications.json");
    ASSERT_TRUE(notifications);
    // One press of ShowNotification schedules three.
    EXPECT_EQ(nlohmann::json::parse(notifications)["scheduled"].size(), 3u);
    std::ifstream analytics(_dir / "analytics.jsonl");
    // Read as plain text because a file with one JSON object per line does not parse as a single
    // document.
    std::string text((std::istreambuf_iterator<char>(analytics)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("testEventFirebase"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(_dir / "reports")) << "the developer report stays local";
}

TEST_F(DevToolsRunTest, TheOptionsPanelIsDrawnOverTheGym)
{
    // Both pictures come from the same run, before and after F1, so the scene behind the panel is
    // the same one.
    const std::filesystem::path shut = _dir / "shut.png";
    const std::filesystem::path open = _dir / "open.png";
    Run("--dev-tools",
        "wait 6\nscreenshot " + shut.string() + "\nkey F1\nwait 0.3\nscreenshot " + open.string() + "\n",
        420,
        true);
    // The panel's window background, on the right half of the screen.
    const int closed = CountNear(shut, 840, 40, 420, 500, 15, 15, 15);
    const int shown = CountNear(open, 840, 40, 420, 500, 15, 15, 15);
    // CountNear gives -1 for a missing file, so this proves that the first screenshot was written.
    EXPECT_GE(closed, 0) << _output;
    // The scene may have near-black pixels of its own, hence the comparison with the closed count.
    // The rectangle holds 420 * 500 = 210000 pixels, and the panel must add more than 40000 of
    // them.
    EXPECT_GT(shown, closed + 40000) << "closed " << closed << ", open " << shown;
    // Its buttons.
    EXPECT_GT(CountNear(open, 840, 40, 420, 500, 0x29, 0x4A, 0x7A), 5000);
}

TEST_F(DevToolsRunTest, TheServiceDemoSceneIsDrawn)
{
    const std::filesystem::path shot = _dir / "demo.png";
    Run("--scene ServiceDemo", "wait 0.5\nscreenshot " + shot.string() + "\n", 60, true);
    // The area is 1280 * 400 = 512000 pixels, so the buttons need to fill about a fifth of it.
    EXPECT_GT(CountNear(shot, 0, 100, 1280, 400, 0x3C, 0x5A, 0x8A), 100000) << _output << "the buttons";
    EXPECT_GT(CountNear(shot, 0, 0, 1280, 100, 0x2E, 0x3B, 0x55), 50000) << "the background";
}

// The run is drawn because the capture needs a rendered image. In 8 bits the capture background
// becomes 26, 51, 77: 0.1 * 255 = 25.5 and 0.3 * 255 = 76.5 round up, and 0.2 * 255 is 51.
TEST_F(DevToolsRunTest, SpaceWritesTheCapturedCameraImageAsAValidPng)
{
    Run("--scene DevEffects", "wait 0.5\nkey Space\nwait 0.2\n", 90, true);
    const std::filesystem::path file = _dir / "CapturedImage.png";
    const e2e::Picture picture(file);
    // Stops here without a picture, as its size and pixels would mean nothing.
    ASSERT_TRUE(picture.Loaded()) << _output;
    EXPECT_EQ(picture.Width(), 1280);
    EXPECT_EQ(picture.Height(), 720);
    // The capture camera clears to its own background, (0.1, 0.2, 0.3).
    EXPECT_GT(picture.CountNear(0, 0, 1280, 40, 26, 51, 77), 20000);
}

TEST_F(DevToolsRunTest, AnUnknownSceneIsNamedAndRefused)
{
    e2e::ScriptRun run;
    // Run would report the expected exit code 1 as a failure, so this test calls RunFrames.
    RunFrames(1, "", run, "--scene NoSuchScene");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("--scene NoSuchScene: no scene of that name"), std::string::npos) << run.output;
}

} // namespace
