/*
 * Checks the calling thread before touching the shared analytics log, so an event dropped here
 * leaves no record there, and its name goes into the error message instead.
 */
#include "LocalSecondAnalytics.h"

#include "engine/core/Log.h"

namespace engine
{

void LocalSecondAnalytics::CustomEvent(const std::string& name, const EventParameters& parameters)
{
    if (!_mainThread.IsMainThread())
    {
        Log::Error("The second analytics backend was called off the main thread; event dropped: " + name);
        return;
    }
    _log.Write(
        {{"backend", kBackend},
         {"kind", "custom_event"},
         {"name", name},
         {"params", JsonLinesLog::ToObject(parameters)}});
}

} // namespace engine
