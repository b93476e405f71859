/*
 * Hands an authored set of noise values to a mover; an asset without a value hands over the config
 * struct's own defaults, which differ from the mover's.
 */
#include "NavMeshPathNoiseConfigAsset.h"

#include "NavMeshAgentMoveWithNoise.h"

namespace game
{

void NavMeshPathNoiseConfigAsset::PushConfigToAgent(NavMeshAgentMoveWithNoise& noiseGenerator) const
{
    const NavMeshPathNoiseConfig config = Value() ? *Value() : NavMeshPathNoiseConfig{};
    noiseGenerator.angleTuningMin = config.angleTuningMin;
    noiseGenerator.angleTuningMax = config.angleTuningMax;
    noiseGenerator.distanceCheck = config.distanceCheck;
    noiseGenerator.checkCanDrawBonus = config.checkCanDrawBonus;
    noiseGenerator.percentPlayWithNoise = config.percentPlayWithNoise;
}

} // namespace game
