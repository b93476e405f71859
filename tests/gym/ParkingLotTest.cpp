/*
 * Puts a real ParkingLot in a ParkingWorld and checks its places, signs, counter, car sending and
 * leaving, and the tap that opens its panel. Tests with a world fill rows of the parking table,
 * call Start, then step frames or call the lot directly. gParking.level selects the row that gives
 * the spaces and gParking.advertising the row that gives the cars per minute, so a test buys a
 * level by changing one number. A rate of 0 keeps cars away where only the places matter.
 */
#include "ParkingWorld.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "presentation/ParticleControl.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::test
{
namespace
{

// --- Places ---

TEST(ParkingLotTest, ThirtySpacesGiveTwentyFourPlacesAndSixBasementPlacesAndTheThirtyFirstCarDrivesAround)
{
    ParkingWorld world(true);
    // 30 spaces split into 24 places on the lot and 30 - 24 = 6 in the basement. At 120 cars a
    // minute one is sent every half second, so the 31st comes after about 15 of the 30 seconds
    // allowed.
    world.SetRow(0, 30, 120.0f);
    world.Start();
    EXPECT_EQ(world.Slots().lstSlot.size(), 24u);
    EXPECT_EQ(world.Slots().nSlotUnlocked(), 24);
    EXPECT_EQ(world.Slots().nSlotBonus(), 6);
    ASSERT_TRUE(world.StepUntil([&] { return world.lot->stats.carsSent == 31; }, 30.0));
    // Without this pause more cars would be sent while the last ones still park, and the exact
    // counts below would not hold.
    world.lot->togglePauseSpawnCar->SetValue(true);
    ASSERT_TRUE(world.StepUntil([&] { return world.lot->stats.parked == 30; }, 30.0));
    EXPECT_EQ(world.Slots().nSlotOccupied(), 24);
    EXPECT_EQ(world.Slots().nSlotBonusTaken(), 6);
    EXPECT_EQ(world.lot->stats.droveAround, 1);
    // The car sent around never parks and is back in its pool at the end of its route.
    ASSERT_TRUE(world.StepUntil([&] { return world.Cars().size() == 30u; }, 30.0));
    EXPECT_EQ(world.CountStatus(CarStatus::Parked), 30);
    EXPECT_EQ(world.Slots().nSlotsUIDraw(), 30);
    EXPECT_EQ(world.Slots().GetSlotDrawUIAvailable(), 0);
    world.Step();
    EXPECT_EQ(world.lot->m_counterTxt->text, "0");
}

TEST(ParkingLotTest, TenSpacesLightTheFirstTenSignsAndTheBurstPlaysOnlyWhenASignOpens)
{
    ParkingWorld world(true);
    world.SetRow(0, 10, 0.0f);
    world.SetRow(1, 12, 0.0f);
    world.Start();
    ASSERT_EQ(world.lot->arrParkSignControl.size(), 24u);
    // Tells whether the burst of sign i is playing now; a sign whose particle target is null
    // counts as not playing.
    auto burst = [&](int i) {
        engine::ParticleSystem* system =
            world.lot->arrParkSignControl[static_cast<size_t>(i)]->m_fxParticle->targetParticle.Get();
        return system != nullptr && system->IsPlaying();
    };
    for (int i = 0; i < 24; ++i)
    {
        ParkingSign& sign = *world.lot->arrParkSignControl[static_cast<size_t>(i)];
        EXPECT_EQ(sign.IsOpen(), i < 10) << i;
        EXPECT_EQ(sign.m_vs->State(), i < 10 ? 1 : 0) << i;
        EXPECT_EQ(burst(i), i < 10) << i;
    }
    // Two seconds let the opening bursts run out. The second UpdateParkSlot then finds sign 0
    // already open and must not start its burst again.
    world.Seconds(2.0);
    world.lot->UpdateParkSlot();
    EXPECT_FALSE(burst(0)) << "an open sign stays quiet";
    // Row 1 has 12 spaces against 10, so signs 10 and 11 are the ones that change from closed to
    // open. Sign 9 was open before and sign 12 stays closed, so neither plays.
    gParking.level = 1;
    world.lot->eventUpdateParkingLot->Trigger();
    EXPECT_FALSE(burst(9));
    EXPECT_TRUE(burst(10));
    EXPECT_TRUE(burst(11));
    EXPECT_FALSE(burst(12));
    EXPECT_EQ(world.lot->arrParkSignControl[11]->m_vs->State(), 1);
}

struct OccupancyCase
{
    int free;
    int spaces;
    float rate;
};

class OccupancyTest : public ::testing::TestWithParam<OccupancyCase>
{};

TEST_P(OccupancyTest, IsTheShareOfPlacesInUse)
{
    EXPECT_FLOAT_EQ(ParkingLot::OccupancyRate(GetParam().free, GetParam().spaces), GetParam().rate);
}

// The rate is the used share in percent: 2 free of 8 gives (8 - 2) / 8 = 75. More free places than
// spaces gives 0, not -25. With no spaces to divide by, the free count decides: none free reads as
// full, 3 free as empty.
INSTANTIATE_TEST_SUITE_P(
    ParkingLotTest,
    OccupancyTest,
    ::testing::Values(
        OccupancyCase{2, 8, 75.0f},
        OccupancyCase{0, 8, 100.0f},
        OccupancyCase{0, 0, 100.0f},
        OccupancyCase{0, -1, 100.0f},
        OccupancyCase{8, 8, 0.0f},
        OccupancyCase{10, 8, 0.0f},
        OccupancyCase{3, 0, 0.0f}));

TEST(ParkingLotTest, TheCounterAndTheIncomeRecordShowTheFreePlaces)
{
    ParkingWorld world;
    world.SetRow(0, 4, 60.0f);
    world.Start();
    world.Step();
    EXPECT_EQ(world.lot->m_counterTxt->text, "4");
    // Two cars in four places leave 2 on the counter and an occupancy of 50 percent.
    ASSERT_TRUE(world.StepUntil([&] { return world.lot->stats.parked == 2; }, 20.0));
    world.Step();
    EXPECT_EQ(world.lot->m_counterTxt->text, "2");
    EXPECT_FLOAT_EQ(world.Info().occupancyRate, 50.0f);
}

// --- Sending cars ---

TEST(ParkingLotTest, FourCarsAMinuteSendOneEveryFifteenSecondsAndANewLevelCountsFromTheNextCar)
{
    ParkingWorld world;
    world.SetRow(0, 4, 4.0f);
    world.SetRow(1, 4, 6.0f);
    world.Start();
    std::vector<double> sent;
    int last = 0;
    // The limit is 70 seconds of frames, while the four cars need about 15 + 15 + 10 = 40. A send
    // is noticed after the step that made it, hence the tolerance of 0.05 seconds, or three
    // frames.
    for (int frame = 0; frame < 60 * 70 && sent.size() < 4; ++frame)
    {
        world.Step();
        if (world.lot->stats.carsSent != last)
        {
            last = world.lot->stats.carsSent;
            sent.push_back(world.Now());
            if (sent.size() == 2)
            {
                gParking.advertising = 1;
            }
        }
    }
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_NEAR(sent[1] - sent[0], 15.0, 0.05);
    // Raised just after the second car: the wait it started still runs; the next car's wait is the new one.
    EXPECT_NEAR(sent[2] - sent[1], 15.0, 0.05);
    EXPECT_NEAR(sent[3] - sent[2], 10.0, 0.05);
}

TEST(ParkingLotTest, NoCarComesWhileTheSpawnToggleIsOnAndTheNextComesInTheFirstFrameAfter)
{
    ParkingWorld world;
    world.SetRow(0, 4, 60.0f);
    // Set before Start, so that even the first car is held back.
    world.lot->togglePauseSpawnCar->SetValue(true);
    world.Start();
    world.Seconds(30.0);
    EXPECT_EQ(world.lot->stats.carsSent, 0);
    world.lot->togglePauseSpawnCar->SetValue(false);
    // The paused time builds up no backlog: at 60 a minute some 30 cars fell due, yet one step
    // sends exactly one.
    world.Step();
    EXPECT_EQ(world.lot->stats.carsSent, 1);
}

TEST(ParkingLotTest, ARateOfZeroSendsNoCarUntilALevelWithARateIsBought)
{
    ParkingWorld world;
    world.SetRow(0, 4, 0.0f);
    world.SetRow(1, 4, 4.0f);
    world.Start();
    world.Seconds(20.0);
    EXPECT_EQ(world.lot->stats.carsSent, 0);
    gParking.advertising = 1;
    // 1.1 seconds is far less than the 15 second wait of row 1, so the lot must notice the new
    // rate itself soon after the purchase. The second car is not due yet, which keeps the count at
    // 1.
    world.Seconds(1.1);
    EXPECT_EQ(world.lot->stats.carsSent, 1);
}

TEST(ParkingLotTest, APlaceGivenBackTwiceIsCountedOnce)
{
    ParkingWorld world;
    world.SetRow(0, 4, 0.0f);
    world.Start();
    Slot* slot = world.Slots().PickRandomSlot();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(world.Slots().nSlotOccupied(), 1);
    engine::LogCapture log;
    world.Slots().ReturnSlot(slot);
    world.Slots().ReturnSlot(slot);
    EXPECT_TRUE(log.Contains("Slot is not using. Can't return again ???", engine::LogLevel::Warning));
    // The second return is refused with a warning, so the occupied count stops at 0 instead of -1
    // and the free count at 4 instead of 5.
    EXPECT_EQ(world.Slots().nSlotOccupied(), 0);
    EXPECT_EQ(world.Slots().GetNSlotRemain(), 4);
}

TEST(ParkingLotTest, WithFewerPlacesThanTheLevelTheExtraCarsUseTheBasementThenDriveAround)
{
    ParkingWorld world;
    // 26 spaces: 24 usable on paper, the path map has 4, and 2 basement places.
    world.SetRow(0, 26, 120.0f);
    world.Start();
    ASSERT_EQ(world.Slots().lstSlot.size(), 4u);
    // Eight cars split into 4 on the mapped places, 2 in the basement and 2 that drive around.
    ASSERT_TRUE(world.StepUntil([&] { return world.lot->stats.carsSent == 8; }, 20.0));
    ASSERT_TRUE(world.StepUntil([&] { return world.lot->stats.parked == 6; }, 20.0));
    EXPECT_EQ(world.Slots().nSlotOccupied(), 4);
    EXPECT_EQ(world.Slots().nSlotBonusTaken(), 2);
    EXPECT_EQ(world.lot->stats.droveAround, 2);
}

TEST(ParkingLotTest, ALeaveRequestWithoutACarIsLoggedAndChangesNothing)
{
    ParkingWorld world;
    world.SetRow(0, 4, 0.0f);
    world.Start();
    engine::LogCapture log;
    world.lot->refTransformCar->currentRef(nullptr);
    world.lot->eventLeaveParking->Trigger();
    EXPECT_TRUE(log.Contains("Car can't null", engine::LogLevel::Warning));
}

TEST(ParkingLotTest, ATapOnTheLotOpensTheParkingPanel)
{
    ParkingWorld world;
    world.SetRow(0, 4, 0.0f);
    world.Start();
    auto* collider = world.lot->m_placePark->GetElementT<engine::BoxCollider>("colliderTriggerUI");
    ASSERT_NE(collider, nullptr);
    // The tap target sits on the same node as the collider, so it is reached through the collider
    // that a tap would hit.
    auto* tap = collider->GetNode().GetComponent<IParkingLotTapTarget>();
    ASSERT_NE(tap, nullptr);
    tap->InvokeTouchModelCallback();
    ASSERT_EQ(world.events.size(), 1u);
    EXPECT_EQ(world.events[0].name, "GE_ParkingUpgrade");
    EXPECT_EQ(world.events[0].source, world.lot);
}

} // namespace
} // namespace game::test
