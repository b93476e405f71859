// The tutorial as it is drawn: the opening's dialog with the boss's portrait and its tap prompt, then in the
// gym sequence the arrow over the first room and its panel with the highlighted level button.

#include "GameRun.h"

#include <algorithm>
#include <fstream>

namespace
{

const std::string kDialog = "GameRoot/UI/ViewTutorial/view_tutorial/";

bool White(int r, int g, int b)
{
    return r > 220 && g > 220 && b > 220;
}

bool Yellow(int r, int g, int b)
{
    return r > 170 && g > 120 && b < 90;
}

class TutorialRunTest : public e2e::GameRunTest
{
protected:
    /// The pixels of `shot` in the rectangle (from the top left) that `match` accepts.
    template <class Match>
    static int Count(const e2e::Picture& shot, int x0, int y0, int w, int h, Match&& match)
    {
        // Squares of the rectangle's height side by side (the picture counts around points).
        const int r = std::max(0, (std::min(w, h) - 1) / 2);
        const int side = 2 * r + 1;
        int count = 0;
        for (int y = y0; y + side <= y0 + h; y += side)
        {
            for (int x = x0; x + side <= x0 + w; x += side)
            {
                const nlohmann::json centre = {x + r, shot.Height() - 1 - (y + r)};
                count += std::max(0, shot.CountAround(centre, r, match));
            }
        }
        return count;
    }
};

// A new player: the boss's first line is typed in the dialog with his portrait; after the two lines the
// gesture prompt asks for a tap, with the hand over the boxer.
TEST_F(TutorialRunTest, TheOpeningShowsTheBossLineWithHisPortraitAndThenTheTapPrompt)
{
    NewPlayer();
    const std::filesystem::path dialog = _dir / "dialog.png";
    const std::filesystem::path prompt = _dir / "prompt.png";
    const std::string box = "tapnode " + kDialog + "MessageBox\n";
    // The boss's line shows from frame 1300 on (the opening's film runs six times faster).
    const std::string script = "wait 24\nscreenshot " + dialog.string() + "\n" + box + "wait 0.3\n" + box +
                               "wait 0.5\n" + box + "wait 0.3\n" + box + "wait 1.5\nscreenshot " + prompt.string() +
                               "\n";
    e2e::ScriptRun run;
    nlohmann::json dump = RunFrames(1630, script, run, "--seed 1", true);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(dump["tutorial"]["type"], "A1001") << dump["tutorial"].dump(2);
    EXPECT_EQ(dump["tutorial"]["dialog"]["hand"], "Hand Tap");

    const e2e::Picture line(dialog);
    ASSERT_TRUE(line.Loaded()) << run.output;
    // The typed line in the box, the boss's model in the portrait frame (more than its background).
    EXPECT_GT(Count(line, 300, 560, 700, 40, White), 300);
    EXPECT_GT(Count(line, 90, 490, 160, 160, [](int r, int, int b) { return r > 150 && r > b + 40; }), 40)
        << "the boss in the portrait";
    EXPECT_GT(Count(line, 80, 672, 180, 26, [](int r, int g, int b) { return r > 200 && g > 150 && b < 60; }), 200)
        << "the name plate";

    const e2e::Picture tap(prompt);
    ASSERT_TRUE(tap.Loaded()) << run.output;
    EXPECT_GT(Count(tap, 460, 510, 360, 40, White), 400) << "\"Tap on the screen\"";
    EXPECT_GT(Count(tap, 560, 300, 200, 160, White), 150) << "the hand over the boxer";
    EXPECT_LT(Count(tap, 300, 560, 700, 40, White), Count(line, 300, 560, 700, 40, White)) << "the box is gone";
}

// The gym sequence at its first room: the arrow stands over the room, and the room's panel opened by a tap
// on it shows the hand's ring on the level button, raised above the panel.
TEST_F(TutorialRunTest, TheArrowStandsOverTheFirstRoomAndItsPanelHighlightsTheLevelButton)
{
    InTheTutorial();
    const std::filesystem::path arrow = _dir / "arrow.png";
    const std::filesystem::path panel = _dir / "panel.png";
    const std::string room = "GameRoot/MapManager/map_urban_gym/Blocks/Dept.STORE01_0/room_r01_01_01/collider";
    const std::string script = "wait 8\ncommand forceTutorialId UPGRADE_DEPT M1\ncommand GlobalApi_NextTutorialStep\n"
                               "wait 3\nscreenshot " +
                               arrow.string() + "\ntapnode " + room + "\nwait 1.5\nscreenshot " + panel.string() + "\n";
    e2e::ScriptRun run;
    nlohmann::json dump = RunFrames(760, script, run, "--seed 1", true);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json& tutorial = dump["tutorial"];
    EXPECT_EQ(tutorial["id"], "UPGRADE_DEPT") << tutorial.dump(2);
    EXPECT_EQ(tutorial["type"], "A3") << "the tap on the room moved the step on";
    EXPECT_EQ(dump["panels"]["storeUpgrade"]["dept"], "STORE01");

    const e2e::Picture pointed(arrow);
    ASSERT_TRUE(pointed.Loaded()) << run.output;
    // The arrow's point, where the camera still stands: its yellow body above the room.
    nlohmann::json& at = tutorial["arrow"]["screenPoint"];
    ASSERT_TRUE(at.is_array()) << tutorial.dump(2);
    const nlohmann::json above = {at[0].get<float>(), at[1].get<float>() + 20.0f};
    EXPECT_GT(pointed.CountAround(above, 30, Yellow), 60) << at.dump();

    const e2e::Picture opened(panel);
    ASSERT_TRUE(opened.Loaded()) << run.output;
    // The hand's ring around the level row's button (green under it).
    EXPECT_GT(Count(opened, 1030, 420, 170, 110, Yellow), 80) << "the hand's ring on the level button";
    EXPECT_GT(Count(opened, 1030, 440, 170, 60, [](int r, int g, int b) { return g > 180 && r < 120 && b < 140; }), 500)
        << "the level button";
}

} // namespace

// The first room's level held down in the tutorial's upgrade step: the repeat stops at the step's level
// (10 on the panel), and letting go buys no more; the hand moves on to the close button.
TEST_F(TutorialRunTest, AHeldLevelButtonStopsAtTheTutorialsLevel)
{
    InTheTutorial();
    const std::string room = "GameRoot/MapManager/map_urban_gym/Blocks/Dept.STORE01_0/room_r01_01_01/collider";
    const std::string level =
        "GameRoot/UI/ViewStoreUpgrade/view_store_upgrade/Panel/Content/General/Rows/Level/upgradeBtn";
    const std::string script = "wait 8\ncommand forceTutorialId UPGRADE_DEPT M1\ncommand GlobalApi_NextTutorialStep\n"
                               "wait 3\ntapnode " +
                               room + "\nwait 1.5\ncommand changeUserMoney 100000\nholdnode " + level +
                               " 12\nwait 0.5\ncommand getLevelDept STORE01\n";
    e2e::ScriptRun run;
    const nlohmann::json dump = RunScript(script, 60.0, run, "--seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(e2e::ScriptAnswer(dump, 10), "9") << dump["script"].dump(2);
    EXPECT_EQ(dump["tutorial"]["id"], "UPGRADE_DEPT") << dump["tutorial"].dump(2);
    EXPECT_EQ(dump["tutorial"]["type"], "A4") << "the step after the level, with the hand on the close button";
}

// The tutorial ends with the camera following the parking lot; once it is over, the view goes back to the
// gym's own camera, where a player past the tutorial sees it.
TEST_F(TutorialRunTest, TheEndOfTheTutorialBringsTheGymCameraBack)
{
    e2e::ScriptRun reference;
    FreshData();
    const nlohmann::json gym = RunScript("wait 8\n", 15.0, reference);
    ASSERT_EQ(reference.exitCode, 0) << reference.output;
    InTheTutorial();
    const std::string script = "wait 8\ncommand forceTutorialId UPGRADE_PARKING_LOT M1\ncommand "
                               "GlobalApi_NextTutorialStep\nwait 3\ncommand forceTutorialId END M2\n"
                               "command GlobalApi_NextTutorialStep\nwait 4\n";
    e2e::ScriptRun run;
    const nlohmann::json dump = RunScript(script, 20.0, run, "--seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(dump["tutorial"]["finished"].get<bool>()) << dump["tutorial"].dump(2);
    const nlohmann::json& seen = dump["gym"]["departments"]["STORE01"]["screenPoints"]["tool"];
    const nlohmann::json& expected = gym["gym"]["departments"]["STORE01"]["screenPoints"]["tool"];
    ASSERT_TRUE(seen.is_array() && expected.is_array()) << dump["gym"]["departments"].dump(2);
    EXPECT_NEAR(seen[0].get<float>(), expected[0].get<float>(), 2.0f) << seen.dump() << " " << expected.dump();
    EXPECT_NEAR(seen[1].get<float>(), expected[1].get<float>(), 2.0f) << seen.dump() << " " << expected.dump();
}
