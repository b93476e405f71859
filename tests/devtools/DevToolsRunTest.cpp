#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

namespace
{

int RunCommand(const std::string& command, std::string& output)
{
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
    {
        output.append(buffer, n);
    }
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Runs the game binary on a private data folder and reads its dump and files back.
class DevToolsRunTest : public testing::Test
{
protected:
    DevToolsRunTest()
    {
        std::random_device device;
        _dir = std::filesystem::temp_directory_path() / ("boxgym-devtools-run-" + std::to_string(device()));
        std::filesystem::create_directories(_dir);
    }

    ~DevToolsRunTest() override { std::filesystem::remove_all(_dir); }

    /// `window`: the drawn run (offscreen), else headless.
    nlohmann::json Run(const std::string& options, const std::string& script, int frames, bool window = false)
    {
        const std::filesystem::path file = _dir / "script.txt";
        std::ofstream(file) << script;
        const std::filesystem::path dump = _dir / "dump.json";
        std::string output;
        const std::string prefix = window ? "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " : "";
        const int code = RunCommand(
            prefix + BOXGYM_BINARY + (window ? "" : " --headless") + " --assets " + BOXGYM_ASSETS + " --data-dir " +
                (_dir / "data").string() + " --frames " + std::to_string(frames) + " --script " + file.string() +
                " --dump-state " + dump.string() + " " + options,
            output);
        _output = output;
        EXPECT_EQ(code, 0) << output;
        std::ifstream in(dump);
        if (!in)
        {
            ADD_FAILURE() << "no dump: " << output;
            return {};
        }
        return nlohmann::json::parse(in);
    }

    static std::string Answer(const nlohmann::json& dump, int line)
    {
        for (const auto& answer : dump["script"]["answers"])
        {
            if (answer["line"] == line)
            {
                return answer["answer"];
            }
        }
        return "<none>";
    }

    /// Pixels of the PNG within `tolerance` of the colour in the rectangle (top-left origin).
    static int CountNear(const std::filesystem::path& png, int x0, int y0, int w, int h, int r, int g, int b)
    {
        int width = 0;
        int height = 0;
        int channels = 0;
        unsigned char* rgb = stbi_load(png.c_str(), &width, &height, &channels, 3);
        if (rgb == nullptr)
        {
            return -1;
        }
        int count = 0;
        for (int y = y0; y < y0 + h && y < height; ++y)
        {
            for (int x = x0; x < x0 + w && x < width; ++x)
            {
                const unsigned char* p = rgb + (static_cast<size_t>(y) * width + x) * 3;
                count += std::abs(p[0] - r) <= 12 && std::abs(p[1] - g) <= 12 && std::abs(p[2] - b) <= 12 ? 1 : 0;
            }
        }
        stbi_image_free(rgb);
        return count;
    }

    std::filesystem::path _dir;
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
    EXPECT_EQ(Answer(dump, 2), "500") << _output;
    EXPECT_EQ(Answer(dump, 3), "True");
    EXPECT_EQ(Answer(dump, 4), "250000");
    EXPECT_EQ(dump["devtools"]["enabled"], true);
    EXPECT_EQ(dump["devtools"]["panelVisible"], false);
    EXPECT_EQ(dump["devtools"]["timeScale"], 2.0);
    EXPECT_EQ(dump["mainScreen"]["moneyText"], "250,000") << "the main screen shows the cheated money";
    EXPECT_EQ(dump["ring"]["godMod"], true) << "the game scene's ring manager";
}

TEST_F(DevToolsRunTest, WithoutTheToolsTheCommandsAreUnknownAndTheHiddenControlIsGone)
{
    const nlohmann::json dump = Run("", "wait 6\ncommand CMD_Debug_CheatMoney\ncommand getUserMoney\n", 420);
    EXPECT_EQ(Answer(dump, 3), "500") << _output;
    EXPECT_EQ(dump["devtools"]["enabled"], false);
    EXPECT_TRUE(dump["devtools"]["options"].empty());

    std::string output;
    std::ofstream(_dir / "taps.txt") << "wait 6\ntapnode DevTools/SRDebugExtend/HiddenCorner\n";
    RunCommand(
        std::string(BOXGYM_BINARY) + " --headless --assets " + BOXGYM_ASSETS + " --data-dir " +
            (_dir / "data").string() + " --frames 420 --script " + (_dir / "taps.txt").string(),
        output);
    EXPECT_NE(output.find("no node at 'DevTools/SRDebugExtend/HiddenCorner'"), std::string::npos) << output;
}

TEST_F(DevToolsRunTest, FiftyTapsOnTheHiddenCornerOpenThePanelWithTheToolsOn)
{
    std::string script = "wait 6\n";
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
    std::ifstream notifications(_dir / "data" / "notifications.json");
    ASSERT_TRUE(notifications);
    EXPECT_EQ(nlohmann::json::parse(notifications)["scheduled"].size(), 3u);
    std::ifstream analytics(_dir / "data" / "analytics.jsonl");
    std::string text((std::istreambuf_iterator<char>(analytics)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("testEventFirebase"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(_dir / "data" / "reports")) << "the developer report stays local";
}

TEST_F(DevToolsRunTest, TheOptionsPanelIsDrawnOverTheGym)
{
    const std::filesystem::path shut = _dir / "shut.png";
    const std::filesystem::path open = _dir / "open.png";
    Run("--dev-tools",
        "wait 6\nscreenshot " + shut.string() + "\nkey F1\nwait 0.3\nscreenshot " + open.string() + "\n",
        420,
        true);
    // The panel's window background, on the right half of the screen.
    const int closed = CountNear(shut, 840, 40, 420, 500, 15, 15, 15);
    const int shown = CountNear(open, 840, 40, 420, 500, 15, 15, 15);
    EXPECT_GE(closed, 0) << _output;
    EXPECT_GT(shown, closed + 40000) << "closed " << closed << ", open " << shown;
    // Its buttons.
    EXPECT_GT(CountNear(open, 840, 40, 420, 500, 0x29, 0x4A, 0x7A), 5000);
}

TEST_F(DevToolsRunTest, TheServiceDemoSceneIsDrawn)
{
    const std::filesystem::path shot = _dir / "demo.png";
    Run("--scene ServiceDemo", "wait 0.5\nscreenshot " + shot.string() + "\n", 60, true);
    EXPECT_GT(CountNear(shot, 0, 100, 1280, 400, 0x3C, 0x5A, 0x8A), 100000) << _output << "the buttons";
    EXPECT_GT(CountNear(shot, 0, 0, 1280, 100, 0x2E, 0x3B, 0x55), 50000) << "the background";
}

TEST_F(DevToolsRunTest, SpaceWritesTheCapturedCameraImageAsAValidPng)
{
    Run("--scene DevEffects", "wait 0.5\nkey Space\nwait 0.2\n", 90, true);
    const std::filesystem::path file = _dir / "data" / "CapturedImage.png";
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* rgb = stbi_load(file.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(rgb, nullptr) << _output;
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    stbi_image_free(rgb);
    // The capture camera clears to its own background, (0.1, 0.2, 0.3).
    EXPECT_GT(CountNear(file, 0, 0, 1280, 40, 26, 51, 77), 20000);
}

TEST_F(DevToolsRunTest, AnUnknownSceneIsNamedAndRefused)
{
    std::string output;
    const int code = RunCommand(
        std::string(BOXGYM_BINARY) + " --headless --assets " + BOXGYM_ASSETS + " --scene NoSuchScene --frames 1",
        output);
    EXPECT_EQ(code, 1);
    EXPECT_NE(output.find("--scene NoSuchScene: no scene of that name"), std::string::npos) << output;
}

} // namespace
