/*
 * Runs the start-up until a rewarded and an interstitial ad are both cached, within 300 frames,
 * then checks that the ad service was initialised a single time.
 */
#include "StartupWorld.h"
#include "framework/ApiSystem.h"
#include "services/AdSystem.h"
#include "services/MaxAppLovinController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game::test
{
namespace
{

TEST(AdStartupTest, TheSplashSceneStartsTheAdServiceOnceAndBothUnitsLoad)
{
    StartupWorld world;
    ASSERT_TRUE(world.RunUntil([] { return AdSystem::rewardAd_hasCache() && AdSystem::inter_hasCache(); }, 300));
    EXPECT_TRUE(ApiSystem::Execute<bool>(AdSystem::CMD_Ads_RewardAdHasCache));
    const auto records = world.engine->GetService<engine::SdkServices>().GetAdsLog().Records();
    // Records without a "call" key count as an empty string, so they never match.
    EXPECT_EQ(
        std::count_if(
            records.begin(), records.end(), [](const auto& r) { return r.value("call", "") == "Initialize"; }),
        1);
    EXPECT_EQ(world.engine->GetService<engine::SdkServices>().GetAds().Rewarded.OnLoaded.Count(), 1u);
}

} // namespace
} // namespace game::test
