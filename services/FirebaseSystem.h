#pragma once

#include "engine/core/TypeRegistry.h"
#include "framework/Singleton.h"

#include <map>
#include <optional>
#include <string>

namespace engine
{
class SdkServices;
}

namespace game
{

/// Starts the analytics service with its remote configuration and push messaging, answers
/// remote-configuration queries, and holds the switch that keeps ad revenue from one network out of
/// the reports. Everything but the switch is static and needs only the current engine's services, so
/// the splash scene can start it with no component in the scene:
///
///     FirebaseSystem::Init();
///     // each frame, until its time-out:
///     if (FirebaseSystem::isReady()) { auto config = FirebaseSystem::GetConfig(); ... }
///
/// The service's app handle is the analytics service's started state: it is set when the dependency
/// check passes, and from then on analytics events reach that service.
class FirebaseSystem : public Singleton<FirebaseSystem>
{
public:
    /// The remote-configuration key of the revenue switch (a JSON object).
    static constexpr const char* CONFIG_ADMOB_REVENUE = "config_admob_revenue";
    /// The boolean member of that object.
    static constexpr const char* IGNORE_REVENUE_TRACKING = "IgnoreRevenueTracking";

    /// When true, ad revenue from "Google AdMob" is not reported.
    bool AdmobIgnoreRevenueTracking = false;

    static void Describe(engine::TypeBuilder<FirebaseSystem>&) {}

    /// Start-up: checks the dependencies, then fetches the remote configuration and asks for the push
    /// token. Once per run. Main thread, with a current engine.
    static void Init();

    /// True once the fetch has ended with any outcome, or at once after a failed dependency check.
    static bool isReady() { return _isReady; }

    /// Whether the dependency check passed on the current engine (the app handle is set).
    static bool HasApp();

    /// None while not ready; else every active key with its value (empty without the app).
    static std::optional<std::map<std::string, std::string>> GetConfig();
    /// None while not ready; else the key's active value (empty for an unknown key or without the app).
    static std::optional<std::string> GetConfigByKey(const std::string& key);

    static void FetchRemoteConfig();
    static void GetTokenAsync();

    /// Does nothing; nothing calls it.
    static void DisplayAllKeys() {}

private:
    static void FetchRemoteConfig(engine::SdkServices& sdk);
    static void GetTokenAsync(engine::SdkServices& sdk);

    static inline bool _isReady = false;
};

} // namespace game
