#pragma once

#include "IAnalyticsService.h"

#include <string>

namespace engine
{

/// The second analytics backend: one call, main thread only.
class ISecondAnalytics
{
public:
    virtual ~ISecondAnalytics() = default;

    virtual void CustomEvent(const std::string& name, const EventParameters& parameters) = 0;
};

} // namespace engine
