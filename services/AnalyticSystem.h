#pragma once

#include "ListEventAppsFlyerAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/sdk/SdkServices.h"
#include "framework/Dynamic.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace game
{

/// The analytics facade: two commands that send an event with key/value pairs, one to the analytics
/// service and the second backend, one to the attribution service when the event is on its allowed
/// list. One instance, made with the splash scene; a second copy logs "Multiple AnalyticSystem
/// found!!!" and destroys itself.
///
///     std::vector<Dynamic> pairs{"managerId", "coach"};
///     ApiSystem::Execute<bool>(AnalyticSystem::CMD_Analytic_LogEventFirebaseAndUnity, "hire", pairs);
///
/// The pairs argument is a `KeyValuePairs` (by value or as `std::shared_ptr`), or null for none. Both
/// commands may be executed from any thread; the second backend is then reached through the
/// main-thread queue, at the next frame.
class AnalyticSystem : public engine::Behaviour
{
public:
    static constexpr const char* CMD_Analytic_LogEventFirebaseAndUnity = "CMD_Analytic_LogEventFirebaseAndUnity";
    static constexpr const char* CMD_Analytic_LogEventAppsflyer = "CMD_Analytic_LogEventAppsflyer";
    /// Declared only: no handler is registered for it.
    static constexpr const char* CMD_Analytic_LogEventAdjust = "CMD_Analytic_LogEventAdjust";

    /// Keys (text) and values (any) alternating: key 0, value 0, key 1, value 1, ...
    using KeyValuePairs = std::vector<Dynamic>;

    /// Authored: the attribution service's allowed events.
    engine::Ref<ListEventAppsFlyerAsset> listEventAppsFlyerAsset;
    /// Authored: dump every event with its pairs to the log.
    bool enableLog = false;

    static void Describe(engine::TypeBuilder<AnalyticSystem>& type);

    static AnalyticSystem* Instance() { return _api.Get(); }

    static void LogEvent(const std::string& eventName, const KeyValuePairs& keyValuePairs);
    static void LogEventAppsflyer(const std::string& eventName, const KeyValuePairs& keyValuePairs);
    /// Builds the allowed set of the instance's list; the splash scene calls it after remote configuration.
    static void GenerateDataListEventAppsFlyer();

    /// The pairs as parameters: a pair with a null or empty key, a null value or a repeated key is
    /// skipped (the first wins), a trailing unpaired element is ignored, values take their default
    /// text form. A key that is not text throws InvalidCastException.
    static engine::EventParameters ToParameterMap(const KeyValuePairs& keyValuePairs);

    void Awake() override;
    void OnDestroy() override;

private:
    static void RegisterCommands();
    static Dynamic HandleLogEvent(ArgList args);
    static Dynamic HandleLogEventAppsflyer(ArgList args);
    static KeyValuePairs ReadPairs(ArgList args);
    void DumpEvent(const std::string& eventName, const KeyValuePairs& keyValuePairs) const;

    static inline engine::Ref<AnalyticSystem> _api;
    // Guards `_api`: events come from worker threads, and the instance must not go while one is sent.
    static inline std::recursive_mutex _apiLock;
    // Taken on the main thread in Awake, so worker threads never look services up.
    engine::SdkServices* _sdk = nullptr;
};

} // namespace game
