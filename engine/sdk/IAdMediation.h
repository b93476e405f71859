#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine
{

/// What the mediation tells about one ad. Revenue is in US dollars.
struct AdInfo
{
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string AdFormat;
    double Revenue = 0.0;
};

struct AdErrorInfo
{
    int Code = 0;
};

struct AdReward
{
    std::string Label;
    int Amount = 0;
};

/// An event with several subscribers, called in the order they subscribed. A handler may subscribe
/// or unsubscribe others while it runs; those changes count from the next call.
template <class... Args>
class AdEvent
{
public:
    using Handler = std::function<void(Args...)>;

    /// A token for Unsubscribe.
    int Subscribe(Handler handler)
    {
        _handlers.emplace_back(++_lastToken, std::move(handler));
        return _lastToken;
    }

    void Unsubscribe(int token)
    {
        std::erase_if(_handlers, [token](const auto& entry) { return entry.first == token; });
    }

    size_t Count() const { return _handlers.size(); }

    void Invoke(Args... args) const
    {
        const auto handlers = _handlers;
        for (const auto& [token, handler] : handlers)
        {
            handler(args...);
        }
    }

private:
    std::vector<std::pair<int, Handler>> _handlers;
    int _lastToken = 0;
};

/// The events of one ad format; the rewarded format adds OnRewardReceived.
struct AdFormatEvents
{
    AdEvent<const std::string&, const AdInfo&> OnLoaded;
    AdEvent<const std::string&, const AdErrorInfo&> OnLoadFailed;
    AdEvent<const std::string&, const AdErrorInfo&, const AdInfo&> OnDisplayFailed;
    AdEvent<const std::string&, const AdInfo&> OnDisplayed;
    AdEvent<const std::string&, const AdInfo&> OnClicked;
    AdEvent<const std::string&, const AdInfo&> OnHidden;
    AdEvent<const std::string&, const AdReward&, const AdInfo&> OnRewardReceived;
    AdEvent<const std::string&, const AdInfo&> OnRevenuePaid;
};

/// The ad-mediation SDK: start-up, then per ad unit load, is-ready and show of interstitial and
/// rewarded ads. Every event is delivered on the main thread. Main thread only.
class IAdMediation
{
public:
    virtual ~IAdMediation() = default;

    AdEvent<> OnSdkInitialized;
    AdFormatEvents Interstitial;
    AdFormatEvents Rewarded;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadInterstitial(const std::string& unitId) = 0;
    virtual bool IsInterstitialReady(const std::string& unitId) const = 0;
    virtual void ShowInterstitial(const std::string& unitId) = 0;

    virtual void LoadRewardedAd(const std::string& unitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& unitId) const = 0;
    virtual void ShowRewardedAd(const std::string& unitId) = 0;

    /// The SDK's own window of its units and their state.
    virtual void ShowMediationDebugger() = 0;
};

} // namespace engine
