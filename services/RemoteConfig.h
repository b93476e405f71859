#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

#include <map>
#include <string>

namespace game
{

enum class RemoteConfigState
{
    Idle = 0,
    Handling = 1,
    Done = 2,
};

/// Merges the remote values of two sources (the analytics service's and the A/B tests'), one frame
/// each, later entries replacing earlier ones. Both sources deliver no values, and nothing in the game
/// starts it.
class RemoteConfig : public engine::Behaviour
{
public:
    RemoteConfigState status = RemoteConfigState::Idle;

    static void Describe(engine::TypeBuilder<RemoteConfig>&) {}

    /// Starts the merge once; a later call logs a warning and changes nothing.
    void Init();

    const std::map<std::string, std::string>& GetConfig() const { return _dictRemoteConfig; }

private:
    engine::Routine AddConfig();
    void Merge(const std::map<std::string, std::string>& source);

    std::map<std::string, std::string> _dictRemoteConfig;
    engine::RoutineHandle _routineAddConfig;
};

} // namespace game
