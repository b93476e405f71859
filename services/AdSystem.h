#pragma once

#include "MaxAppLovinController.h"

namespace game
{

/// The ad facade: the three ad commands and what happens when no ad is ready (rewarded: the no-ad
/// notice). The commands answer false and do nothing without an instance. One instance; a second copy
/// logs "Multiple AdSystem found!!!" and destroys itself.
///
///     ApiSystem::Execute<bool>(AdSystem::CMD_Ads_RewardAdShow, AdCallback([](bool rewarded) { ... }));
class AdSystem : public engine::Behaviour
{
public:
    static constexpr const char* CMD_Ads_RewardAdShow = "CMD_Ads_RewardAdShow";
    static constexpr const char* CMD_Ads_InterShow = "CMD_Ads_InterShow";
    static constexpr const char* CMD_Ads_RewardAdHasCache = "CMD_Ads_RewardAdHasCache";

    static void Describe(engine::TypeBuilder<AdSystem>&) {}

    static AdSystem* Instance() { return _api.Get(); }

    static void RegisterCommands();

    static bool rewardAd_hasCache() { return MaxAppLovinController::RewardAd_HasCache(); }

    static bool inter_hasCache() { return MaxAppLovinController::Interstitial_HasCache(); }

    static bool MaxMediationRewardAd_Show(AdCallback callback);
    static void MaxMediationInter_Show(AdCallback callback);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<AdSystem> _api;
};

} // namespace game
