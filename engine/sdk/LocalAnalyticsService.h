#pragma once

#include "IAnalyticsService.h"
#include "JsonLinesLog.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace engine
{

/// The analytics stand-in: writes each call as a record {"backend": "analytics", "kind": "event" or
/// "user_property", ...} to the shared analytics log. It records whatever it is given; it starts not
/// started, and the analytics start-up calls Start once its dependency check passes.
class LocalAnalyticsService : public IAnalyticsService
{
public:
    static constexpr const char* kBackend = "analytics";

    /// `log` must outlive the service.
    explicit LocalAnalyticsService(JsonLinesLog& log) : _log(log) {}

    void Start() { _started = true; }

    void Stop() { _started = false; }

    bool IsStarted() const override { return _started; }

    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const EventParameters& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    /// The last value set for a user property.
    std::optional<std::string> GetUserProperty(const std::string& name) const;

private:
    JsonLinesLog& _log;
    std::atomic<bool> _started = false;
    mutable std::mutex _lock;
    std::map<std::string, std::string> _userProperties;
};

} // namespace engine
