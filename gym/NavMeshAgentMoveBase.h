#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"

#include <vector>

namespace game
{

/// What both walkers' movers share: the agent they steer, the last destination, the path and mesh
/// queries under the agent's area mask, and the arrival test of a plain walk.
class NavMeshAgentMoveBase : public engine::Behaviour
{
public:
    /// A target closer than this (squared, in single precision) to the last one keeps the current walk.
    static constexpr float kSameTargetSqrDistance = 9.99999944e-11f;
    /// How far from the walker the mesh is searched when it is put onto it.
    static constexpr float kOnMeshSampleDistance = 3.0f;

    /// Set by the owner.
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Vector3 lastDestination{0.0f};

    /// The corners of a path from `root` to `wantPosition` under the agent's area mask; none when there
    /// is no path.
    std::vector<engine::Vector3> GetAvailablePosition(engine::Vector3 root, engine::Vector3 wantPosition) const;

protected:
    engine::Node& Walker() const { return _thisTransform ? *_thisTransform.Get() : GetNode(); }

    int AreaMask() const;
    /// The nearest mesh point anywhere; `fallback` when the mesh has none (an unbuilt mesh).
    engine::Vector3 SampleNearest(engine::Vector3 position, engine::Vector3 fallback, bool* found = nullptr) const;
    bool IsSameTarget(engine::Vector3 target) const;
    /// Moves the walker onto the mesh within 3 units (only the coordinates that differ), then disables
    /// the agent.
    void SnapOntoMeshAndDisable();
    /// The arrival test of a walk without noise: no path, the destination reached exactly and no
    /// velocity; the agent is then stopped.
    bool CheckArrived();
    /// False (logged once) when no agent is set; the walk then counts as arrived.
    bool HasAgent();

    engine::Ref<engine::Node> _thisTransform;

private:
    bool _reportedNoAgent = false;
};

} // namespace game
