/*
 * Builds the config map in a routine spread over frames. Init moves the status from Idle to
 * Handling, and AddConfig clears the map, waits a frame before each merge and ends at Done.
 */
#include "RemoteConfig.h"

#include "engine/core/Log.h"

namespace game
{

namespace
{

std::map<std::string, std::string> AnalyticsRemoteValues()
{
    return {};
}

std::map<std::string, std::string> AbTestValues()
{
    return {};
}

} // namespace

void RemoteConfig::Init()
{
    if (status != RemoteConfigState::Idle)
    {
        engine::Log::Warning("Invalid status: expecting RemoteConfigState.Idle");
        return;
    }
    // Set before the routine starts, so an Init during the merge is turned away.
    status = RemoteConfigState::Handling;
    StopRoutine(_routineAddConfig);
    _routineAddConfig = StartRoutine(AddConfig());
}

engine::Routine RemoteConfig::AddConfig()
{
    _dictRemoteConfig.clear();
    co_await engine::NextFrame{};
    Merge(AnalyticsRemoteValues());
    co_await engine::NextFrame{};
    Merge(AbTestValues());
    status = RemoteConfigState::Done;
}

void RemoteConfig::Merge(const std::map<std::string, std::string>& source)
{
    for (const auto& [key, value] : source)
    {
        // Assignment overwrites an existing key; insert would keep the first source's value.
        _dictRemoteConfig[key] = value;
    }
}

} // namespace game
