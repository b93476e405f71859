/*
 * Sends named events with key/value pairs to the analytics backends or to the attribution service.
 * A command handler unpacks its arguments with ReadPairs and calls the matching static log method,
 * which turns the pairs into parameters and passes them on. All of them share the one instance,
 * and the lock is held from the instance check to the end of the send. Awake must have run first,
 * as it supplies both the instance and the services pointer.
 */
#include "AnalyticSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/ApiSystem.h"

#include <algorithm>

namespace game
{

void AnalyticSystem::Describe(engine::TypeBuilder<AnalyticSystem>& type)
{
    type.Field("listEventAppsFlyerAsset", &AnalyticSystem::listEventAppsFlyerAsset);
    type.Field("enableLog", &AnalyticSystem::enableLog);
}

void AnalyticSystem::Awake()
{
    // Holding the lock for the whole method keeps a worker thread from seeing the new instance
    // before its services pointer is set.
    std::lock_guard lock(_apiLock);
    if (_api && _api.Get() != this)
    {
        engine::Log::Warning("Multiple AnalyticSystem found!!!");
        GetEngine().Destroy(this);
        return;
    }
    _api = engine::Ref<AnalyticSystem>(this);
    _sdk = &GetEngine().GetService<engine::SdkServices>();
    RegisterCommands();
}

void AnalyticSystem::OnDestroy()
{
    std::lock_guard lock(_apiLock);
    // A duplicate being destroyed fails this test and leaves the first instance in place. Taking
    // the lock makes destruction wait for an event being sent on another thread.
    if (_api.Get() == this)
    {
        _api.Reset();
    }
}

void AnalyticSystem::RegisterCommands()
{
    // Not bound to an instance: the handlers answer false while there is none, and a later instance
    // finds them registered (they are never replaced).
    ApiSystem::AddCommand(CMD_Analytic_LogEventFirebaseAndUnity, CommandHandler(&HandleLogEvent), false);
    ApiSystem::AddCommand(CMD_Analytic_LogEventAppsflyer, CommandHandler(&HandleLogEventAppsflyer), false);
}

Dynamic AnalyticSystem::HandleLogEvent(ArgList args)
{
    // LogEvent takes the same lock again on this thread, which works only because the mutex is
    // recursive. Holding it here keeps the instance alive between the check and the send.
    std::lock_guard lock(_apiLock);
    if (!_api)
    {
        return false;
    }
    LogEvent(args.Get<std::string>(0), ReadPairs(args));
    return true;
}

Dynamic AnalyticSystem::HandleLogEventAppsflyer(ArgList args)
{
    std::lock_guard lock(_apiLock);
    if (!_api)
    {
        return false;
    }
    LogEventAppsflyer(args.Get<std::string>(0), ReadPairs(args));
    return true;
}

AnalyticSystem::KeyValuePairs AnalyticSystem::ReadPairs(ArgList args)
{
    if (args.Size() < 2 || args[1].IsNull())
    {
        return {};
    }
    if (args[1].Is<std::shared_ptr<KeyValuePairs>>())
    {
        // A null shared pointer counts as no pairs. Otherwise the list is copied, so the caller's
        // list is left unchanged.
        const auto shared = args[1].Cast<std::shared_ptr<KeyValuePairs>>();
        return shared ? *shared : KeyValuePairs{};
    }
    return args[1].Cast<KeyValuePairs>();
}

engine::EventParameters AnalyticSystem::ToParameterMap(const KeyValuePairs& keyValuePairs)
{
    engine::EventParameters parameters;
    // With five elements this reads pairs (0, 1) and (2, 3) and leaves element 4 out. Writing the
    // bound as i + 1 also keeps an empty list from wrapping around, as size() - 1 would.
    for (size_t i = 0; i + 1 < keyValuePairs.size(); i += 2)
    {
        const Dynamic& key = keyValuePairs[i];
        const Dynamic& value = keyValuePairs[i + 1];
        if (key.IsNull())
        {
            continue;
        }
        std::string name = key.Cast<std::string>();
        if (name.empty() || value.IsNull())
        {
            continue;
        }
        // Only pairs already accepted count as repeats: "k", null, "k", 5 yields k = 5, because
        // the first pair was dropped for its null value. Parameters keep the order of the input.
        const bool repeated = std::any_of(
            parameters.begin(), parameters.end(), [&name](const auto& entry) { return entry.first == name; });
        if (!repeated)
        {
            parameters.emplace_back(std::move(name), value.ToText());
        }
    }
    return parameters;
}

// Prints the raw pairs, so repeated keys and null values that ToParameterMap drops still appear in
// the log.
void AnalyticSystem::DumpEvent(const std::string& eventName, const KeyValuePairs& keyValuePairs) const
{
    std::string text = "------> LogEvent: " + eventName;
    for (size_t i = 0; i + 1 < keyValuePairs.size(); i += 2)
    {
        text += "\n\t" + keyValuePairs[i].ToText() + ": " + keyValuePairs[i + 1].ToText();
    }
    engine::Log::Info(text);
}

void AnalyticSystem::LogEvent(const std::string& eventName, const KeyValuePairs& keyValuePairs)
{
    std::lock_guard lock(_apiLock);
    AnalyticSystem* api = _api.Get();
    if (api == nullptr)
    {
        engine::Log::Warning("AnalyticSystem not found!");
        return;
    }
    if (api->enableLog)
    {
        api->DumpEvent(eventName, keyValuePairs);
    }
    engine::EventParameters parameters = ToParameterMap(keyValuePairs);
    engine::SdkServices& sdk = *api->_sdk;

    engine::IAnalyticsService& analytics = sdk.GetAnalytics();
    // An event that arrives before the service has started is logged and not kept for later, but
    // it still goes on to the second backend below.
    if (!analytics.IsStarted())
    {
        engine::Log::Info("Firebase not yet inited! eventName:" + eventName);
    }
    else if (!parameters.empty())
    {
        analytics.LogEvent(eventName, parameters);
    }
    else
    {
        analytics.LogEvent(eventName);
    }

    engine::MainThreadDispatcher& dispatcher = sdk.GetDispatcher();
    if (dispatcher.IsMainThread())
    {
        // Unlike the first service, this backend gets the parameters even when they are empty.
        sdk.GetSecondAnalytics().CustomEvent(eventName, parameters);
        return;
    }
    engine::Log::Warning(
        "The second analytics backend takes events on the main thread only; queued for the next frame: " + eventName);
    // The queue belongs to the services, so the action cannot outlive them.
    dispatcher.Enqueue([&sdk, eventName, parameters = std::move(parameters)] {
        sdk.GetSecondAnalytics().CustomEvent(eventName, parameters);
    });
}

void AnalyticSystem::LogEventAppsflyer(const std::string& eventName, const KeyValuePairs& keyValuePairs)
{
    std::lock_guard lock(_apiLock);
    AnalyticSystem* api = _api.Get();
    if (api == nullptr)
    {
        engine::Log::Info("AnalyticSystem not found!");
        return;
    }
    if (api->enableLog)
    {
        api->DumpEvent(eventName, keyValuePairs);
    }
    const engine::EventParameters parameters = ToParameterMap(keyValuePairs);
    const ListEventAppsFlyerAsset* allowed = api->listEventAppsFlyerAsset.Get();
    // Without a list nothing is sent. The check comes after the dump, so a refused event can still
    // show up in the log when enableLog is set.
    if (allowed == nullptr || !allowed->IsAllowEvent(eventName))
    {
        return;
    }
    engine::Log::Info("apf_LogEvent: " + eventName + ", " + engine::JsonLinesLog::ToObject(parameters).dump());
    api->_sdk->GetAttribution().SendEvent(eventName, parameters);
}

void AnalyticSystem::GenerateDataListEventAppsFlyer()
{
    std::lock_guard lock(_apiLock);
    AnalyticSystem* api = _api.Get();
    if (api != nullptr && api->listEventAppsFlyerAsset)
    {
        // Built under the lock, so that no worker thread checks an event against the set while it
        // changes.
        api->listEventAppsFlyerAsset->GenerateData();
    }
}

} // namespace game
