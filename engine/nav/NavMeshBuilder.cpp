/*
 * Collects world-space triangles and area volumes and turns them into one Detour navigation mesh
 * through Recast. The Add functions fill the vertex, index and area lists. Build then voxelises
 * them, fits the walkable space to the agent, applies the volumes and traces the result into
 * regions, contours and polygons. The stages build on earlier results, so their order is fixed. A
 * failing stage writes a reason and returns null, and the smart pointers free what was allocated
 * so far.
 */
#include "NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{

// The free function is a template argument, so the deleter holds no state and each early return in
// Build releases its Recast object.
template <class T, void (*Free)(T*)>
struct RecastFree
{
    void operator()(T* object) const { Free(object); }
};

using HeightfieldPtr = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

bool Fail(std::string* error, const char* reason)
{
    if (error)
    {
        *error = reason;
    }
    return false;
}

} // namespace

// Defined here because the header only forward-declares dtNavMesh; users of DetourMeshPtr need no
// Detour include to destroy one.
void DetourMeshDeleter::operator()(dtNavMesh* mesh) const
{
    dtFreeNavMesh(mesh);
}

// Corners are not shared: a second triangle gets indices 3, 4, 5 even where it touches the first.
// One area is pushed per three indices, which keeps triangleAreas[i] matched to triangle i.
void NavBuildInput::AddTriangle(Vector3 a, Vector3 b, Vector3 c, int area)
{
    const int first = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    triangles.insert(triangles.end(), {first, first + 1, first + 2});
    triangleAreas.push_back(area);
}

void NavBuildInput::AddBox(const Matrix4& localToWorld, Vector3 center, Vector3 size, int area)
{
    const Vector3 half = size * 0.5f;
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i)
    {
        // The bits of i choose the side on x, y and z: corner 5 (binary 101) is +x, -y, +z. The
        // face table below relies on this numbering.
        const Vector3 local{
            center.x + ((i & 1) ? half.x : -half.x),
            center.y + ((i & 2) ? half.y : -half.y),
            center.z + ((i & 4) ? half.z : -half.z)};
        corners[i] = Vector3(localToWorld * Vector4(local, 1.0f));
    }
    // Faces as quads wound clockwise seen from outside (the engine's front-face rule).
    static constexpr int kFaces[6][4] = {
        {2, 6, 7, 3}, // top (+y)
        {0, 1, 5, 4}, // bottom
        {1, 3, 7, 5}, // +x
        {0, 4, 6, 2}, // -x
        {4, 5, 7, 6}, // +z
        {0, 2, 3, 1}, // -z
    };
    // Each quad is split from its first to its third corner: the top gives 2, 6, 7 and 2, 7, 3,
    // both with the quad's winding.
    for (const auto& face : kFaces)
    {
        AddTriangle(corners[face[0]], corners[face[1]], corners[face[2]], area);
        AddTriangle(corners[face[0]], corners[face[2]], corners[face[3]], area);
    }
}

void NavBuildInput::AddPlane(const Matrix4& localToWorld, Vector3 center, Vector2 size, int area)
{
    const Vector2 half = size * 0.5f;
    auto world = [&](float x, float z) {
        return Vector3(localToWorld * Vector4(center.x + x, center.y, center.z + z, 1.0f));
    };
    // The order matters: (b - a) x (c - a) points to +y in local space, and Recast judges
    // walkability by that normal. The y of size is the extent along z.
    const Vector3 a = world(-half.x, -half.y);
    const Vector3 b = world(-half.x, half.y);
    const Vector3 c = world(half.x, half.y);
    const Vector3 d = world(half.x, -half.y);
    AddTriangle(a, b, c, area);
    AddTriangle(a, c, d, area);
}

DetourMeshPtr NavMeshBuilder::Build(const NavBuildInput& input, const NavBuildSettings& settings, std::string* error)
{
    if (input.triangles.empty() || input.vertices.empty())
    {
        Fail(error, "no geometry to build from");
        return nullptr;
    }
    const int vertexCount = static_cast<int>(input.vertices.size());
    const int triangleCount = static_cast<int>(input.triangles.size() / 3);
    // Recast reads the vertices as a flat float array, which needs Vector3 to be three packed
    // floats.
    const float* vertices = &input.vertices[0].x;

    // Lengths become voxel counts. With cellSize 0.25 and the other defaults, ch is 0.125, height
    // 2.0 gives 16 cells, climb 0.4 gives 3, radius 0.5 gives 2 and minRegionArea 2.0 gives 32.
    // Height and radius round up and climb rounds down, so rounding errs towards less walkable
    // space.
    rcConfig config{};
    config.cs = settings.cellSize > 0.0f ? settings.cellSize : std::max(0.05f, settings.agentRadius / 3.0f);
    config.ch = config.cs * 0.5f;
    config.walkableSlopeAngle = settings.agentSlope;
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    config.minRegionArea = static_cast<int>(settings.minRegionArea / (config.cs * config.cs));
    config.mergeRegionArea = static_cast<int>(20.0f / (config.cs * config.cs));
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    config.detailSampleDist = config.cs * 6.0f;
    config.detailSampleMaxError = config.ch;
    rcCalcBounds(vertices, vertexCount, config.bmin, config.bmax);
    // Room above the highest face so that a standing agent fits.
    config.bmax[1] += settings.agentHeight;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    rcContext context(false);
    HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(
                      &context, *solid, config.width, config.height, config.bmin, config.bmax, config.cs, config.ch))
    {
        Fail(error, "the voxel grid could not be allocated");
        return nullptr;
    }

    // Walkable triangles take their area (Detour area = index + 1); steep and obstacle faces stay solid.
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(
        &context,
        config.walkableSlopeAngle,
        vertices,
        vertexCount,
        input.triangles.data(),
        triangleCount,
        areas.data());
    // Index 0 becomes 1 because Recast's null area is 0; index 3 becomes 4, and index 1 or one
    // outside 0 to 15 becomes null. A triangle with no area entry counts as area 0.
    for (int i = 0; i < triangleCount; ++i)
    {
        const int area = i < static_cast<int>(input.triangleAreas.size()) ? input.triangleAreas[i] : 0;
        if (areas[i] != RC_NULL_AREA)
        {
            areas[i] = (area == kNotWalkableArea || area < 0 || area >= kMaxNavAreas)
                           ? RC_NULL_AREA
                           : static_cast<unsigned char>(area + 1);
        }
    }
    // Null-area triangles are rasterised too, so that they still fill voxels and limit the
    // headroom below them.
    if (!rcRasterizeTriangles(
            &context,
            vertices,
            vertexCount,
            input.triangles.data(),
            areas.data(),
            triangleCount,
            *solid,
            config.walkableClimb))
    {
        Fail(error, "rasterising the geometry failed");
        return nullptr;
    }
    // The order counts: this filter can make spans walkable again, so it runs before the two that
    // remove ledges and places with too little headroom.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    CompactPtr compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact))
    {
        Fail(error, "the compact voxel field could not be built");
        return nullptr;
    }
    solid.reset();
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact))
    {
        Fail(error, "eroding the walkable area failed");
        return nullptr;
    }
    // Volumes come after the erosion, so a Not Walkable one cuts out its box without an extra
    // radius margin, and before the regions, which are split by area. Spans that are already null
    // stay null, so a volume cannot create floor; elsewhere the later of two overlapping volumes
    // wins.
    for (const NavBuildInput::Volume& volume : input.volumes)
    {
        if (volume.area < 0 || volume.area >= kMaxNavAreas)
        {
            continue;
        }
        const unsigned char area =
            volume.area == kNotWalkableArea ? RC_NULL_AREA : static_cast<unsigned char>(volume.area + 1);
        rcMarkBoxArea(&context, &volume.min.x, &volume.max.x, area, *compact);
    }
    // The region step floods the distance field, so that must exist first. The border size is 0
    // because the mesh is a single tile.
    if (!rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea))
    {
        Fail(error, "building the regions failed");
        return nullptr;
    }
    ContoursPtr contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours))
    {
        Fail(error, "building the contours failed");
        return nullptr;
    }
    PolyMeshPtr polyMesh(rcAllocPolyMesh());
    if (!polyMesh || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polyMesh))
    {
        Fail(error, "building the polygons failed");
        return nullptr;
    }
    DetailPtr detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(
                       &context, *polyMesh, *compact, config.detailSampleDist, config.detailSampleMaxError, *detail))
    {
        Fail(error, "building the detail mesh failed");
        return nullptr;
    }
    if (polyMesh->npolys == 0)
    {
        Fail(error, "no walkable surface in the geometry");
        return nullptr;
    }
    // Detour stores vertex indices in 16 bits; checking here gives a clearer reason than the
    // general refusal below.
    if (polyMesh->nverts >= 0xffff)
    {
        Fail(error, "too many vertices for one surface");
        return nullptr;
    }
    // A Detour filter passes a polygon only if its flags share a bit with the include mask. Detour
    // area 4 (index 3) gets 1 << 3 = 8; the highest, 16, uses bit 15 and still fits.
    for (int i = 0; i < polyMesh->npolys; ++i)
    {
        const int area = polyMesh->areas[i];
        polyMesh->flags[i] = area > 0 ? static_cast<unsigned short>(1u << (area - 1)) : 0;
    }

    // The parameters only point into polyMesh and detail, which must live until
    // dtCreateNavMeshData has packed them. The walkable sizes are in world units here, not voxels.
    dtNavMeshCreateParams params{};
    params.verts = polyMesh->verts;
    params.vertCount = polyMesh->nverts;
    params.polys = polyMesh->polys;
    params.polyAreas = polyMesh->areas;
    params.polyFlags = polyMesh->flags;
    params.polyCount = polyMesh->npolys;
    params.nvp = polyMesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, polyMesh->bmin);
    rcVcopy(params.bmax, polyMesh->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
    {
        Fail(error, "Detour refused the polygon data");
        return nullptr;
    }
    DetourMeshPtr mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh owns the data once init succeeds. On failure it does not, so
    // the buffer is freed by hand.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA)))
    {
        dtFree(data);
        Fail(error, "the navigation mesh could not be initialised");
        return nullptr;
    }
    return mesh;
}

} // namespace engine
