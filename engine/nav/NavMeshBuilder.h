#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <vector>

class dtNavMesh;

namespace engine
{

/// Area indices are 0..kMaxNavAreas-1; an area mask has bit i set for area i.
/// Index 1 is "Not Walkable": geometry with it blocks the surface instead of adding to it.
constexpr int kMaxNavAreas = 16;
constexpr int kNotWalkableArea = 1;

/// The triangles and volumes one surface is built from, in world space.
struct NavBuildInput
{
    std::vector<Vector3> vertices;
    /// Three vertex indices per triangle; a face points up when its corners run clockwise seen from above.
    std::vector<int> triangles;
    /// One area index per triangle; kNotWalkableArea makes the triangle a solid obstacle.
    std::vector<int> triangleAreas;

    /// An axis-aligned box that re-marks the walkable surface inside it with an area.
    struct Volume
    {
        Vector3 min{0.0f};
        Vector3 max{0.0f};
        int area = 0;
    };

    std::vector<Volume> volumes;

    void AddTriangle(Vector3 a, Vector3 b, Vector3 c, int area);
    /// The 12 faces of an oriented box given by its world corners' transform.
    void AddBox(const Matrix4& localToWorld, Vector3 center, Vector3 size, int area);
    /// An upward quad of `size` (x, z) centred on `center`, in local space.
    void AddPlane(const Matrix4& localToWorld, Vector3 center, Vector2 size, int area);
};

/// Voxel and agent settings of one build. Units are metres and degrees.
struct NavBuildSettings
{
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;
    /// Horizontal voxel size; 0 picks a third of the radius.
    float cellSize = 0.0f;
    float minRegionArea = 2.0f;
};

struct DetourMeshDeleter
{
    void operator()(dtNavMesh* mesh) const;
};

using DetourMeshPtr = std::unique_ptr<dtNavMesh, DetourMeshDeleter>;

/// Builds a single-tile Detour mesh with Recast. Polygons carry their area index as Detour area
/// (index + 1) and the flag 1 << index, so an area mask is a Detour include-flags filter.
class NavMeshBuilder
{
public:
    /// Null with the reason in `error` when there is nothing walkable or Recast fails.
    static DetourMeshPtr Build(const NavBuildInput& input, const NavBuildSettings& settings, std::string* error);
};

} // namespace engine
