#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/sdk/IAdMediation.h"

#include <functional>
#include <string>

namespace game
{

/// The completion callback of an ad show: true when the ad paid out (rewarded) or was displayed
/// (interstitial).
using AdCallback = std::function<void(bool)>;

/// The controller over the ad mediation: start-up, one interstitial and one rewarded ad kept loaded
/// with a back-off on failures (2^min(6, n) s of scaled game time), the shows with their callbacks,
/// every mediation event sent to analytics, and the revenue reports. One instance; a second copy logs
/// "Multiple MaxAppLovinController found!!!" and destroys itself.
///
/// The SDK key and the two ad-unit ids are stored settings (empty unless set), never built in.
/// "CMD_MaxAppLovinController_Init" subscribes the handlers once however often it runs. A show
/// requested while one of its kind is open calls the earlier callback with false first, so every
/// callback runs exactly once.
class MaxAppLovinController : public engine::Behaviour
{
public:
    static constexpr const char* CMD_MaxAppLovinController_Init = "CMD_MaxAppLovinController_Init";
    static constexpr const char* kSdkKeySetting = "MaxAppLovinController.sdkKey";
    static constexpr const char* kInterstitialUnitSetting = "MaxAppLovinController.interstitialAdUnitId";
    static constexpr const char* kRewardedUnitSetting = "MaxAppLovinController.rewardedAdUnitId";
    /// The attribution service's name for this mediation platform.
    static constexpr const char* kMediationNetwork = "applovin_max_sdk";
    static constexpr const char* kIgnoredRevenueNetwork = "Google AdMob";

    static void Describe(engine::TypeBuilder<MaxAppLovinController>&) {}

    static MaxAppLovinController* Instance() { return _api.Get(); }

    static void RegisterCommands();

    /// Seconds before the next load after `attempt` consecutive failures (attempt >= 1).
    static float RetryDelay(int attempt);

    void Awake() override;
    void OnDestroy() override;

    void Init();

    static bool RewardAd_HasCache();
    static bool Interstitial_HasCache();
    static void ShowRewardedAd(AdCallback callback);
    static void ShowInterstitial(AdCallback callback);

    void HandleRewardClose(bool result);
    void HandleInterstitialAds(bool result);
    void AdRevenuePaid(const engine::AdInfo& adInfo);
    void LoadInterstitial();
    void LoadRewardedAd();

    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;

    bool IsShowingInterstitial() const { return _isShowingInterstitialAd; }

    bool IsShowingRewardAds() const { return _isShowingRewardAds; }

    /// Retries waiting to load, 0 to 2.
    int PendingRetries() const { return (_interstitialRetryPending ? 1 : 0) + (_rewardedRetryPending ? 1 : 0); }

    const std::string& InterstitialUnitId() const { return _interstitialUnitId; }

    const std::string& RewardedUnitId() const { return _rewardedUnitId; }

private:
    engine::IAdMediation& Ads();
    void OnSdkInitialized();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void OnLoadFailed(bool rewarded, int code);
    engine::Routine RoutineLoad(float delay, bool rewarded);
    void ShowRewardedAdOnInstance(AdCallback callback);
    void ShowInterstitialOnInstance(AdCallback callback);
    void Close(bool rewarded, bool result);

    static inline engine::Ref<MaxAppLovinController> _api;
    bool _initSubscribed = false;
    bool _unitsSubscribed = false;
    bool _isShowingInterstitialAd = false;
    bool _isShowingRewardAds = false;
    AdCallback _interstitialAd;
    AdCallback _rewardAd;
    engine::RoutineHandle _routineLoadInterstitial;
    engine::RoutineHandle _routineLoadRewardedAd;
    bool _interstitialRetryPending = false;
    bool _rewardedRetryPending = false;
    std::string _interstitialUnitId;
    std::string _rewardedUnitId;
};

} // namespace game
