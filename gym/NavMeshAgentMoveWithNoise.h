#pragma once

#include "NavMeshAgentMoveBase.h"
#include "engine/core/Routine.h"
#include "engine/nav/NavMesh.h"

#include <deque>
#include <vector>

namespace game
{

/// The customers' mover: with a set probability a walk wanders, through detour points drawn between
/// the corners of the path (one side, left or right, for the whole walk).
///
///     mover.StartComponent(dummyRoot, dummyNode);   // two pivots of the walker, the node under the root
///     mover.agent = &agent;
///     noiseConfig.PushConfigToAgent(mover);
///     mover.MoveToTarget(target, false);
///     while (!mover.CheckAgentStopMove()) ...        // polled once a tick; it also walks the queue
class NavMeshAgentMoveWithNoise : public NavMeshAgentMoveBase
{
public:
    /// Points still to walk, in order.
    std::deque<engine::Vector3> generatedPath;
    /// The last generated queue, for display.
    std::vector<engine::Vector3> arrPathNoise;
    float angleTuningMin = 20.0f;
    float angleTuningMax = 50.0f;
    float distanceCheck = 1.0f;
    float checkCanDrawBonus = 2.5f;
    float percentPlayWithNoise = 0.75f;

    /// Caches the walker, takes its position as the last destination and keeps the two pivots (may be none).
    void StartComponent(engine::Node* mDummyRoot, engine::Node* mDummyNode);
    /// Starts a walk; a target equal to the last one keeps the current walk.
    void MoveToTarget(engine::Vector3 target, bool withoutNoise);
    void MakeAgentOnNavMesh(bool autoEnable);
    /// True once the walk has arrived (the agent is then stopped); moves on along the queue meanwhile.
    bool CheckAgentStopMove();

    void WanderMoveTo(engine::Vector3 target);
    void GeneratePath(const engine::NavMeshPath& path);
    /// The corners of a path from `root` to the midpoint `node` turned about the vertical through `root`.
    std::vector<engine::Vector3> NoisePoint(engine::Vector3 root, engine::Vector3 node, bool isRight);
    void GoToNextCorner();
    void SetupMoveWithoutNoise(engine::Vector3 targetPos);
    /// True when the squared distance between the two points exceeds `checkValue`.
    static bool CheckCanSpawn(engine::Vector3 positionNext, engine::Vector3 positionCurrent, float checkValue);
    /// True when the mesh within 3 units lies under the walker.
    bool IsAgentOnNavMesh() const;

    /// True while the walk follows the generated queue.
    bool IsGeneratorNoise() const { return _generatorNoise; }

    static void Describe(engine::TypeBuilder<NavMeshAgentMoveWithNoise>& type);

private:
    engine::Routine CheckPath();
    void RestartCheckPath();

    engine::RoutineHandle _checkPath;
    engine::Ref<engine::Node> _dummyRootTrans;
    engine::Ref<engine::Node> _dummyNodeTrans;
    bool _generatorNoise = false;
};

} // namespace game
