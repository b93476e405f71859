/*
 * Runs customers through the room where two of them train together, from forming the pair to
 * payment and clean-up, including the ways a pair can break. PairWorld prepares a gym with that
 * room open; Queue adds a customer who goes through the whole line and service branch, while Alone
 * runs a single task. Each case is a named function in one table, and the parameterised test gives
 * it a new PairWorld. Cases step the world until a condition holds, then compare the room's
 * groups, the timeline bindings, the customers' tree variables and the counters in the world's
 * record.
 */
#include "VisitWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "gym/CustomerGroup.h"
#include "gym/SlotInterface.h"
#include "presentation/DynamicBindings.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace game::test
{
namespace
{

using engine::TaskStatus;
using nlohmann::json;

// Must name the same room as index 3 in Room(): calls to the manager use this name, while direct
// access to slots and groups goes through the index.
constexpr const char* kPairRoom = "STORE04";
// Short enough to finish well inside StepUntil's default limit, and round enough that 60 steps,
// one second, give a progress of exactly one half.
constexpr float kTrainingSeconds = 2.0f;

/// The gym with its first four rooms open, the pair room with two hired slots and a two-second
/// training, its safe point on the map, past the tutorial.
class PairWorld
{
public:
    PairWorld()
    {
        world.info().checkFinishTutorial = true;
        // The saved level has to change before RefreshDept, which brings the room in line with it;
        // the test body then requires two slots.
        world.Saved(3).lvlHireSlot = 1;
        world.Dept(3).RefreshDept();
        world.Trees().SetGlobalFloat("r04TimeProcess", kTrainingSeconds);
        engine::Node& safe = world.engine.GetScenes().GetActiveScene().CreateNode("safeR04");
        safe.SetPosition(safePoint);
        // Clean-up copies this node's position into the customer's safePosition, which several
        // cases compare with safePoint.
        world.mapManager->m_safeTransR04 = &safe;
        // The room's poses, which the timeline's clips play, are states of the room's controller.
        auto& animation = world.engine.GetService<engine::AnimationSystem>();
        world.customers->defaultAnimatorController = animation.LoadController("customer_default");
        world.customers->r04AnimatorController = animation.LoadController("cus_r04_runtime_animator");
    }

    DeptBase& Room() { return world.Dept(3); }

    /// A customer of the pair room in its line (arrived, as the visit registers it) running the visit's
    /// line and service branch, with a budget of `budget` seconds.
    CusController& Queue(int id, float budget = 600.0f)
    {
        engine::Vector3 place;
        int ticket = -1;
        int index = -1;
        // Registration comes first because it fills in the place, ticket and department index that
        // the customer is created with; entry is submitted only once the customer exists.
        EXPECT_TRUE(world.manager->RegisterServeOnDept(kPairRoom, place, id, ticket, index)) << id;
        CusController& cus = world.Customer(id, VisitWorld::Branch("line and service"), place);
        EXPECT_TRUE(world.manager->SubmitCusEnterDept(kPairRoom, id));
        // The value 1 marks a customer who has yet to train, and the cases expect 2 once the
        // customer's part is over.
        VisitWorld::Set(cus, "trainR04", 1);
        VisitWorld::Set(cus, "deptIDChoose", index);
        VisitWorld::Set(cus, "ticketOrdinalNumber", ticket);
        VisitWorld::Set(cus, "goToCheckIn", 2);
        VisitWorld::Set(cus, "goToLockerRoom", 2);
        // The default budget of 600 seconds is far beyond the 20 seconds StepUntil allows, so a
        // customer gives up only in a case that passes a small budget.
        VisitWorld::Set(cus, "timeShopping", budget);
        return cus;
    }

    /// A customer running only `task`, as the pair room's customer in slot `slot`.
    CusController& Alone(int id, const std::string& task, int slot)
    {
        // Nothing is registered with the room here, so the room doesn't know this customer until
        // the case registers it or writes a group itself.
        CusController& cus = world.Customer(id, json{{"type", task}});
        VisitWorld::Set(cus, "trainR04", 1);
        VisitWorld::Set(cus, "deptIDChoose", Room().deptIndexInDeptManager);
        VisitWorld::Set(cus, "ticketOrdinalNumber", slot);
        return cus;
    }

    /// Steps until `done` holds, at most `frames` frames; true when it held.
    bool StepUntil(const std::function<bool()>& done, int frames = 1200)
    {
        // The condition is tested before each step and once more after the last, so a condition
        // that already holds costs no step and one met by the final step still counts.
        for (int i = 0; i < frames; ++i)
        {
            if (done())
            {
                return true;
            }
            world.Step();
        }
        return done();
    }

    // Refers to the room's own entry, not a snapshot, so each call after a step shows the current
    // pair.
    const CustomerGroup& Group(int slot) { return Room().arrIdServeCustomer[static_cast<size_t>(slot)]; }

    bool HoldsPlace(int id)
    {
        for (const CustomerGroup& entry : Room().arrIdServeCustomer)
        {
            // Only idMaster is compared. A customer waiting in line occupies an entry as its
            // master, whereas a partner sits in idSlave and so no longer counts as holding a
            // place.
            if (entry.idMaster == id)
            {
                return true;
            }
        }
        return false;
    }

    engine::PlayableDirector& Director(int slot)
    {
        return *Room().arrSlot[static_cast<size_t>(slot)].m_playableDirector;
    }

    static bool Done(CusController& cus) { return VisitWorld::Tree(cus).GetStatus() == TaskStatus::Success; }

    static int Train(CusController& cus) { return VisitWorld::Var<int>(cus, "trainR04"); }

    /// Both partners have paired and the master's timer runs.
    bool Training(CusController& master)
    {
        // More than 0.2 of a two-second training means about 0.4 seconds have passed, which leaves
        // some 1.6 seconds for a case to interfere before the payment.
        return StepUntil([&] { return VisitWorld::Var<float>(master, "percent") > 0.2f; });
    }

    VisitWorld world{"", 4};
    engine::Vector3 safePoint{25, 0, 3};
};

struct PairCase
{
    std::string name;
    std::function<void(PairWorld&)> run;
};

// GoogleTest finds this overload by argument type and prints the case's name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const PairCase& c, std::ostream* out)
{
    *out << c.name;
}

class PairTrainingTest : public ::testing::TestWithParam<PairCase>
{};

TEST_P(PairTrainingTest, Runs)
{
    PairWorld pair;
    // These checks come before the case so that a room lacking its slots or timeline fails here,
    // with a clear cause, and not on a null pointer inside a case.
    ASSERT_TRUE(pair.Room().IsLive());
    ASSERT_EQ(pair.Room().arrSlot.size(), 2u);
    ASSERT_NE(pair.Room().arrSlot[0].m_playableDirector.Get(), nullptr) << "the tool carries the timeline";
    ASSERT_NE(pair.Room().arrSlot[0].m_dynamicBindings.Get(), nullptr);
    // A fatal assertion inside a case returns only from that case's function, so this call stays
    // last and nothing runs on after a failed case.
    GetParam().run(pair);
}

const PairCase kCases[] = {
    {"TwoCustomersAndOneSlotMakeAMasterAndAPartnerWhoseLinePlaceIsFreed",
     [](PairWorld& pair) {
         // The order of the two calls decides the roles: the first customer in line becomes the
         // master and the second its partner.
         CusController& a = pair.Queue(1);
         CusController& b = pair.Queue(2);
         ASSERT_TRUE(pair.HoldsPlace(2));
         ASSERT_TRUE(pair.StepUntil([&] { return pair.Group(0).idSlave == 2; }));
         EXPECT_EQ(pair.Group(0).idMaster, 1);
         EXPECT_FALSE(pair.HoldsPlace(2)) << "the partner's line place is free";
         EXPECT_EQ(pair.world.manager->DeptGetCurrentCustomerWaitForPair(kPairRoom), -1);
         EXPECT_EQ(VisitWorld::Var<int>(a, "ticketOrdinalNumber"), 0);
         // After pairing, the ticket variable changes meaning from a place in line to the training
         // slot, so both partners carry 0.
         EXPECT_EQ(VisitWorld::Var<int>(b, "ticketOrdinalNumber"), 0) << "the slot, not a line place";
         EXPECT_EQ(VisitWorld::Target(b), pair.world.manager->DeptGetPositionWaitSlaveInPair(kPairRoom, 0));
         EXPECT_EQ(pair.world.record->pairs.formed, 1);
         EXPECT_EQ(pair.world.record->pairs.joined, 1);
     }},
    {"AThirdCustomerWithNoMasterWaitingBecomesTheNextSlotsMaster",
     [](PairWorld& pair) {
         pair.Queue(1);
         pair.Queue(2);
         // Slot 0 is complete by the time the third customer is served, so it can't join as a
         // partner and opens slot 1, where it is now the one waiting for a pair.
         CusController& c = pair.Queue(3);
         ASSERT_TRUE(pair.StepUntil([&] { return pair.Group(1).idMaster == 3; }));
         EXPECT_EQ(pair.Group(0).idMaster, 1);
         EXPECT_EQ(pair.Group(0).idSlave, 2);
         EXPECT_EQ(pair.Group(1).idSlave, -1);
         EXPECT_EQ(pair.world.manager->DeptGetCurrentCustomerWaitForPair(kPairRoom), 3);
         EXPECT_EQ(VisitWorld::Var<int>(c, "ticketOrdinalNumber"), 1);
         EXPECT_EQ(VisitWorld::Target(c), pair.world.manager->DeptGetPositionWaitMasterInPair(kPairRoom, 1));
     }},
    {"TheTimerWaitsUntilTheMasterIsServed",
     [](PairWorld& pair) {
         CusController& a = pair.Alone(1, "CustomerWaitBuyProductRoom04Task", 0);
         // One second passes with no registration in the room: the task keeps running but its
         // counter must not move.
         pair.world.Steps(60);
         EXPECT_EQ(VisitWorld::Tree(a).GetStatus(), TaskStatus::Running);
         EXPECT_FLOAT_EQ(VisitWorld::Var<float>(a, "timeCounter"), 0.0f);
         engine::Vector3 place;
         int ticket = -1;
         int index = -1;
         ASSERT_TRUE(pair.world.manager->RegisterServeOnDept(kPairRoom, place, 1, ticket, index));
         ASSERT_TRUE(pair.world.manager->SubmitCusEnterDept(kPairRoom, 1));
         // This call moves the registered customer from the line into service, which is the
         // condition the task has been waiting for.
         ASSERT_TRUE(pair.world.manager->CheckCanMakingProduct(kPairRoom, ticket, place));
         pair.world.Steps(60);
         // Sixty steps after service began the counter shows one second, and 1.0 / 2.0 gives the
         // progress of 0.5.
         EXPECT_NEAR(VisitWorld::Var<float>(a, "timeCounter"), 1.0f, 0.02f);
         EXPECT_NEAR(VisitWorld::Var<float>(a, "percent"), 0.5f, 0.01f);
         ASSERT_TRUE(pair.StepUntil([&] { return PairWorld::Done(a); }));
         // The master's task makes the payment by itself; no partner takes part in this case.
         EXPECT_EQ(pair.world.record->payments, 1);
     }},
    {"AfterThePaymentBothEndTrainedAtTheRoomsSafePoint",
     [](PairWorld& pair) {
         CusController& a = pair.Queue(1);
         CusController& b = pair.Queue(2);
         ASSERT_TRUE(pair.Training(a));
         EXPECT_EQ(pair.Director(0).GetGenericBinding(0), a.m_cusAnimator.Get()) << "the master drives track 0";
         EXPECT_EQ(pair.Director(0).GetGenericBinding(1), b.m_cusAnimator.Get()) << "the partner drives track 1";
         EXPECT_TRUE(pair.Director(0).IsPlaying());
         EXPECT_EQ(
             a.m_cusAnimator->GetCurrentAnimatorStateInfo(0).shortNameHash,
             engine::Animator::StringToHash("CharPose_BasicDefense_01"))
             << "the timeline plays the room's pose";
         EXPECT_EQ(PairWorld::Train(b), 1) << "the partner waits for the master's timer";
         // Both trees are awaited because the partner finishes separately, after the master's
         // timer has run out.
         ASSERT_TRUE(pair.StepUntil([&] { return PairWorld::Done(a) && PairWorld::Done(b); }));
         for (CusController* cus : {&a, &b})
         {
             EXPECT_EQ(PairWorld::Train(*cus), 2) << cus->customerId;
             EXPECT_EQ(VisitWorld::Var<engine::Vector3>(*cus, "safePosition"), pair.safePoint) << cus->customerId;
         }
         EXPECT_TRUE(pair.Group(0).IsFree());
         EXPECT_FALSE(pair.Director(0).IsPlaying());
         EXPECT_EQ(pair.Director(0).GetGenericBinding(0), nullptr) << "bindings released on detach";
         EXPECT_EQ(pair.Director(0).GetGenericBinding(1), nullptr);
         EXPECT_EQ(pair.world.record->trainings[3], 1);
         EXPECT_EQ(pair.world.record->pairs.trained, 1);
     }},
    {"APairPaysExactlyOnce",
     [](PairWorld& pair) {
         CusController& a = pair.Queue(1);
         CusController& b = pair.Queue(2);
         // Read after both have queued but before any training, so the difference at the end
         // contains only what this pair brought in.
         const double before = pair.world.Money();
         ASSERT_TRUE(pair.StepUntil([&] { return PairWorld::Done(a) && PairWorld::Done(b); }));
         // Half a second more gives a second payment, for instance one from the partner, time to
         // show up.
         pair.world.Steps(30);
         EXPECT_EQ(pair.world.record->payments, 1);
         EXPECT_EQ(pair.world.record->pairs.paid, 1);
         EXPECT_GT(pair.world.record->paid, 0.0);
         // Ties the recorded amount to the player's balance: money that arrived by another way, or
         // a payment that never reached the balance, would break the equality.
         EXPECT_DOUBLE_EQ(pair.world.Money() - before, pair.world.record->paid);
     }},
    {"ALoneMasterGivesUpWhenItsBudgetRunsOut",
     [](PairWorld& pair) {
         // A budget of 1.5 seconds is about 90 steps. The wait of 30 steps below must still find
         // the master waiting, and the following 200 are more than enough for it to give up.
         CusController& a = pair.Queue(1, 1.5f);
         ASSERT_TRUE(pair.StepUntil([&] { return pair.Group(0).idMaster == 1; }));
         pair.world.Steps(30);
         EXPECT_FALSE(PairWorld::Done(a)) << "it waits for a partner first";
         ASSERT_TRUE(pair.StepUntil([&] { return PairWorld::Done(a); }, 200));
         EXPECT_TRUE(pair.Group(0).IsFree()) << "its slot is free";
         EXPECT_FALSE(pair.HoldsPlace(1));
         EXPECT_FALSE(pair.world.manager->DeptIsMakingProductForThisCustomer(kPairRoom, 1));
         EXPECT_EQ(pair.world.manager->DeptGetCurrentCustomerWaitForPair(kPairRoom), -1);
         EXPECT_TRUE(VisitWorld::Var<bool>(a, "outOfTimeShopping")) << "it goes on to leave";
         EXPECT_EQ(pair.world.record->angry, 1);
         EXPECT_EQ(pair.world.record->pairs.loneTimedOut, 1);
         EXPECT_EQ(pair.world.record->payments, 0) << "never paid";
         // The allowance of 1/30 second is two frames, so the master has to leave almost as soon
         // as the budget is spent.
         EXPECT_LE(VisitWorld::Var<float>(a, "ticker"), 1.5f + 1.0f / 30.0f);
     }},
    {"AMasterDisplacedBeforeItsCleanUpCountsAsCleaned",
     [](PairWorld& pair) {
         // Customer 7 is written straight into slot 0, so the customer created next cleans up a
         // slot that already belongs to someone else. It must finish its own part without clearing
         // that entry.
         pair.Room().arrIdServeCustomer[0] = CustomerGroup(7);
         CusController& a = pair.Alone(1, "CustomerCleanAfterBuyProductRoom04TaskMaster", 0);
         pair.world.Step();
         pair.world.Step();
         EXPECT_TRUE(PairWorld::Done(a));
         EXPECT_EQ(PairWorld::Train(a), 2);
         EXPECT_EQ(VisitWorld::Var<engine::Vector3>(a, "safePosition"), pair.safePoint);
         EXPECT_EQ(pair.Group(0).idMaster, 7) << "the new master keeps its slot";
         EXPECT_EQ(pair.world.record->pairs.displaced, 1);
     }},
    {"APartnerReleasedMidTrainingLeavesTheTimelineAndTheMasterStillPaysOnce",
     [](PairWorld& pair) {
         CusController& a = pair.Queue(1);
         CusController& b = pair.Queue(2);
         ASSERT_TRUE(pair.Training(a));
         b.Release();
         // Checked without a step in between, so Release itself has to unbind the partner; a
         // released customer may be handed out again and must not still be moved by this timeline.
         EXPECT_EQ(pair.Director(0).GetGenericBinding(1), nullptr) << "the pooled partner is not driven";
         EXPECT_EQ(pair.Director(0).GetGenericBinding(0), a.m_cusAnimator.Get());
         ASSERT_TRUE(pair.StepUntil([&] { return PairWorld::Done(a); }));
         EXPECT_EQ(PairWorld::Train(a), 2);
         EXPECT_EQ(pair.world.record->payments, 1);
     }},
    {"AMasterReleasedMidTrainingFreesTheSlotAndThePartnerCleansUp",
     [](PairWorld& pair) {
         CusController& a = pair.Queue(1);
         CusController& b = pair.Queue(2);
         ASSERT_TRUE(pair.Training(a));
         a.Release();
         // The slot, the playback and both bindings are checked before any step, so releasing the
         // master has to undo the whole training at once.
         EXPECT_TRUE(pair.Group(0).IsFree());
         EXPECT_FALSE(pair.Director(0).IsPlaying());
         EXPECT_EQ(pair.Director(0).GetGenericBinding(0), nullptr);
         EXPECT_EQ(pair.Director(0).GetGenericBinding(1), nullptr);
         // One single step is allowed: the partner has to notice by itself that its master is
         // gone, since no timer will finish for it any more.
         pair.world.Step();
         EXPECT_TRUE(PairWorld::Done(b)) << "on its next update";
         EXPECT_EQ(PairWorld::Train(b), 2);
         EXPECT_EQ(pair.world.record->payments, 0);
         EXPECT_EQ(pair.world.record->pairs.broken, 1);
     }},
};

// The generator makes each case's name part of the test's name, so names in the table must be
// unique and contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(PairRoom, PairTrainingTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    return info.param.name;
});

} // namespace
} // namespace game::test
