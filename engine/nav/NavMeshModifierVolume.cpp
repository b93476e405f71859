/*
 * Boxes placed on nodes enlist in the navigation system when enabled, and a surface build turns
 * those it collects into world-space area volumes.
 */
#include "NavMeshModifierVolume.h"

#include "NavSystem.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <limits>

namespace engine
{

void NavMeshModifierVolume::Describe(TypeBuilder<NavMeshModifierVolume>& type)
{
    type.Field("center", &NavMeshModifierVolume::center)
        .Field("size", &NavMeshModifierVolume::size)
        .Field("area", &NavMeshModifierVolume::area)
        .Field("affectedAgents", &NavMeshModifierVolume::affectedAgents);
}

// An empty list means every agent type.
bool NavMeshModifierVolume::Affects(int agentTypeID) const
{
    return affectedAgents.empty() ||
           std::find(affectedAgents.begin(), affectedAgents.end(), agentTypeID) != affectedAgents.end();
}

// Takes the bounds of the eight transformed corners, so a rotated box covers more than itself: 2
// by 2 turned 45 degrees about y spans about 2.83 on x and z.
NavBuildInput::Volume NavMeshModifierVolume::ToWorldVolume() const
{
    const Matrix4 localToWorld = GetNode().GetLocalToWorld();
    const Vector3 half = size * 0.5f;
    NavBuildInput::Volume volume;
    // Starting inverted lets the first corner set both ends.
    volume.min = Vector3(std::numeric_limits<float>::max());
    volume.max = Vector3(std::numeric_limits<float>::lowest());
    for (int i = 0; i < 8; ++i)
    {
        const Vector3 local{
            center.x + ((i & 1) ? half.x : -half.x),
            center.y + ((i & 2) ? half.y : -half.y),
            center.z + ((i & 4) ? half.z : -half.z)};
        const Vector3 world(localToWorld * Vector4(local, 1.0f));
        volume.min = glm::min(volume.min, world);
        volume.max = glm::max(volume.max, world);
    }
    volume.area = area;
    return volume;
}

void NavMeshModifierVolume::OnEnable()
{
    NavSystem::Get().AddVolume(*this);
}

void NavMeshModifierVolume::OnDisable()
{
    // Find may give null, in which case there is nothing to leave.
    if (NavSystem* system = NavSystem::Find())
    {
        system->RemoveVolume(*this);
    }
}

} // namespace engine
