#pragma once

#include "IAdMediation.h"
#include "IAnalyticsService.h"
#include "IAttribution.h"
#include "IHaptics.h"
#include "ILinkOpener.h"
#include "INotificationCenter.h"
#include "IRemoteConfig.h"
#include "ISecondAnalytics.h"
#include "JsonLinesLog.h"
#include "LocalAdMediation.h"
#include "LocalAnalyticsService.h"
#include "LocalAttribution.h"
#include "LocalHaptics.h"
#include "LocalLinkOpener.h"
#include "LocalNotificationCenter.h"
#include "LocalRemoteConfig.h"
#include "LocalSecondAnalytics.h"
#include "MainThreadDispatcher.h"
#include "engine/core/Engine.h"

#include <memory>

namespace engine
{

/// The outside services of one engine: each behind an interface, with a local stand-in made at once
/// that writes to files in the data folder (none without one) and never reaches the network. A real
/// SDK replaces a stand-in with Set...; the stand-ins stay reachable for tests through Local...().
/// In the input phase of every frame it queues the remote-configuration answers that are due, drains the
/// main-thread queue, lets the notifications fire what is due, then runs the ad stand-in.
///
///     auto& sdk = engine.GetService<SdkServices>();
///     sdk.GetAnalytics().LogEvent("game_launch");
///     sdk.GetLocalHaptics().Count(HapticType::Selection);
///
/// Service getters are main thread, except that a reference taken there may be used from any thread
/// for the services whose interface says so. Replace services before other threads use them.
class SdkServices : public EngineService
{
public:
    static constexpr const char* kAnalyticsFile = "analytics.jsonl";
    static constexpr const char* kAttributionFile = "attribution.jsonl";
    static constexpr const char* kNotificationsFile = "notifications.json";
    /// Read by the remote-configuration stand-in at each fetch.
    static constexpr const char* kRemoteConfigFile = "remote_config.json";
    static constexpr const char* kAdsFile = "ads.jsonl";
    static constexpr const char* kLinksFile = "links.jsonl";

    explicit SdkServices(Engine& engine);
    ~SdkServices() override;

    void Tick(FramePhase phase, const Time& time) override;

    MainThreadDispatcher& GetDispatcher() { return _dispatcher; }

    // --- Services in use ---
    IAnalyticsService& GetAnalytics() { return *_analytics; }

    ISecondAnalytics& GetSecondAnalytics() { return *_secondAnalytics; }

    IAttribution& GetAttribution() { return *_attribution; }

    INotificationCenter& GetNotifications() { return *_notifications; }

    IHaptics& GetHaptics() { return *_haptics; }

    IRemoteConfig& GetRemoteConfig() { return *_remoteConfig; }

    IAdMediation& GetAds() { return *_ads; }

    ILinkOpener& GetLinks() { return *_links; }

    void SetAnalytics(std::unique_ptr<IAnalyticsService> service);
    void SetSecondAnalytics(std::unique_ptr<ISecondAnalytics> service);
    void SetAttribution(std::unique_ptr<IAttribution> service);
    void SetNotifications(std::unique_ptr<INotificationCenter> service);
    void SetHaptics(std::unique_ptr<IHaptics> service);
    void SetRemoteConfig(std::unique_ptr<IRemoteConfig> service);
    void SetAds(std::unique_ptr<IAdMediation> service);
    void SetLinks(std::unique_ptr<ILinkOpener> service);

    // --- The local stand-ins (kept when replaced, so their records stay readable) ---
    LocalAnalyticsService& GetLocalAnalytics() { return _localAnalytics; }

    LocalSecondAnalytics& GetLocalSecondAnalytics() { return _localSecondAnalytics; }

    LocalAttribution& GetLocalAttribution() { return _localAttribution; }

    LocalNotificationCenter& GetLocalNotifications() { return _localNotifications; }

    LocalHaptics& GetLocalHaptics() { return _localHaptics; }

    LocalRemoteConfig& GetLocalRemoteConfig() { return _localRemoteConfig; }

    LocalAdMediation& GetLocalAds() { return _localAds; }

    LocalLinkOpener& GetLocalLinks() { return _localLinks; }

    /// "analytics.jsonl": the analytics service and the second backend, told apart by "backend".
    JsonLinesLog& GetAnalyticsLog() { return _analyticsLog; }

    /// "attribution.jsonl".
    JsonLinesLog& GetAttributionLog() { return _attributionLog; }

    /// "ads.jsonl".
    JsonLinesLog& GetAdsLog() { return _adsLog; }

    /// "links.jsonl": every address asked for, accepted or not.
    JsonLinesLog& GetLinksLog() { return _linksLog; }

private:
    Engine& _engine;
    MainThreadDispatcher _dispatcher;
    JsonLinesLog _analyticsLog;
    JsonLinesLog _attributionLog;
    JsonLinesLog _adsLog;
    JsonLinesLog _linksLog;
    LocalAnalyticsService _localAnalytics;
    LocalSecondAnalytics _localSecondAnalytics;
    LocalAttribution _localAttribution;
    LocalNotificationCenter _localNotifications;
    LocalHaptics _localHaptics;
    LocalRemoteConfig _localRemoteConfig;
    LocalAdMediation _localAds;
    LocalLinkOpener _localLinks;
    // A replacement is owned here; the pointers below name the service in use.
    std::unique_ptr<IAnalyticsService> _ownAnalytics;
    std::unique_ptr<ISecondAnalytics> _ownSecondAnalytics;
    std::unique_ptr<IAttribution> _ownAttribution;
    std::unique_ptr<INotificationCenter> _ownNotifications;
    std::unique_ptr<IHaptics> _ownHaptics;
    std::unique_ptr<IRemoteConfig> _ownRemoteConfig;
    std::unique_ptr<IAdMediation> _ownAds;
    std::unique_ptr<ILinkOpener> _ownLinks;
    IAnalyticsService* _analytics = &_localAnalytics;
    ISecondAnalytics* _secondAnalytics = &_localSecondAnalytics;
    IAttribution* _attribution = &_localAttribution;
    INotificationCenter* _notifications = &_localNotifications;
    IHaptics* _haptics = &_localHaptics;
    IRemoteConfig* _remoteConfig = &_localRemoteConfig;
    IAdMediation* _ads = &_localAds;
    ILinkOpener* _links = &_localLinks;
};

} // namespace engine
