/*
 * Drives the check-in panel over its layout and level tables, with counter levels in gFacilities
 * and money in gPlayer. A test chooses the levels, where -1 is a counter not hired yet, opens the
 * panel, then clicks row buttons or calls UpdateControl and reads texts, visual states and stored
 * levels back. The rows show the hired counters in order, followed by one row for the next counter
 * to hire if one is left. The suggestion hand goes to the cheapest of those rows.
 */
#include "screens/main/ViewCheckInUpgrade.h"

#include "FacilityPanelWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Progressor.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/VisualState.h"
#include "gamedata/CheckInUIInfo.h"
#include "gamedata/InfoStudioAsset.h"
#include "presentation/HoldButton.h"
#include "presentation/TutorialHandControl.h"
#include "screens/main/CounterGUI.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game::test
{
namespace
{

/// The check-in panel over its authored layout and the check-in tables (levels 0 to 19).
struct CheckInWorld
{
    explicit CheckInWorld(std::vector<int> counters = {0, 0, -1, -1})
    {
        // Enough for the purchases below, so money blocks a click just where a test lowers it.
        gPlayer.money = 1e12;
        gFacilities.counters = std::move(counters);
        // Created without starting, because the money event has to be assigned before
        // StartComponent runs.
        panel = &world.MakeScreen<ViewCheckInUpgrade>("ViewCheckInUpgrade", "view_check_in_upgrade", false);
        panel->userMoneyOnChange = GlobalVA::userMoneyOnChange();
        panel->StartComponent();
    }

    void Open()
    {
        // Handed straight to the panel, bypassing the navigation service, so this message does not
        // appear in the recorded events.
        panel->OnMessage({"GE_CheckInUpgrade"});
        world.Seconds(0.6);
    }

    // Uses at(), so a missing row throws and fails the test instead of reading past the end.
    CounterGUI& Row(size_t i) { return *panel->lstCounterGUI.at(i); }

    CheckInUIInfo& Info(int i) { return *panel->InfoAt(i); }

    static std::string Text(const engine::Ref<engine::ui::Text>& text) { return text->GetText(); }

    static int State(const engine::Ref<VisualState>& look) { return look->State(); }

    static constexpr int kTop = 19;
    FacilityPanelWorld world;
    ViewCheckInUpgrade* panel = nullptr;
};

// Texts count from 1 while the data counts from 0: stored level 3 reads "Lv.4", and the second
// counter has index "2". State 0 is a hired row, 1 a row to hire. The total of 15.00/min adds up
// the hired counters, 6.0 from the first and 9.0 from the second.
TEST(ViewCheckInUpgradeTest, TheHiredCountersThenOneRowToHire)
{
    CheckInWorld w({0, 3, -1, -1});
    w.Open();
    // An ASSERT, because the rows are indexed right after it.
    ASSERT_EQ(w.panel->lstCounterGUI.size(), 3u);
    EXPECT_EQ(w.Text(w.Row(0).m_txtIndex), "1");
    EXPECT_EQ(w.Text(w.Row(0).m_txtLevelCounter), "Lv.1");
    EXPECT_EQ(w.Text(w.Row(0).m_txtCustomerServedPerMin), "6.0/min");
    EXPECT_EQ(w.Text(w.Row(0).m_txtPriceUpgrade), "30");
    EXPECT_EQ(w.Text(w.Row(1).m_txtIndex), "2");
    EXPECT_EQ(w.Text(w.Row(1).m_txtLevelCounter), "Lv.4");
    EXPECT_EQ(w.Text(w.Row(1).m_txtPriceUpgrade), "240");
    EXPECT_EQ(w.State(w.Row(1).m_vsStatusCounter), 0);
    // The third counter's hire price; no row for the fourth.
    EXPECT_EQ(w.Text(w.Row(2).m_txtIndex), "3");
    EXPECT_EQ(w.State(w.Row(2).m_vsStatusCounter), 1);
    EXPECT_EQ(w.Text(w.Row(2).m_txtPriceUpgrade), "2,200");
    EXPECT_EQ(w.Text(w.panel->m_txtCustomerServedPerMin), "15.00/min");
    EXPECT_EQ(w.Text(w.panel->m_descriptionTxt), "Every customer checks in here and pays the entrance fee.");
}

TEST(ViewCheckInUpgradeTest, WithEveryCounterHiredThereIsNoHireRow)
{
    CheckInWorld w({0, 0, 0});
    w.Open();
    ASSERT_EQ(w.panel->lstCounterGUI.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(w.State(w.Row(i).m_vsStatusCounter), 0) << i;
    }
}

// The click on the hire row takes the counter from -1 to 0 and costs 250. The same row then offers
// its first upgrade at 48, and a new hire row appears below it at 2,200.
TEST(ViewCheckInUpgradeTest, AHireTurnsTheRowIntoAHiredOneAndAddsTheNextHireRow)
{
    CheckInWorld w({0, -1, -1, -1});
    w.Open();
    ASSERT_EQ(w.panel->lstCounterGUI.size(), 2u);
    w.Row(1).m_btnUpgrade->onClick.Invoke();
    EXPECT_EQ(gFacilities.counters[1], 0);
    EXPECT_DOUBLE_EQ(gPlayer.money, 1e12 - 250);
    EXPECT_EQ(gPlayer.impactVibrations, 1);
    ASSERT_EQ(w.panel->lstCounterGUI.size(), 3u);
    EXPECT_EQ(w.State(w.Row(1).m_vsStatusCounter), 0);
    EXPECT_EQ(w.Text(w.Row(1).m_txtPriceUpgrade), "48");
    EXPECT_EQ(w.State(w.Row(2).m_vsStatusCounter), 1);
    EXPECT_EQ(w.Text(w.Row(2).m_txtPriceUpgrade), "2,200");
    // An upgrade of the new counter.
    w.Row(1).m_btnUpgrade->onClick.Invoke();
    EXPECT_EQ(gFacilities.counters[1], 1);
    EXPECT_EQ(w.Text(w.Row(1).m_txtLevelCounter), "Lv.2");
    // Too little money: nothing happens.
    gPlayer.money = 10;
    // Changing gPlayer.money tells nobody; the trigger makes the rows check again whether they can
    // be paid for.
    GlobalVA::userMoneyOnChange()->Trigger();
    EXPECT_TRUE(w.Row(0).track.holdButton->isStateDisable());
    // Invoked directly, past the disabled hold button, so the refusal has to come from the
    // purchase itself. The vibration count stays at 2, one for the hire and one for the upgrade.
    w.Row(0).m_btnUpgrade->onClick.Invoke();
    EXPECT_EQ(gFacilities.counters[0], 0);
    EXPECT_EQ(gPlayer.impactVibrations, 2);
}

TEST(ViewCheckInUpgradeTest, TheLineIsColouredByItsLength)
{
    CheckInWorld w({0});
    w.Open();
    // Pairs of people waiting and expected colour state: up to 2 gives 0, 3 and 4 give 1, and 5 or
    // more gives 2.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {7, 2}, {12, 2}};
    for (const auto& [waiting, colour] : cases)
    {
        // Written straight into the counter's info; the UpdateControl call that follows picks it
        // up without a frame.
        w.Info(0).totalCustomerCheckIn = waiting;
        w.panel->UpdateControl();
        EXPECT_EQ(w.State(w.Row(0).m_vsColorState), colour) << waiting;
        EXPECT_EQ(w.Text(w.Row(0).m_txtPeopleWaitingInLine), std::to_string(waiting));
    }
}

TEST(ViewCheckInUpgradeTest, ACounterAtTheTopLevelIsFullMaxWithoutActionAndNeverSuggested)
{
    CheckInWorld w({CheckInWorld::kTop, 0, -1});
    // Set before Open, because the panel works out its suggested row when it opens.
    GlobalVA::suggestInfo().dept = SuggestInfo::DeptSuggest::CheckIn;
    w.Open();
    CounterGUI& top = w.Row(0);
    EXPECT_EQ(w.State(top.m_vsBtnUpgrade), 1);
    EXPECT_FLOAT_EQ(top.track.bar->GetProgress(), 1.0f);
    // A negative price marks a row with nothing left to buy. It must be skipped in the search for
    // the cheapest row, or it would win over 48.
    EXPECT_LT(top.moneyUpgrade, 0.0);
    EXPECT_FALSE(top.track.holdButton->isPress());
    top.m_btnUpgrade->onClick.Invoke();
    EXPECT_TRUE(gFacilities.upgrades.empty());
    // The second counter (48) is suggested, not the top one.
    EXPECT_EQ(w.panel->SuggestedRow(), 1);
}

// Rows 0 and 1 both cost 60 and the hire row costs 2,200, so the tie is between the first two and
// the earlier one wins.
TEST(ViewCheckInUpgradeTest, TheSuggestionPointsAtTheCheapestRowTheEarlierOnATie)
{
    CheckInWorld w({0, 0, -1});
    // Equal prices on both hired counters.
    w.Info(0).cost.emplace().SetValue(60.0);
    w.Info(1).cost.emplace().SetValue(60.0);
    GlobalVA::suggestInfo().dept = SuggestInfo::DeptSuggest::CheckIn;
    w.Open();
    EXPECT_EQ(w.panel->SuggestedRow(), 0);
    TutorialHandControl& hand = *w.panel->tutorialHandControl;
    EXPECT_TRUE(hand.IsShown());
    // The hand is in suggestion mode, so it hangs below the button it points at.
    EXPECT_TRUE(hand.m_handTrans->GetNode().IsChildOf(w.Row(0).m_btnUpgrade->GetNode()));
    // The row clears its listeners during its own click; the hand still goes.
    w.Row(0).m_btnUpgrade->onClick.Invoke();
    EXPECT_FALSE(hand.IsShown());
    EXPECT_EQ(w.panel->SuggestedRow(), -1);
}

TEST(ViewCheckInUpgradeTest, TheFeeIsCounterZerosTimesTheStudiosMultiplier)
{
    // Counter 1 is at level 10 to show that it has no influence on the fee: counter 0 charges 2,
    // and 2 x 8 = 16.
    CheckInWorld w({0, 10, -1});
    gPlayer.playingStudio2 = true;
    InfoStudioAsset* studio = GlobalVA::infoStudioAsset();
    // The asset has to reload after playingStudio2 changes, as it does not follow the flag by
    // itself.
    studio->ReloadNameStudio();
    studio->CheckNextStudioInformation();
    w.Open();
    // Counter 0 at level 0 charges 2; the second studio multiplies by 8.
    EXPECT_EQ(w.Text(w.panel->m_txtCheckInFee), "16");
    gPlayer.playingStudio2 = false;
    // Puts the studio asset back to the first studio. The next world resets gPlayer, but the asset
    // is reached through a static accessor and could carry the multiplier into later tests.
    studio->ReloadNameStudio();
    studio->CheckNextStudioInformation();
}

TEST(ViewCheckInUpgradeTest, HoldingAnUpgradeKeepsTheListFromScrolling)
{
    CheckInWorld w;
    w.Open();
    engine::ui::ScrollRect& scroll = *w.panel->m_scrollRectCounter;
    // Stands in for a held button. UpdateControl sets the scrolling from this flag before it
    // refreshes the flag from the hold button, so the value set here lasts for exactly one call.
    w.Row(0).btnUpgradeIsPress = true;
    w.panel->UpdateControl();
    EXPECT_FALSE(scroll.IsEnabled());
    // The flag of that frame is the hold's again (released): the next frame scrolls.
    w.panel->UpdateControl();
    EXPECT_TRUE(scroll.IsEnabled());
}

// Row prices are dumped as numbers (30 to upgrade, 250 to hire), while the fee is the displayed
// text "2".
TEST(ViewCheckInUpgradeTest, TheDumpListsTheRows)
{
    CheckInWorld w({0, -1});
    w.Open();
    const nlohmann::json dump = w.panel->DumpState();
    ASSERT_EQ(dump["rows"].size(), 2u) << dump.dump(2);
    EXPECT_EQ(dump["rows"][0]["hired"], true);
    EXPECT_EQ(dump["rows"][0]["price"], 30);
    EXPECT_EQ(dump["rows"][1]["hired"], false);
    EXPECT_EQ(dump["rows"][1]["price"], 250);
    EXPECT_EQ(dump["texts"]["fee"], "2");
}

} // namespace
} // namespace game::test
