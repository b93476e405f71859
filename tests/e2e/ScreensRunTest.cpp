/*
 * Runs the built game as a separate process, feeds it a text script of waits and taps, and checks
 * its exit code, output and written files. Headless runs write a JSON state dump, which
 * HeadlessDump parses; window runs write screenshots, which CheckShots and Shot examine area by
 * area. Scripts are joined from shared prefixes, and Script puts them in the test's own folder.
 * Timing matters throughout: the waits must outlast the start and the panels' changes, and the
 * --frames limit must outlast the whole script, at 60 frames a second.
 */
#include "ShotCheck.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

namespace
{

using e2e::CheckShots;
using e2e::RunCommand;
using e2e::Shot;
using Expect = e2e::ShotExpect;

// The node-path prefixes end in a slash so that a child's path can be appended. They must stay
// above kOpenStatistics, which is joined from them at program start: globals of one source file
// are initialised in the order they are written.
const std::string kMainButtons = "GameRoot/UI/ViewMain/view_main/ToolSide/";
const std::string kPanel = "GameRoot/UI/ViewManagement/view_management/Panel/";

// Gives a test its own folder for the script, the dump, the pictures and the game's data. Runs
// within one test share that folder, so a second run meets the data directory as the first one
// left it.
class ScreensRunTest : public ::testing::Test
{
protected:
    ScreensRunTest()
    {
        // The random suffix keeps tests that run at the same time out of each other's folders.
        std::random_device device;
        _dir = std::filesystem::temp_directory_path() / ("boxgym-screens-" + std::to_string(device()));
        std::filesystem::create_directories(_dir);
    }

    ~ScreensRunTest() override { std::filesystem::remove_all(_dir); }

    std::filesystem::path Script(const std::string& text) const
    {
        std::filesystem::path file = _dir / "script.txt";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the game is started on it. A second call in the same test overwrites
        // the first script.
        std::ofstream(file) << text;
        return file;
    }

    std::string Common() const
    {
        // The leading space lets callers append this straight after the binary's path or another
        // option.
        return " --assets " + std::string(BOXGYM_ASSETS) + " --data-dir " + (_dir / "data").string();
    }

    nlohmann::json HeadlessDump(const std::string& script, int frames, std::string& output) const
    {
        std::filesystem::path dump = _dir / "dump.json";
        const int code = RunCommand(
            std::string(BOXGYM_BINARY) + " --headless" + Common() + " --frames " + std::to_string(frames) +
                " --script " + Script(script).string() + " --dump-state " + dump.string(),
            output);
        // EXPECT rather than ASSERT, because a fatal googletest assertion needs a function that
        // returns void. The caller still gets whatever dump can be read.
        EXPECT_EQ(code, 0) << output;
        std::ifstream in(dump);
        // A dump that cannot be opened gives a null value, on which contains() is false; the first
        // test stops on that before it reads any screens.
        return in ? nlohmann::json::parse(in) : nlohmann::json();
    }

    std::filesystem::path _dir;
};

// The start takes 285 frames (4.75 s); the scripts begin once the main screen is up.
const std::string kOpenStatistics = "wait 5.5\n"
                                    "tapnode " +
                                    kMainButtons +
                                    "statisticsBtn\n"
                                    "wait 0.5\n"
                                    "tapnode " +
                                    kPanel + "Tabs/btnBuild\nwait 0.5\n";

TEST_F(ScreensRunTest, AScriptOpensTheStatisticsSwitchesTabsAndClosesThem)
{
    std::string output;
    // The waits in kOpenStatistics add up to 6.5 s, or 390 frames, so 420 leaves 30 to spare. A
    // longer script needs a higher limit, or the dump is taken before its last steps have run.
    nlohmann::json open = HeadlessDump(kOpenStatistics, 420, output);
    ASSERT_TRUE(open.contains("screens")) << output;
    EXPECT_EQ(open["screens"]["visible"], nlohmann::json({"Main", "Management"})) << output;
    EXPECT_EQ(open["screens"]["managementTab"], "Build");
    EXPECT_EQ(open["screens"]["hasViewIsShow"], true);
    EXPECT_EQ(open["screens"]["hasRenderCameraGame"], false);

    output.clear();
    // A new process that plays the opening again from the start, then goes on to the Stats tab and
    // the close button: 7.3 s of waits, or 438 of the 480 frames.
    nlohmann::json closed = HeadlessDump(
        kOpenStatistics + "tapnode " + kPanel + "Tabs/btnStats\nwait 0.2\ntapnode " + kPanel + "closeBtn\nwait 0.6\n",
        480,
        output);
    EXPECT_EQ(closed["screens"]["visible"], nlohmann::json({"Main"})) << output;
    // The dump still holds the last chosen tab after the panel has closed. The script had picked
    // Build earlier, so this value shows that the tap on btnStats arrived.
    EXPECT_EQ(closed["screens"]["managementTab"], "Stats");
    // Both flags are the reverse of the first run: with the panel open a view is shown and the
    // game camera is off, and closing it must restore both.
    EXPECT_EQ(closed["screens"]["hasViewIsShow"], false);
    EXPECT_EQ(closed["screens"]["hasRenderCameraGame"], true);
    EXPECT_EQ(closed["mainScreen"]["moneyText"], "500");
    // The new player's first room pays 1 a training, times the 3 customers a minute the gym receives.
    EXPECT_EQ(closed["gym"]["income"]["actualCustomerRate"], 3.0) << output;
    EXPECT_EQ(closed["gym"]["income"]["actualIncomePerMin"], 3.0);
    EXPECT_EQ(closed["mainScreen"]["incomePerMinText"], "+3/min");
    EXPECT_EQ(closed["mainScreen"]["diamondText"], "30");
    EXPECT_EQ(closed["errorsLogged"], 0) << output;
}

// One tap on the tile has two effects, checked together: Management leaves the visible list and
// StoreUpgrade joins it, set to the tile's own department. The game camera stays off, since one
// panel takes over from another.
TEST_F(ScreensRunTest, ARoomTileClosesTheStatisticsAndOpensTheRoomsPanel)
{
    std::string output;
    nlohmann::json state =
        HeadlessDump(kOpenStatistics + "tapnode " + kPanel + "BuildContent/Tiles/Tile1\nwait 0.6\n", 480, output);
    EXPECT_EQ(state["screens"]["visible"], nlohmann::json({"Main", "StoreUpgrade"})) << output;
    EXPECT_EQ(state["screens"]["hasRenderCameraGame"], false);
    EXPECT_EQ(state["panels"]["storeUpgrade"]["dept"], "STORE01");
    std::ifstream analytics(_dir / "data" / "analytics.jsonl");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string events((std::istreambuf_iterator<char>(analytics)), std::istreambuf_iterator<char>());
    EXPECT_NE(events.find("click_shop_1"), std::string::npos) << output;
}

// Two kinds of failure with different exit codes: a line that cannot be parsed ends with 2 and
// names the script and line, while a valid command that a headless run cannot carry out ends with
// 1.
TEST_F(ScreensRunTest, BadScreenLinesNameTheFileAndLine)
{
    std::string output;
    const std::string script = Script("event\n").string();
    EXPECT_EQ(RunCommand(std::string(BOXGYM_BINARY) + " --headless" + Common() + " --script " + script, output), 2);
    EXPECT_NE(output.find(script + ":1: event needs an event name"), std::string::npos) << output;
    // Emptied so that the next search can match nothing but the second run's messages.
    output.clear();
    // The returned path is not needed: Script writes to the same file name, so `script` already
    // points at the new text.
    Script("screenshot shot.png\n");
    EXPECT_EQ(RunCommand(std::string(BOXGYM_BINARY) + " --headless" + Common() + " --script " + script, output), 1);
    EXPECT_NE(output.find("screenshot needs the window run"), std::string::npos) << output;
}

TEST_F(ScreensRunTest, TheMainScreenAndBothStatisticsTabsAreDrawnWhereTheLayoutsPutThem)
{
    const std::filesystem::path main = _dir / "main.png";
    const std::filesystem::path stats = _dir / "stats.png";
    const std::filesystem::path build = _dir / "build.png";
    // The first panel picture is taken before any tab is tapped, because the panel opens on Stats.
    // The selected tab's colour, 0xF2B705, is therefore expected at x 700 in that picture and at x
    // 100 after the switch to Build.
    const std::string script = "wait 5.5\nscreenshot " + main.string() + "\ntapnode " + kMainButtons +
                               "statisticsBtn\nwait 0.5\nscreenshot " + stats.string() + "\ntapnode " + kPanel +
                               "Tabs/btnBuild\nwait 0.5\nscreenshot " + build.string() + "\n";
    std::string output;
    // SDL's offscreen video and dummy audio drivers let the window run work on a machine without a
    // display or sound device. Leaving out --headless is what makes the screenshot command
    // available.
    const int code = RunCommand(
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(BOXGYM_BINARY) + Common() +
            " --frames 420 --script " + Script(script).string(),
        output);
    ASSERT_EQ(code, 0) << output;

    // Areas in window pixels of the 1280 x 720 window (the canvases' reference size, so 1 unit = 1 pixel).

    const std::vector<Expect> shots{
        {main,
         {{{"statistics button", 30, 300, 8, 100}, 0x3A4A6B}, {{"money icon", 40, 40, 8, 8}, 0xF2B705}},
         {{"moneyTxt", 100, 10, 300, 48}, {"Statistics caption", 20, 405, 120, 30}}},
        {stats,
         {{{"panel", 40, 400, 16, 200}, 0x2E3B55}, {{"Stats tab", 700, 210, 100, 20}, 0xF2B705}},
         {{"title", 68, 128, 500, 56},
          {"txtStudioFee", 822, 333, 360, 48},
          {"txtAvailableLockers", 822, 653, 360, 40}}},
        {build,
         {{{"panel", 40, 400, 16, 200}, 0x2E3B55},
          {{"room 1 tile", 70, 340, 160, 20}, 0xD9534F},
          {{"Build tab", 100, 210, 100, 20}, 0xF2B705}},
         {{"first room row", 60, 478, 1160, 54}, {"room 2 price", 280, 392, 140, 52}}},
    };
    CheckShots(shots, output);
}

} // namespace

namespace
{

const std::string kBlocks = "GameRoot/MapManager/map_urban_gym/Blocks/";
const std::string kUnlockCard = "GameRoot/UI/ViewStoreUnlock/view_store_unlock/Card/";
const std::string kStorePanel = "GameRoot/UI/ViewStoreUpgrade/view_store_upgrade/Panel/";

/// Taps the second room's site, unlocks it on its popup and opens its panel; `between` runs after each
/// step (screenshots in the window run).
std::string UnlockAndOpenSecondRoom(const std::string& afterPopup, const std::string& afterPanel)
{
    // The money comes first so that the unlock can be paid. The first tap goes to the construction
    // site, the last to the room that stands there after the unlock, hence the longer 1.5 s wait
    // between them. Either argument may be empty, but other text must end in a newline or the next
    // command joins its last line. The fixed waits come to 8.4 s, or 504 frames.
    return "wait 5.5\ncommand changeUserMoney 100000.0\ntapnode " + kBlocks +
           "Block02/construction_site_r02/collider\nwait 0.6\n" + afterPopup + "tapnode " + kUnlockCard +
           "unlockBtn\nwait 1.5\ntapnode " + kBlocks + "Dept.STORE02_1/room_r02_01_01/collider\nwait 0.8\n" +
           afterPanel;
}

} // namespace

TEST_F(ScreensRunTest, AScriptUnlocksTheSecondRoomAndHoldsItsLevelRow)
{
    std::string output;
    const nlohmann::json state = HeadlessDump(
        UnlockAndOpenSecondRoom("", "holdnode " + kStorePanel + "Content/General/Rows/Level/upgradeBtn 3\nwait 0.5\n"),
        1000,
        output);
    EXPECT_EQ(state["errorsLogged"], 0) << output;
    EXPECT_EQ(state["gym"]["departments"]["STORE02"]["unlocked"], true) << output;
    const nlohmann::json& panel = state["panels"]["storeUpgrade"];
    EXPECT_EQ(panel["shown"], true) << panel.dump(2);
    EXPECT_EQ(panel["dept"], "STORE02");
    EXPECT_EQ(panel["texts"]["tool"], "Machine: ");
    // Held for 3 s the row repeats (0.45 s, then ever faster): far more than one level.
    EXPECT_GT(panel["level"].get<int>(), 5) << panel.dump(2);
    // The panel's number is one above the stored one: a stored profit level of 5 is shown as 6.
    EXPECT_EQ(panel["level"], state["gym"]["departments"]["STORE02"]["level"]["profit"].get<int>() + 1);
    EXPECT_TRUE(panel["prices"]["level"].is_number());
    EXPECT_EQ(panel["slots"], 1);
    EXPECT_EQ(state["panels"]["storeUnlock"]["shown"], false);
    EXPECT_EQ(state["screens"]["visible"], nlohmann::json({"Main", "StoreUpgrade"}));
    EXPECT_EQ(state["screens"]["hasRenderCameraGame"], false);
    // Fatal, because the next line indexes the first element, which must exist in a const JSON
    // array.
    ASSERT_EQ(state["render"]["targetsDrawn"].size(), 1u) << state["render"].dump();
    EXPECT_EQ(state["render"]["targetsDrawn"][0]["target"], "previewPose");
}

// Pictures are taken at three moments of one run: the popup before the unlock, the General tab as
// the panel opens, and the Permanent tab after a tap. The waits add up to 9 s, or 540 of the 760
// frames.
TEST_F(ScreensRunTest, TheUnlockPopupAndBothTabsOfTheRoomPanelAreDrawnWithThePosePicture)
{
    const std::filesystem::path popup = _dir / "popup.png";
    const std::filesystem::path general = _dir / "general.png";
    const std::filesystem::path permanent = _dir / "permanent.png";
    const std::string script = UnlockAndOpenSecondRoom(
        "screenshot " + popup.string() + "\n",
        "screenshot " + general.string() + "\ntapnode " + kStorePanel + "Tabs/permanentVS\nwait 0.6\nscreenshot " +
            permanent.string() + "\n");
    std::string output;
    const std::filesystem::path dump = _dir / "dump.json";
    const int code = RunCommand(
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(BOXGYM_BINARY) + Common() +
            " --frames 760 --script " + Script(script).string() + " --dump-state " + dump.string(),
        output);
    ASSERT_EQ(code, 0) << output;
    std::ifstream in(dump);
    // parse() throws on a missing or empty file, so the exit code has to be asserted first.
    const nlohmann::json state = nlohmann::json::parse(in);
    EXPECT_GT(state["render"]["passesDrawn"].get<int>(), 0) << state["render"].dump();

    const std::vector<Expect> shots{
        {popup,
         {{{"card", 350, 140, 12, 300}, 0x2E3B55}, {{"unlock button", 500, 460, 50, 14}, 0xF2B705}},
         {{"room name", 430, 180, 420, 44}, {"price", 560, 400, 200, 46}, {"room icon", 580, 245, 120, 120}}},
        {general,
         {{{"panel", 44, 620, 16, 60}, 0x2E3B55}, {{"General tab", 90, 215, 150, 16}, 0xF2B705}},
         {{"pose picture", 80, 300, 380, 270},
          {"pose name", 68, 598, 300, 28},
          {"level row price", 1030, 465, 160, 36}}},
        {permanent,
         {{{"Permanent tab", 660, 215, 150, 16}, 0xF2B705}, {{"research button", 830, 600, 30, 20}, 0x5BC0DE}},
         {{"coach title", 110, 420, 480, 44}, {"coach percents", 190, 540, 330, 44}}},
    };
    CheckShots(shots, output);
    // The customer stands on the green mat in the picture: the pose preview really drew into its target.
    Shot picture(general);
    // The area is 230 by 50, or 11,500 pixels, inside the pose picture checked above. More than
    // 200 matches is under 2% of it, which leaves room for the customer covering part of the mat.
    EXPECT_GT(picture.CountNear(150, 490, 230, 50, 0x4CD964), 200);
}

namespace
{

// The main screen's first check comes 8 s after its start; the tutorial is marked finished before it.
const std::string kSuggestionShown = "wait 5.5\ncommand setFinishTutorial\nwait 9\n";
const std::string kSuggestButton = "GameRoot/UI/ViewMain/view_main/MissionSide/suggestBtn";

} // namespace

// Two runs with the same opening: the first stops with the button showing, the second also taps
// it. The waits come to 14.5 s (870 of 900 frames) and 15.5 s (930 of 1,000).
TEST_F(ScreensRunTest, TheSuggestionButtonOpensTheCheapestRoomWithTheHandOnItsRow)
{
    std::string output;
    const nlohmann::json shown = HeadlessDump(kSuggestionShown, 900, output);
    EXPECT_EQ(shown["suggestion"]["shown"], true) << shown["suggestion"].dump();
    EXPECT_EQ(shown["suggestion"]["kind"], "Dept");
    EXPECT_EQ(shown["suggestion"]["dept"], "STORE01");
    // The suggestion has to be affordable at the moment it is shown.
    EXPECT_LE(shown["suggestion"]["cost"].get<double>(), shown["money"].get<double>());
    const nlohmann::json tapped =
        HeadlessDump(kSuggestionShown + "tapnode " + kSuggestButton + "\nwait 1\n", 1000, output);
    EXPECT_EQ(tapped["suggestion"]["shown"], false);
    // The panel consumed the note and points at its cheapest row.
    EXPECT_EQ(tapped["suggestion"]["note"], "None");
    EXPECT_EQ(tapped["panels"]["storeUpgrade"]["dept"], "STORE01") << tapped["panels"].dump();
    EXPECT_EQ(tapped["panels"]["storeUpgrade"]["suggestedRow"], "level");
    EXPECT_EQ(tapped["errorsLogged"], 0) << output;
}

TEST_F(ScreensRunTest, TheSuggestionButtonAndThePanelsHandAreDrawn)
{
    const std::filesystem::path main = _dir / "suggest.png";
    const std::filesystem::path panel = _dir / "hand.png";
    const std::string script = kSuggestionShown + "screenshot " + main.string() + "\ntapnode " + kSuggestButton +
                               "\nwait 1\nscreenshot " + panel.string() + "\n";
    std::string output;
    const int code = RunCommand(
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(BOXGYM_BINARY) + Common() +
            " --frames 960 --script " + Script(script).string(),
        output);
    ASSERT_EQ(code, 0) << output;
    CheckShots(
        {{main, {{{"suggestion button", 1152, 442, 20, 20}, 0x4CD964}}, {{"Best buy caption", 1140, 545, 120, 30}}},
         {panel,
          {{{"level row button", 1030, 440, 20, 20}, 0x4CD964}},
          // The white finger over the level row's price.
          {{"hand on the level row", 1100, 470, 90, 70}}}},
        output);
    Shot hand(panel);
    // Looks for white in 80 by 60 pixels, 4,800 in all, within the hand's area above. Over 150
    // matches, about 3%, are enough for a finger that fills only part of it.
    EXPECT_GT(hand.CountNear(1110, 480, 80, 60, 0xFFFFFF), 150);
}
