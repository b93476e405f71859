/*
 * Routes ad commands to the ad controller. A show request first asks whether an ad is cached: if
 * so, the callback is handed on to the controller, otherwise it is called with false at once.
 * Awake claims the single instance slot and registers the commands, whose handlers look the
 * instance up at each call.
 */
#include "AdSystem.h"

#include "SDKSystemApi.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/ApiSystem.h"

namespace game
{

namespace
{

// The callback argument: absent, null or an AdCallback.
AdCallback ReadCallback(ArgList args)
{
    return args.Empty() ? AdCallback() : args.Get<AdCallback>(0);
}

} // namespace

void AdSystem::RegisterCommands()
{
    // The result says that an instance took the request, not that an ad was shown. With no cached
    // ad the command still returns true, and only the callback's false tells the caller.
    ApiSystem::AddCommand(
        CMD_Ads_RewardAdShow,
        CommandHandler([](ArgList args) -> Dynamic {
            if (Instance() == nullptr)
            {
                return false;
            }
            MaxMediationRewardAd_Show(ReadCallback(args));
            return true;
        }),
        true);
    ApiSystem::AddCommand(
        CMD_Ads_InterShow,
        CommandHandler([](ArgList args) -> Dynamic {
            if (Instance() == nullptr)
            {
                return false;
            }
            MaxMediationInter_Show(ReadCallback(args));
            return true;
        }),
        true);
    ApiSystem::AddCommand(
        CMD_Ads_RewardAdHasCache,
        CommandHandler([](ArgList) -> Dynamic { return Instance() != nullptr && rewardAd_hasCache(); }),
        true);
}

bool AdSystem::MaxMediationRewardAd_Show(AdCallback callback)
{
    engine::Log::Info("AdSystem: RewardAd_Show");
    if (rewardAd_hasCache())
    {
        engine::Log::Info("rewardAd_hasCache = true");
        MaxAppLovinController::ShowRewardedAd(std::move(callback));
        return true;
    }
    // The notice goes out before the callback runs, and only for rewarded ads; a missing
    // interstitial is passed over silently.
    ApiSystem::Execute(SDKSystemApi::CMD_InfoNotifyNoAds, ApiSystem::NO_PARAMS());
    engine::Log::Info("rewardAd_hasCache = false");
    if (callback)
    {
        callback(false);
    }
    return false;
}

void AdSystem::MaxMediationInter_Show(AdCallback callback)
{
    engine::Log::Info("AdSystem: InterstitialAd_Show");
    if (inter_hasCache())
    {
        engine::Log::Info("interstitialAd_hasCache = true");
        MaxAppLovinController::ShowInterstitial(std::move(callback));
        return;
    }
    engine::Log::Info("interstitialAd_hasCache = false");
    if (callback)
    {
        callback(false);
    }
}

void AdSystem::Awake()
{
    if (_api && _api.Get() != this)
    {
        // A second copy leaves before it touches the slot or the commands.
        engine::Log::Warning("Multiple AdSystem found!!!");
        GetEngine().Destroy(this);
        return;
    }
    _api = engine::Ref<AdSystem>(this);
    RegisterCommands();
}

void AdSystem::OnDestroy()
{
    // A destroyed duplicate must not clear the slot held by the first instance.
    if (_api.Get() == this)
    {
        _api.Reset();
    }
}

} // namespace game
