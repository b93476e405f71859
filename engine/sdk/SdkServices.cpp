#include "SdkServices.h"

namespace engine
{

namespace
{

std::filesystem::path InDataDir(const Engine& engine, const char* fileName)
{
    const std::filesystem::path& dataDir = engine.GetDataDir();
    // The empty path is passed on as it is, because joining it with fileName would give a relative
    // path in the working directory.
    return dataDir.empty() ? std::filesystem::path() : dataDir / fileName;
}

template <class Interface>
void Replace(std::unique_ptr<Interface>& owned, Interface*& inUse, Interface& local, std::unique_ptr<Interface> service)
{
    owned = std::move(service);
    inUse = owned ? owned.get() : &local;
}

} // namespace

SdkServices::SdkServices(Engine& engine)
    : _engine(engine)
    , _analyticsLog(InDataDir(engine, kAnalyticsFile), engine.GetSystemClock())
    , _attributionLog(InDataDir(engine, kAttributionFile), engine.GetSystemClock())
    , _adsLog(InDataDir(engine, kAdsFile), engine.GetSystemClock())
    , _linksLog(InDataDir(engine, kLinksFile), engine.GetSystemClock())
    , _localAnalytics(_analyticsLog)
    , _localSecondAnalytics(_analyticsLog, _dispatcher)
    , _localAttribution(_attributionLog, _dispatcher)
    , _localNotifications(InDataDir(engine, kNotificationsFile), engine.GetSystemClock())
    , _localRemoteConfig(InDataDir(engine, kRemoteConfigFile), _dispatcher, engine.GetSystemClock())
    , _localAds(_adsLog, &engine.GetSettings())
    , _localLinks(_linksLog)
{
    _engine.Subscribe(FramePhase::Input, *this);
}

SdkServices::~SdkServices()
{
    _engine.Unsubscribe(*this);
}

void SdkServices::Tick(FramePhase phase, const Time& time)
{
    if (phase != FramePhase::Input)
    {
        return;
    }
    // Update comes before Drain so that an answer falling due this frame also runs this frame; the
    // other way round it would wait for the next one.
    _localRemoteConfig.Update(time.RealtimeSinceStartup());
    _dispatcher.Drain();
    _localNotifications.Update();
    _localAds.Update(time.UnscaledTime());
}

void SdkServices::SetAnalytics(std::unique_ptr<IAnalyticsService> service)
{
    Replace(_ownAnalytics, _analytics, static_cast<IAnalyticsService&>(_localAnalytics), std::move(service));
}

void SdkServices::SetSecondAnalytics(std::unique_ptr<ISecondAnalytics> service)
{
    Replace(
        _ownSecondAnalytics,
        _secondAnalytics,
        static_cast<ISecondAnalytics&>(_localSecondAnalytics),
        std::move(service));
}

void SdkServices::SetAttribution(std::unique_ptr<IAttribution> service)
{
    Replace(_ownAttribution, _attribution, static_cast<IAttribution&>(_localAttribution), std::move(service));
}

void SdkServices::SetNotifications(std::unique_ptr<INotificationCenter> service)
{
    Replace(
        _ownNotifications, _notifications, static_cast<INotificationCenter&>(_localNotifications), std::move(service));
}

void SdkServices::SetHaptics(std::unique_ptr<IHaptics> service)
{
    Replace(_ownHaptics, _haptics, static_cast<IHaptics&>(_localHaptics), std::move(service));
}

void SdkServices::SetRemoteConfig(std::unique_ptr<IRemoteConfig> service)
{
    Replace(_ownRemoteConfig, _remoteConfig, static_cast<IRemoteConfig&>(_localRemoteConfig), std::move(service));
}

} // namespace engine

namespace engine
{

void SdkServices::SetAds(std::unique_ptr<IAdMediation> service)
{
    Replace(_ownAds, _ads, static_cast<IAdMediation&>(_localAds), std::move(service));
}

} // namespace engine

namespace engine
{

void SdkServices::SetLinks(std::unique_ptr<ILinkOpener> service)
{
    Replace(_ownLinks, _links, static_cast<ILinkOpener&>(_localLinks), std::move(service));
}

} // namespace engine
