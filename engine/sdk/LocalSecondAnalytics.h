#pragma once

#include "ISecondAnalytics.h"
#include "JsonLinesLog.h"
#include "MainThreadDispatcher.h"

namespace engine
{

/// The second analytics backend's stand-in: records {"backend": "analytics2", "kind": "custom_event",
/// "name", "params"} in the shared analytics log. It holds callers to its main-thread rule: a call from
/// another thread is logged as an error and dropped, as the real library would fail.
class LocalSecondAnalytics : public ISecondAnalytics
{
public:
    static constexpr const char* kBackend = "analytics2";

    /// Both must outlive the backend.
    LocalSecondAnalytics(JsonLinesLog& log, const MainThreadDispatcher& mainThread) : _log(log), _mainThread(mainThread)
    {}

    void CustomEvent(const std::string& name, const EventParameters& parameters) override;

private:
    JsonLinesLog& _log;
    const MainThreadDispatcher& _mainThread;
};

} // namespace engine
