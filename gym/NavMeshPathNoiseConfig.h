#pragma once

#include "engine/core/TypeRegistry.h"

namespace game
{

/// How a customer's walk wanders: the detour angles, the segments long enough for one, and how often.
struct NavMeshPathNoiseConfig
{
    /// Degrees.
    float angleTuningMin = 20.0f;
    float angleTuningMax = 60.0f;
    /// Carried to the mover; it does not read it.
    float distanceCheck = 1.0f;
    /// A segment gets a detour when its squared length exceeds this.
    float checkCanDrawBonus = 2.0f;
    /// Probability (0..1) that a walk wanders.
    float percentPlayWithNoise = 0.65f;

    static void Describe(engine::TypeBuilder<NavMeshPathNoiseConfig>& type)
    {
        type.Field("angleTuningMin", &NavMeshPathNoiseConfig::angleTuningMin)
            .Field("angleTuningMax", &NavMeshPathNoiseConfig::angleTuningMax)
            .Field("distanceCheck", &NavMeshPathNoiseConfig::distanceCheck)
            .Field("checkCanDrawBonus", &NavMeshPathNoiseConfig::checkCanDrawBonus)
            .Field("percentPlayWithNoise", &NavMeshPathNoiseConfig::percentPlayWithNoise);
    }
};

} // namespace game
