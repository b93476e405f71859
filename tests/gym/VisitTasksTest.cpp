/*
 * Runs the behavior tree tasks of a gym visit against a simulated gym, mostly one task at a time.
 * A test opens a world, creates a customer with a small tree, and uses Serve or ServeAtDesk to
 * bring stations and tree variables to the state that earlier tasks would have left. It then steps
 * the world and compares tree status, variables, money and the world's record of totals. Progress
 * lives in the variables: for the desk, the locker room and each training room, 1 means under way
 * and 2 means done. The last test runs the whole visit graph.
 */
#include "VisitWorld.h"
#include "engine/ui/Text.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/DeptUIInfo.h"
#include "gamedata/DesignRows.h"
#include "gym/CustomerGroup.h"
#include "gym/CustomerVisit.h"
#include "presentation/GameUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace game::test
{
namespace
{

using engine::TaskStatus;
using nlohmann::json;

json Task(const std::string& type)
{
    json task{{"type", type}};
    // This task needs its gotoCheckIn field bound to the tree variable goToCheckIn; the two
    // spellings differ in one capital.
    if (type == "CustomerChooseStoreTask")
    {
        task["gotoCheckIn"] = {{"var", "goToCheckIn"}};
    }
    return task;
}

json Repeat(const std::string& type)
{
    // UntilFailure runs the child again after each success, so the tree stays Running until the
    // child fails.
    return {{"type", "UntilFailure"}, {"children", json::array({Task(type)})}};
}

/// A world past the tutorial with the first `rooms` rooms open.
class VisitTasksTest : public ::testing::Test
{
protected:
    void Open(int rooms)
    {
        // The old world is destroyed before the new one is built; plain assignment would let both
        // exist for a moment. Customer references taken from the old world are dead after this
        // call.
        world.reset();
        world = std::make_unique<VisitWorld>("", rooms);
        world->info().checkFinishTutorial = true;
    }

    /// Puts customer `id` in service at room `dept` (1..6); its place index, or -1.
    int Serve(int dept, CusController& cus)
    {
        const std::string id = CustomerVisit::DeptId(dept);
        engine::Vector3 place;
        int ticket = -1;
        int index = -1;
        // The order matters: registering yields the ticket, submitting reports the arrival, and
        // only then is the place asked whether service can start. These are EXPECT checks because
        // a fatal ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(world->manager->RegisterServeOnDept(id, place, cus.customerId, ticket, index));
        EXPECT_TRUE(world->manager->SubmitCusEnterDept(id, cus.customerId));
        EXPECT_TRUE(world->manager->CheckCanMakingProduct(id, ticket, place));
        // These variables tell the service task which station it is at. Desk and locker at 2 are
        // behind the customer, so the room at 1 is the one being served.
        VisitWorld::Set(cus, VisitWorld::TrainName(dept), 1);
        VisitWorld::Set(cus, "deptIDChoose", index);
        VisitWorld::Set(cus, "ticketOrdinalNumber", ticket);
        VisitWorld::Set(cus, "goToCheckIn", 2);
        VisitWorld::Set(cus, "goToLockerRoom", 2);
        return ticket;
    }

    /// Puts customer `cus` in service at the counter.
    void ServeAtDesk(CusController& cus)
    {
        engine::Vector3 place;
        int ticket = -1;
        int desk = -1;
        // A failed ASSERT leaves only this helper, not the calling test, which would go on with
        // the variables unset.
        ASSERT_TRUE(world->counters->RegisterServeOnCheckIn(place, cus.customerId, ticket, desk));
        ASSERT_TRUE(world->counters->SubmitCusEnterDept(cus.customerId, desk));
        ASSERT_TRUE(world->counters->CheckCanMakingProduct(ticket, place, desk));
        // With goToCheckIn at 1 the same service task treats the customer as standing at the desk,
        // whatever room variables it has.
        VisitWorld::Set(cus, "goToCheckIn", 1);
        VisitWorld::Set(cus, "deptIDChoose", desk);
        VisitWorld::Set(cus, "ticketOrdinalNumber", ticket);
    }

    /// The texts of the payment effects shown now.
    std::vector<std::string> PaymentTexts()
    {
        std::vector<std::string> texts;
        for (const auto& node : world->engine.GetScenes().GetActiveScene().GetRootNodes())
        {
            // Inactive effects are skipped, so a payment that is no longer on show does not count.
            if (node->GetName() != "VFX_PayingCustomer" || !node->IsActiveSelf())
            {
                continue;
            }
            for (engine::ui::WorldText* text : node->GetComponentsInChildren<engine::ui::WorldText>(false))
            {
                texts.push_back(text->text);
            }
        }
        return texts;
    }

    int BurstsShown()
    {
        int shown = 0;
        for (const auto& node : world->engine.GetScenes().GetActiveScene().GetRootNodes())
        {
            // Counts active clothing bursts among the scene's root nodes only.
            shown += node->GetName() == "VFX_ChangeClothing" && node->IsActiveSelf() ? 1 : 0;
        }
        return shown;
    }

    TaskStatus Status(CusController& cus) { return VisitWorld::Tree(cus).GetStatus(); }

    // Empty until Open runs, so a test must call Open before it uses any other helper.
    std::unique_ptr<VisitWorld> world;
};

TEST_F(VisitTasksTest, TheWalkInIsOneNodePerSuccessAndNoneForACarCustomer)
{
    Open(1);
    // No path nodes are added for this customer, so its first update already fails and sets
    // beginEnterMarket.
    CusController& car = world->Customer(1, Task("CustomerGoToMarketTask"));
    world->Step();
    EXPECT_EQ(Status(car), TaskStatus::Failure) << "a car customer has no walk-in path";
    EXPECT_TRUE(VisitWorld::Var<bool>(car, "beginEnterMarket"));

    CusController& bus = world->Customer(2, Repeat("CustomerGoToMarketTask"));
    // The path is filled before the first step, since a task that finds it empty fails at once.
    std::vector<engine::Vector3> nodes{{1, 0, -20}, {2, 0, -16}, {3, 0, -12}};
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        engine::Node& node = world->engine.GetScenes().GetActiveScene().CreateNode("walkIn" + std::to_string(i));
        node.SetPosition(nodes[i]);
        bus.m_goToMarketPath.emplace_back(&node);
    }
    // Each update consumes one node: the first sets the index to 1 and the target to x = 1, the
    // second gives 2 and x = 2, the third 3 and x = 3. The fourth finds no node left, so the child
    // fails, the repeat ends and the path is cleared.
    for (int step = 0; step < 3; ++step)
    {
        world->Step();
        EXPECT_EQ(VisitWorld::Var<int>(bus, "currentNodeInGoToMarketPath"), step + 1);
        EXPECT_EQ(VisitWorld::Target(bus).x, nodes[static_cast<size_t>(step)].x) << "straight to node " << step;
        EXPECT_FALSE(VisitWorld::Var<bool>(bus, "beginEnterMarket"));
        EXPECT_EQ(Status(bus), TaskStatus::Running);
    }
    world->Step();
    EXPECT_EQ(Status(bus), TaskStatus::Failure);
    EXPECT_TRUE(VisitWorld::Var<bool>(bus, "beginEnterMarket"));
    EXPECT_TRUE(bus.m_goToMarketPath.empty());
}

TEST_F(VisitTasksTest, AFullDeskRefusesTheCheckInAndWritesWhatTheDeskWrote)
{
    Open(1);
    // Registers strangers until the desks refuse one. Twenty is only an upper limit, and ids from
    // 100 up cannot clash with customer 1.
    for (int id = 100; id < 120; ++id)
    {
        engine::Vector3 place;
        int ticket = -1;
        int desk = -1;
        if (!world->counters->RegisterServeOnCheckIn(place, id, ticket, desk))
        {
            break;
        }
    }
    CusController& cus = world->Customer(1, Task("CustomerChooseStoreTask"));
    world->Step();
    EXPECT_EQ(Status(cus), TaskStatus::Failure);
    // A refusal must not look like a check-in under way: the state is 0 rather than 1, and both
    // ticket and desk are -1.
    EXPECT_EQ(VisitWorld::Var<int>(cus, "goToCheckIn"), 0);
    EXPECT_EQ(VisitWorld::Var<int>(cus, "ticketOrdinalNumber"), -1);
    EXPECT_EQ(VisitWorld::Var<int>(cus, "deptIDChoose"), -1);
}

TEST_F(VisitTasksTest, TheRoomWithTheShorterLineIsChosenThoughItComesLater)
{
    Open(2);
    // Registers people without letting them enter, which is enough to make the line longer.
    auto queue = [&](const char* dept, int count, int firstId) {
        for (int i = 0; i < count; ++i)
        {
            engine::Vector3 place;
            int ticket = -1;
            int index = -1;
            ASSERT_TRUE(world->manager->RegisterServeOnDept(dept, place, firstId + i, ticket, index));
        }
    };
    // Three wait for the first room and one for the second, so a choice by room order would give
    // STORE01 and a choice by line length gives STORE02.
    queue("STORE01", 3, 100);
    queue("STORE02", 1, 200);
    world->Step();
    CusController& cus = world->Customer(1, Task("CustomerChooseStoreTask"));
    // Desk and locker are marked done, which leaves the task nothing to choose but a training
    // room.
    VisitWorld::Set(cus, "goToCheckIn", 2);
    VisitWorld::Set(cus, "goToLockerRoom", 2);
    world->Step();
    EXPECT_EQ(Status(cus), TaskStatus::Success);
    EXPECT_EQ(VisitWorld::Var<int>(cus, "trainR01"), 0);
    EXPECT_EQ(VisitWorld::Var<int>(cus, "trainR02"), 1);
    EXPECT_EQ(VisitWorld::Var<int>(cus, "deptIDChoose"), 1);
    EXPECT_EQ(
        cus.debugId, "CustomerID: 1 _ Ticket: " + std::to_string(VisitWorld::Var<int>(cus, "ticketOrdinalNumber")));
}

TEST_F(VisitTasksTest, AHandedOverTicketIsTakenWithoutAskingTheRoom)
{
    Open(1);
    CusController& cus = world->Customer(1, Task("CustomerLineUpTask"));
    VisitWorld::Set(cus, "trainR01", 1);
    // Ticket 5 was never registered with the room. The handed-over ticket 3 must replace it, be
    // cleared once taken, and decide where the customer walks.
    VisitWorld::Set(cus, "ticketOrdinalNumber", 5);
    cus.SetNewTempTicket(3);
    world->Step();
    EXPECT_EQ(Status(cus), TaskStatus::Success);
    EXPECT_EQ(VisitWorld::Var<int>(cus, "ticketOrdinalNumber"), 3);
    EXPECT_FALSE(cus.tempTicket());
    const engine::Vector3 place = world->manager->GetPositionStandFromTicketDept("STORE01", 3);
    EXPECT_EQ(VisitWorld::Target(cus).z, place.z);
}

TEST_F(VisitTasksTest, ACustomerOvertakenOnItsWayTakesItsHandedOverPlaceAndTheLineKeepsMoving)
{
    // The line gives the overtaken customer its old place as a handed-over ticket while it still walks
    // there; it reaches the line holding the ticket it was given first, which names a place it lost.
    Open(1);
    // One-second trainings keep the run short, as both customers have to train one after the other
    // or side by side.
    world->Trees().SetGlobalFloat("r01TimeProcess", 1.0f);
    const char* room = "STORE01";
    auto queue = [&](int id, const json& tree) -> CusController& {
        engine::Vector3 place;
        int ticket = -1;
        int index = -1;
        EXPECT_TRUE(world->manager->RegisterServeOnDept(room, place, id, ticket, index)) << id;
        CusController& cus = world->Customer(id, tree, place);
        world->customers->arrCus.emplace_back(&cus);
        return cus;
    };
    // Swaps the waiting tree for the line and service branch and marks the customer as arrived.
    // The variables are set after the swap, so they are written to the graph that will run.
    auto inLine = [&](CusController& cus, int ticket) {
        VisitWorld::Tree(cus).SetGraph(world->Graph(VisitWorld::Branch("line and service")));
        VisitWorld::Set(cus, "trainR01", 1);
        VisitWorld::Set(cus, "deptIDChoose", 0);
        VisitWorld::Set(cus, "ticketOrdinalNumber", ticket);
        VisitWorld::Set(cus, "goToCheckIn", 2);
        VisitWorld::Set(cus, "goToLockerRoom", 2);
        EXPECT_TRUE(world->manager->SubmitCusEnterDept(room, cus.customerId));
    };
    DeptBase& line = world->Dept(0);
    // Tickets below this number belong to the training places. Customer 1 gets `first` and
    // customer 2 gets `first + 1`: with two places, for example, 2 and 3.
    const int first = line.BuyStandCount();
    // Customer 1 is still on its way (its tree only waits); customer 2, behind it, has arrived.
    CusController& late = queue(1, json{{"type", "Wait"}, {"waitTime", 1000.0f}});
    CusController& early = queue(2, json{{"type", "Wait"}, {"waitTime", 1000.0f}});
    inLine(early, first + 1);
    // Within three updates the customer who has arrived moves ahead, and the one still walking
    // becomes the owner of the place behind.
    world->Steps(3);
    ASSERT_EQ(line.arrIdServeCustomer[static_cast<size_t>(first + 1)].idMaster, 1) << "overtaken";
    ASSERT_TRUE(late.tempTicket());
    // It is given its original ticket on purpose. Only by taking the handed-over one can it find a
    // place that is still its own.
    inLine(late, first);
    // The limit of 1200 updates is 20 seconds at 60 updates a second, so a line that gets stuck
    // fails the checks below instead of hanging the test.
    for (int i = 0; i < 1200 && (Status(late) == TaskStatus::Running || Status(early) == TaskStatus::Running); ++i)
    {
        world->Step();
    }
    EXPECT_EQ(VisitWorld::Var<int>(early, "trainR01"), 2);
    EXPECT_EQ(VisitWorld::Var<int>(late, "trainR01"), 2) << "the overtaken customer trained too";
    EXPECT_EQ(world->record->trainings[0], 2);
    // Neither id may remain in the list, or a place would stay taken after its customer had
    // finished.
    for (const CustomerGroup& entry : line.arrIdServeCustomer)
    {
        EXPECT_NE(entry.idMaster, 1);
        EXPECT_NE(entry.idMaster, 2);
    }
}

TEST_F(VisitTasksTest, WithoutAStationEveryLineTaskFails)
{
    Open(1);
    for (const char* type : {"CustomerLineUpTask", "CustomerArrangeTask", "CustomerCheckInLine"})
    {
        // No station variable is set on this customer, so none of the three tasks has a line to
        // work with.
        CusController& cus = world->Customer(1, Task(type));
        world->Step();
        EXPECT_EQ(Status(cus), TaskStatus::Failure) << type;
        // Returned to its pool before the next round creates another customer with the same id.
        EasyPool::Return(&cus.GetNode());
    }
}

TEST_F(VisitTasksTest, AnEightSecondTrainingFillsItsBarLinearlyAndPaysOnce)
{
    Open(2);
    world->Trees().SetGlobalFloat("r02TimeProcess", 8.0f);
    CusController& cus = world->Customer(1, Task("CustomerWaitBuyProductTask"));
    // The customer must exist first, because Serve registers its id and writes into its tree.
    Serve(2, cus);
    const DeptUIInfo& info = *world->manager->GetDeptFollowDeptId("STORE02")->deptUIInfo;
    // The expected payment is computed from the room's own data, so the test still holds when the
    // income figures change.
    const double amount =
        CustomerVisit::TrainingPayment(info.incomePerCustomer->numberValue(), info.researchPercentIncreaseProfit, 1, 1)
            .amount;
    // With an amount of zero the money checks below would pass without any payment.
    ASSERT_GT(amount, 0.0);
    const double before = world->Money();
    for (int second = 1; second <= 7; ++second)
    {
        // Sixty updates make one second, so the bar gains an eighth each round: after three rounds
        // it stands at 3 / 8 = 0.375.
        world->Steps(60);
        EXPECT_NEAR(VisitWorld::Var<float>(cus, "percent"), second / 8.0f, 1e-3f) << second;
        EXPECT_EQ(Status(cus), TaskStatus::Running);
    }
    // One update more than a second, because the summed frame times may fall just short of eight.
    world->Steps(61);
    EXPECT_EQ(Status(cus), TaskStatus::Success);
    EXPECT_EQ(VisitWorld::Var<int>(cus, "trainR02"), 2);
    EXPECT_EQ(world->record->payments, 1);
    EXPECT_EQ(world->record->trainings[1], 1);
    // The purse may double it (the player's money factor); the record holds what it gained.
    EXPECT_GE(world->Money() - before, amount * VisitWorld::Multiplier());
    EXPECT_DOUBLE_EQ(world->record->paid, world->Money() - before);
    EXPECT_EQ(VisitWorld::Var<engine::Vector3>(cus, "safePosition"), engine::Vector3(9, 0, 3));
    EXPECT_FALSE(world->manager->DeptIsMakingProductForThisCustomer("STORE02", 1)) << "the place is free again";
    EXPECT_EQ(BurstsShown(), 1);
}

TEST_F(VisitTasksTest, ADeskTakesSixtyOverItsWholeCustomersAMinute)
{
    // Pairs the customers served in a minute with the number of updates the check-in should take.
    struct Case
    {
        float served;
        int steps;
    };

    // 7.5 a minute: floor 7, 60 / 7 = 8.57, so 9 s; 24: 2.5 s rounds to the even 2 s; 0.5: at once.
    const Case cases[] = {{7.5f, 9 * 60}, {24.0f, 2 * 60}, {0.5f, 1}};
    for (const Case& c : cases)
    {
        // A new world for each case starts money, fees and counters afresh, so the totals below
        // belong to one check-in.
        Open(1);
        (*GlobalVA::dsCheckIn())[0].customer_served = c.served;
        CusController& cus = world->Customer(1, Task("CustomerWaitBuyProductTask"));
        ServeAtDesk(cus);
        const double before = world->Money();
        int steps = 0;
        // The cap of 1000 lies above the longest case, 9 * 60 = 540 updates, and ends the loop if
        // the check-in never finishes.
        while (steps < 1000 && VisitWorld::Var<int>(cus, "goToCheckIn") != 2)
        {
            world->Step();
            ++steps;
        }
        // The frame times add up in floats, so the last frame may fall just short.
        EXPECT_GE(steps, c.steps) << c.served;
        EXPECT_LE(steps, c.steps + 1) << c.served;
        EXPECT_EQ(Status(cus), TaskStatus::Success) << c.served;
        EXPECT_GT(world->record->fees, 0.0) << c.served;
        EXPECT_DOUBLE_EQ(world->record->fees, world->Money() - before);
        EXPECT_EQ(world->record->checkedIn, 1);
        EXPECT_EQ(BurstsShown(), 0) << "a check-in shows no burst";
        EXPECT_EQ(PaymentTexts().size(), 1u);
    }
}

TEST_F(VisitTasksTest, TheExpressLaneEndsTrainingsAtOnceAndTheExpressLineCheckIns)
{
    Open(1);
    // Six seconds of training against one second stepped below: the trainee is far from done, so
    // an end on the next update can only come from the express lane.
    world->Trees().SetGlobalFloat("r01TimeProcess", 6.0f);
    CusController& trainee = world->Customer(1, Task("CustomerWaitBuyProductTask"));
    Serve(1, trainee);
    CusController& guest = world->Customer(2, Task("CustomerWaitBuyProductTask"));
    ServeAtDesk(guest);
    world->Steps(60);
    GlobalVA::isActiveExpressLaneAsset()->SetValue(true);
    world->Step();
    EXPECT_EQ(VisitWorld::Var<int>(trainee, "trainR01"), 2) << "the lane ends the training on the next update";
    EXPECT_EQ(VisitWorld::Var<int>(guest, "goToCheckIn"), 1) << "the lane is not the desk's";
    GlobalVA::isActiveExpressLineAsset()->SetValue(true);
    // The second flag is raised only after the first was seen to leave the desk alone, which shows
    // that each flag acts on its own station.
    world->Step();
    EXPECT_EQ(VisitWorld::Var<int>(guest, "goToCheckIn"), 2);
    // The flags are global assets, not part of this world, so they are switched off for the tests
    // that follow.
    GlobalVA::isActiveExpressLaneAsset()->SetValue(false);
    GlobalVA::isActiveExpressLineAsset()->SetValue(false);
}

TEST_F(VisitTasksTest, TheLockerTakesTwoUpdatesAndATaglessCustomerStillLeavesItsList)
{
    Open(1);
    // This customer is entered in the locker's list but never given a tag.
    CusController& tagless = world->Customer(1, Task("CustomerWaitBuyProductTask"));
    VisitWorld::Set(tagless, "goToCheckIn", 2);
    VisitWorld::Set(tagless, "goToLockerRoom", 1);
    ASSERT_TRUE(world->lockers->SubmitCusToArrIdEnterDept(1));

    CusController& tagged = world->Customer(2, Task("CustomerWaitBuyProductTask"));
    int ticket = -1;
    int tag = -1;
    engine::Vector3 place;
    // Gives the customer a ticket and a tag in one call without waiting in line; the tag then has
    // to be copied into the tree by hand.
    ASSERT_TRUE(world->lockers->CheckDeptCanMakingProductForThisCustomer_SkipTicket(ticket, tag, 2, place));
    VisitWorld::Set(tagged, "goToCheckIn", 2);
    VisitWorld::Set(tagged, "goToLockerRoom", 1);
    VisitWorld::Set(tagged, "tagLockerNumber", tag);

    world->Step();
    EXPECT_EQ(Status(tagless), TaskStatus::Running) << "the first update only counts";
    EXPECT_EQ(Status(tagged), TaskStatus::Running);
    world->Step();
    EXPECT_EQ(Status(tagless), TaskStatus::Success);
    // The task succeeds and the customer leaves the list, yet the state stays at 1 because no tag
    // was handled. Only the tagged customer moves on to 2, and only it adds to the tag count and
    // shows a burst.
    EXPECT_EQ(VisitWorld::Var<int>(tagless, "goToLockerRoom"), 1);
    EXPECT_FALSE(world->lockers->CusAlreadyRegisterEnterDept(1));
    EXPECT_EQ(Status(tagged), TaskStatus::Success);
    EXPECT_EQ(VisitWorld::Var<int>(tagged, "goToLockerRoom"), 2);
    EXPECT_EQ(VisitWorld::Var<engine::Vector3>(tagged, "safePosition"), engine::Vector3(-6, 0, -3));
    EXPECT_EQ(world->record->tags, 1);
    EXPECT_EQ(BurstsShown(), 1);
    // Guards the index below; the first skin holds the street clothes and the second the training
    // clothes.
    ASSERT_GE(tagged.m_skin.size(), 2u);
    EXPECT_TRUE(tagged.m_skin[1]->IsEnabled()) << "training clothes";
}

TEST_F(VisitTasksTest, ThePaymentTextShowsTheAmountTimesTheMultiplierAndTheMoneyFactor)
{
    Open(1);
    // Set after Open, since the factor belongs to the new world's info.
    world->info().moneyFactor = 2.0f;
    world->Trees().SetGlobalFloat("r01TimeProcess", 0.5f);
    CusController& cus = world->Customer(1, Task("CustomerWaitBuyProductTask"));
    Serve(1, cus);
    const DeptUIInfo& info = *world->manager->GetDeptFollowDeptId("STORE01")->deptUIInfo;
    const double amount =
        CustomerVisit::TrainingPayment(info.incomePerCustomer->numberValue(), info.researchPercentIncreaseProfit, 1, 1)
            .amount;
    // Half a second is 30 updates; one more covers the rounding of summed frame times.
    world->Steps(31);
    ASSERT_EQ(Status(cus), TaskStatus::Success);
    // An amount of 10 with a multiplier of 1 would have to show as 20 here, in the game's own
    // number format. Comparing the whole list also proves that just one text is shown.
    EXPECT_EQ(
        PaymentTexts(),
        std::vector<std::string>{
            SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(amount * VisitWorld::Multiplier() * 2.0)});
}

TEST_F(VisitTasksTest, ATagReturnedAfterTheBudgetSpinsWithoutAHappyBubble)
{
    // The ticker is the time already spent, measured against a budget of 1.0 set below.
    struct Case
    {
        float ticker;
        int happy;
        int bursts;
    };

    // 5.0 is over the budget, so neither a happy bubble nor a burst is expected; 0.5 is within it
    // and expects one of each.
    const Case cases[] = {{5.0f, 0, 0}, {0.5f, 1, 1}};
    for (const Case& c : cases)
    {
        Open(1);
        // The return waits half a second, so the spin into training clothes is over by then.
        CusController& cus = world->Customer(
            1,
            {{"type", "Sequence"},
             {"children", json::array({{{"type", "Wait"}, {"waitTime", 0.5}}, Task("CustomerReturnTagLockerTask")})}});
        int ticket = -1;
        int tag = -1;
        engine::Vector3 place;
        // The customer needs a real tag, or there would be nothing to return.
        ASSERT_TRUE(world->lockers->CheckDeptCanMakingProductForThisCustomer_SkipTicket(ticket, tag, 1, place));
        VisitWorld::Set(cus, "goToLockerRoom", 2);
        VisitWorld::Set(cus, "tagLockerNumber", tag);
        VisitWorld::Set(cus, "timeShopping", 1.0f);
        VisitWorld::Set(cus, "ticker", c.ticker);
        cus.SetSkinTraining();
        // The first half second goes to the Wait, about 30 updates, which leaves as many for the
        // return itself.
        for (int i = 0; i < 60 && Status(cus) != TaskStatus::Success; ++i)
        {
            world->Step();
        }
        // A few more updates let the spin turn the model, so that its angle is no longer zero when
        // checked.
        world->Steps(3);
        EXPECT_EQ(Status(cus), TaskStatus::Success);
        EXPECT_EQ(VisitWorld::Var<int>(cus, "goToLockerRoom"), 3);
        EXPECT_EQ(VisitWorld::Var<int>(cus, "tagLockerNumber"), -1);
        // True in both cases: returning the tag ends the shopping time whether or not the budget
        // was used up.
        EXPECT_TRUE(VisitWorld::Var<bool>(cus, "outOfTimeShopping"));
        EXPECT_FALSE(world->lockers->CheckCustomerHasTagInLocker(1));
        EXPECT_EQ(world->record->happy, c.happy) << c.ticker;
        EXPECT_EQ(BurstsShown(), c.bursts) << c.ticker;
        ASSERT_GE(cus.m_skin.size(), 2u);
        EXPECT_TRUE(cus.m_skin[0]->IsEnabled()) << "street clothes";
        EXPECT_NE(cus.m_cusAnimator->GetNode().GetLocalEulerAngles().y, 0.0f) << "the spin plays either way";
    }
}

TEST_F(VisitTasksTest, ABusCustomerLeavesTheCountOnceAndACarCustomerNotHere)
{
    Open(1);
    // Raised twice, once for each customer below, so a total of 1 shows that exactly one of them
    // was taken off.
    world->customers->IncreaseNumberCusShopping();
    world->customers->IncreaseNumberCusShopping();
    CusController& car = world->Customer(1, Task("CustomerCheckComeFromBusTask"));
    CusController& bus = world->Customer(2, Repeat("CustomerCheckComeFromBusTask"));
    engine::Node& out = world->engine.GetScenes().GetActiveScene().CreateNode("walkOut");
    // The walk-out path is what sets the bus customer apart; the car customer has none and fails
    // without touching the count.
    bus.m_goOutMarketPath.emplace_back(&out);
    world->Step();
    EXPECT_EQ(Status(car), TaskStatus::Failure);
    EXPECT_EQ(world->customers->totalCusShopping(), 1);
    EXPECT_EQ(world->record->leftByBus, 1);
}

TEST_F(VisitTasksTest, TheVisitGraphLoadsAndARefusedGuestIsReleasedWithNothingRunning)
{
    Open(1);
    std::string error;
    // Passing the error as the message makes a broken graph report its cause.
    ASSERT_NE(world->Trees().LoadGraph("customer", &error), nullptr) << error;
    // Fills the desks so that the guest is refused and the visit takes its shortest way out.
    for (int id = 100; id < 120; ++id)
    {
        engine::Vector3 place;
        int ticket = -1;
        int desk = -1;
        if (!world->counters->RegisterServeOnCheckIn(place, id, ticket, desk))
        {
            break;
        }
    }
    CusController& cus = world->Customer(1);
    // Taken before the run and still usable after it, because the pool deactivates the customer
    // instead of destroying it.
    engine::BehaviorTree& tree = VisitWorld::Tree(cus);
    // Ends as soon as the customer is back in its pool, or after 600 updates, ten seconds.
    for (int i = 0; i < 600 && cus.GetNode().IsActiveSelf(); ++i)
    {
        world->Step();
    }
    EXPECT_FALSE(cus.GetNode().IsActiveSelf()) << "back in its pool";
    // Each total must be exactly 1: a second release or a second angry exit would show up here.
    EXPECT_EQ(world->record->started, 1);
    EXPECT_EQ(world->record->angry, 1);
    EXPECT_EQ(world->record->released, 1);
    EXPECT_NE(tree.GetStatus(), TaskStatus::Running);
    // Walks the whole task tree with a stack of its own. The tree's status alone could hide a
    // nested task that was never ended, which would carry its running state into the customer's
    // next use.
    std::vector<const engine::Task*> open{tree.GetRootTask()};
    while (!open.empty())
    {
        const engine::Task* task = open.back();
        open.pop_back();
        if (task == nullptr)
        {
            continue;
        }
        EXPECT_FALSE(task->IsRunning()) << task->GetPath();
        // Only parent tasks have children to push; a leaf ends its branch.
        if (const auto* parent = dynamic_cast<const engine::ParentTask*>(task))
        {
            for (const auto& child : parent->GetChildren())
            {
                open.push_back(child.get());
            }
        }
    }
}

} // namespace
} // namespace game::test
