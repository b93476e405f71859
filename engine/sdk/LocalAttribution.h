#pragma once

#include "IAttribution.h"
#include "JsonLinesLog.h"
#include "MainThreadDispatcher.h"

#include <mutex>
#include <string>

namespace engine
{

/// The attribution stand-in: each call is a record {"kind", ...} in "attribution.jsonl". The developer
/// key and the uninstall token are secrets and are never written; only whether one was given. After
/// Start, a listener gets organic conversion data at the next main-thread drain, as a first launch
/// without a campaign would.
class LocalAttribution : public IAttribution
{
public:
    static constexpr const char* kOrganicConversionData = R"({"af_status":"Organic","is_first_launch":true})";

    /// Both must outlive the service.
    LocalAttribution(JsonLinesLog& log, MainThreadDispatcher& mainThread) : _log(log), _mainThread(mainThread) {}

    void SetIsDebug(bool isDebug) override;
    void
    Init(const std::string& devKey, const std::string& appId, std::shared_ptr<IConversionListener> listener) override;
    void SetCustomerUserId(const std::string& id) override;
    void Start() override;
    void SendEvent(const std::string& name, const EventParameters& values) override;
    void LogAdRevenue(
        const std::string& monetizationNetwork,
        const std::string& mediationNetwork,
        const std::string& currency,
        double revenue,
        const EventParameters& extra) override;
    void UpdateUninstallToken(const std::string& token) override;
    void Log(const std::string& method, const std::string& text) override;

    bool IsStarted() const;
    std::string GetCustomerUserId() const;

private:
    JsonLinesLog& _log;
    MainThreadDispatcher& _mainThread;
    mutable std::mutex _lock;
    std::shared_ptr<IConversionListener> _listener;
    std::string _customerUserId;
    bool _started = false;
};

} // namespace engine
