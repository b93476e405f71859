/*
 * Brings up the remote-configuration side of the Firebase service and answers queries about its
 * values. Init starts an asynchronous dependency check; when that passes, it starts analytics,
 * then requests the configuration fetch and the push token. The fetch callback, or a failed check,
 * raises the static _isReady flag, which the two query methods test before they read anything.
 * Callers therefore call Init once and then poll, because none of these calls blocks until a
 * result arrives.
 */
#include "FirebaseSystem.h"

#include "Zeqo_AppsFlyer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdk/SdkServices.h"

namespace game
{

namespace
{

// Looked up afresh on each call, so no pointer to an engine's services is kept between calls. It
// needs a current engine, which is why HasApp tests HasCurrent before coming here.
engine::SdkServices& Sdk()
{
    return engine::Engine::Current().GetService<engine::SdkServices>();
}

} // namespace

// _isReady is static and can still be true from an earlier engine in the same process. Clearing it
// first makes pollers wait for this start-up's result.
void FirebaseSystem::Init()
{
    _isReady = false;
    engine::SdkServices& sdk = Sdk();
    engine::IRemoteConfig& platform = sdk.GetRemoteConfig();
    platform.SetLogLevel(engine::PlatformLogLevel::Error);
    // The answer comes through this engine's main-thread queue, which lives as long as `sdk`.
    platform.CheckAndFixDependenciesAsync([&sdk](engine::DependencyStatus status) {
        if (status == engine::DependencyStatus::Available)
        {
            // Started before the fetch is requested, so HasApp can already answer true when the
            // fetch callback raises _isReady. In the other order a poller could see "ready" and
            // still get an empty map.
            sdk.GetLocalAnalytics().Start();
            engine::Log::Warning("Firebase Init successfully!");
            FetchRemoteConfig(sdk);
            GetTokenAsync(sdk);
            return;
        }
        engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") + engine::ToString(status));
        // No fetch follows a failed check, so readiness is raised here; otherwise a caller polling
        // for it would wait until its own time-out.
        _isReady = true;
    });
}

bool FirebaseSystem::HasApp()
{
    return engine::Engine::HasCurrent() && Sdk().GetAnalytics().IsStarted();
}

std::optional<std::map<std::string, std::string>> FirebaseSystem::GetConfig()
{
    // None means "ask again later", while an empty map is a final answer. Callers must keep the
    // two apart.
    if (!_isReady)
    {
        return std::nullopt;
    }
    std::map<std::string, std::string> config;
    if (!HasApp())
    {
        // The splash scene applies whatever map it gets: without the service that is none.
        return config;
    }
    const engine::IRemoteConfig& platform = Sdk().GetRemoteConfig();
    for (const std::string& key : platform.GetKeys())
    {
        config[key] = platform.GetString(key);
    }
    return config;
}

// Follows the same steps as GetConfig for one key: none before readiness, an empty string without
// the app, else whatever the service holds for the key.
std::optional<std::string> FirebaseSystem::GetConfigByKey(const std::string& key)
{
    if (!_isReady)
    {
        return std::nullopt;
    }
    if (!HasApp())
    {
        return std::string();
    }
    return Sdk().GetRemoteConfig().GetString(key);
}

void FirebaseSystem::FetchRemoteConfig()
{
    FetchRemoteConfig(Sdk());
}

// Does not lower _isReady, so during a repeated fetch the queries go on answering from the values
// active at that moment.
void FirebaseSystem::FetchRemoteConfig(engine::SdkServices& sdk)
{
    sdk.GetRemoteConfig().FetchAsync(0.0, [&sdk](engine::TaskOutcome outcome) {
        // The task outcome is only logged. Whether new values get activated depends on the
        // service's own last-fetch status, read below.
        switch (outcome)
        {
        case engine::TaskOutcome::Cancelled:
            engine::Log::Info("Fetch canceled.");
            break;
        case engine::TaskOutcome::Faulted:
            engine::Log::Info("Fetch encountered an error.");
            break;
        case engine::TaskOutcome::Completed:
            engine::Log::Info("Fetch completed successfully!");
            break;
        }
        engine::IRemoteConfig& platform = sdk.GetRemoteConfig();
        const engine::FetchInfo info = platform.GetInfo();
        switch (info.lastFetchStatus)
        {
        case engine::LastFetchStatus::Pending:
            engine::Log::Info("Latest Fetch call still pending.");
            break;
        case engine::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled)
            {
                engine::Log::Info("Fetch throttled until " + info.throttledEndTime.ToString());
            }
            else if (info.lastFetchFailureReason == engine::FetchFailureReason::Error)
            {
                engine::Log::Info("Fetch failed for unknown reason");
            }
            break;
        case engine::LastFetchStatus::Success:
            // Not waited for: the splash scene may read the values that were active before.
            platform.ActivateAsync(nullptr);
            engine::Log::Info("Remote data loaded and ready (last fetch time " + info.fetchTime.ToString() + ").");
            break;
        }
        // Reached on every path through both switches, so a cancelled, faulted or throttled fetch
        // also ends the wait.
        _isReady = true;
    });
}

void FirebaseSystem::GetTokenAsync()
{
    GetTokenAsync(Sdk());
}

// The listener is added only once a token has arrived; a request that ends without one leaves
// nothing registered.
void FirebaseSystem::GetTokenAsync(engine::SdkServices& sdk)
{
    sdk.GetRemoteConfig().RequestTokenAsync([&sdk](std::optional<std::string> token) {
        if (!token)
        {
            return;
        }
        // The token is a secret: only its arrival is logged.
        engine::Log::Info("Push token received");
        // The wrapper is looked up per token, so one made or replaced later still hears it.
        sdk.GetRemoteConfig().AddTokenReceivedListener([](const std::string& issued) {
            if (Zeqo_AppsFlyer* attribution = Zeqo_AppsFlyer::Instance())
            {
                attribution->OnTokenReceived(nullptr, issued);
            }
        });
    });
}

} // namespace game
