/*
 * Plays the locker room, parking lot and check-in counters as a player past the tutorial, through
 * the main screen's suggestion button and the three upgrade panels. The Player helper writes a
 * save with chosen levels, a script taps nodes by their path, and the dump or the screenshots show
 * the outcome. The save has to be in place before each run, so tests that run the game repeatedly
 * call FreshData and then Player again. The suggestion goes to the cheapest buy, so the saved
 * levels decide which panel it opens.
 */
#include "GameRun.h"
#include "ShotCheck.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using e2e::CheckShots;
using e2e::ScriptRun;
using Expect = e2e::ShotExpect;

const std::string kUi = "GameRoot/UI/";
const std::string kSuggestButton = kUi + "ViewMain/view_main/MissionSide/suggestBtn";
const std::string kLockerPanel = kUi + "ViewLockerRoomUpgrade/view_locker_room_upgrade/Panel/";
const std::string kParkingPanel = kUi + "ViewParkingUpgrade/view_parking_upgrade/Panel/";
const std::string kCheckInPanel = kUi + "ViewCheckInUpgrade/view_check_in_upgrade/Panel/";
const std::string kCounterRows = kCheckInPanel + "scrollRectCounter/Viewport/targetAttachCounterGui/";
// The start takes 4.75 s and the main screen's first suggestion check comes 8 s later.
const std::string kSuggestionShown = "wait 14\n";

/// The saved facility levels of a player past the tutorial.
struct Levels
{
    // Levels count from 0 while the panels show one more: locker level 1 reads "2". A counter at
    // -1 is not hired yet, so by default only the first one is open.
    int locker = 0;
    int parking = 2;
    int advertising = 2;
    std::vector<int> counters{0, -1, -1, -1, -1, -1};
};

class FacilityRunTest : public e2e::GameRunTest
{
protected:
    /// A player past the tutorial whose first room is too dear to be the cheapest buy, with `levels`.
    void Player(const Levels& levels)
    {
        // Starts from a recorded save and overwrites only the parts these tests depend on;
        // everything else keeps its recorded value.
        std::ifstream in(BOXGYM_FIXTURES "/UserInfo-tutorial-done.dat");
        nlohmann::json save = nlohmann::json::parse(in);
        nlohmann::json& facilities = save["deptManagerInfo"];
        nlohmann::json& first = facilities["arrDeptData"][0];
        first["lvlProfit"] = 36;
        first["lvlHireSlot"] = 4;
        first["lvlProductivity"] = 10;
        facilities["parkingLotData"] = {{"level", levels.parking}, {"levelAdvertising", levels.advertising}};
        facilities["lockerRoomData"] = {{"lvl", levels.locker}};
        // The recorded counters are dropped first, so the save ends up with exactly the entries of
        // `levels.counters`.
        facilities["arrCheckInData"] = nlohmann::json::array();
        for (int level : levels.counters)
        {
            facilities["arrCheckInData"].push_back({{"lvl", level}});
        }
        // The run reads its save from here, so Player has to be called before the script starts.
        std::filesystem::create_directories(_dir / "Zeqo");
        std::ofstream(_dir / "Zeqo" / "UserInfo.dat") << save.dump();
    }
};

TEST_F(FacilityRunTest, TheSuggestionOpensTheLockerRoomWithTheHandOnItsUpgradeAndATapBuysALevel)
{
    Player({});
    ScriptRun run;
    // A dump shows only how a run ended, so the test plays three runs, each going one step
    // further: the suggestion, the opened panel, the purchase.
    const nlohmann::json shown = RunScript(kSuggestionShown, 14.5, run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(shown["suggestion"]["kind"], "LockerRoom") << shown["suggestion"].dump();
    EXPECT_EQ(shown["suggestion"]["shown"], true);
    EXPECT_EQ(shown["suggestion"]["cost"], 20);
    FreshData();
    Player({});
    ScriptRun tapped;
    const nlohmann::json opened = RunScript(kSuggestionShown + "tapnode " + kSuggestButton + "\nwait 1\n", 16, tapped);
    ASSERT_EQ(tapped.exitCode, 0) << tapped.output;
    const nlohmann::json& panel = opened["panels"]["lockerRoom"];
    EXPECT_EQ(panel["shown"], true) << panel.dump(2);
    EXPECT_EQ(panel["hand"], true);
    EXPECT_EQ(opened["suggestion"]["note"], "None");
    EXPECT_EQ(opened["screens"]["visible"], nlohmann::json({"Main", "LockerRoomUpgrade"}));
    FreshData();
    Player({});
    ScriptRun bought;
    const nlohmann::json state = RunScript(
        kSuggestionShown + "tapnode " + kSuggestButton + "\nwait 1\ntapnode " + kLockerPanel +
            "Track/upgradeBtn\nwait 0.6\n",
        16.5,
        bought);
    ASSERT_EQ(bought.exitCode, 0) << bought.output;
    const nlohmann::json& after = state["panels"]["lockerRoom"];
    // Level 0 became 1, which the panel shows as 2. The next level costs 32 after the 20 just
    // paid, and there are now eight lockers, none in use.
    EXPECT_EQ(after["level"], 1) << after.dump(2);
    EXPECT_EQ(after["texts"]["level"], "2");
    EXPECT_EQ(after["texts"]["price"], "32");
    EXPECT_EQ(after["texts"]["lockers"], "0/8");
    // The first click takes the hand away.
    EXPECT_EQ(after["hand"], false);
    EXPECT_EQ(state["facilities"]["lockerRoom"], 1) << state["facilities"].dump(2);
    EXPECT_EQ(state["gym"]["lockers"]["total"], 8);
    EXPECT_EQ(state["errorsLogged"], 0) << bought.output;
}

TEST_F(FacilityRunTest, AScriptUpgradesTheLockersHiresTheSecondCounterAndRaisesTheAdvertising)
{
    Player({});
    // Each panel is closed and given 0.6 s before an event opens the next one. The waits add up to
    // 18.6 s, which fits in the 20 s run.
    const std::string script = kSuggestionShown + "tapnode " + kSuggestButton + "\nwait 1\ntapnode " + kLockerPanel +
                               "Track/upgradeBtn\nwait 0.3\ntapnode " + kLockerPanel +
                               "exitBtn\nwait 0.6\nevent GE_CheckInUpgrade\nwait 0.6\ntapnode " + kCounterRows +
                               "Counter2/btnUpgrade\nwait 0.3\ntapnode " + kCheckInPanel +
                               "btnExit\nwait 0.6\nevent GE_ParkingUpgrade\nwait 0.6\ntapnode " + kParkingPanel +
                               "Advertising/advertisingBtn\nwait 0.6\n";
    ScriptRun run;
    const nlohmann::json state = RunScript(script, 20, run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(state["errorsLogged"], 0) << run.output;
    const nlohmann::json& panels = state["panels"];
    EXPECT_EQ(panels["lockerRoom"]["level"], 1) << panels["lockerRoom"].dump(2);
    EXPECT_EQ(panels["lockerRoom"]["shown"], false);
    const nlohmann::json& checkIn = panels["checkIn"];
    // The save has six counters but the panel lists three: the two hired ones and the next one for
    // hire, at 2200.
    ASSERT_EQ(checkIn["rows"].size(), 3u) << checkIn.dump(2);
    EXPECT_EQ(checkIn["rows"][1]["hired"], true);
    EXPECT_EQ(checkIn["rows"][1]["texts"]["level"], "Lv.1");
    EXPECT_EQ(checkIn["rows"][1]["price"], 48);
    EXPECT_EQ(checkIn["rows"][2]["hired"], false);
    EXPECT_EQ(checkIn["rows"][2]["price"], 2200);
    EXPECT_EQ(checkIn["texts"]["served"], "12.00/min");
    EXPECT_EQ(checkIn["texts"]["fee"], "2");
    EXPECT_EQ(state["gym"]["checkIn"]["open"], 2);
    const nlohmann::json& parking = panels["parking"];
    EXPECT_EQ(parking["shown"], true) << parking.dump(2);
    // Advertising went from the saved 2 to 3 and is shown as Lv.4, while capacity was left alone
    // and still offers its next level for 100.
    EXPECT_EQ(parking["advertisingLevel"], 3);
    EXPECT_EQ(parking["texts"]["advertisingLevel"], "Lv.4");
    EXPECT_EQ(parking["texts"]["carEntry"], "6.75/min");
    EXPECT_EQ(parking["texts"]["capacityPrice"], "100");
    EXPECT_EQ(parking["texts"]["spaces"], "7");
    EXPECT_EQ(state["screens"]["visible"], nlohmann::json({"Main", "ParkingUpgrade"}));
    // 500 less the locker level, the counter and the advertising, plus what the gym earned meanwhile.
    EXPECT_GE(state["money"].get<double>(), 500.0 - 20 - 250 - 79);
}

TEST_F(FacilityRunTest, TheSuggestionPointsAtTheParkingLotsCheaperTrackAndAtTheCheapestCounter)
{
    struct Case
    {
        Levels levels;
        const char* kind;
        double cost;
    };

    // Fields left out keep their defaults, so parking and advertising stay at 2. In the first case
    // advertising at 79 undercuts the parking capacity at 100. In the second the freshly hired
    // second counter costs 48 to upgrade, less than those 79, so the suggestion moves to it.
    const Case cases[] = {
        {{.locker = 3, .counters = {2, -1, -1, -1, -1, -1}}, "ParkingLot", 79},
        {{.locker = 2, .counters = {2, 0, -1, -1, -1, -1}}, "CheckIn", 48},
    };
    for (const Case& c : cases)
    {
        FreshData();
        Player(c.levels);
        ScriptRun run;
        const nlohmann::json state = RunScript(kSuggestionShown + "tapnode " + kSuggestButton + "\nwait 1\n", 16, run);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(state["suggestion"]["kind"], c.kind) << state["suggestion"].dump();
        EXPECT_EQ(state["suggestion"]["cost"], c.cost);
        EXPECT_EQ(state["suggestion"]["note"], "None");
        if (std::string(c.kind) == "ParkingLot")
        {
            EXPECT_EQ(state["panels"]["parking"]["shown"], true);
            EXPECT_EQ(state["panels"]["parking"]["hand"], true);
            // The hand has to sit on the cheaper of the panel's two tracks, not merely open the
            // right panel.
            EXPECT_EQ(state["panels"]["parking"]["suggestedButton"], "advertisingBtn");
        }
        else
        {
            EXPECT_EQ(state["panels"]["checkIn"]["shown"], true);
            EXPECT_EQ(state["panels"]["checkIn"]["hand"], true);
            // Rows count from 0, so 1 is the second counter, the one saved at level 0.
            EXPECT_EQ(state["panels"]["checkIn"]["suggestedRow"], 1) << state["panels"]["checkIn"].dump(2);
        }
        EXPECT_EQ(state["errorsLogged"], 0) << run.output;
    }
}

TEST_F(FacilityRunTest, TheThreePanelsAreDrawnTheLockerRoomWithTheSuggestionHandOnItsButton)
{
    Player({});
    const std::filesystem::path locker = _dir / "locker.png";
    const std::filesystem::path parking = _dir / "parking.png";
    const std::filesystem::path checkIn = _dir / "check_in.png";
    // All three pictures come from one run. The waits after each event give a panel time to open
    // before its screenshot, and each panel is closed before the next one opens.
    const std::string script =
        kSuggestionShown + "tapnode " + kSuggestButton + "\nwait 1\nscreenshot " + locker.string() + "\ntapnode " +
        kLockerPanel + "exitBtn\nwait 0.6\nevent GE_ParkingUpgrade\nwait 0.8\nscreenshot " + parking.string() +
        "\ntapnode " + kParkingPanel + "closeBtn\nwait 0.6\nevent GE_CheckInUpgrade\nwait 0.8\nscreenshot " +
        checkIn.string() + "\n";
    ScriptRun run;
    RunWindow(1150, script, run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // For each picture the first list holds small patches with the colour expected there, and the
    // second holds named areas without a colour, such as titles and prices. The positions are in
    // pixels, so moving a panel means changing them here.
    CheckShots(
        {{locker,
          {{{"panel card", 250, 560, 16, 40}, 0x2E3B55}, {{"upgrade button", 805, 470, 20, 20}, 0x4CD964}},
          {{"title", 270, 200, 320, 44}, {"lockers in use", 560, 335, 160, 44}}},
         {parking,
          {{{"panel card", 196, 600, 12, 50}, 0x2E3B55},
           {{"capacity button", 860, 392, 20, 20}, 0x4CD964},
           {{"advertising button", 860, 545, 20, 20}, 0x4CD964}},
          {{"title", 220, 150, 300, 44}, {"occupancy", 880, 285, 90, 40}, {"capacity content", 240, 402, 230, 40}}},
         {checkIn,
          {{{"panel card", 146, 600, 16, 60}, 0x2E3B55},
           {{"first desk's button", 915, 357, 20, 20}, 0x4CD964},
           {{"hire button", 915, 460, 20, 20}, 0x4CD964}},
          {{"title", 170, 132, 220, 44},
           {"first desk's level", 310, 352, 80, 34},
           {"hire row", 310, 480, 200, 30},
           {"fee", 760, 262, 60, 40}}}},
        run.output);
    // The white finger over the locker room's upgrade price.
    e2e::Shot picture(locker);
    // The area starts at x 840, to the right of the green patch checked above (805 to 825), so the
    // hand does not disturb that check. It holds 14400 pixels, of which the finger needs to fill
    // only about one in a hundred.
    EXPECT_GT(picture.CountNear(840, 470, 160, 90, 0xFFFFFF), 150);
}

} // namespace
