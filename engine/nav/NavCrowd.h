#pragma once

#include "engine/core/Math.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

class dtObstacleAvoidanceQuery;

namespace engine
{

/// How one crowd agent walks; filled from the agent and its agent type.
struct NavCrowdParams
{
    float radius = 0.5f;
    float height = 2.0f;
    float maxSpeed = 3.5f;
    float maxAcceleration = 8.0f;
    /// Metres within which other agents and walls are considered.
    float queryRange = 6.0f;
    /// Metres walked before the nearby walls are gathered again.
    float boundaryRefresh = 1.5f;
    int neighbours = 6;
    /// 0 none, 1 low .. 4 high.
    int avoidance = 4;
    /// Slows down toward the end of the path.
    bool autoBraking = true;
};

/// The agents walking on one navigation mesh. Only walking agents (with a path, not stopped) cost work in
/// a step; standing ones are obstacles the walkers steer around and are never moved by them.
///
/// Built on Detour's corridor, local boundary, obstacle avoidance and proximity grid; paths come in whole
/// from the caller, so nothing is planned twice.
class NavCrowd
{
public:
    explicit NavCrowd(const dtNavMesh& mesh);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    /// Index of a new standing agent at `position` on polygon `poly`; it walks on polygons of `areaMask`.
    int Add(Vector3 position, dtPolyRef poly, const NavCrowdParams& params, int areaMask);
    void Remove(int index);
    void SetParams(int index, const NavCrowdParams& params, int areaMask);

    /// Walks along `polys` (a path from the agent's polygon) toward `target`, which lies on the last one.
    void Walk(int index, Vector3 target, const dtPolyRef* polys, int count);
    /// Stands still and keeps the path; Resume walks on.
    void Stop(int index);
    void Resume(int index);
    /// Stands exactly at `position` (on the path's last polygon) and forgets the path.
    void Arrive(int index, Vector3 position);
    /// Stands where it is and forgets the path.
    void Reset(int index);

    Vector3 GetPosition(int index) const;
    Vector3 GetVelocity(int index) const;
    bool IsWalking(int index) const;
    dtPolyRef GetPoly(int index) const;

    void Step(float deltaTime);

    /// Agents that walked in the last step: the only ones the step spent work on.
    int GetWalkedCount() const { return _walked; }

    int GetAgentCount() const;

private:
    struct Agent;

    int FilterFor(int areaMask);
    void BuildGrid(float cellSize);
    void FindNeighbours(Agent& agent, int self);
    void PlanVelocity(Agent& agent);
    void ResolveCollisions();

    dtNavMeshQuery* _query = nullptr;
    dtObstacleAvoidanceQuery* _avoidance = nullptr;

    // Every agent sorted by grid cell (a counting sort each step): a walker looks at the 3 x 3 cells around
    // it, and a cell is at least as wide as any walker's query range.
    struct Grid
    {
        float minX = 0.0f;
        float minZ = 0.0f;
        float cellSize = 1.0f;
        int width = 0;
        int depth = 0;
        std::vector<int> cellStart;
        std::vector<int> agents;
    } _grid;

    std::vector<std::pair<int, dtQueryFilter>> _filters;
    std::vector<std::unique_ptr<Agent>> _agents;
    std::vector<int> _free;
    std::vector<int> _walking;
    std::vector<int> _fill;
    int _walked = 0;
};

} // namespace engine
