/*
 * Steps a simulated parking lot frame by frame and checks the life of its VIP car: it appears,
 * drives in, parks, waits, drives out and is followed by the next. Each test builds its own
 * VipWorld, which prepares global progress and a command handler before the lot starts. The tests
 * then act through ApiSystem commands, taps or the shared leave event, and read the outcome from
 * the car's status, the lot's counters and the recorded events. Most commands answer false when
 * there is no car to act on.
 */
#include "ParkingWorld.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

/// The test studio's lot with no normal cars and the VIP car due `appear` seconds after the start.
struct VipWorld
{
    explicit VipWorld(float appear = 1.0f, bool tutorialFinished = true)
    {
        // The progress flag is global and outlives the world, so it is written on each
        // construction instead of trusting what the last test left.
        gProgress.tutorialFinished = tutorialFinished;
        world.SetRow(0, 4, 0.0f);
        world.Info().vipCarSpawnTime = appear;
        // The handler captures `this` to count calls, which ties it to the lifetime of this
        // object.
        ApiSystem::AddCommand(
            VipCar::CMD_BoxingRingManager_VipCarParked,
            CommandHandler([this](ArgList) -> Dynamic {
                ++ringParkedCalls;
                return false;
            }),
            true);
        // Start comes last, so the lot begins with the flag, the row, the spawn time and the
        // handler already in place.
        world.Start();
    }

    // Runs before the members are destroyed and replaces the handler, which would otherwise keep a
    // dangling `this`.
    ~VipWorld() { ApiSystem::AddCommand(VipCar::CMD_BoxingRingManager_VipCarParked, nullptr, true); }

    VipCar* Car() { return world.lot->CurrentVipCar(); }

    bool WaitStatus(CarStatus status, double seconds = 30.0)
    {
        // The null check matters because there is no car before the first spawn or between two
        // cars.
        return world.StepUntil([&] { return Car() != nullptr && Car()->carStatus == status; }, seconds);
    }

    int VipEvents() const
    {
        int count = 0;
        for (const auto& event : world.events)
        {
            count += event.name == "GE_VipCar" ? 1 : 0;
        }
        return count;
    }

    ParkingWorld world;
    int ringParkedCalls = 0;
};

TEST(VipCarTest, NoVipCarComesBeforeTheTutorialIsFinished)
{
    VipWorld vip(1.0f, false);
    // Five seconds is well past the one-second spawn time, so only the unfinished tutorial holds
    // the car back. Once the flag turns true, a single step spawns it.
    vip.world.Seconds(5.0);
    EXPECT_EQ(vip.world.lot->stats.vipSpawned, 0);
    EXPECT_FALSE(ApiSystem::Execute<bool>(ParkingLot::CMD_ParkingLot_FreeVipCar));
    EXPECT_FALSE(ApiSystem::Execute<bool>(ParkingLot::CMD_ParkingLot_StartRespawnVipCar));
    gProgress.tutorialFinished = true;
    vip.world.Step();
    EXPECT_EQ(vip.world.lot->stats.vipSpawned, 1);
    ASSERT_NE(vip.Car(), nullptr);
    EXPECT_TRUE(ApiSystem::Execute<bool>(ParkingLot::CMD_ParkingLot_FreeVipCar));
}

TEST(VipCarTest, ATapOpensTheVipScreenOnlyWhileTheCarIsParked)
{
    VipWorld vip;
    ASSERT_TRUE(vip.WaitStatus(CarStatus::MoveIn, 3.0));
    vip.Car()->HandleShowUI();
    EXPECT_EQ(vip.VipEvents(), 0);
    ASSERT_TRUE(vip.WaitStatus(CarStatus::Parked));
    vip.world.Step();
    EXPECT_TRUE(vip.Car()->IsSkinShown());
    EXPECT_EQ(vip.ringParkedCalls, 1);
    vip.Car()->HandleShowUI();
    ASSERT_EQ(vip.VipEvents(), 1);
    EXPECT_EQ(vip.world.events.back().source, vip.Car());
    ASSERT_TRUE(ApiSystem::Execute<bool>(ParkingLot::CMD_ParkingLot_FreeVipCar));
    // The command only lets the car go; the status changes in the next step. The tap after it must
    // leave the event count at 1.
    vip.world.Step();
    ASSERT_EQ(vip.Car()->carStatus, CarStatus::MoveOut);
    vip.Car()->HandleShowUI();
    EXPECT_EQ(vip.VipEvents(), 1);
}

TEST(VipCarTest, WithNoWaitTheCarLeavesInTheFrameAfterItParks)
{
    VipWorld vip;
    ASSERT_TRUE(vip.world.StepUntil([&] { return vip.Car() != nullptr; }, 3.0));
    // Set while the car is still on its way, so the value is there before it parks.
    vip.Car()->timeCarLeave = 0.0f;
    ASSERT_TRUE(vip.WaitStatus(CarStatus::Parked));
    vip.world.Step();
    EXPECT_EQ(vip.Car()->carStatus, CarStatus::MoveOut);
}

TEST(VipCarTest, TheCarLeavesWhenItsTimeIsUpAndTheNextIsScheduled)
{
    VipWorld vip;
    ASSERT_TRUE(vip.world.StepUntil([&] { return vip.Car() != nullptr; }, 3.0));
    vip.Car()->timeCarLeave = 3.0f;
    ASSERT_TRUE(vip.WaitStatus(CarStatus::Parked));
    const double parkedAt = vip.world.Now();
    ASSERT_TRUE(vip.WaitStatus(CarStatus::MoveOut, 5.0));
    // The tolerance is two and a half sixtieths of a second, about 0.042 s, because both moments
    // are seen only at frame ends.
    EXPECT_NEAR(vip.world.Now() - parkedAt, 3.0, 2.5 / 60.0);
    ASSERT_TRUE(vip.world.StepUntil([&] { return vip.Car() == nullptr; }, 30.0));
    EXPECT_EQ(vip.world.lot->stats.vipLeft, 1);
    ASSERT_TRUE(vip.world.StepUntil([&] { return vip.world.lot->stats.vipSpawned == 2; }, 3.0));
    EXPECT_EQ(vip.world.lot->DumpVip()["pooledCopies"], 1);
}

TEST(VipCarTest, OpeningTheScreenStopsTheTimerSoTheCarStays)
{
    VipWorld vip;
    ASSERT_TRUE(vip.world.StepUntil([&] { return vip.Car() != nullptr; }, 3.0));
    vip.Car()->timeCarLeave = 2.0f;
    ASSERT_TRUE(vip.WaitStatus(CarStatus::Parked));
    EXPECT_TRUE(vip.Car()->IsLeaveTimerRunning());
    EXPECT_TRUE(ApiSystem::Execute<bool>(VipCar::CMD_VipCar_StopRoutineVipCarLeave));
    // Ten seconds is five times the leave time, so a timer still running would have sent the car
    // away.
    vip.world.Seconds(10.0);
    EXPECT_EQ(vip.Car()->carStatus, CarStatus::Parked);
    // The screen closes: it raises the shared leave event.
    vip.world.lot->eventVipCarLetMoveOut->Trigger();
    vip.world.Step();
    EXPECT_EQ(vip.Car()->carStatus, CarStatus::MoveOut);
}

TEST(VipCarTest, TurningToDummyWhileDrivingInStopsNoTimerAndTheLaterTimerRuns)
{
    VipWorld vip;
    ASSERT_TRUE(vip.WaitStatus(CarStatus::MoveIn, 3.0));
    vip.Car()->timeCarLeave = 1.0f;
    EXPECT_TRUE(ApiSystem::Execute<bool>(ParkingLot::CMD_ParkingLot_MakeVipCarTurnToDummy));
    ASSERT_TRUE(vip.WaitStatus(CarStatus::Parked));
    EXPECT_TRUE(vip.Car()->IsLeaveTimerRunning());
    ASSERT_TRUE(vip.WaitStatus(CarStatus::MoveOut, 2.0));
}

TEST(VipCarTest, TheBossCarReplacesTheVipCarAtOnceAndTenBossCarsLeaveOnePooledCopy)
{
    // A spawn time of 1000 seconds keeps the scheduled car out of the test, so the ten spawns
    // counted come from the boss command.
    VipWorld vip(1000.0f);
    EXPECT_FALSE(ApiSystem::Execute<bool>(ParkingLot::CMD_ParkingLot_MakeVipCarTurnToDummy));
    for (int i = 0; i < 10; ++i)
    {
        VipCar* before = vip.Car();
        Dynamic result = ApiSystem::Execute(ParkingLot::CMD_ParkingLot_SpawnCarBoss, ApiSystem::NO_PARAMS());
        auto* node = result.Cast<engine::Node*>();
        ASSERT_NE(node, nullptr);
        ASSERT_NE(vip.Car(), nullptr);
        EXPECT_EQ(&vip.Car()->GetNode(), node);
        // Null only in the first round; from the second on, the replaced car and the new one must
        // be the same object.
        if (before != nullptr)
        {
            EXPECT_EQ(before, vip.Car()) << "the one pooled copy is reused";
        }
        vip.world.Seconds(0.5);
    }
    EXPECT_EQ(vip.world.lot->stats.vipSpawned, 10);
    EXPECT_EQ(vip.world.lot->DumpVip()["pooledCopies"], 1);
    // A pooled car hears no leave event: one raise reaches the live car only.
    EXPECT_EQ(vip.world.lot->eventVipCarLetMoveOut->ListenerCount(), 2u);
    ASSERT_TRUE(vip.WaitStatus(CarStatus::Parked));
    EXPECT_TRUE(ApiSystem::Execute<bool>(ParkingLot::CMD_ParkingLot_MakeVipCarTurnToDummy));
    vip.world.Seconds(40.0);
    EXPECT_EQ(vip.Car()->carStatus, CarStatus::Parked) << "kept for the battle";
    EXPECT_TRUE(ApiSystem::Execute<bool>(ParkingLot::CMD_ParkingLot_FreeVipCar));
    ASSERT_TRUE(vip.world.StepUntil([&] { return vip.Car() == nullptr; }, 30.0));
    EXPECT_FALSE(ApiSystem::Execute<bool>(ParkingLot::CMD_ParkingLot_FreeVipCar));
}

TEST(VipCarTest, RespawnRemovesTheCarAndSchedulesTheNextButAnswersFalseWithNoCar)
{
    VipWorld vip(1.0f);
    EXPECT_FALSE(ApiSystem::Execute<bool>(ParkingLot::CMD_ParkingLot_StartRespawnVipCar));
    ASSERT_TRUE(vip.world.StepUntil([&] { return vip.Car() != nullptr; }, 3.0));
    EXPECT_TRUE(ApiSystem::Execute<bool>(ParkingLot::CMD_ParkingLot_StartRespawnVipCar));
    // Checked without a step: respawn removes the car at once, while FreeVipCar lets it drive out
    // first.
    EXPECT_EQ(vip.Car(), nullptr);
    ASSERT_TRUE(vip.world.StepUntil([&] { return vip.Car() != nullptr; }, 3.0));
    EXPECT_EQ(vip.world.lot->stats.vipSpawned, 2);
}

} // namespace
} // namespace game::test
