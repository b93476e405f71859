/*
 * Checks one bus trip from start to end, and how the parking lot sends buses. A bus drives in
 * along one line, parks, raises the event that lets passengers out, waits for the out-of-time
 * event, then drives off along the second line and returns to its pool. The manager of the world
 * stands between the two events: it spawns the customers and says when the bus may go.
 * BusWorld::Send() does the lot's part by hand; the last test uses a real ParkingLot.
 */
#include "gym/BusCar.h"

#include "CustomerWorld.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "gamedata/AnimHash.h"
#include "gym/ParkingLot.h"
#include "gym/Vexa_Controller.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

/// A customer world with a bus taken from its pool and two short lines, as the parking lot sends it.
class BusWorld : public CustomerWorld
{
public:
    // The lines meet at (0, 0, 12), where the bus parks, so driving off starts where driving in
    // ended.
    BusWorld()
    {
        engine::Scene& scene = engine.GetScenes().GetActiveScene();
        inLine = Line(scene.CreateNode("InPath"), {{-20, 0, 12}, {-10, 0, 12}, {0, 0, 12}});
        outLine = Line(scene.CreateNode("OutPath"), {{0, 0, 12}, {10, 0, 12}, {20, 0, 12}});
    }

    static engine::Spline* Line(engine::Node& node, std::vector<engine::Vector3> points)
    {
        auto& spline = node.AddComponent<engine::Spline>();
        spline.SetLocalPoints(std::move(points));
        return &spline;
    }

    /// Sends a bus in: from the pool, initialised once, tree started, out-of-time event handed over.
    BusCar& Send()
    {
        BusCar* bus = EasyPool::Get<BusCar>("Bus");
        EXPECT_NE(bus, nullptr);
        bus->GetNode().SetActive(true);
        // A bus from the pool still has the status of its last trip. None keeps it standing while
        // it is set up, and MoveIn at the end lets it go.
        bus->UpdateStatus(BusCarStatus::None);
        // A reused bus keeps its body and callback, so loading and Init happen only on its first
        // trip.
        if (!bus->m_isInit)
        {
            PrefabModule* body = PrefabModule::Load("bus_body_urban", &bus->GetNode());
            bus->Init(
                body, [this](BusCar&) { ++hidden; }, inLine, outLine, manager->evtSpawnCusFromBus.Get());
        }
        bus->StartBehavior();
        bus->ShowSkinCar();
        // Needed on each trip, because a bus stops listening when it goes back to its pool.
        bus->SetupEvent(manager->evtOutOfTimeBusParked.Get());
        bus->UpdateStatus(BusCarStatus::MoveIn);
        return *bus;
    }

    // Runs frames until done() holds, at most 60 per second asked for, so the default gives up
    // after 1800. The check comes before each frame and once more after the loop, so a condition
    // met by the last frame still counts.
    template <class Done>
    bool Until(Done&& done, double seconds = 30.0)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0) && !done(); ++i)
        {
            Frame();
        }
        return done();
    }

    engine::Spline* inLine = nullptr;
    engine::Spline* outLine = nullptr;
    int hidden = 0;
};

TEST(BusCarTest, ABusWithNoPassengersLetsNobodyOutAndDrivesOff)
{
    BusWorld world;
    world.Income().busCustomerBonus = 0;
    BusCar& bus = world.Send();
    EXPECT_TRUE(bus.m_skinCarMeshRenderer && bus.m_skinCarSpriteRenderer && bus.m_animator);
    ASSERT_TRUE(world.Until([&] { return bus.carStatus != BusCarStatus::MoveIn; }));
    EXPECT_TRUE(world.Until([&] { return bus.carStatus == BusCarStatus::Hide; }));
    // The drop counts even with no passengers; without the event nothing would send the bus off.
    EXPECT_EQ(world.manager->stats.busDrops, 1) << "the release event was raised";
    EXPECT_EQ(world.manager->stats.busCustomers, 0);
    EXPECT_EQ(world.hidden, 1);
    EXPECT_FALSE(bus.GetNode().IsActiveSelf()) << "back in its pool";
    EXPECT_FALSE(bus.evtOutOfTimeBusParked) << "it stopped listening";
}

TEST(BusCarTest, ABusWaitsParkedUntilItsPassengersAreOut)
{
    BusWorld world;
    world.LoadMap();
    world.Income().busCustomerBonus = 5;
    BusCar& bus = world.Send();
    ASSERT_TRUE(world.Until([&] { return bus.carStatus == BusCarStatus::Parked; }));
    EXPECT_FALSE(bus.m_animator->GetBool(AnimHash::running));
    // One more frame, to show that parking alone does not make the bus leave.
    world.Frame();
    EXPECT_EQ(bus.carStatus, BusCarStatus::Parked) << "the passengers are still getting out";
    ASSERT_TRUE(world.Until([&] { return bus.carStatus == BusCarStatus::MoveOut; }));
    EXPECT_EQ(world.manager->stats.busCustomers, 5);
    EXPECT_TRUE(bus.m_animator->GetBool(AnimHash::running));
    ASSERT_TRUE(world.Until([&] { return bus.carStatus == BusCarStatus::Hide; }));

    // A reused bus drives again.
    BusCar& again = world.Send();
    // The pool hands back the same bus, so this trip skips Init and runs on what the first one
    // left. The customer count goes from 5 to 10.
    EXPECT_EQ(&again, &bus);
    EXPECT_TRUE(world.Until([&] { return again.carStatus == BusCarStatus::Hide; }));
    EXPECT_EQ(world.manager->stats.busCustomers, 10);
}

TEST(BusCarTest, AClearedBusIgnoresALaterOutOfTime)
{
    BusWorld world;
    BusCar& bus = world.Send();
    // No frame runs in this test after the bus is sent, so only the event can change the status.
    bus.UpdateStatus(BusCarStatus::Parked);
    bus.ClearEvent();
    world.manager->evtOutOfTimeBusParked->Trigger();
    EXPECT_EQ(bus.carStatus, BusCarStatus::Parked);

    // Listening again and raising the same event shows that it does work, so the silence above
    // came from ClearEvent.
    bus.SetupEvent(world.manager->evtOutOfTimeBusParked.Get());
    world.manager->evtOutOfTimeBusParked->Trigger();
    EXPECT_EQ(bus.carStatus, BusCarStatus::OutOfTimeParked);
}

TEST(BusCarTest, ABusThatWasNotSentDoesNotDrive)
{
    BusWorld world;
    BusCar& bus = world.Send();
    // The tree has been started, but with status None it must neither move the bus nor let anybody
    // out.
    bus.UpdateStatus(BusCarStatus::None);
    const engine::Vector3 start = bus.GetNode().GetPosition();
    world.Seconds(2.0);
    EXPECT_EQ(bus.carStatus, BusCarStatus::None);
    EXPECT_EQ(bus.GetNode().GetPosition(), start);
    EXPECT_EQ(world.manager->stats.busDrops, 0);
}

TEST(BusCarTest, TheLotHoldsARequestUntilTheTutorialIsDoneAndSendsOneBus)
{
    BusWorld world;
    gProgress.tutorialFinished = false;
    engine::Scene& scene = world.engine.GetScenes().GetActiveScene();
    engine::Node& rootNode = scene.CreateNode("Vexa_Controller");
    auto& root = rootNode.AddComponent<Vexa_Controller>();
    auto& lot = scene.CreateNode("ParkingLot").AddComponent<ParkingLot>();
    lot.busSkin = "bus_body_urban";
    lot.busSkinTokyo = "bus_body_beach";
    lot.m_inLine = world.inLine;
    lot.m_outLine = world.outLine;
    // The lot has to use the manager's own events, or passengers would never be spawned and the
    // parked bus never told to leave.
    lot.evtSpawnCusFromBus = world.manager->evtSpawnCusFromBus;
    lot.evtOutOfTimeBusParked = world.manager->evtOutOfTimeBusParked;
    world.Income().busCustomerBonus = 2;
    root.LoadingSmooth(false);
    // Asked for before the root is ready, and once more after it. Both requests end up as one
    // pending bus.
    lot.SpawnBusCar();
    ASSERT_TRUE(world.Until([&] { return root.isReady(); }, 5.0));
    world.Frames(10);
    lot.SpawnBusCar();
    world.Frames(10);
    EXPECT_TRUE(lot.IsBusPending());
    EXPECT_EQ(lot.stats.busSent, 0) << "held until the tutorial is done";

    gProgress.tutorialFinished = true;
    world.Frames(2);
    EXPECT_FALSE(lot.IsBusPending());
    EXPECT_EQ(lot.stats.busSent, 1) << "two requests while held send one bus";
    BusCar* first = lot._lastBus.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNode().GetParent(), &lot.GetNode());

    // A request while a bus is on its way takes another bus once the first has let its passengers out,
    // so the two never share one drop.
    lot.SpawnBusCar();
    world.Frames(2);
    // The new request waits, because the first bus has not let its passengers out yet.
    EXPECT_EQ(lot.stats.busSent, 1);
    EXPECT_TRUE(lot.IsBusPending());
    ASSERT_TRUE(world.Until([&] { return lot.stats.busSent == 2; }, 30.0));
    EXPECT_EQ(first->carStatus, BusCarStatus::MoveOut);
    // The first bus is still driving off and not back in its pool, so the lot has to take another.
    EXPECT_NE(lot._lastBus.Get(), first);
    // Waits for both buses to leave, so the count below covers two drops of 2.
    ASSERT_TRUE(world.Until([&] { return lot.stats.busLeft == 2; }, 60.0));
    EXPECT_EQ(world.manager->stats.busCustomers, 4) << "two each";
}

} // namespace
} // namespace game::test
