#pragma once

#include "engine/core/Math.h"

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

constexpr int kAllAreas = -1;

/// The answer of a nearest-point query.
struct NavMeshHit
{
    bool hit = false;
    Vector3 position{0.0f};
    float distance = std::numeric_limits<float>::infinity();
    /// Area index of the polygon the point lies on.
    int area = 0;
    int mask = 0;
};

enum class NavMeshPathStatus
{
    /// The path ends at the target.
    PathComplete,
    /// The target cannot be reached; the path ends at the nearest reachable point.
    PathPartial,
    PathInvalid,
};

/// The corners of a path: the start, every turn and the end, in world space.
struct NavMeshPath
{
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners()
    {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

/// One agent type: the body a surface is built for. Ids are chosen by the settings file.
struct NavMeshBuildSettings
{
    int agentTypeID = 0;
    std::string name = "Humanoid";
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentSlope = 45.0f;
    // How the type's agents walk in the crowd: cheaper choices for the many, finer ones for the few.
    /// The highest avoidance quality (0 none .. 4 high); an agent's own obstacleAvoidanceType may ask for less.
    int avoidance = 4;
    /// How many of the nearest other agents each agent steers around (0 to kMaxNavNeighbours).
    int neighbours = 6;
    /// Metres within which other agents and walls are considered; 0 means 12 times the agent's radius.
    float queryRange = 0.0f;
    /// Metres an agent walks before its nearby walls are gathered again; below 0 means a quarter of the
    /// query range.
    float boundaryRefresh = -1.0f;
};

constexpr int kMaxNavNeighbours = 6;

/// The navigation queries over every built surface of the current engine, in the platform's shape.
/// A query never crashes on an empty world: it answers no hit or an invalid path.
class NavMesh
{
public:
    /// Used as maxDistance for "nearest point anywhere".
    static constexpr float kUnbounded = std::numeric_limits<float>::max();

    /// Nearest point on a surface whose polygons are in `areaMask`, within `maxDistance` metres.
    static bool SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance, int areaMask);
    /// Path corners from `source` to `target` on the surface nearest to `source`. False when either end
    /// has no surface near it; an unreachable target gives a partial path and true.
    static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);

    /// Area index by name ("Walkable", "Not Walkable", "Jump" and the authored ones), or -1.
    static int GetAreaFromName(std::string_view name);
    static int GetSettingsCount();
    static NavMeshBuildSettings GetSettingsByIndex(int index);
    /// The agent type's name, or empty for an unknown id.
    static std::string GetSettingsNameFromID(int agentTypeID);
    /// The agent type id with this name, or -1.
    static int GetAgentTypeIDByName(std::string_view name);
};

} // namespace engine
