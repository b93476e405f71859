/*
 * Applies an authored configuration to a navigation agent by overwriting its settings one by one.
 */
#include "NavMeshAgentConfigAsset.h"

namespace game
{

void NavMeshAgentConfigAsset::PushConfigToAgent(engine::NavMeshAgent& agent) const
{
    // Without a value the struct's defaults are written, such as speed 5 and radius 0.5, so the
    // agent does not keep its earlier settings.
    const NavMeshAgentConfig config = Value() ? *Value() : NavMeshAgentConfig{};
    agent.baseOffset = static_cast<float>(config.baseOffset);
    agent.speed = config.speed;
    agent.angularSpeed = config.angularSpeed;
    agent.acceleration = config.acceleration;
    agent.stoppingDistance = config.stoppingDistance;
    agent.autoBraking = config.autoBraking;
    agent.radius = config.radius;
    agent.height = config.height;
    agent.obstacleAvoidanceType = config.quality;
    agent.avoidancePriority = config.priority;
    agent.autoTraverseOffMeshLink = config.autoTraverseOffMeshLink;
    agent.autoRepath = config.autoRepath;
}

} // namespace game
