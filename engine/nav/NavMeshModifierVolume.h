#pragma once

#include "NavMeshBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace engine
{

/// A box volume that re-marks the walkable surface inside it with an area (for example "MoveAround").
class NavMeshModifierVolume : public Behaviour
{
public:
    static void Describe(TypeBuilder<NavMeshModifierVolume>& type);

    Vector3 center{0.0f};
    Vector3 size{1.0f};
    int area = 0;
    std::vector<int> affectedAgents;

    bool Affects(int agentTypeID) const;
    /// The world-space bounding box of the volume.
    NavBuildInput::Volume ToWorldVolume() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
