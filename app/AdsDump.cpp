/*
 * Stores an `ads` object in the state dump, built from the ad system's cache flags, the local
 * mediation's counts and the controller's retries.
 */
#include "AdsDump.h"

#include "engine/core/Engine.h"
#include "engine/sdk/SdkServices.h"
#include "services/AdSystem.h"
#include "services/MaxAppLovinController.h"

namespace app
{

void AdsDump::Write(nlohmann::json& dump, engine::Engine& engine)
{
    const engine::LocalAdMediation& ads = engine.GetService<engine::SdkServices>().GetLocalAds();
    // Without a controller instance, `pendingRetry` still appears and reads 0.
    const game::MaxAppLovinController* controller = game::MaxAppLovinController::Instance();
    dump["ads"] = {
        {"rewardedReady", game::AdSystem::rewardAd_hasCache()},
        {"interstitialReady", game::AdSystem::inter_hasCache()},
        {"shows", ads.ShowCount()},
        {"rewards", ads.RewardCount()},
        {"pendingRetry", controller != nullptr ? controller->PendingRetries() : 0},
    };
}

} // namespace app
