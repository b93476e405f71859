/*
 * Drives the built game as a separate process, with scripts of waits, events and taps, and checks
 * the mission and next-studio screens. Headless runs are judged by the JSON state dumped at their
 * end; window runs are judged by screenshots taken on the way. Every launch goes through the
 * fixture's Run, which writes the script, starts the game on the test's own data folder and hands
 * back the dump's path. That folder outlives a single run, so a test can start the game again on
 * the progress it left.
 */
#include "ShotCheck.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace
{

using e2e::CheckShots;
using e2e::RunCommand;
using e2e::ShotExpect;

// The node paths below are built from this one, and globals in one file are initialised from top
// to bottom, so it has to stay first. Each ends in a slash so that a node's name can be appended
// directly.
const std::string kUi = "GameRoot/UI/";
const std::string kMissions = kUi + "ViewMission/view_mission/Panel/";
const std::string kOffer = kUi + "ViewUnlockCity/view_unlock_city/Panel/";

// The start takes 285 frames (4.75 s); the scripts begin once the main screen is up.
const std::string kClaimAndExplore =
    "wait 5.5\n"
    "event GE_Mission\nwait 0.5\n"
    "tapnode " +
    kMissions + "Row1/moneyClaimBtn\nwait 0.3\n" + "tapnode " + kMissions + "exitBtn\nwait 0.6\n" + "tapnode " + kUi +
    "ViewMain/view_main/MissionSide/nextStudioBtn\nwait 0.5\n" + "tapnode " + kOffer + "exploreNowBtn\n";

// Gives each test a private folder for its save, script, dump and screenshots. Without a call to
// NearTheStudioPrice the data folder holds no save, which makes the run a new player's.
class ProgressionRunTest : public ::testing::Test
{
protected:
    ProgressionRunTest()
    {
        std::random_device device;
        // The random suffix keeps tests running at the same time out of each other's saves and
        // dumps.
        _dir = std::filesystem::temp_directory_path() / ("boxgym-progression-" + std::to_string(device()));
        // Created up front because copy_file does not make missing parent folders.
        std::filesystem::create_directories(_dir / "data" / "Zeqo");
    }

    ~ProgressionRunTest() override { std::filesystem::remove_all(_dir); }

    /// A player whose money covers the second studio's price, whose second counter is hired (so the
    /// first mission is done) and whose tutorial is finished.
    void NearTheStudioPrice() const
    {
        // Works once per data folder: copy_file throws when the target already exists, so a folder
        // the game has saved into must be emptied first.
        std::filesystem::copy_file(
            std::filesystem::path(BOXGYM_FIXTURES) / "UserInfo-near-studio2.dat",
            _dir / "data" / "Zeqo" / "UserInfo.dat");
    }

    // Runs the game for a fixed number of frames and returns the dump's path, even after a failed
    // exit. The frames must outlast the script's waits: at 60 a second, 6 s of waits take 360
    // frames.
    std::string Run(const std::string& script, int frames, bool window, std::string& output) const
    {
        std::filesystem::path file = _dir / "script.txt";
        // The temporary stream closes at the end of this statement, so the script is fully written
        // before the game reads it.
        std::ofstream(file) << script;
        // The offscreen driver renders without a display and the dummy one needs no sound device.
        const std::string launch = window
                                       ? "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(BOXGYM_BINARY)
                                       : std::string(BOXGYM_BINARY) + " --headless";
        const std::filesystem::path dump = _dir / "dump.json";
        const int code = RunCommand(
            launch + " --assets " + BOXGYM_ASSETS + " --data-dir " + (_dir / "data").string() + " --frames " +
                std::to_string(frames) + " --script " + file.string() + " --dump-state " + dump.string(),
            output);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(code, 0) << output;
        return dump.string();
    }

    nlohmann::json HeadlessDump(const std::string& script, int frames, std::string& output) const
    {
        std::ifstream in(Run(script, frames, false, output));
        // A dump that cannot be opened gives a null value, so the callers' contains check fails
        // with the game's output instead of a parse exception.
        return in ? nlohmann::json::parse(in) : nlohmann::json();
    }

    std::filesystem::path _dir;
};

TEST_F(ProgressionRunTest, ANewPlayerGetsThreeMissionsAndTheDumpShowsThem)
{
    std::string output;
    nlohmann::json dump = HeadlessDump("wait 5.5\nevent GE_Mission\nwait 0.5\n", 400, output);
    ASSERT_TRUE(dump.contains("missions")) << output;
    EXPECT_EQ(dump["missions"].size(), 3u);
    // Compares the whole object, so an added or missing field fails too.
    EXPECT_EQ(
        dump["missions"][0],
        nlohmann::json({{"id", 3}, {"kind", "type_unlock_counter_2"}, {"done", false}, {"weight", 2}}));
    EXPECT_EQ(dump["missionIcon"], 0);
    EXPECT_EQ(dump["earningMultiplier"], 1);
    EXPECT_EQ(dump["studio"], 1);
    EXPECT_EQ(dump["screens"]["visible"], nlohmann::json({"Main", "Mission"}));
    const nlohmann::json& rows = dump["progressionScreens"]["mission"]["rows"];
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["title"], "Hire a second counter");
    EXPECT_EQ(rows[0]["progress"], "0/1");
    EXPECT_EQ(dump["errorsLogged"], 0) << output;
}

// The claim script's waits add up to 7.4 s; with 8 s more that is 15.4 s, or 924 of the 1000
// frames.
TEST_F(ProgressionRunTest, AClaimThenExploreNowMovesTheGymToTheSecondStudioAndGreetsThePlayer)
{
    NearTheStudioPrice();
    std::string output;
    nlohmann::json dump = HeadlessDump(kClaimAndExplore + "wait 8\n", 1000, output);
    ASSERT_TRUE(dump.contains("progressionScreens")) << output;
    EXPECT_EQ(dump["studio"], 2);
    EXPECT_EQ(dump["earningMultiplier"], 8);
    EXPECT_EQ(dump["screens"]["visible"], nlohmann::json({"Main", "NewEarningMultiplier"}));
    const nlohmann::json& greeting = dump["progressionScreens"]["newEarningMultiplier"];
    EXPECT_EQ(greeting["shown"], true);
    EXPECT_EQ(greeting["name"], "Beach Arena");
    EXPECT_EQ(greeting["multiplier"], "X8");
    EXPECT_EQ(dump["mainScreen"]["moneyText"], "500") << "the second studio starts from 500";
    EXPECT_EQ(dump["mainScreen"]["diamondText"], "35") << "the claimed 5 diamonds come along";
    // The new studio's missions: the studio mission is done at once, so it comes first.
    ASSERT_EQ(dump["missions"].size(), 3u);
    EXPECT_EQ(dump["missions"][0]["kind"], "type_unlock_studio");
    EXPECT_EQ(dump["missions"][0]["done"], true);
    EXPECT_EQ(dump["errorsLogged"], 0) << output;

    // A new start stays in the second studio.
    output.clear();
    // No save is copied in again: this run reads what the first one left in the data folder.
    nlohmann::json again = HeadlessDump("wait 5.5\n", 360, output);
    EXPECT_EQ(again["studio"], 2) << output;
    EXPECT_EQ(again["earningMultiplier"], 8);
}

TEST_F(ProgressionRunTest, TheScreensAreDrawnWhereTheirLayoutsPutThem)
{
    const std::filesystem::path missions = _dir / "missions.png";
    const std::filesystem::path locked = _dir / "offer-locked.png";
    const std::filesystem::path ready = _dir / "offer-ready.png";
    const std::filesystem::path carousel = _dir / "carousel.png";
    const std::filesystem::path greeting = _dir / "greeting.png";
    std::string output;
    // A new player: the offer it cannot afford.
    Run("wait 5.5\nevent GE_UnlockCity\nwait 0.5\nscreenshot " + locked.string() + "\n", 400, true, output);
    // The first run may have left a save, which would make the copy below throw. The screenshots
    // lie outside this folder and survive.
    std::filesystem::remove_all(_dir / "data");
    std::filesystem::create_directories(_dir / "data" / "Zeqo");
    NearTheStudioPrice();
    output.clear();
    // One run takes the other four pictures, closing each screen before opening the next. Its
    // waits total 16.3 s, about 978 of the 1100 frames.
    Run("wait 5.5\nevent GE_Mission\nwait 0.5\nscreenshot " + missions.string() + "\ntapnode " + kMissions +
            "exitBtn\nwait 0.6\nevent GE_Prestige\nwait 0.6\nscreenshot " + carousel.string() + "\ntapnode " + kUi +
            "ViewNextStudio/view_next_studio/closeBtn\nwait 0.6\nevent GE_UnlockCity\nwait 0.5\nscreenshot " +
            ready.string() + "\ntapnode " + kOffer + "exploreNowBtn\nwait 8\nscreenshot " + greeting.string() + "\n",
        1100,
        true,
        output);

    const uint32_t green = 0x4CD964, grey = 0x55607A, panel = 0x2E3B55, teal = 0x2AA198, gold = 0xF2B705;
    // Each entry lists areas that must show a given colour, then areas named without one. The
    // numbers are left, top, width and height: the explore button's 470 + 340 / 2 = 640 is the
    // middle of a 1280-wide window. The empty bar's area ends at 200 + 240 = 440, where the
    // progress text's begins.
    const std::vector<ShotExpect> shots{
        {missions,
         {{{"done row's claim button", 940, 249, 140, 8}, green},
          {{"done row's full bar", 200, 308, 540, 18}, green},
          {{"open row's claim button", 940, 395, 140, 8}, grey},
          {{"open row's empty bar", 200, 454, 240, 18}, 0x0F1726}},
         {{"first title", 194, 232, 400, 40},
          {"first reward", 848, 262, 60, 40},
          {"second progress", 440, 448, 70, 30}}},
        {locked,
         {{{"explore button, unaffordable", 470, 590, 340, 20}, grey}, {{"picture", 720, 200, 200, 40}, teal}},
         {{"price", 560, 506, 180, 48}, {"income line", 520, 452, 240, 48}, {"title", 460, 346, 360, 50}}},
        {ready,
         {{{"explore button, affordable", 470, 590, 340, 20}, green}, {{"no price pill", 460, 506, 60, 40}, panel}},
         {{"income line", 520, 452, 240, 48}}},
        {carousel,
         {{{"card picture", 400, 290, 150, 25}, teal}, {{"first dot", 592, 672, 16, 16}, gold}},
         {{"title", 440, 396, 400, 50}, {"multiplier", 260, 520, 100, 50}}},
        {greeting,
         {{{"continue button", 490, 506, 300, 8}, green}, {{"panel", 300, 450, 60, 100}, panel}},
         {{"studio name", 480, 210, 320, 60}, {"multiplier", 560, 330, 160, 100}}},
    };
    CheckShots(shots, output);
}

} // namespace
