/*
 * Loads, shows and reports interstitial and rewarded ads through the engine's mediation service.
 * Init starts the SDK, and its initialised event subscribes the ad handlers and requests the first
 * ad of each format. From there the handlers keep the cycle going: a failed load schedules a
 * delayed retry, and a closed ad or failed display requests the next one. A show call stores the
 * caller's callback, and the first result event hands it one answer through Close. Paid revenue
 * goes to analytics and to attribution.
 */
#include "MaxAppLovinController.h"

#include "AnalyticSystem.h"
#include "FirebaseSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/sdk/SdkServices.h"
#include "framework/ApiSystem.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfoAsset.h"

#include <algorithm>
#include <cmath>

namespace game
{

namespace
{

// The command gets two arguments in a fixed order, the name and then the pairs; an event without
// parameters passes a null value in the second place. The vector is a named local so that it
// outlives the call.
void SendEvent(const char* name, Dynamic pairs = nullptr)
{
    std::vector<Dynamic> args{Dynamic(name), std::move(pairs)};
    ApiSystem::Execute(AnalyticSystem::CMD_Analytic_LogEventFirebaseAndUnity, ArgList(args));
}

// An empty callback is normal here: a caller may not want the result, and Close passes an empty
// one once the answer has been given.
void Call(const AdCallback& callback, bool result)
{
    if (callback)
    {
        callback(result);
    }
}

} // namespace

// The handler captures nothing and looks the controller up at each call, so it may outlive the
// component. It answers true even when there is no controller, so the result does not show that
// initialisation began.
void MaxAppLovinController::RegisterCommands()
{
    ApiSystem::AddCommand(
        CMD_MaxAppLovinController_Init,
        CommandHandler([](ArgList) -> Dynamic {
            if (MaxAppLovinController* controller = Instance())
            {
                controller->Init();
            }
            return true;
        }),
        true);
}

// Doubles the wait with each failure up to a ceiling: attempt 1 gives 2 seconds, attempt 3 gives
// 8, attempt 6 and later give 64. Clamping also keeps a negative attempt from producing a fraction
// of a second.
float MaxAppLovinController::RetryDelay(int attempt)
{
    return std::pow(2.0f, static_cast<float>(std::clamp(attempt, 0, 6)));
}

// A second copy leaves before it registers the command or replaces _api, so the first controller
// stays in charge.
void MaxAppLovinController::Awake()
{
    if (_api && _api.Get() != this)
    {
        engine::Log::Warning("Multiple MaxAppLovinController found!!!");
        GetEngine().Destroy(this);
        return;
    }
    _api = engine::Ref<MaxAppLovinController>(this);
    RegisterCommands();
}

void MaxAppLovinController::OnDestroy()
{
    // A duplicate destroyed from Awake also ends up here, and must not clear the reference to the
    // controller that is still in use.
    if (_api.Get() == this)
    {
        _api.Reset();
    }
}

engine::IAdMediation& MaxAppLovinController::Ads()
{
    return GetEngine().GetService<engine::SdkServices>().GetAds();
}

// Can be called again: the unit ids are re-read and the SDK is initialised again, while
// _initSubscribed keeps the handler from being added twice.
void MaxAppLovinController::Init()
{
    const engine::Settings& settings = GetEngine().GetSettings();
    _interstitialUnitId = settings.GetString(kInterstitialUnitSetting);
    _rewardedUnitId = settings.GetString(kRewardedUnitSetting);
    engine::IAdMediation& ads = Ads();
    if (!_initSubscribed)
    {
        _initSubscribed = true;
        // Subscribed before Initialize, so the event cannot fire unheard. The handler holds a Ref
        // and tests it because nothing unsubscribes when the controller is destroyed; the ad
        // handlers below do the same.
        ads.OnSdkInitialized.Subscribe([self = engine::Ref<MaxAppLovinController>(this)] {
            if (self)
            {
                self->OnSdkInitialized();
            }
        });
    }
    ads.SetSdkKey(settings.GetString(kSdkKeySetting));
    ads.Initialize();
}

// The interstitial call must come first. Both calls test the shared _unitsSubscribed flag, but
// only InitializeRewardedAds sets it; swapped, the interstitial handlers would never be added.
void MaxAppLovinController::OnSdkInitialized()
{
    engine::Log::Info("MAX SDK Initialized");
    InitializeInterstitialAds();
    InitializeRewardedAds();
}

// Adds the handlers on the first run only; a later run just requests another ad.
void MaxAppLovinController::InitializeInterstitialAds()
{
    engine::AdFormatEvents& events = Ads().Interstitial;
    if (!_unitsSubscribed)
    {
        const engine::Ref<MaxAppLovinController> self(this);
        events.OnLoaded.Subscribe([self](const std::string&, const engine::AdInfo&) {
            if (!self)
            {
                return;
            }
            SendEvent("fullads_request_success");
            engine::Log::Info("Interstitial loaded");
            // A success ends the series of failures, so the next failed load waits 2 seconds
            // again.
            self->interstitialRetryAttempt = 0;
        });
        events.OnLoadFailed.Subscribe([self](const std::string&, const engine::AdErrorInfo& error) {
            if (self)
            {
                self->OnLoadFailed(false, error.Code);
            }
        });
        events.OnDisplayFailed.Subscribe(
            [self](const std::string&, const engine::AdErrorInfo& error, const engine::AdInfo&) {
                if (!self)
                {
                    return;
                }
                SendEvent("fullads_show_failed");
                self->HandleInterstitialAds(false);
                engine::Log::Info("Interstitial failed to display with error code: " + std::to_string(error.Code));
                self->LoadInterstitial();
            });
        // After a normal display the callback has already been answered, so the false given here
        // reaches nobody and only the flag is cleared. It counts as the answer only when no
        // displayed event came first.
        events.OnHidden.Subscribe([self](const std::string&, const engine::AdInfo&) {
            if (!self)
            {
                return;
            }
            SendEvent("fullads_dismissed");
            engine::Log::Info("Interstitial dismissed");
            self->HandleInterstitialAds(false);
            self->LoadInterstitial();
        });
        // The caller hears true as soon as the ad appears, not when it closes. A rewarded ad
        // differs: it answers true only when the reward is received.
        events.OnDisplayed.Subscribe([self](const std::string&, const engine::AdInfo&) {
            if (!self)
            {
                return;
            }
            SendEvent("fullads_show_success");
            engine::Log::Info("Interstitial Displayed");
            self->HandleInterstitialAds(true);
        });
        events.OnClicked.Subscribe([self](const std::string&, const engine::AdInfo&) {
            if (self)
            {
                SendEvent("fullads_click");
                engine::Log::Info("Interstitial Clicked");
            }
        });
        // A second hidden handler, as the service always had: every close sends two events and two loads.
        events.OnHidden.Subscribe([self](const std::string&, const engine::AdInfo&) {
            if (!self)
            {
                return;
            }
            SendEvent("fullads_finish");
            engine::Log::Info("Interstitial Hidden");
            self->HandleInterstitialAds(false);
            self->LoadInterstitial();
        });
        events.OnRevenuePaid.Subscribe([self](const std::string&, const engine::AdInfo& info) {
            if (self)
            {
                engine::Log::Info("Interstitial revenue paid");
                self->AdRevenuePaid(info);
            }
        });
    }
    LoadInterstitial();
}

void MaxAppLovinController::InitializeRewardedAds()
{
    engine::AdFormatEvents& events = Ads().Rewarded;
    if (!_unitsSubscribed)
    {
        // Set here for both formats, since the interstitial handlers were added just before.
        _unitsSubscribed = true;
        const engine::Ref<MaxAppLovinController> self(this);
        events.OnLoaded.Subscribe([self](const std::string&, const engine::AdInfo&) {
            if (!self)
            {
                return;
            }
            SendEvent("videoads_load_done");
            engine::Log::Info("Rewarded ad loaded");
            self->rewardedRetryAttempt = 0;
        });
        events.OnLoadFailed.Subscribe([self](const std::string&, const engine::AdErrorInfo& error) {
            if (self)
            {
                self->OnLoadFailed(true, error.Code);
            }
        });
        events.OnDisplayFailed.Subscribe(
            [self](const std::string&, const engine::AdErrorInfo& error, const engine::AdInfo&) {
                if (!self)
                {
                    return;
                }
                SendEvent("videoads_show_failed");
                engine::Log::Info("Rewarded ad failed to display with error code: " + std::to_string(error.Code));
                self->HandleRewardClose(false);
                self->LoadRewardedAd();
            });
        // Sends an event and a log line but gives no answer: being shown does not yet earn the
        // reward, so the callback stays stored.
        events.OnDisplayed.Subscribe([self](const std::string&, const engine::AdInfo&) {
            if (self)
            {
                SendEvent("videoads_show_ready");
                engine::Log::Info("Rewarded ad displayed");
            }
        });
        events.OnClicked.Subscribe([self](const std::string&, const engine::AdInfo&) {
            if (self)
            {
                SendEvent("videoads_click");
                engine::Log::Info("Rewarded ad clicked");
            }
        });
        // Closing without a reward answers false. If the reward came first, its true has already
        // used up the callback and this false goes nowhere. The next ad is requested either way.
        events.OnHidden.Subscribe([self](const std::string&, const engine::AdInfo&) {
            if (!self)
            {
                return;
            }
            SendEvent("videoads_dismissed");
            engine::Log::Info("Rewarded ad dismissed");
            self->HandleRewardClose(false);
            self->LoadRewardedAd();
        });
        events.OnRewardReceived.Subscribe([self](const std::string&, const engine::AdReward&, const engine::AdInfo&) {
            if (!self)
            {
                return;
            }
            SendEvent("videoads_rewardReceived");
            engine::Log::Info("Rewarded ad received reward");
            self->HandleRewardClose(true);
        });
        events.OnRevenuePaid.Subscribe([self](const std::string&, const engine::AdInfo& info) {
            if (self)
            {
                engine::Log::Info("Rewarded ad revenue paid");
                self->AdRevenuePaid(info);
            }
        });
    }
    LoadRewardedAd();
}

void MaxAppLovinController::LoadInterstitial()
{
    SendEvent("fullads_request");
    engine::Log::Info("Interstitial Loading...");
    Ads().LoadInterstitial(_interstitialUnitId);
}

void MaxAppLovinController::LoadRewardedAd()
{
    engine::Log::Info("Rewarded ad Loading...");
    Ads().LoadRewardedAd(_rewardedUnitId);
}

// Shared by both formats, with the flag choosing the counter, the routine and the texts. The
// counter goes up before the delay is computed, so the first failure waits 2 seconds, the second 4
// and the third 8.
void MaxAppLovinController::OnLoadFailed(bool rewarded, int code)
{
    SendEvent(rewarded ? "videoads_load_failed" : "fullads_request_failed");
    int& attempt = rewarded ? rewardedRetryAttempt : interstitialRetryAttempt;
    ++attempt;
    const float delay = RetryDelay(attempt);
    const std::string name = rewarded ? "Rewarded ad" : "Interstitial";
    const std::string codeText = std::to_string(code);
    engine::Log::Info(
        name + " Load failed: " + codeText + ", Retrying in " + std::to_string(static_cast<int>(delay)) + "s...");
    engine::Log::Info(name + " failed to load with error code: " + codeText);
    engine::RoutineHandle& routine = rewarded ? _routineLoadRewardedAd : _routineLoadInterstitial;
    // Stopping the earlier routine leaves at most one retry waiting per format; without it,
    // repeated failures would pile up load requests.
    StopRoutine(routine);
    (rewarded ? _rewardedRetryPending : _interstitialRetryPending) = true;
    routine = StartRoutine(RoutineLoad(delay, rewarded));
}

// The pending flag is cleared before the load request, so if that request reported a failure at
// once, the flag set by OnLoadFailed would not be wiped afterwards.
engine::Routine MaxAppLovinController::RoutineLoad(float delay, bool rewarded)
{
    co_await engine::WaitSeconds{delay};
    if (rewarded)
    {
        _rewardedRetryPending = false;
        LoadRewardedAd();
    }
    else
    {
        _interstitialRetryPending = false;
        LoadInterstitial();
    }
}

// Asks the service about the current unit at the time of the call, and answers false without a
// controller.
bool MaxAppLovinController::RewardAd_HasCache()
{
    MaxAppLovinController* controller = Instance();
    return controller != nullptr && controller->Ads().IsRewardedAdReady(controller->_rewardedUnitId);
}

bool MaxAppLovinController::Interstitial_HasCache()
{
    MaxAppLovinController* controller = Instance();
    return controller != nullptr && controller->Ads().IsInterstitialReady(controller->_interstitialUnitId);
}

// The callback is answered even without a controller, immediately and with false, so a caller
// waiting for it is not left hanging.
void MaxAppLovinController::ShowRewardedAd(AdCallback callback)
{
    if (MaxAppLovinController* controller = Instance())
    {
        controller->ShowRewardedAdOnInstance(std::move(callback));
        return;
    }
    Call(callback, false);
}

void MaxAppLovinController::ShowInterstitial(AdCallback callback)
{
    if (MaxAppLovinController* controller = Instance())
    {
        controller->ShowInterstitialOnInstance(std::move(callback));
        return;
    }
    Call(callback, false);
}

// The callback and the flag are stored before the readiness check because both outcomes rely on
// them: the service's events answer later through Close, and the not-ready path answers at once
// through the same method.
void MaxAppLovinController::ShowRewardedAdOnInstance(AdCallback callback)
{
    if (_isShowingRewardAds)
    {
        engine::Log::Warning("Reward ad is showing!!!");
        // The earlier caller gets its answer instead of waiting for ever.
        Call(std::exchange(_rewardAd, nullptr), false);
    }
    _rewardAd = std::move(callback);
    _isShowingRewardAds = true;
    if (RewardAd_HasCache())
    {
        SendEvent("videoads_show");
        // The user data may not be set up yet, so both tests come before the counter is touched.
        // It is updated only when an ad is really about to be requested for display.
        if (GlobalVA::isInited() && GlobalVA::userInfoAsset() != nullptr)
        {
            GlobalVA::userInfoAsset()->AddVideoAdsShowProperty();
        }
        engine::Log::Info("Rewarded ad Showing");
        Ads().ShowRewardedAd(_rewardedUnitId);
        return;
    }
    // No load is requested here. New ads come from initialisation, a closed ad, a failed display
    // or a retry, so a caller gets false until one of those has succeeded.
    SendEvent("videoads_show_notready");
    HandleRewardClose(false);
    engine::Log::Info("Rewarded ad not ready");
}

// Takes the same steps as the rewarded version with its own flag and callback, so the two formats
// do not replace each other's callers.
void MaxAppLovinController::ShowInterstitialOnInstance(AdCallback callback)
{
    if (_isShowingInterstitialAd)
    {
        engine::Log::Warning("Interstitial ad is showing!!!");
        Call(std::exchange(_interstitialAd, nullptr), false);
    }
    _interstitialAd = std::move(callback);
    _isShowingInterstitialAd = true;
    if (Interstitial_HasCache())
    {
        SendEvent("fullads_show_called");
        if (GlobalVA::isInited() && GlobalVA::userInfoAsset() != nullptr)
        {
            GlobalVA::userInfoAsset()->AddFullAdsShowProperty();
        }
        engine::Log::Info("Interstitial Showing");
        Ads().ShowInterstitial(_interstitialUnitId);
        return;
    }
    SendEvent("fullads_show_notready");
    HandleInterstitialAds(false);
    engine::Log::Info("Interstitial not ready");
}

void MaxAppLovinController::HandleRewardClose(bool result)
{
    Close(true, result);
}

void MaxAppLovinController::HandleInterstitialAds(bool result)
{
    Close(false, result);
}

// Taking the callback out as it is called gives each show one answer, however many events follow.
// For a rewarded ad, the reward event delivers true and empties the slot; the hidden event then
// passes false to an empty callback. The flag is cleared first, so a callback that starts another
// show is not treated as overlapping this one.
void MaxAppLovinController::Close(bool rewarded, bool result)
{
    (rewarded ? _isShowingRewardAds : _isShowingInterstitialAd) = false;
    // Dropped before the call, so a callback that shows again keeps its new one.
    Call(std::exchange(rewarded ? _rewardAd : _interstitialAd, nullptr), result);
}

void MaxAppLovinController::AdRevenuePaid(const engine::AdInfo& adInfo)
{
    const FirebaseSystem* firebase = FirebaseSystem::Instance();
    // Three things must hold to skip the report: the network matches, a FirebaseSystem exists and
    // its switch is on. Without that component the revenue is reported. Skipping leaves out both
    // analytics and attribution.
    if (adInfo.NetworkName == kIgnoredRevenueNetwork && firebase != nullptr && firebase->AdmobIgnoreRevenueTracking)
    {
        engine::Log::Info("Ignoring revenue from AdMob.");
        return;
    }
    const std::string value = Dynamic(adInfo.Revenue).ToText();
    // A flat list in which each key is followed by its value, so entries must be added in pairs.
    // The revenue stays a number here, while the attribution parameters below carry it as text.
    AnalyticSystem::KeyValuePairs pairs{
        "ad_platform",
        "AppLovin",
        "ad_source",
        adInfo.NetworkName,
        "ad_unit_name",
        adInfo.AdUnitIdentifier,
        "ad_format",
        adInfo.AdFormat,
        "value",
        adInfo.Revenue,
        "currency",
        "USD"};
    SendEvent("ad_impression", Dynamic(std::move(pairs)));
    const engine::EventParameters extra{
        {"ad_platform", "AppLovin"},
        {"ad_source", adInfo.NetworkName},
        {"ad_unit_name", adInfo.AdUnitIdentifier},
        {"ad_format", adInfo.AdFormat},
        {"value", value},
        {"currency", "USD"}};
    // Attribution also receives the revenue as a number of its own, next to the text copy in the
    // extra parameters.
    GetEngine().GetService<engine::SdkServices>().GetAttribution().LogAdRevenue(
        adInfo.NetworkName, kMediationNetwork, "USD", adInfo.Revenue, extra);
}

} // namespace game
