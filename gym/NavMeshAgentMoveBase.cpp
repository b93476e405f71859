/*
 * Provides the mesh queries, the snapping and the arrival test from which the movers build their
 * walks. Sampling and path planning share one area mask, so a sampled target lies in areas the
 * planner may use. SnapOntoMeshAndDisable and CheckArrived use the agent unchecked, so HasAgent
 * must have answered true before them.
 */
#include "NavMeshAgentMoveBase.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"

namespace game
{

int NavMeshAgentMoveBase::AreaMask() const
{
    const engine::NavMeshAgent* walker = agent.Get();
    return walker ? walker->areaMask : engine::kAllAreas;
}

std::vector<engine::Vector3>
NavMeshAgentMoveBase::GetAvailablePosition(engine::Vector3 root, engine::Vector3 wantPosition) const
{
    engine::NavMeshPath path;
    // The call's own result is not used; callers go by whether there are corners.
    engine::NavMesh::CalculatePath(root, wantPosition, AreaMask(), path);
    return path.corners;
}

engine::Vector3
NavMeshAgentMoveBase::SampleNearest(engine::Vector3 position, engine::Vector3 fallback, bool* found) const
{
    engine::NavMeshHit hit;
    hit.position = fallback;
    const bool hitSomething = engine::NavMesh::SamplePosition(position, hit, engine::NavMesh::kUnbounded, AreaMask());
    if (found != nullptr)
    {
        *found = hitSomething;
    }
    return hitSomething ? hit.position : fallback;
}

bool NavMeshAgentMoveBase::IsSameTarget(engine::Vector3 target) const
{
    const engine::Vector3 delta = target - lastDestination;
    // Both sides are squared, which makes the limit a distance of about 0.00001. A target 0.001
    // away, 0.000001 squared, starts a new walk.
    return glm::dot(delta, delta) < kSameTargetSqrDistance;
}

void NavMeshAgentMoveBase::SnapOntoMeshAndDisable()
{
    engine::Node& walker = Walker();
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(walker.GetPosition(), hit, kOnMeshSampleDistance, AreaMask()))
    {
        engine::Vector3 position = walker.GetPosition();
        for (int axis = 0; axis < 3; ++axis)
        {
            if (!engine::math::Approximately(position[axis], hit.position[axis]))
            {
                position[axis] = hit.position[axis];
            }
        }
        walker.SetPosition(position);
    }
    // Done even when no mesh was in range and the walker stayed put; switching the agent on again
    // is up to the caller.
    agent->SetEnabled(false);
}

bool NavMeshAgentMoveBase::CheckArrived()
{
    engine::NavMeshAgent& walker = *agent;
    // A path still being computed must not pass for a finished one.
    if (walker.PathPending() || walker.HasPath())
    {
        return false;
    }
    // Exact on purpose: the agent puts itself on its destination with no speed when it arrives.
    if (walker.GetDestination() == walker.GetNextPosition() && walker.GetVelocity() == engine::Vector3(0.0f))
    {
        walker.SetIsStopped(true);
        return true;
    }
    return false;
}

bool NavMeshAgentMoveBase::HasAgent()
{
    if (agent)
    {
        return true;
    }
    if (!_reportedNoAgent)
    {
        _reportedNoAgent = true;
        engine::Log::Warning("'" + GetNode().GetPath() + "' walks without a navigation agent; its walks end at once");
    }
    return false;
}

} // namespace game
