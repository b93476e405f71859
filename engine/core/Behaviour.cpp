/*
 * Turns the enabled switch into the engine's enable and disable calls, and passes routine requests
 * to the engine's runner with the behaviour itself as the routine's owner.
 */
#include "Behaviour.h"

#include "Engine.h"
#include "Log.h"
#include "Node.h"

namespace engine
{

void Behaviour::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
    {
        return;
    }
    _enabled = enabled;
    // Before Awake or under an inactive node only the flag changes; the engine reads it through
    // IsEnabled when the node is activated.
    if (!HasAwoken() || !GetNode().IsActiveInHierarchy() || !IsAlive())
    {
        return;
    }
    if (enabled)
    {
        GetEngine().EnableComponent(*this);
    }
    else
    {
        GetEngine().DisableComponent(*this);
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine)
{
    if (!GetNode().IsActiveInHierarchy())
    {
        Log::Warning("Routine could not be started because the node '" + GetNode().GetName() + "' is inactive");
        return {};
    }
    Engine& engine = GetEngine();
    return engine.GetRoutines().Start(*this, std::move(routine), engine.GetTime());
}

void Behaviour::StopRoutine(RoutineHandle& handle)
{
    if (handle)
    {
        GetEngine().GetRoutines().Stop(handle);
    }
    handle = {};
}

void Behaviour::StopAllRoutines()
{
    GetEngine().GetRoutines().StopAll(*this);
}

} // namespace engine
