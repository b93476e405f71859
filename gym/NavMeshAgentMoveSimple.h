#pragma once

#include "NavMeshAgentMoveBase.h"
#include "engine/core/Routine.h"

namespace game
{

/// A plain mover: walks the agent straight to a target over the mesh (the ring fighters).
///
///     mover.agent = &agent;
///     mover.StartComponent();
///     mover.MoveToTarget(target);
///     while (!mover.CheckAgentStopMove()) ...   // polled once a tick
class NavMeshAgentMoveSimple : public NavMeshAgentMoveBase
{
public:
    /// Caches the walker and takes its position as the last destination.
    void StartComponent();
    /// Starts a walk; a target equal to the last one keeps the current walk.
    void MoveToTarget(engine::Vector3 target);
    /// Puts the walker onto the mesh and re-enables its agent: at once, a frame later (`autoDelay`), or not.
    void MakeAgentOnNavMesh(bool autoEnable, bool autoDelay);
    /// True once the walk has arrived (the agent is then stopped).
    bool CheckAgentStopMove();
    void SetupMoveWithoutNoise(engine::Vector3 targetPos);

    static void Describe(engine::TypeBuilder<NavMeshAgentMoveSimple>& type);

private:
    engine::Routine DelayEnableAgent();

    engine::RoutineHandle _routineDelayEnableAgent;
};

} // namespace game
