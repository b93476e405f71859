/*
 * Turns each analytics call into one JSON record on the log, whether or not the service has been
 * started. User properties are also kept in a map behind a mutex, so the last value set for a name
 * can be read back.
 */
#include "LocalAnalyticsService.h"

namespace engine
{

void LocalAnalyticsService::LogEvent(const std::string& name)
{
    _log.Write({{"backend", kBackend}, {"kind", "event"}, {"name", name}});
}

void LocalAnalyticsService::LogEvent(const std::string& name, const EventParameters& parameters)
{
    _log.Write(
        {{"backend", kBackend}, {"kind", "event"}, {"name", name}, {"params", JsonLinesLog::ToObject(parameters)}});
}

void LocalAnalyticsService::SetUserProperty(const std::string& name, const std::string& value)
{
    {
        // The lock covers only the map and is released before the log write.
        std::lock_guard guard(_lock);
        _userProperties[name] = value;
    }
    _log.Write({{"backend", kBackend}, {"kind", "user_property"}, {"name", name}, {"value", value}});
}

std::optional<std::string> LocalAnalyticsService::GetUserProperty(const std::string& name) const
{
    std::lock_guard guard(_lock);
    auto found = _userProperties.find(name);
    if (found == _userProperties.end())
    {
        return std::nullopt;
    }
    return found->second;
}

} // namespace engine
