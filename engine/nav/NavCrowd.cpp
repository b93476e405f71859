/*
 * Moves agents over a Detour navigation mesh along paths that the caller has already found. Add
 * returns an index that names the agent until Remove, Walk hands it a path, and Step advances the
 * walkers. Step first plans a velocity for each walker from its walls, neighbours and next
 * corners, then moves them, pushes overlapping ones apart and puts them back on the mesh. Planning
 * is finished before anyone moves, so positions and actual velocities hold still while they are
 * being read.
 */
#include "NavCrowd.h"

#include "NavMesh.h"

#include <DetourCommon.h>
#include <DetourLocalBoundary.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine
{

namespace
{

// The polygon capacity of an agent's corridor; a path given to Walk has to be shorter than this.
constexpr int kMaxPath = 512;
constexpr int kMaxCorners = 4;
constexpr int kQueryNodes = 512;
constexpr int kMaxBoundarySegments = 8;
constexpr int kCollisionIterations = 4;
constexpr int kCornerFrames = 8;
// Below 1, so an overlap shrinks over the rounds instead of jumping apart. A single overlap keeps
// 0.3 of its depth per round, which is under one percent after four.
constexpr float kCollisionResolveFactor = 0.7f;

/// Avoidance qualities low .. high: adaptive divisions, rings and depth, as Detour's own sample sets them.
dtObstacleAvoidanceParams AvoidanceParams(int quality)
{
    static constexpr unsigned char kLevels[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    // Quality 1 picks the first row and 4 the last; values outside are clamped. Quality 3 gives
    // {7, 2, 3}.
    const int level = std::clamp(quality - 1, 0, 3);
    dtObstacleAvoidanceParams params{};
    params.velBias = 0.5f;
    params.weightDesVel = 2.0f;
    params.weightCurVel = 0.75f;
    params.weightSide = 0.75f;
    params.weightToi = 2.5f;
    params.horizTime = 2.5f;
    params.gridSize = 33;
    params.adaptiveDivs = kLevels[level][0];
    params.adaptiveRings = kLevels[level][1];
    params.adaptiveDepth = kLevels[level][2];
    return params;
}

void Zero(float* v)
{
    v[0] = v[1] = v[2] = 0.0f;
}

} // namespace

// One slot of the crowd. A removed agent's slot stays allocated and is reused, so anything that
// must not leak into the next agent has to be reset in Add.
struct NavCrowd::Agent
{
    bool used = false;
    // Outlives Stop, which is how Resume knows there is a path to go on with.
    bool hasPath = false;
    bool walking = false;
    // False makes the next Step gather the walls again wherever the agent stands.
    bool boundaryFresh = false;
    NavCrowdParams params;
    // An index into `_filters`, not the area mask itself.
    int filter = 0;
    dtPathCorridor corridor;
    dtLocalBoundary boundary;
    float pos[3] = {};
    // `vel` is the actual velocity, `dvel` the one the path asks for, and `nvel` the one chosen
    // after avoidance, which `vel` approaches as acceleration allows.
    float vel[3] = {};
    float dvel[3] = {};
    float nvel[3] = {};
    float disp[3] = {};
    float corners[kMaxCorners * 3] = {};
    unsigned char cornerFlags[kMaxCorners] = {};
    dtPolyRef cornerPolys[kMaxCorners] = {};
    int cornerCount = 0;
    // The polygon the agent stood on when its corners were last found.
    dtPolyRef cornersFrom = 0;
    int cornersAge = 0;
    int neighbours[kMaxNavNeighbours] = {};
    // Squared horizontal distances in rising order, matching `neighbours` entry by entry.
    float neighbourDistance[kMaxNavNeighbours] = {};
    int neighbourCount = 0;
};

NavCrowd::NavCrowd(const dtNavMesh& mesh)
{
    // The query keeps a pointer to the mesh, so the mesh has to outlive the crowd.
    _query = dtAllocNavMeshQuery();
    _query->init(&mesh, kQueryNodes);
    _avoidance = dtAllocObstacleAvoidanceQuery();
    _avoidance->init(kMaxNavNeighbours, kMaxBoundarySegments);
}

NavCrowd::~NavCrowd()
{
    dtFreeObstacleAvoidanceQuery(_avoidance);
    dtFreeNavMeshQuery(_query);
}

// Agents with the same mask share one filter. Entries are only ever appended, so an index stored
// in an agent stays right.
int NavCrowd::FilterFor(int areaMask)
{
    for (size_t i = 0; i < _filters.size(); ++i)
    {
        if (_filters[i].first == areaMask)
        {
            return static_cast<int>(i);
        }
    }
    dtQueryFilter filter;
    // Detour polygon flags are 16 bits wide, so higher mask bits are cut off. A polygon is
    // walkable if it shares at least one bit with the mask.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    _filters.emplace_back(areaMask, filter);
    return static_cast<int>(_filters.size() - 1);
}

int NavCrowd::Add(Vector3 position, dtPolyRef poly, const NavCrowdParams& params, int areaMask)
{
    int index;
    if (!_free.empty())
    {
        index = _free.back();
        _free.pop_back();
    }
    else
    {
        _agents.push_back(std::make_unique<Agent>());
        // The corridor's buffer is allocated once per slot and kept when the slot is reused.
        _agents.back()->corridor.init(kMaxPath);
        index = static_cast<int>(_agents.size() - 1);
    }
    Agent& agent = *_agents[static_cast<size_t>(index)];
    agent.used = true;
    agent.hasPath = agent.walking = agent.boundaryFresh = false;
    agent.params = params;
    agent.filter = FilterFor(areaMask);
    // Reads three floats starting at x, so Vector3 has to hold x, y and z side by side.
    dtVcopy(agent.pos, &position.x);
    Zero(agent.vel);
    Zero(agent.dvel);
    Zero(agent.nvel);
    agent.corridor.reset(poly, agent.pos);
    agent.boundary.reset();
    // With no corners stored, the first Step of a walk is sure to look for them.
    agent.cornerCount = agent.neighbourCount = 0;
    return index;
}

void NavCrowd::Remove(int index)
{
    // An index that is out of range or already removed is ignored, so a slot cannot enter `_free`
    // twice and be handed to two agents.
    if (index >= 0 && index < static_cast<int>(_agents.size()) && _agents[static_cast<size_t>(index)]->used)
    {
        _agents[static_cast<size_t>(index)]->used = false;
        _agents[static_cast<size_t>(index)]->walking = false;
        _free.push_back(index);
    }
}

// The index must be one that Add returned: of the methods that take one, only Remove checks it.
void NavCrowd::SetParams(int index, const NavCrowdParams& params, int areaMask)
{
    Agent& agent = *_agents[static_cast<size_t>(index)];
    agent.params = params;
    agent.filter = FilterFor(areaMask);
    // The query range or the filter may have changed, and the stored walls depend on both.
    agent.boundaryFresh = false;
}

void NavCrowd::Walk(int index, Vector3 target, const dtPolyRef* polys, int count)
{
    Agent& agent = *_agents[static_cast<size_t>(index)];
    // `polys` needs at least one entry and should begin with the polygon the agent stands on. The
    // reset comes first because setCorridor takes the target and polygons but not the agent's
    // position.
    agent.corridor.reset(polys[0], agent.pos);
    agent.corridor.setCorridor(&target.x, polys, count);
    agent.hasPath = agent.walking = true;
    // Drops the corners of the old path. The velocity is kept, so an agent sent elsewhere while
    // walking does not halt first.
    agent.cornerCount = 0;
}

// Only pauses: the corridor and `hasPath` stay, so Resume can continue the same path.
void NavCrowd::Stop(int index)
{
    Agent& agent = *_agents[static_cast<size_t>(index)];
    agent.walking = false;
    Zero(agent.vel);
    Zero(agent.dvel);
    Zero(agent.nvel);
}

void NavCrowd::Resume(int index)
{
    Agent& agent = *_agents[static_cast<size_t>(index)];
    // An agent without a path stays standing.
    agent.walking = agent.hasPath;
}

void NavCrowd::Arrive(int index, Vector3 position)
{
    Agent& agent = *_agents[static_cast<size_t>(index)];
    Stop(index);
    agent.hasPath = false;
    dtVcopy(agent.pos, &position.x);
    // Shrinks the corridor to its last polygon, the one at the goal, to match the position just
    // set.
    agent.corridor.reset(agent.corridor.getLastPoly(), agent.pos);
}

void NavCrowd::Reset(int index)
{
    Agent& agent = *_agents[static_cast<size_t>(index)];
    Stop(index);
    agent.hasPath = false;
    // Drops the path but leaves the agent in place, so the polygon to keep is the first one, where
    // it stands.
    agent.corridor.reset(agent.corridor.getFirstPoly(), agent.pos);
}

Vector3 NavCrowd::GetPosition(int index) const
{
    const float* pos = _agents[static_cast<size_t>(index)]->pos;
    return {pos[0], pos[1], pos[2]};
}

Vector3 NavCrowd::GetVelocity(int index) const
{
    const float* vel = _agents[static_cast<size_t>(index)]->vel;
    return {vel[0], vel[1], vel[2]};
}

bool NavCrowd::IsWalking(int index) const
{
    return _agents[static_cast<size_t>(index)]->walking;
}

dtPolyRef NavCrowd::GetPoly(int index) const
{
    return _agents[static_cast<size_t>(index)]->corridor.getFirstPoly();
}

int NavCrowd::GetAgentCount() const
{
    // A slot is either in use or listed in `_free`, so the difference is the number of live
    // agents.
    return static_cast<int>(_agents.size() - _free.size());
}

// --- Stepping ---

void NavCrowd::BuildGrid(float cellSize)
{
    // Sorts the agents in use into cells by counting. At least one is needed for real bounds,
    // which Step ensures by returning early when nobody walks.
    Grid& grid = _grid;
    float minX = std::numeric_limits<float>::max();
    float minZ = minX;
    float maxX = -minX;
    float maxZ = -minX;
    for (const auto& agent : _agents)
    {
        if (agent->used)
        {
            minX = std::min(minX, agent->pos[0]);
            maxX = std::max(maxX, agent->pos[0]);
            minZ = std::min(minZ, agent->pos[2]);
            maxZ = std::max(maxZ, agent->pos[2]);
        }
    }
    // Agents spread far apart get wider cells rather than a huge, empty grid.
    const float most = static_cast<float>(4 * _agents.size() + 64);
    // Ten slots allow 104 cells. Spread over 100 by 100 with cells of 2 they would need about
    // 2600, so the size doubles to 16, where about 53 suffice.
    while (((maxX - minX) / cellSize + 1.0f) * ((maxZ - minZ) / cellSize + 1.0f) > most)
    {
        cellSize *= 2.0f;
    }
    grid.minX = minX;
    grid.minZ = minZ;
    grid.cellSize = cellSize;
    grid.width = static_cast<int>((maxX - minX) / cellSize) + 1;
    grid.depth = static_cast<int>((maxZ - minZ) / cellSize) + 1;
    grid.cellStart.assign(static_cast<size_t>(grid.width * grid.depth + 1), 0);
    auto cellOf = [&](const Agent& agent) {
        const int x = std::min(static_cast<int>((agent.pos[0] - grid.minX) / cellSize), grid.width - 1);
        const int z = std::min(static_cast<int>((agent.pos[2] - grid.minZ) / cellSize), grid.depth - 1);
        return z * grid.width + x;
    };
    for (const auto& agent : _agents)
    {
        if (agent->used)
        {
            // Counted one place further on, so that the running sum turns counts into start
            // positions: 2, 0 and 1 agents give 0, 2, 2, 3. Cell i then covers the entries from
            // `cellStart[i]` up to `cellStart[i + 1]`.
            ++grid.cellStart[static_cast<size_t>(cellOf(*agent) + 1)];
        }
    }
    for (size_t i = 1; i < grid.cellStart.size(); ++i)
    {
        grid.cellStart[i] += grid.cellStart[i - 1];
    }
    grid.agents.resize(static_cast<size_t>(grid.cellStart.back()));
    std::vector<int>& fill = _fill;
    // A write position for each cell, which moves on as agents are placed; `cellStart` itself must
    // stay unchanged for the lookups.
    fill.assign(grid.cellStart.begin(), grid.cellStart.end() - 1);
    for (size_t i = 0; i < _agents.size(); ++i)
    {
        if (_agents[i]->used)
        {
            grid.agents[static_cast<size_t>(fill[static_cast<size_t>(cellOf(*_agents[i]))]++)] = static_cast<int>(i);
        }
    }
}

void NavCrowd::FindNeighbours(Agent& agent, int self)
{
    const float range = agent.params.queryRange;
    const int most = std::clamp(agent.params.neighbours, 0, kMaxNavNeighbours);
    agent.neighbourCount = 0;
    if (most == 0)
    {
        return;
    }
    const Grid& grid = _grid;
    const int cx = static_cast<int>((agent.pos[0] - grid.minX) / grid.cellSize);
    const int cz = static_cast<int>((agent.pos[2] - grid.minZ) / grid.cellSize);
    // Cells are at least as wide as the largest query range of any walker, so this block of up to
    // nine holds everyone within reach.
    for (int z = std::max(cz - 1, 0); z <= std::min(cz + 1, grid.depth - 1); ++z)
    {
        for (int x = std::max(cx - 1, 0); x <= std::min(cx + 1, grid.width - 1); ++x)
        {
            const size_t cell = static_cast<size_t>(z * grid.width + x);
            for (int i = grid.cellStart[cell]; i < grid.cellStart[cell + 1]; ++i)
            {
                const int id = grid.agents[static_cast<size_t>(i)];
                if (id == self)
                {
                    continue;
                }
                const Agent& other = *_agents[static_cast<size_t>(id)];
                // Skips agents on another floor: with heights of 2 and 2, a vertical gap of 2 or
                // more rules them out.
                if (std::abs(agent.pos[1] - other.pos[1]) >= (agent.params.height + other.params.height) * 0.5f)
                {
                    continue;
                }
                const float distance = dtVdist2DSqr(agent.pos, other.pos);
                if (distance > range * range ||
                    (agent.neighbourCount == most && distance >= agent.neighbourDistance[most - 1]))
                {
                    continue;
                }
                // Nearest first; the farthest falls off a full list.
                int slot = std::min(agent.neighbourCount, most - 1);
                // With room for three and distances 1, 4, 9, a new 2 moves the 4 over the 9 and
                // takes its place, leaving 1, 2, 4.
                while (slot > 0 && agent.neighbourDistance[slot - 1] > distance)
                {
                    agent.neighbours[slot] = agent.neighbours[slot - 1];
                    agent.neighbourDistance[slot] = agent.neighbourDistance[slot - 1];
                    --slot;
                }
                agent.neighbours[slot] = id;
                agent.neighbourDistance[slot] = distance;
                agent.neighbourCount = std::min(agent.neighbourCount + 1, most);
            }
        }
    }
}

void NavCrowd::PlanVelocity(Agent& agent)
{
    if (agent.params.avoidance <= 0)
    {
        dtVcopy(agent.nvel, agent.dvel);
        return;
    }
    // The avoidance query is shared by all agents, so the obstacles of the previous one must go
    // first.
    _avoidance->reset();
    int obstacles = agent.neighbourCount;
    for (int i = 0; i < agent.neighbourCount; ++i)
    {
        const Agent& other = *_agents[static_cast<size_t>(agent.neighbours[i])];
        // Walkers are planned in index order, so a walking neighbour with a higher index still
        // shows the `dvel` of an earlier step.
        _avoidance->addCircle(other.pos, other.params.radius, other.vel, other.dvel);
    }
    for (int i = 0; i < agent.boundary.getSegmentCount(); ++i)
    {
        const float* segment = agent.boundary.getSegment(i);
        // Walls facing away cannot be walked into.
        if (dtTriArea2D(agent.pos, segment, segment + 3) < 0.0f)
        {
            continue;
        }
        _avoidance->addSegment(segment, segment + 3);
        ++obstacles;
    }
    if (obstacles == 0)
    {
        dtVcopy(agent.nvel, agent.dvel); // nothing to avoid: walk the path as it is
        return;
    }
    const dtObstacleAvoidanceParams params = AvoidanceParams(agent.params.avoidance);
    // Tries velocities up to the maximum speed and writes the best one to `nvel`, weighing the
    // wish in `dvel` against likely collisions.
    _avoidance->sampleVelocityAdaptive(
        agent.pos, agent.params.radius, agent.params.maxSpeed, agent.vel, agent.dvel, agent.nvel, &params);
}

void NavCrowd::ResolveCollisions()
{
    // Each round works out all the pushes before applying any, so the result does not depend on
    // the order of the walkers. Neighbours are those found before moving; they are not searched
    // again.
    for (int iteration = 0; iteration < kCollisionIterations; ++iteration)
    {
        for (int index : _walking)
        {
            Agent& agent = *_agents[static_cast<size_t>(index)];
            Zero(agent.disp);
            float weight = 0.0f;
            for (int i = 0; i < agent.neighbourCount; ++i)
            {
                const Agent& other = *_agents[static_cast<size_t>(agent.neighbours[i])];
                float diff[3];
                dtVsub(diff, agent.pos, other.pos);
                // Pushes are horizontal only; a difference in height neither causes nor weakens
                // one.
                diff[1] = 0.0f;
                const float reach = agent.params.radius + other.params.radius;
                const float distanceSquared = dtVlenSqr(diff);
                if (distanceSquared > reach * reach)
                {
                    continue;
                }
                const float distance = std::sqrt(distanceSquared);
                float push;
                if (distance < 0.0001f)
                {
                    // On top of each other: step aside, each to its own side.
                    const float side = index > agent.neighbours[i] ? 1.0f : -1.0f;
                    // This is the desired velocity turned a quarter, so two agents heading the
                    // same way part in opposite directions. With `dvel` (0, 0, 3), the higher
                    // index gets a push of -0.03 in x and the lower one +0.03.
                    diff[0] = -agent.dvel[2] * side;
                    diff[2] = agent.dvel[0] * side;
                    push = 0.01f;
                }
                else
                {
                    // A standing agent does not give way, so the walker takes the whole overlap.
                    const float share = other.walking ? 0.5f : 1.0f;
                    // Dividing by the distance makes up for `diff` not having unit length. Two
                    // walkers of radius 0.5 standing 0.8 apart overlap by 0.2, so each moves 0.07
                    // and the gap becomes 0.94.
                    push = (reach - distance) * share * kCollisionResolveFactor / distance;
                }
                dtVmad(agent.disp, agent.disp, diff, push);
                weight += 1.0f;
            }
            if (weight > 0.0f)
            {
                // Takes the average, so an agent in a crowd is not thrown by the sum of its
                // pushes.
                dtVscale(agent.disp, agent.disp, 1.0f / weight);
            }
        }
        for (int index : _walking)
        {
            Agent& agent = *_agents[static_cast<size_t>(index)];
            dtVadd(agent.pos, agent.pos, agent.disp);
        }
    }
}

void NavCrowd::Step(float deltaTime)
{
    // Step does not end a walk by itself: an agent at its goal counts as walking until Arrive,
    // Stop, Reset or Remove is called.
    _walking.clear();
    // The lower limit keeps the grid from dividing by zero when all query ranges are zero.
    float cellSize = 0.1f;
    for (size_t i = 0; i < _agents.size(); ++i)
    {
        const Agent& agent = *_agents[i];
        if (agent.used && agent.walking)
        {
            _walking.push_back(static_cast<int>(i));
            cellSize = std::max(cellSize, agent.params.queryRange);
        }
    }
    // Set before the early return, so it is also right for a step in which nothing moves.
    _walked = static_cast<int>(_walking.size());
    if (_walking.empty() || deltaTime <= 0.0f)
    {
        return;
    }
    // Every agent is an obstacle; only walkers look for theirs.
    BuildGrid(cellSize);

    for (int index : _walking)
    {
        Agent& agent = *_agents[static_cast<size_t>(index)];
        const dtQueryFilter* filter = &_filters[static_cast<size_t>(agent.filter)].second;
        // Walls are gathered again only after walking a while, and the path is straightened then too.
        const float refresh = agent.params.boundaryRefresh;
        const bool refreshed =
            !agent.boundaryFresh || dtVdist2DSqr(agent.pos, agent.boundary.getCenter()) > refresh * refresh;
        if (refreshed)
        {
            // The boundary remembers this position as its center, which the distance test above
            // measures from in later steps.
            agent.boundary.update(agent.corridor.getFirstPoly(), agent.pos, agent.params.queryRange, _query, filter);
            agent.boundaryFresh = true;
        }
        FindNeighbours(agent, index);
        // The corners are fixed points of the path: found again when the walker turns one, enters another
        // polygon, or after a few frames (avoidance may have pushed it off the straight way).
        const bool nearCorner =
            agent.cornerCount == 0 ||
            dtVdist2DSqr(agent.pos, agent.corners) < std::max(agent.params.radius * agent.params.radius * 4.0f, 1.0f);
        // The age goes up only if the other tests fail, and finding corners sets it back to zero.
        // A corner counts as near within two radii, but at least 1 unit: a radius of 0.3 uses 1, a
        // radius of 1 uses 2.
        if (refreshed || nearCorner || agent.corridor.getFirstPoly() != agent.cornersFrom ||
            ++agent.cornersAge >= kCornerFrames)
        {
            agent.cornerCount = agent.corridor.findCorners(
                agent.corners, agent.cornerFlags, agent.cornerPolys, kMaxCorners, _query, filter);
            agent.cornersFrom = agent.corridor.getFirstPoly();
            agent.cornersAge = 0;
        }
        if (refreshed && agent.cornerCount > 0)
        {
            // Aims the shortcut at the second corner, or at the only one if there is no other.
            const float* next = agent.corners + std::min(1, agent.cornerCount - 1) * 3;
            agent.corridor.optimizePathVisibility(next, agent.params.radius * 30.0f, _query, filter);
            // This step still steers by the corners found above; the full age makes the next one
            // look again.
            agent.cornersAge = kCornerFrames; // a shortcut changes the corners
        }

        // Steer toward the next corner, bending early toward the one after it.
        Zero(agent.dvel);
        if (agent.cornerCount > 0)
        {
            const float* p0 = agent.corners;
            const float* p1 = agent.corners + std::min(1, agent.cornerCount - 1) * 3;
            float dir0[3];
            float dir1[3];
            dtVsub(dir0, p0, agent.pos);
            dtVsub(dir1, p1, agent.pos);
            dir0[1] = dir1[1] = 0.0f;
            const float len0 = dtVlen(dir0);
            const float len1 = dtVlen(dir1);
            if (len1 > 0.001f)
            {
                // Left as it is when the corner is almost underfoot, which avoids dividing by
                // nearly zero.
                dtVscale(dir1, dir1, 1.0f / len1);
            }
            // With a single corner both directions are the same, so this comes out as half of
            // `dir0` and points straight at it.
            float dir[3] = {dir0[0] - dir1[0] * len0 * 0.5f, 0.0f, dir0[2] - dir1[2] * len0 * 0.5f};
            if (dtVlen(dir) > 0.0001f)
            {
                dtVnormalize(dir);
            }
            // Slow down over the last two radii.
            const float slowDown = agent.params.radius * 2.0f;
            float toGoal = slowDown;
            // The last corner found is often just a turn further on; the speed drops only when it
            // is the end of the path.
            if (agent.cornerFlags[agent.cornerCount - 1] & DT_STRAIGHTPATH_END)
            {
                toGoal = std::min(dtVdist2D(agent.pos, agent.corners + (agent.cornerCount - 1) * 3), slowDown);
            }
            // With a radius of 0.5 the slowdown starts 1 unit from the goal, and at 0.25 the
            // walker wants a quarter of its top speed.
            dtVscale(agent.dvel, dir, agent.params.maxSpeed * (toGoal / slowDown));
        }
        PlanVelocity(agent);
    }

    for (int index : _walking)
    {
        Agent& agent = *_agents[static_cast<size_t>(index)];
        float change[3];
        dtVsub(change, agent.nvel, agent.vel);
        const float length = dtVlen(change);
        const float most = agent.params.maxAcceleration * deltaTime;
        if (length > most)
        {
            // Shortens the change but keeps its direction. An acceleration of 8 over 0.05 seconds
            // allows a change in speed of 0.4.
            dtVscale(change, change, most / length);
        }
        dtVadd(agent.vel, agent.vel, change);
        if (dtVlen(agent.vel) > 0.0001f)
        {
            dtVmad(agent.pos, agent.pos, agent.vel, deltaTime);
        }
        else
        {
            // Clears a tiny remainder so that the reported velocity is exactly zero.
            Zero(agent.vel);
        }
    }

    ResolveCollisions();

    for (int index : _walking)
    {
        Agent& agent = *_agents[static_cast<size_t>(index)];
        const dtQueryFilter* filter = &_filters[static_cast<size_t>(agent.filter)].second;
        // Slides from the corridor's old position toward the new one without leaving the mesh, and
        // drops polygons already passed. This undoes steps or pushes through walls, so it has to
        // come after the collisions.
        agent.corridor.movePosition(agent.pos, _query, filter);
        // Takes back the corrected position, including its height on the mesh, so agent and
        // corridor agree when the next step begins.
        dtVcopy(agent.pos, agent.corridor.getPos());
    }
}

} // namespace engine
