#pragma once

#include "NavMeshPathNoiseConfig.h"
#include "framework/VClassAssetT.h"

namespace game
{

class NavMeshAgentMoveWithNoise;

/// An authored noise configuration ("variables/<id>.json", type "NavMeshPathNoiseConfigAsset").
class NavMeshPathNoiseConfigAsset : public VClassAssetT<NavMeshPathNoiseConfig>
{
public:
    /// Copies the five values onto the mover.
    void PushConfigToAgent(NavMeshAgentMoveWithNoise& noiseGenerator) const;
};

} // namespace game
