#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine
{

/// Event parameters as (name, text value), in the order they were added.
using EventParameters = std::vector<std::pair<std::string, std::string>>;

/// The primary analytics service. Every call may come from any thread.
class IAnalyticsService
{
public:
    virtual ~IAnalyticsService() = default;

    /// Whether the service has started (its app handle exists); events sent before are the caller's
    /// to drop.
    virtual bool IsStarted() const = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const EventParameters& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

} // namespace engine
