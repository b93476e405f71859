#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"

#include <string>
#include <vector>

namespace game
{

/// A navigation-agent probe: its read-only properties mirror the agent's; with a `targetMove`, key O
/// sends the agent there (logging "Move" at error level), key L logs every property on its own line, and
/// once no path is pending or held and the agent stands on its destination or has no speed, it is
/// stopped with "STOP!".
class DummyTestMove : public engine::Behaviour
{
public:
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Node> targetMove;

    static void Describe(engine::TypeBuilder<DummyTestMove>& type);

    void Update() override;

    bool autoBraking() const;
    bool autoRepath() const;
    bool hasPath() const;
    bool isStopped() const;
    bool pathPending() const;
    bool updatePosition() const;
    bool updateRotation() const;

    bool isPathStale() const { return false; }

    bool navMeshOwner() const;

    bool updateUpAxis() const { return true; }

    bool isOnNavMesh() const;
    bool autoTraverseOffMeshLink() const;

    bool isOnOffMeshLink() const { return false; }

    float acceleration() const;
    engine::Vector3 destination() const;
    engine::Vector3 velocity() const;
    engine::Vector3 nextPosition() const;
    int pathStatus() const;
    float remainingDistance() const;

    /// "agent.autoBraking True" and so on, in the order above.
    std::vector<std::string> PropertyLines() const;

    /// How often "STOP!" was logged.
    int GetStops() const { return _stops; }

private:
    int _stops = 0;
};

} // namespace game
