#include "StartupWorld.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ApiSystem.h"
#include "services/AdMediationDebuggerView.h"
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
    EXPECT_EQ(
        std::count_if(
            records.begin(), records.end(), [](const auto& r) { return r.value("call", "") == "Initialize"; }),
        1);
    EXPECT_EQ(world.engine->GetService<engine::SdkServices>().GetAds().Rewarded.OnLoaded.Count(), 1u);
}

TEST(AdStartupTest, TheMediationDebuggerListsTheUnitsUntilClosed)
{
    StartupWorld world;
    ASSERT_TRUE(world.RunUntil([] { return AdSystem::rewardAd_hasCache() && AdSystem::inter_hasCache(); }, 300));
    world.engine->GetService<engine::SdkServices>().GetAds().ShowMediationDebugger();
    world.Frames(1);
    engine::Node* view =
        world.engine->GetScenes().GetKeepAliveScene().Find("Services/AdMediationDebuggerView/AdDebugger");
    ASSERT_NE(view, nullptr);
    const std::string lines = view->Find("Lines")->GetComponent<engine::ui::Text>()->GetText();
    EXPECT_NE(lines.find("INTER '': ready, last OnLoaded"), std::string::npos) << lines;
    EXPECT_NE(lines.find("REWARDED '': ready, last OnLoaded"), std::string::npos) << lines;
    view->Find("Close")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    world.Frames(2);
    EXPECT_EQ(
        world.engine->GetScenes().GetKeepAliveScene().Find("Services/AdMediationDebuggerView/AdDebugger"), nullptr);
}

} // namespace
} // namespace game::test
