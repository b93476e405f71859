#pragma once

#include "IAnalyticsService.h"

#include <memory>
#include <string>

namespace engine
{

/// Receives the attribution service's conversion and app-open answers, on the main thread.
class IConversionListener
{
public:
    virtual ~IConversionListener() = default;

    virtual void OnConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;
};

/// The attribution service. SendEvent and LogAdRevenue may come from any thread; the rest is start-up,
/// main thread.
class IAttribution
{
public:
    virtual ~IAttribution() = default;

    virtual void SetIsDebug(bool isDebug) = 0;
    /// `listener` may be null. The service shares it, so a listener that forwards to a component can
    /// outlive the component safely.
    virtual void
    Init(const std::string& devKey, const std::string& appId, std::shared_ptr<IConversionListener> listener) = 0;
    virtual void SetCustomerUserId(const std::string& id) = 0;
    virtual void Start() = 0;
    virtual void SendEvent(const std::string& name, const EventParameters& values) = 0;
    /// Revenue in `currency` units (the ad service reports USD).
    virtual void LogAdRevenue(
        const std::string& monetizationNetwork,
        const std::string& mediationNetwork,
        const std::string& currency,
        double revenue,
        const EventParameters& extra) = 0;
    virtual void UpdateUninstallToken(const std::string& token) = 0;
    /// The service's own log line, "method: text".
    virtual void Log(const std::string& method, const std::string& text) = 0;
};

} // namespace engine
