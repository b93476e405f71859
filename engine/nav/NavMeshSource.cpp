/*
 * Holds local-space geometry that enlists in the navigation system when enabled and, when a
 * surface collects it, appends world-space triangles to the build input.
 */
#include "NavMeshSource.h"

#include "NavSystem.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace engine
{

void NavMeshSource::Describe(TypeBuilder<NavMeshSource>& type)
{
    type.Field("shape", &NavMeshSource::shape)
        .Field("center", &NavMeshSource::center)
        .Field("size", &NavMeshSource::size)
        .Field("vertices", &NavMeshSource::vertices)
        .Field("triangles", &NavMeshSource::triangles)
        .Field("area", &NavMeshSource::area)
        .Field("affectedAgents", &NavMeshSource::affectedAgents)
        .Field("ignoreFromBuild", &NavMeshSource::ignoreFromBuild);
}

bool NavMeshSource::Affects(int agentTypeID) const
{
    return affectedAgents.empty() ||
           std::find(affectedAgents.begin(), affectedAgents.end(), agentTypeID) != affectedAgents.end();
}

// Filtering by agent type and ignoreFromBuild is the caller's job, as is replacing an area of -1
// by the default.
void NavMeshSource::AppendTo(NavBuildInput& input, int resolvedArea) const
{
    const Matrix4 localToWorld = GetNode().GetLocalToWorld();
    switch (shape)
    {
    case NavSourceShape::Box:
        input.AddBox(localToWorld, center, size, resolvedArea);
        break;
    case NavSourceShape::Plane:
        // A plane has no thickness, so size.y is ignored.
        input.AddPlane(localToWorld, center, Vector2(size.x, size.z), resolvedArea);
        break;
    case NavSourceShape::Mesh:
        // Comparing i + 2 drops an incomplete last triple and copes with an empty list: 7 indices
        // give 2 triangles.
        for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        {
            const int a = triangles[i];
            const int b = triangles[i + 1];
            const int c = triangles[i + 2];
            const int count = static_cast<int>(vertices.size());
            // A triangle with an index outside the vertex list is skipped and the others are kept.
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count)
            {
                continue;
            }
            auto world = [&](int index) { return Vector3(localToWorld * Vector4(vertices[index], 1.0f)); };
            input.AddTriangle(world(a), world(b), world(c), resolvedArea);
        }
        break;
    }
}

void NavMeshSource::OnEnable()
{
    NavSystem::Get().AddSource(*this);
}

void NavMeshSource::OnDisable()
{
    if (NavSystem* system = NavSystem::Find())
    {
        system->RemoveSource(*this);
    }
}

} // namespace engine
