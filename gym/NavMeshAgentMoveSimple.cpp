/*
 * Walks an agent to a target without detours. MoveToTarget drops repeated targets and clears the
 * old path, SetupMoveWithoutNoise picks the end point and sends the agent there, and
 * CheckAgentStopMove is polled until arrival. StartComponent comes first, because lastDestination
 * decides what counts as a repeat.
 */
#include "NavMeshAgentMoveSimple.h"

namespace game
{

void NavMeshAgentMoveSimple::StartComponent()
{
    _thisTransform = &GetNode();
    lastDestination = GetNode().GetPosition();
}

void NavMeshAgentMoveSimple::MoveToTarget(engine::Vector3 target)
{
    if (!HasAgent() || IsSameTarget(target))
    {
        return;
    }
    if (!agent->IsEnabled())
    {
        agent->SetEnabled(true);
    }
    agent->ResetPath();
    lastDestination = target;
    agent->SetIsStopped(false);
    SetupMoveWithoutNoise(target);
}

void NavMeshAgentMoveSimple::SetupMoveWithoutNoise(engine::Vector3 targetPos)
{
    if (!HasAgent())
    {
        return;
    }
    const engine::Vector3 sampled = SampleNearest(targetPos, targetPos);
    const std::vector<engine::Vector3> corners = GetAvailablePosition(Walker().GetPosition(), sampled);
    // The path's last corner becomes the destination; without a path the sampled point does. Later
    // targets are compared with this point, not with the one asked for.
    lastDestination = corners.empty() ? sampled : corners.back();
    // Must come before SetDestination, because snapping leaves the agent disabled until it is
    // switched on again.
    MakeAgentOnNavMesh(true, false);
    agent->SetDestination(lastDestination);
}

void NavMeshAgentMoveSimple::MakeAgentOnNavMesh(bool autoEnable, bool autoDelay)
{
    if (!HasAgent())
    {
        return;
    }
    SnapOntoMeshAndDisable();
    if (autoEnable)
    {
        agent->SetEnabled(true);
    }
    else if (autoDelay)
    {
        // Reached only when `autoEnable` is false, which therefore wins over `autoDelay`. A
        // pending re-enable is replaced.
        StopRoutine(_routineDelayEnableAgent);
        _routineDelayEnableAgent = StartRoutine(DelayEnableAgent());
    }
}

engine::Routine NavMeshAgentMoveSimple::DelayEnableAgent()
{
    co_await engine::NextFrame{};
    if (engine::NavMeshAgent* walker = agent.Get())
    {
        walker->SetEnabled(true);
    }
}

bool NavMeshAgentMoveSimple::CheckAgentStopMove()
{
    return !HasAgent() || CheckArrived();
}

void NavMeshAgentMoveSimple::Describe(engine::TypeBuilder<NavMeshAgentMoveSimple>& type)
{
    type.Field<engine::Ref<engine::NavMeshAgent>>("agent", &NavMeshAgentMoveSimple::agent);
}

} // namespace game
