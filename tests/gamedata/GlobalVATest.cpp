/*
 * Checks the registry's static accessors: the customer counter, the flags from Init to ReInit,
 * reads with no live registry, and time stamps from a manual clock. Tests that need a registry
 * build a GameDataWorld, and its destruction takes the initialised state away. The counter and
 * clock tests do without one.
 */
#include "GameDataWorld.h"
#include "engine/core/SystemClock.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace game
{
namespace
{

using test::GameDataWorld;

TEST(GlobalVATest, CustomerCounterSkipsTheClosedPlaceIdAndWraps)
{
    // Setting 1000000 stores 1000001, so that id is not handed out. 2147483645 is the largest
    // value kept, and the two ints above it store 0.
    const struct
    {
        int set;
        int stored;
    } cases[] = {
        {999999, 999999},
        {1000000, 1000001},
        {1000001, 1000001},
        {2147483645, 2147483645},
        {2147483646, 0},
        {2147483647, 0},
        {0, 0}};

    for (const auto& c : cases)
    {
        GlobalVA::generatorCounterCustomerIndex(c.set);
        EXPECT_EQ(GlobalVA::generatorCounterCustomerIndex(), c.stored) << c.set;
    }
}

TEST(GlobalVATest, InitRunsOnceAndReInitResetsTheFlags)
{
    GameDataWorld world;
    ASSERT_TRUE(GlobalVA::isInited());
    EXPECT_EQ(GlobalVA::instance(), world.registry);
    // These values differ from what ReInit restores, so the checks below fail if it leaves one
    // untouched.
    GlobalVA::togglePauseSpawnCar()->SetValue(true);
    GlobalVA::isActiveExpressLaneAsset()->SetValue(true);
    GlobalVA::hasViewIsShow()->SetValue(true);
    GlobalVA::hasRenderCameraGame()->SetValue(false);
    GlobalVA::suggestInfo().dept = SuggestInfo::DeptSuggest::CheckIn;
    GlobalVA::generatorCounterCustomerIndex(42);

    world.registry->Init();
    EXPECT_TRUE(GlobalVA::togglePauseSpawnCar()->Value()) << "a second Init does nothing";
    EXPECT_EQ(GlobalVA::generatorCounterCustomerIndex(), 42);

    world.registry->ReInit();
    EXPECT_FALSE(GlobalVA::togglePauseSpawnCar()->Value());
    EXPECT_FALSE(GlobalVA::isActiveExpressLaneAsset()->Value());
    EXPECT_FALSE(GlobalVA::hasViewIsShow()->Value());
    EXPECT_TRUE(GlobalVA::hasRenderCameraGame()->Value());
    EXPECT_EQ(GlobalVA::suggestInfo().dept, SuggestInfo::DeptSuggest::None);
    EXPECT_EQ(GlobalVA::generatorCounterCustomerIndex(), 0);
    EXPECT_EQ(GlobalVA::cameraGame(), nullptr) << "nothing published yet";
}

TEST(GlobalVATest, ReadingBeforeInitFailsLoudly)
{
    {
        GameDataWorld world;
    }
    // The registry's engine is gone, so nothing is initialised any more.
    EXPECT_FALSE(GlobalVA::isInited());
    // An asset accessor throws without a registry, while the camera accessor answers null.
    EXPECT_THROW(GlobalVA::dsMiscAsset(), std::logic_error);
    EXPECT_EQ(GlobalVA::cameraGame(), nullptr);
}

TEST(GlobalVATest, TimeStampsCountFromTheUnixEpochInUtc)
{
    engine::Engine engine(engine::EngineOptions{});
    // One day and 30 minutes is 24 * 60 + 30 = 1470 minutes. Adding the 3 * 3600 seconds would
    // give 1650.
    engine::SystemClock::Get().SetManual(engine::DateTime::FromDate(1970, 1, 2, 0, 30), 3 * 3600);
    EXPECT_DOUBLE_EQ(GlobalVA::GetTimeStampMins(), 1470.0);
    EXPECT_EQ(GlobalVA::GetTimeStampHours(), 24);
    EXPECT_EQ(GlobalVA::GetTimeStampDays(), 1);
}

} // namespace
} // namespace game
