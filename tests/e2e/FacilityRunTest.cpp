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
// The start takes 4.75 s and the main screen's first suggestion check comes 8 s later.
const std::string kSuggestionShown = "wait 14\n";

/// The saved facility levels of a player past the tutorial.
struct Levels
{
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
        std::ifstream in(BOXGYM_FIXTURES "/UserInfo-tutorial-done.dat");
        nlohmann::json save = nlohmann::json::parse(in);
        nlohmann::json& facilities = save["deptManagerInfo"];
        nlohmann::json& first = facilities["arrDeptData"][0];
        first["lvlProfit"] = 36;
        first["lvlHireSlot"] = 4;
        first["lvlProductivity"] = 10;
        facilities["parkingLotData"] = {{"level", levels.parking}, {"levelAdvertising", levels.advertising}};
        facilities["lockerRoomData"] = {{"lvl", levels.locker}};
        facilities["arrCheckInData"] = nlohmann::json::array();
        for (int level : levels.counters)
        {
            facilities["arrCheckInData"].push_back({{"lvl", level}});
        }
        std::filesystem::create_directories(_dir / "Zeqo");
        std::ofstream(_dir / "Zeqo" / "UserInfo.dat") << save.dump();
    }
};

TEST_F(FacilityRunTest, TheSuggestionOpensTheLockerRoomWithTheHandOnItsUpgradeAndATapBuysALevel)
{
    Player({});
    ScriptRun run;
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

TEST_F(FacilityRunTest, TheLockerRoomPanelIsDrawnWithTheSuggestionHandOnItsButton)
{
    Player({});
    const std::filesystem::path shot = _dir / "locker.png";
    ScriptRun run;
    RunWindow(
        1000, kSuggestionShown + "tapnode " + kSuggestButton + "\nwait 1\nscreenshot " + shot.string() + "\n", run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    CheckShots(
        {{shot,
          {{{"panel card", 250, 560, 16, 40}, 0x2E3B55}, {{"upgrade button", 805, 470, 20, 20}, 0x4CD964}},
          {{"title", 270, 200, 320, 44}, {"lockers in use", 560, 335, 160, 44}}}},
        run.output);
    // The white finger over the upgrade button's price.
    e2e::Shot picture(shot);
    EXPECT_GT(picture.CountNear(840, 470, 160, 90, 0xFFFFFF), 150);
}

} // namespace
