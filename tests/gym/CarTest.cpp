/*
 * Drives parking, leaving, basement and circling cars through a simulated lot, and checks when the
 * driver is handed over, when a place is freed and what the lot's counts show. OneCar brings a lot
 * to the moment its first car stands parked; the tests that need another lot set up a ParkingWorld
 * themselves. In each test SetRow comes before Start, and time moves only as the test steps the
 * world. Waits have a time limit, so a car that never reaches the awaited state fails the test
 * instead of hanging it.
 */
#include "ParkingWorld.h"
#include "engine/bt/BehaviorManager.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/bt/GraphBuilder.h"
#include "gym/BasementSlot.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

/// The lot of the test studio with `spaces` places, one car a second, and its first car parked.
struct OneCar
{
    // Tests that follow a single car pass 0.5 cars a minute, which is 60 / 0.5 = 120 s between
    // cars, longer than they run.
    explicit OneCar(int spaces = 4, float carsPerMinute = 60.0f)
    {
        world.SetRow(0, spaces, carsPerMinute);
        world.Start();
        // ASSERT macros return from the function and cannot be used in a constructor, so a timeout
        // is recorded here and car stays null.
        EXPECT_TRUE(world.StepUntil([&] { return world.CountStatus(CarStatus::Parked) == 1; }, 30.0));
        for (NormalCar* parked : world.Cars())
        {
            if (parked->carStatus == CarStatus::Parked)
            {
                car = parked;
            }
        }
        parkedAt = world.Now();
    }

    ParkingWorld world;
    NormalCar* car = nullptr;
    double parkedAt = 0.0;
};

TEST(CarTest, TheDriverIsHandedOverOneSecondAfterTheCarParks)
{
    OneCar one(4, 0.5f);
    ASSERT_NE(one.car, nullptr);
    ASSERT_TRUE(one.world.StepUntil([&] { return !one.world.driver.handOvers.empty(); }, 3.0));
    EXPECT_EQ(one.world.driver.handOvers[0].car.Get(), &one.car->GetNode());
    // The tolerance of 1.5 / 60 is 0.025 s, because both times are read on whole steps.
    EXPECT_NEAR(one.world.driver.handOvers[0].time - one.parkedAt, NormalCar::kHandOverSeconds, 1.5 / 60.0);
    EXPECT_EQ(one.car->carType, CarEnum::Slot);
    EXPECT_EQ(one.car->GetPosCustomer(), one.car->m_slot->spawnCustomerPos->GetPosition());
}

TEST(CarTest, ASecondParkWithinTheSecondRestartsTheWait)
{
    OneCar one(4, 0.5f);
    one.world.Seconds(0.5);
    // The first wait would end 0.5 s after this call. A hand-over a full second after it shows
    // that the old wait was dropped.
    one.car->Parked();
    const double restarted = one.world.Now();
    ASSERT_TRUE(one.world.StepUntil([&] { return !one.world.driver.handOvers.empty(); }, 3.0));
    EXPECT_EQ(one.world.driver.handOvers.size(), 1u);
    EXPECT_NEAR(one.world.driver.handOvers[0].time - restarted, 1.0, 1.5 / 60.0);
}

TEST(CarTest, AHiddenCarNeverHandsItsDriverOver)
{
    OneCar one(4, 0.5f);
    one.world.Seconds(0.5);
    // The car goes inactive halfway through the one-second wait, and the three seconds that follow
    // are well past its end.
    one.car->GetNode().SetActive(false);
    one.world.Seconds(3.0);
    EXPECT_TRUE(one.world.driver.handOvers.empty());
}

TEST(CarTest, ALeavingCarReversesForTwoSecondsBeforeItsPlaceIsFreedAndStopsCountingAsItStarts)
{
    OneCar one(4, 0.5f);
    one.world.Seconds(1.5);
    // The place is fetched before the car is sent away, so the later checks do not depend on what
    // the car's m_slot holds by then.
    Slot* place = one.car->m_slot.Get();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(one.world.Slots().nSlotsUIDraw(), 1);
    one.world.SendAway(*one.car);
    EXPECT_EQ(one.car->carStatus, CarStatus::MoveOut);
    // The counter drops to 0 as the reversing starts, which makes this the start mark for timing
    // it. The place itself is still in use then.
    ASSERT_TRUE(one.world.StepUntil([&] { return one.world.Slots().nSlotsUIDraw() == 0; }, 1.0));
    const double reverseFrom = one.world.Now();
    EXPECT_TRUE(place->isUsing);
    ASSERT_TRUE(one.world.StepUntil([&] { return !place->isUsing; }, 5.0));
    EXPECT_NEAR(one.world.Now() - reverseFrom, NormalCar::kReverseSeconds, 2.5 / 60.0);
    EXPECT_EQ(one.world.Slots().nSlotOccupied(), 0);
    engine::Node& node = one.car->GetNode();
    ASSERT_TRUE(one.world.StepUntil([&] { return !node.IsActiveSelf(); }, 30.0));
    EXPECT_EQ(one.car->carStatus, CarStatus::Hide);
}

TEST(CarTest, ABasementCarIsInvisibleFromItsArrivalUntilItLeaves)
{
    ParkingWorld world;
    // The test lot has four places; the fifth car goes down.
    world.SetRow(0, 29, 120.0f);
    world.Start();
    ASSERT_TRUE(world.StepUntil([&] { return world.lot->stats.carsSent == 5; }, 10.0));
    NormalCar* basement = nullptr;
    ASSERT_TRUE(world.StepUntil(
        [&] {
            for (NormalCar* car : world.Cars())
            {
                if (car->carType == CarEnum::Basement && car->carStatus == CarStatus::Parked)
                {
                    basement = car;
                }
            }
            return basement != nullptr;
        },
        20.0));
    // With spawning paused no further car can take a basement place, so the taken count changes by
    // the leaving car alone.
    world.lot->togglePauseSpawnCar->SetValue(true);
    EXPECT_FALSE(basement->IsSkinShown());
    EXPECT_EQ(basement->GetPosCustomer(), world.Slots().basementSlot->spawnCustomerPos->GetPosition());
    world.Seconds(2.0);
    EXPECT_FALSE(basement->IsSkinShown());
    const int taken = world.Slots().nSlotBonusTaken();
    world.SendAway(*basement);
    world.Step();
    EXPECT_TRUE(basement->IsSkinShown());
    EXPECT_EQ(world.Slots().nSlotBonusTaken(), taken - 1);
}

TEST(CarTest, ACarSentAroundNeverParksAndNeverCountsOnTheCounter)
{
    ParkingWorld world;
    world.SetRow(0, 0, 60.0f);
    world.Start();
    ASSERT_TRUE(world.StepUntil([&] { return world.lot->stats.carsSent == 1; }, 3.0));
    NormalCar* car = world.Cars().front();
    bool everParked = false;
    engine::Node& node = car->GetNode();
    // The limit of 60 * 30 = 1800 steps ends the loop if the car never goes inactive.
    for (int frame = 0; frame < 60 * 30 && node.IsActiveSelf(); ++frame)
    {
        everParked = everParked || car->carStatus == CarStatus::Parked;
        EXPECT_EQ(world.Slots().nSlotsUIDraw(), 0);
        world.Step();
    }
    EXPECT_FALSE(node.IsActiveSelf()) << "back in its pool";
    EXPECT_FALSE(everParked);
    EXPECT_EQ(car->carType, CarEnum::MoveAround);
    EXPECT_TRUE(world.driver.handOvers.empty());
}

TEST(CarTest, TheAroundTaskSucceedsAtItsFirstTick)
{
    ParkingWorld world;
    // A rate of 0 keeps the lot from sending cars, so the test takes one from the pool and
    // initialises it by hand.
    world.SetRow(0, 0, 0.0f);
    world.Start();
    NormalCar* car = EasyPool::Get<NormalCar>("Car", &world.Slots().GetNode());
    ASSERT_NE(car, nullptr);
    car->Init(world.lot->m_slotControl.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, world.lot);
    engine::BehaviorTree* tree = car->GetNode().GetComponent<engine::BehaviorTree>();
    // The one-task graph replaces the car's own, so a single step shows the result of that task
    // alone.
    tree->SetGraph(engine::GraphBuilder::Parse(
        nlohmann::json{{"root", {{"type", "CarMoveAroundTask"}}}},
        "around",
        "around.json",
        world.engine.GetService<engine::BehaviorManager>(),
        nullptr));
    world.Step();
    EXPECT_EQ(tree->GetRootTask()->GetStatus(), engine::TaskStatus::Success);
    EXPECT_EQ(car->carType, CarEnum::MoveAround);
    EXPECT_EQ(car->carStatus, CarStatus::MoveIn);
}

} // namespace
} // namespace game::test
