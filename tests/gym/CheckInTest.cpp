/*
 * Exercises the front desk: which counters are open, how newcomers are spread over them, when
 * gates close, how models follow levels and what the waiting figures come to. Each test edits the
 * save in a FrontDeskWorld first and then calls StartCounters, which opens the counters from that
 * save. A newcomer registers with the counters as a group and gets a position, a ticket and a
 * counter index; later calls find the counter again by that index or by the customer's id. A saved
 * level of -1 means a counter that is not bought, and level 0 is the first bought level.
 */
#include "FrontDeskWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/AssetStore.h"
#include "engine/core/LogCapture.h"
#include "gamedata/CheckInUIInfo.h"
#include "gamedata/DesignRows.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/ManagementUIInfo.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

Money Price(double amount)
{
    Money money;
    money.SetValue(amount);
    return money;
}

TEST(CheckInTest, BoughtCountersAreLiveWithTheirNumberAndTheOthersAreSites)
{
    FrontDeskWorld world;
    // Counter 0 is already bought in the fixture's save, so raising counter 1 to level 0 makes two
    // open counters.
    world.SavedCounter(1).lvl = 0;
    world.StartCounters();
    EXPECT_EQ(world.counters->OpenCount(), 2);
    for (int i = 0; i < 6; ++i)
    {
        CheckInCounter& counter = world.Counter(i);
        EXPECT_EQ(counter.IsLive(), i < 2) << i;
        EXPECT_EQ(static_cast<bool>(counter.m_underConstruction), i >= 2) << i;
        EXPECT_EQ(counter.deptIndexInDeptManager, i);
    }
    CheckInCounter& second = world.Counter(1);
    EXPECT_EQ(second.GetModelId(), "checkin_counter_01");
    ASSERT_TRUE(second.labelCheckInCounter);
    // Labels count from one while indices and node names count from zero, so index 1 shows "2" on
    // a node named CheckIn_1.
    EXPECT_EQ(second.labelCheckInCounter->text, "2");
    EXPECT_EQ(second.GetNode().GetName(), "CheckIn_1");
    EXPECT_EQ(second.BuyStandCount(), 1);
    EXPECT_EQ(second.m_arrWaitStand.size(), 3u);
    // The four serving entries are the one buying stand plus the three waiting stands.
    EXPECT_EQ(second.arrIdServeCustomer.size(), 4u);
    EXPECT_EQ(world.entrance->State(), 1);
    EXPECT_EQ(world.counterNavBuilds, 1);
}

// Free places per open counter, and the counter the newcomer lands at: the most free first (the lowest
// index on a tie), then the next ones in turn.
TEST(CheckInTest, ANewcomerGoesToTheCounterWithTheMostFreePlaces)
{
    struct Case
    {
        int queued[3];
        int expected;
    };

    // Each counter has four places at level 0. {2, 0, 0} leaves 2, 4 and 4 free, and the tie goes
    // to index 1; {3, 3, 1} leaves 1, 1 and 3, so index 2 wins.
    const Case cases[] = {
        {{2, 0, 0}, 1},
        {{0, 2, 0}, 0},
        {{2, 2, 0}, 2},
        {{1, 1, 1}, 0},
        {{3, 3, 1}, 2},
    };
    for (const Case& c : cases)
    {
        FrontDeskWorld world;
        world.SavedCounter(1).lvl = 0;
        world.SavedCounter(2).lvl = 0;
        world.StartCounters();
        for (int i = 0; i < 3; ++i)
        {
            // The id bases 100, 200 and 300 keep customer ids distinct across the counters.
            world.Queue(world.Counter(i), c.queued[i], 100 * (i + 1));
        }
        engine::Vector3 wait;
        int ticket = -1;
        int choose = -1;
        ASSERT_TRUE(world.counters->RegisterServeOnCheckIn(wait, 7, ticket, choose));
        EXPECT_EQ(choose, c.expected) << c.queued[0] << c.queued[1] << c.queued[2];
        // The position handed out must be the one that the ticket and counter index lead back to,
        // since a customer can look its stand up again from those two.
        EXPECT_EQ(wait, world.counters->GetPositionStandFromTicketCounter(ticket, choose));
    }
}

TEST(CheckInTest, ARefusingCounterPassesTheNewcomerOnAndAFullFrontDeskRefuses)
{
    FrontDeskWorld world;
    world.SavedCounter(1).lvl = 0;
    world.StartCounters();
    CheckInCounter& first = world.Counter(0);
    // Counter 0 keeps the most free places but its last waiting place is held: it refuses.
    world.Queue(first, 3, 100);
    // Customers 100 and 101 leave and 102 stays, so three of the four places are free here against
    // two at counter 1. The newcomer is still passed on, because being the freest counter does not
    // guarantee acceptance.
    first.SetFreeServe(100);
    first.SetFreeServe(101);
    world.Queue(world.Counter(1), 2, 200);
    ASSERT_GT(first.GetServeIsFree(), world.Counter(1).GetServeIsFree());
    engine::Vector3 wait;
    int ticket = -1;
    int choose = -1;
    ASSERT_TRUE(world.counters->RegisterServeOnCheckIn(wait, 7, ticket, choose));
    EXPECT_EQ(choose, 1);
    EXPECT_EQ(ticket, 3);
    // The previous newcomer got ticket 3 at counter 1, so now both counters refuse. A refusal also
    // resets the outputs to -1, -1 and the zero vector, leaving nothing from the earlier success.
    EXPECT_FALSE(world.counters->RegisterServeOnCheckIn(wait, 8, ticket, choose));
    EXPECT_EQ(ticket, -1);
    EXPECT_EQ(choose, -1);
    EXPECT_EQ(wait, engine::Vector3(0.0f));
}

TEST(CheckInTest, TheGateClosesHalfASecondAfterTheLastCheckInUnlessTheExpressLineHoldsIt)
{
    FrontDeskWorld world;
    world.SavedCounter(1).lvl = 0;
    world.StartCounters();
    CheckInCounter& counter = world.Counter(0);
    counter.PlayOpenAnimation();
    EXPECT_TRUE(counter.IsGateOpen());
    // 18 frames are 0.3 s, so the first close is still pending when the second check-in comes. At
    // 27 frames more, 0.75 s after the first, the gate is open only because the wait started
    // again.
    world.Frames(18);
    counter.PlayOpenAnimation();
    world.Frames(27);
    EXPECT_TRUE(counter.IsGateOpen()) << "0.45 s after the second check-in";
    world.Frames(6);
    EXPECT_FALSE(counter.IsGateOpen()) << "0.55 s after the second check-in";

    counter.PlayOpenAnimation();
    // The express line is switched on while a close is pending. The 120 frames that follow are 2
    // s, four times the usual wait, and neither that close nor one from a later check-in may shut
    // the gate.
    world.ExpressLine().SetValue(true);
    EXPECT_TRUE(world.Counter(1).IsGateOpen()) << "the express line opens every gate";
    world.Frames(120);
    counter.PlayOpenAnimation();
    world.Frames(120);
    EXPECT_TRUE(counter.IsGateOpen());
    EXPECT_TRUE(world.Counter(1).IsGateOpen());
    world.ExpressLine().SetValue(false);
    EXPECT_FALSE(counter.IsGateOpen()) << "all gates close at once";
    EXPECT_FALSE(world.Counter(1).IsGateOpen());
}

TEST(CheckInTest, BuyingCounterTwoOpensItWithLabelThreeAndLightsTheEntrance)
{
    FrontDeskWorld world;
    world.SavedCounter(1).lvl = 0;
    world.StartCounters();
    world.SetMoney(5000.0);
    // The purchase raises counter 2 from -1 to level 0. One command has to reach the counter, its
    // label, the entrance, the navigation build and the figures list without a restart.
    ASSERT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_IncreaseLevelCheckIn, 2, Price(2200.0)));
    CheckInCounter& third = world.Counter(2);
    EXPECT_TRUE(third.IsLive());
    EXPECT_FALSE(third.m_underConstruction);
    ASSERT_TRUE(third.labelCheckInCounter);
    EXPECT_EQ(third.labelCheckInCounter->text, "3");
    EXPECT_EQ(world.entrance->State(), 2);
    EXPECT_EQ(world.counters->OpenCount(), 3);
    EXPECT_EQ(world.counterNavBuilds, 2);
    // The counters' figures follow at once, so the entrance fee counts the new counter.
    const auto figures = GlobalVA::listCheckInUIInfoAsset()->GetList();
    EXPECT_EQ((*figures)[2].level, 0);
}

TEST(CheckInTest, ASaveWithCountersBoughtOutOfOrderOpensEachOnce)
{
    FrontDeskWorld world;
    // Counter 0 is not bought but counter 1 is, so the number of open counters says nothing about
    // which indices are open.
    world.SavedCounter(0).lvl = -1;
    world.SavedCounter(1).lvl = 3;
    world.StartCounters();
    ASSERT_EQ(world.counters->OpenCount(), 1);
    // A refresh with an unchanged save must not open the same counter a second time. The next one,
    // with level 4, updates the open counter in place.
    world.refreshCheckIn->Trigger();
    EXPECT_EQ(world.counters->OpenCount(), 1);
    EXPECT_EQ(world.Counter(1).currentData.lvl, 3);
    world.SavedCounter(1).lvl = 4;
    world.refreshCheckIn->Trigger();
    EXPECT_EQ(world.Counter(1).currentData.lvl, 4);
    EXPECT_EQ(world.counters->OpenCount(), 1);
}

TEST(CheckInTest, ALevelChangeReloadsTheModelOnlyWhenTheModelChanges)
{
    FrontDeskWorld world;
    world.StartCounters();
    CheckInCounter& counter = world.Counter(0);
    // The pointer is kept to compare identity: after a level change within the same model the
    // counter must still hold this very object.
    PrefabModule* model = counter.m_dept.Get();
    ASSERT_NE(model, nullptr);
    counter.m_indexCheckInCounterInSave = 0;
    // The result tells whether the model was reloaded, not whether the level changed: moving to
    // level 1 returns false although currentData follows, while level 7 brings checkin_counter_02
    // and returns true.
    EXPECT_FALSE(counter.UpdateInfoDataCheckIn(CheckInData{1}));
    EXPECT_EQ(counter.currentData.lvl, 1);
    EXPECT_EQ(counter.m_dept.Get(), model);
    EXPECT_FALSE(counter.UpdateInfoDataCheckIn(CheckInData{1}));
    world.Queue(counter, 1, 40);
    EXPECT_TRUE(counter.UpdateInfoDataCheckIn(CheckInData{7}));
    EXPECT_EQ(counter.GetModelId(), "checkin_counter_02");
    EXPECT_EQ(counter.labelCheckInCounter->text, "1") << "the new model shows the number too";
    EXPECT_EQ(counter.GetNumberCustomerLineUp(), 1) << "the line and its tickets stay";
}

TEST(CheckInTest, EveryCounterModelHasOneServicePlaceWaitStandsALabelAndAGate)
{
    FrontDeskWorld world;
    world.StartCounters();
    CheckInCounter& counter = world.Counter(0);
    const auto rows = GlobalVA::dsCheckIn();
    ASSERT_TRUE(rows);
    for (int level = 0; level < static_cast<int>(rows->size()); ++level)
    {
        // One counter steps through every row of the table, so each model is also checked as a
        // replacement for the one before it. The trace names the level and model of a failing row.
        counter.UpdateInfoDataCheckIn(CheckInData{level});
        SCOPED_TRACE("level " + std::to_string(level) + ", model " + counter.GetModelId());
        EXPECT_FALSE(counter.GetModelId().empty());
        EXPECT_EQ(counter.BuyStandCount(), 1);
        EXPECT_GE(counter.m_arrWaitStand.size(), 1u);
        ASSERT_TRUE(counter.labelCheckInCounter);
        EXPECT_EQ(counter.labelCheckInCounter->text, "1");
        ASSERT_TRUE(counter.m_animator);
        EXPECT_TRUE(counter.m_animator->HasController());
        ASSERT_TRUE(counter.m_dept);
        EXPECT_NE(counter.m_dept->GetElementT<engine::Node>("tutorialClickTrans", false), nullptr);
    }
}

TEST(CheckInTest, AModelWithoutAWaitStandIsRefusedByName)
{
    FrontDeskWorld world;
    // The template has a queue module with a buying stand but no "positionRight" element, which is
    // the one thing the counter is expected to miss.
    world.engine.GetAssets().AddTemplate("counter_without_stand", nlohmann::json::parse(R"({
        "name": "counter_without_stand",
        "components": [{"type": "PrefabModule", "fields": {"lstElement": [
            {"id": "customerQueueModule", "component": [{"node": "customerQueueModule", "component": "PrefabModule"}]}]}}],
        "children": [{"name": "customerQueueModule",
            "components": [{"type": "PrefabModule", "fields": {"lstElement": [
                {"id": "positionBuy", "component": [{"node": "customerQueueModule/positionBuy_0"}]}]}}],
            "children": [{"name": "positionBuy_0"}]}]
    })"));
    CheckInInfo& row = (*GlobalVA::dsCheckIn())[0];
    const std::string authored = row.prefab_id;
    row.prefab_id = "counter_without_stand";
    engine::LogCapture log;
    world.StartCounters();
    // The row belongs to the table the counters read, so its authored prefab id goes back before
    // the first check, whatever the checks find.
    row.prefab_id = authored;
    EXPECT_TRUE(log.Contains(
        "CheckInCounter: model 'counter_without_stand' has no wait stand (\"positionRight\" in its "
        "\"customerQueueModule\"); refused",
        engine::LogLevel::Error));
    // A refused model leaves the counter without model id or department, so it offers no place and
    // registration fails.
    CheckInCounter& counter = world.Counter(0);
    EXPECT_EQ(counter.GetModelId(), "");
    EXPECT_FALSE(counter.m_dept);
    engine::Vector3 wait;
    int ticket = -1;
    int choose = -1;
    EXPECT_FALSE(world.counters->RegisterServeOnCheckIn(wait, 7, ticket, choose));
}

TEST(CheckInTest, ASavedLevelBeyondTheTableIsClampedWithAWarning)
{
    FrontDeskWorld world;
    world.SavedCounter(0).lvl = 99;
    engine::LogCapture log;
    world.StartCounters();
    // Level 99 ends up at 19, the last row of the table, and the counter gets that row's model.
    EXPECT_EQ(world.Counter(0).currentData.lvl, 19);
    EXPECT_EQ(world.Counter(0).GetModelId(), "checkin_counter_03");
    EXPECT_TRUE(log.ContainsText("beyond the check-in table"));
}

TEST(CheckInTest, WaitingFiguresGoIntoTheIncomeRecordAndAreZeroWithoutCounters)
{
    FrontDeskWorld world;
    world.SavedCounter(0).lvl = -1;
    world.StartCounters();
    EXPECT_EQ(world.counters->OpenCount(), 0);
    ManagementUIInfo& income = *GlobalVA::managementUIInfoAsset()->Value();
    // Values other than zero are planted first, so the zeros below prove that UpdateControl wrote
    // them and did not just skip a front desk without counters.
    income.averageCheckoutWaitingLine = 5.0f;
    income.averageCheckoutWaitingTime = 5.0f;
    world.counters->UpdateControl();
    EXPECT_EQ(income.averageCheckoutWaitingLine, 0.0f);
    EXPECT_EQ(income.averageCheckoutWaitingTime, 0.0f);
    engine::Vector3 wait;
    int ticket = -1;
    int choose = -1;
    EXPECT_FALSE(world.counters->RegisterServeOnCheckIn(wait, 7, ticket, choose));

    FrontDeskWorld two;
    two.SavedCounter(1).lvl = 7;
    two.StartCounters();
    GlobalVA::listCheckInUIInfoAsset()->RefreshData();
    two.Queue(two.Counter(0), 2, 10);
    two.Queue(two.Counter(1), 1, 20);
    for (int id : {10, 11, 20})
    {
        // Ids 10 and 11 enter at counter 0 and id 20 at counter 1, which gives the totals of 2 and
        // 1 checked at the end.
        two.counters->SubmitCusEnterDept(id, id < 20 ? 0 : 1);
    }
    two.counters->UpdateControl();
    ManagementUIInfo& figures = *GlobalVA::managementUIInfoAsset()->Value();
    // Both figures are means over the open counters. The line is (2 + 1) / 2 = 1.5, and the time
    // is (10 + 4.615) / 2, about 7.31.
    EXPECT_FLOAT_EQ(figures.averageCheckoutWaitingLine, 1.5f);
    EXPECT_FLOAT_EQ(figures.averageCheckoutWaitingTime, (60.0f / 6.0f + 60.0f / 13.0f) / 2.0f);
    EXPECT_EQ((*GlobalVA::listCheckInUIInfoAsset()->GetList())[0].totalCustomerCheckIn, 2);
    EXPECT_EQ((*GlobalVA::listCheckInUIInfoAsset()->GetList())[1].totalCustomerCheckIn, 1);
}

TEST(CheckInTest, ForwardersReachTheCounterByIndexAndTheBillAndGateFollowTheCustomer)
{
    FrontDeskWorld world;
    world.SavedCounter(1).lvl = 7;
    world.StartCounters();
    engine::Vector3 wait;
    int ticket = -1;
    int choose = -1;
    ASSERT_TRUE(world.Counter(1).RegisterServe(wait, 7, ticket, choose));
    EXPECT_EQ(choose, 1);
    EXPECT_TRUE(world.counters->SubmitCusEnterDept(7, 1));
    EXPECT_FALSE(world.counters->SubmitCusEnterDept(7, 4)) << "no open counter 4";
    // The ticket is passed in and updated: the customer is first in line, so it moves up to ticket
    // 0.
    EXPECT_TRUE(world.counters->CheckCanMakingProduct(ticket, wait, 1));
    EXPECT_EQ(ticket, 0);
    CheckInData bill;
    // The counter is found by customer id alone and its data is copied into bill. Once SetFreeCus
    // has released the customer, the same call fails and sets the level back to -1.
    ASSERT_TRUE(world.counters->CheckInIsCheckingBillForThisCustomer(7, bill));
    EXPECT_EQ(bill.lvl, 7);
    world.counters->AnimFinishCheckInCounter(7);
    EXPECT_TRUE(world.Counter(1).IsGateOpen());
    EXPECT_FALSE(world.Counter(0).IsGateOpen());
    world.counters->SetFreeCus(7, 1);
    EXPECT_FALSE(world.counters->CheckInIsCheckingBillForThisCustomer(7, bill));
    EXPECT_EQ(bill.lvl, -1);
    // An index with no open counter gives the zero vector, which a caller cannot tell from a real
    // stand at the origin.
    EXPECT_EQ(world.counters->GetPositionStandFromTicketCounter(1, 9), engine::Vector3(0.0f));
}

TEST(CheckInTest, ATapOnACounterOpensTheCheckInPanelWithTheCounter)
{
    FrontDeskWorld world;
    world.StartCounters();
    world.Counter(0).HandleShowUI();
    ASSERT_FALSE(world.events.empty());
    EXPECT_EQ(world.events.back().name, GEMessageName::GE_CheckInUpgrade);
    // The event carries the tapped counter as its source, which lets the panel know which counter
    // to show.
    EXPECT_EQ(world.events.back().source, &world.Counter(0));
    ASSERT_FALSE(world.analytics.empty());
    EXPECT_EQ(world.analytics.back(), "click_check_in");
}

} // namespace
} // namespace game::test
