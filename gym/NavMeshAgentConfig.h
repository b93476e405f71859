/*
 * Holds the navigation settings of one kind of walker, with a default for each, and registers them
 * by name; NavMeshAgentConfigAsset copies them onto an agent.
 */
#pragma once

#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"

namespace game
{

/// The settings a walker's navigation agent gets, authored per kind of walker.
struct NavMeshAgentConfig
{
    /// Given to the agent as a float.
    int baseOffset = 0;
    float speed = 5.0f;
    /// Degrees per second.
    float angularSpeed = 120.0f;
    float acceleration = 20.0f;
    // The movers' arrival test does not read this distance: CheckArrived compares the agent's
    // position with its destination exactly.
    float stoppingDistance = 0.0f;
    bool autoBraking = true;
    float radius = 0.5f;
    float height = 1.3f;
    // Becomes the agent's obstacleAvoidanceType, just as `priority` below becomes its
    // avoidancePriority.
    engine::ObstacleAvoidanceType quality = engine::ObstacleAvoidanceType::HighQualityObstacleAvoidance;
    int priority = 0;
    bool autoTraverseOffMeshLink = true;
    bool autoRepath = true;

    static void Describe(engine::TypeBuilder<NavMeshAgentConfig>& type)
    {
        // A new setting needs its own entry here and its own line in PushConfigToAgent, or it
        // never reaches the agent.
        type.Field("baseOffset", &NavMeshAgentConfig::baseOffset)
            .Field("speed", &NavMeshAgentConfig::speed)
            .Field("angularSpeed", &NavMeshAgentConfig::angularSpeed)
            .Field("acceleration", &NavMeshAgentConfig::acceleration)
            .Field("stoppingDistance", &NavMeshAgentConfig::stoppingDistance)
            .Field("autoBraking", &NavMeshAgentConfig::autoBraking)
            .Field("radius", &NavMeshAgentConfig::radius)
            .Field("height", &NavMeshAgentConfig::height)
            .Field("quality", &NavMeshAgentConfig::quality)
            .Field("priority", &NavMeshAgentConfig::priority)
            .Field("autoTraverseOffMeshLink", &NavMeshAgentConfig::autoTraverseOffMeshLink)
            .Field("autoRepath", &NavMeshAgentConfig::autoRepath);
    }
};

} // namespace game
