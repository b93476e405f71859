#pragma once

#include "NavMeshBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace engine
{

enum class NavSourceShape
{
    /// A solid box of `size` around `center`: a raised floor, or an obstacle with the "Not Walkable" area.
    Box = 0,
    /// An upward quad of `size` x by z around `center`: a flat floor.
    Plane = 1,
    /// Authored triangles (`vertices`, three `triangles` indices each), faces up when wound clockwise
    /// seen from above.
    Mesh = 2,
};

/// Geometry a node registers for navigation surfaces, in its local space. It joins the next build of
/// every surface that collects it while its node is active and it is enabled.
class NavMeshSource : public Behaviour
{
public:
    static void Describe(TypeBuilder<NavMeshSource>& type);

    NavSourceShape shape = NavSourceShape::Box;
    Vector3 center{0.0f};
    Vector3 size{1.0f};
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    /// Area index; -1 takes the surface's default area.
    int area = -1;
    /// Agent types whose surfaces use this source; empty means all.
    std::vector<int> affectedAgents;
    bool ignoreFromBuild = false;

    bool Affects(int agentTypeID) const;
    /// Appends this source's world-space triangles.
    void AppendTo(NavBuildInput& input, int resolvedArea) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
