/*
 * Builds and owns one navigation mesh with its query and its crowd, and answers nearest-point and
 * path requests on it. A build collects the registered sources and volumes, makes a new mesh and
 * swaps it in only once its query works; the crowd is then recreated and its agents placed again.
 * A crowd index is also the agent's slot in _crowdAgents, where null marks a free slot. Agents
 * enter through AddCrowdAgent, get a route from WalkCrowdAgent and move in StepCrowd, which calls
 * them before and after the step.
 */
#include "NavMeshSurface.h"

#include "NavCrowd.h"
#include "NavMeshAgent.h"
#include "NavMeshModifierVolume.h"
#include "NavMeshSource.h"
#include "NavSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine
{

namespace
{

// Size of the search's node pool; a search that runs out returns the best path found so far.
constexpr int kQueryNodes = 4096;
// A longer route is cut to its first 512 polygons, and FindPolys then reports it as partial.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
// Half extents: an end point may lie up to 2 units from the mesh on each axis.
const float kPathExtents[3] = {2.0f, 2.0f, 2.0f};

/// The polygons from `source` to `target` (toward it when it cannot be reached, then `end` is the nearest
/// reachable point) and both ends on the mesh. `partial` tells which.
bool FindPolys(
    const dtNavMeshQuery& query,
    const dtQueryFilter& filter,
    Vector3 source,
    Vector3 target,
    std::vector<dtPolyRef>& polys,
    float* start,
    float* end,
    bool& partial)
{
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    // findNearestPoly succeeds with reference 0 when no polygon is in the box, so both the status
    // and the reference are tested.
    if (dtStatusFailed(query.findNearestPoly(&source.x, kPathExtents, &filter, &startRef, start)) || startRef == 0 ||
        dtStatusFailed(query.findNearestPoly(&target.x, kPathExtents, &filter, &endRef, end)) || endRef == 0)
    {
        return false;
    }
    polys.resize(kMaxPathPolys);
    int polyCount = 0;
    // The vector is sized to the limit as a raw output buffer and cut to the real count
    // afterwards; a count of 0 stands for failure.
    query.findPath(startRef, endRef, start, end, &filter, polys.data(), &polyCount, kMaxPathPolys);
    polys.resize(static_cast<size_t>(polyCount));
    if (polyCount == 0)
    {
        return false;
    }
    // findPath leads to the polygon nearest the goal when the goal is out of reach, so a different
    // last polygon means partial.
    partial = polys.back() != endRef;
    if (partial)
    {
        // end is the input here, so the result goes to a separate buffer before it replaces it.
        float clamped[3];
        query.closestPointOnPoly(polys.back(), end, clamped, nullptr);
        std::memcpy(end, clamped, sizeof(clamped));
    }
    return true;
}

} // namespace

NavMeshSurface::NavMeshSurface() = default;

NavMeshSurface::~NavMeshSurface()
{
    // Agents let go while the crowd still exists; then the crowd and the query go before the mesh
    // they use.
    for (NavMeshAgent* agent : _crowdAgents)
    {
        if (agent)
        {
            agent->DetachFromSurface();
        }
    }
    _crowd.reset();
    dtFreeNavMeshQuery(_query);
}

void NavMeshSurface::Describe(TypeBuilder<NavMeshSurface>& type)
{
    type.Field("agentTypeID", &NavMeshSurface::agentTypeID)
        .Field("collectObjects", &NavMeshSurface::collectObjects)
        .Field("layerMask", &NavMeshSurface::layerMask)
        .Field("defaultArea", &NavMeshSurface::defaultArea);
}

void NavMeshSurface::OnEnable()
{
    NavSystem::Get().AddSurface(*this);
}

void NavMeshSurface::OnDisable()
{
    if (NavSystem* system = NavSystem::Find())
    {
        system->RemoveSurface(*this);
    }
}

// The surface must also be active here; FindNearest and CalculatePath check only the query.
bool NavMeshSurface::IsQueryable() const
{
    return _mesh && _query && IsActiveAndEnabled();
}

// --- Build ---

NavBuildInput NavMeshSurface::CollectGeometry() const
{
    NavBuildInput input;
    const NavSystem& system = NavSystem::Get();
    // A node on layer 3 needs bit 3 (value 8) in the mask. Beyond that, either every node counts
    // or just this one and those below it.
    auto collected = [&](const Node& node) {
        if ((layerMask & (1 << node.GetLayer())) == 0)
        {
            return false;
        }
        return collectObjects == CollectObjects::All || &node == &GetNode() || node.IsChildOf(GetNode());
    };
    for (NavMeshSource* source : system.GetSources())
    {
        if (source->IsActiveAndEnabled() && !source->ignoreFromBuild && source->Affects(agentTypeID) &&
            collected(source->GetNode()))
        {
            source->AppendTo(input, source->area >= 0 ? source->area : defaultArea);
        }
    }
    for (NavMeshModifierVolume* volume : system.GetVolumes())
    {
        if (volume->IsActiveAndEnabled() && volume->Affects(agentTypeID) && collected(volume->GetNode()))
        {
            input.volumes.push_back(volume->ToWorldVolume());
        }
    }
    return input;
}

bool NavMeshSurface::BuildNavMesh()
{
    NavSystem& system = NavSystem::Get();
    const NavMeshBuildSettings& agentType = system.GetAgentType(agentTypeID);
    // cellSize stays 0 here, so Build derives the voxel size from the agent radius: 0.5 gives
    // about 0.167.
    NavBuildSettings settings;
    settings.agentRadius = agentType.agentRadius;
    settings.agentHeight = agentType.agentHeight;
    settings.agentClimb = agentType.agentClimb;
    settings.agentSlope = agentType.agentSlope;

    std::string error;
    DetourMeshPtr mesh = NavMeshBuilder::Build(CollectGeometry(), settings, &error);
    if (!mesh)
    {
        // The old mesh stays: walkers keep a floor while a layout that cannot be built is corrected.
        _lastError = error;
        Log::Warning("Navigation surface '" + GetNode().GetPath() + "' was not built: " + error);
        return false;
    }
    _lastError.clear();

    // The new query is made ready before the old state is touched, so a failure here also leaves
    // the old mesh in use.
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes)))
    {
        dtFreeNavMeshQuery(query);
        _lastError = "the query could not be initialised";
        Log::Warning("Navigation surface '" + GetNode().GetPath() + "' was not built: " + _lastError);
        return false;
    }
    dtFreeNavMeshQuery(_query);
    _query = query;
    // The crowd points into the old mesh: rebuild it before the old mesh goes.
    DetourMeshPtr oldMesh = std::move(_mesh);
    _mesh = std::move(mesh);
    // The cast picks the public const overload of getTile. A single-tile mesh has its data in tile
    // 0.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(_mesh.get())->getTile(0);
    if (tile && tile->header)
    {
        _boundsMin = Vector3(tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]);
        _boundsMax = Vector3(tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]);
    }
    // Needs the new _mesh and _query already in place, since agents are placed with FindNearest.
    ResetCrowd();
    oldMesh.reset();
    system.OnSurfaceBuilt(*this);
    return true;
}

void NavMeshSurface::RemoveData()
{
    std::vector<NavMeshAgent*> agents;
    // The list is emptied first, so a RemoveCrowdAgent call made during detaching finds no slot
    // and does nothing.
    agents.swap(_crowdAgents);
    for (NavMeshAgent* agent : agents)
    {
        if (agent)
        {
            agent->DetachFromSurface();
        }
    }
    _crowd.reset();
    dtFreeNavMeshQuery(_query);
    _query = nullptr;
    _mesh.reset();
}

// --- Queries ---

void NavMeshSurface::ConfigureFilter(dtQueryFilter& filter, int areaMask) const
{
    // Polygon flags use bit i for area i, so the mask passes straight through; -1 becomes 0xffff,
    // all 16 areas.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
}

bool NavMeshSurface::FindNearest(Vector3 position, Vector3 extents, int areaMask, NavMeshHit& hit) const
{
    if (!_query)
    {
        return false;
    }
    dtQueryFilter filter;
    ConfigureFilter(filter, areaMask);
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(_query->findNearestPoly(&position.x, &extents.x, &filter, &ref, nearest)) || ref == 0)
    {
        return false;
    }
    unsigned char area = 0;
    _mesh->getPolyArea(ref, &area);
    hit.hit = true;
    hit.position = Vector3(nearest[0], nearest[1], nearest[2]);
    hit.distance = glm::distance(position, hit.position);
    // Undoes the builder's offset: Detour area 4 is index 3, with mask 8.
    hit.area = area > 0 ? area - 1 : 0;
    hit.mask = 1 << hit.area;
    return true;
}

float NavMeshSurface::DistanceToBounds(Vector3 position) const
{
    const Vector3 clamped = glm::clamp(position, _boundsMin, _boundsMax);
    return glm::distance(position, clamped);
}

bool NavMeshSurface::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) const
{
    path.ClearCorners();
    if (!_query)
    {
        return false;
    }
    dtQueryFilter filter;
    ConfigureFilter(filter, areaMask);
    std::vector<dtPolyRef> polys;
    float start[3];
    float end[3];
    bool partial = false;
    if (!FindPolys(*_query, filter, source, target, polys, start, end, partial))
    {
        return false;
    }
    const int polyCount = static_cast<int>(polys.size());
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef cornerRefs[kMaxCorners];
    int cornerCount = 0;
    // Pulls the polygon corridor tight into corner points, up to 256 of them.
    _query->findStraightPath(
        start, end, polys.data(), polyCount, corners, flags, cornerRefs, &cornerCount, kMaxCorners);
    if (cornerCount == 0)
    {
        return false;
    }
    path.corners.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
    {
        path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    }
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

// --- Crowd ---

void NavMeshSurface::ResetCrowd()
{
    // Agents are saved before the old crowd goes, because their slots belong to it and may change
    // in the new one.
    std::vector<NavMeshAgent*> agents;
    for (NavMeshAgent* agent : _crowdAgents)
    {
        if (agent)
        {
            agents.push_back(agent);
        }
    }
    _crowdAgents.clear();
    _crowd.reset();
    if (!_mesh)
    {
        for (NavMeshAgent* agent : agents)
        {
            agent->DetachFromSurface();
        }
        return;
    }
    _crowd = std::make_unique<NavCrowd>(*_mesh);
    for (NavMeshAgent* agent : agents)
    {
        // An agent with no allowed polygon within 2 units on each axis gets index -1 and learns of
        // it through OnCrowdRebuilt.
        NavMeshHit hit;
        int index = -1;
        if (FindNearest(agent->GetNextPosition(), Vector3(kPathExtents[0]), agent->areaMask, hit))
        {
            index = AddCrowdAgent(*agent, hit.position);
        }
        agent->OnCrowdRebuilt(index);
    }
}

int NavMeshSurface::AddCrowdAgent(NavMeshAgent& agent, Vector3 position)
{
    if (!_mesh || !_crowd)
    {
        return -1;
    }
    dtQueryFilter filter;
    ConfigureFilter(filter, agent.areaMask);
    dtPolyRef poly = 0;
    float nearest[3];
    if (dtStatusFailed(_query->findNearestPoly(&position.x, kPathExtents, &filter, &poly, nearest)) || poly == 0)
    {
        return -1;
    }
    const int index = _crowd->Add(position, poly, MakeParams(agent), agent.areaMask);
    // Slots follow the crowd's own numbering: index 5 with 3 slots grows the list to 6, with 3 and
    // 4 left null.
    if (static_cast<size_t>(index) >= _crowdAgents.size())
    {
        _crowdAgents.resize(static_cast<size_t>(index) + 1, nullptr);
    }
    _crowdAgents[static_cast<size_t>(index)] = &agent;
    return index;
}

NavCrowdParams NavMeshSurface::MakeParams(const NavMeshAgent& agent) const
{
    const NavMeshBuildSettings& type = NavSystem::Get().GetAgentType(agent.agentTypeID);
    NavCrowdParams params;
    params.radius = agent.radius;
    params.height = agent.height;
    params.maxAcceleration = agent.acceleration;
    params.maxSpeed = agent.speed;
    // Zero means derive the range: radius 0.5 gives 6. For boundaryRefresh zero is kept and only a
    // negative value is derived, here 6 * 0.25 = 1.5.
    params.queryRange = type.queryRange > 0.0f ? type.queryRange : agent.radius * 12.0f;
    params.boundaryRefresh = type.boundaryRefresh >= 0.0f ? type.boundaryRefresh : params.queryRange * 0.25f;
    params.neighbours = type.neighbours;
    // The agent type caps the agent's own avoidance level, and the result is kept within 0 to 4.
    params.avoidance = std::clamp(std::min(static_cast<int>(agent.obstacleAvoidanceType), type.avoidance), 0, 4);
    return params;
}

void NavMeshSurface::UpdateCrowdAgent(int index, NavMeshAgent& agent)
{
    // The slot must still hold this agent; an old index may by now belong to another.
    if (_crowd && index >= 0 && index < static_cast<int>(_crowdAgents.size()) && _crowdAgents[index] == &agent)
    {
        _crowd->SetParams(index, MakeParams(agent), agent.areaMask);
    }
}

void NavMeshSurface::RemoveCrowdAgent(int index)
{
    if (_crowd && index >= 0 && index < static_cast<int>(_crowdAgents.size()))
    {
        _crowd->Remove(index);
        // The slot is nulled, not erased, so the other agents' indices stay valid.
        _crowdAgents[static_cast<size_t>(index)] = nullptr;
    }
}

bool NavMeshSurface::WalkCrowdAgent(int index, Vector3 target, int areaMask, NavMeshPath& path)
{
    path.ClearCorners();
    if (!_crowd || index < 0 || index >= static_cast<int>(_crowdAgents.size()) || !_crowdAgents[index])
    {
        return false;
    }
    dtQueryFilter filter;
    ConfigureFilter(filter, areaMask);
    std::vector<dtPolyRef> polys;
    float start[3];
    float end[3];
    bool partial = false;
    if (!FindPolys(*_query, filter, _crowd->GetPosition(index), target, polys, start, end, partial))
    {
        return false;
    }
    const Vector3 destination(end[0], end[1], end[2]);
    // Only the two ends are stored as corners; the crowd gets the polygon corridor itself. For a
    // partial path the destination is the nearest reachable point.
    path.corners = {Vector3(start[0], start[1], start[2]), destination};
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    _crowd->Walk(index, destination, polys.data(), static_cast<int>(polys.size()));
    return true;
}

int NavMeshSurface::GetWalkedAgentCount() const
{
    return _crowd ? _crowd->GetWalkedCount() : 0;
}

void NavMeshSurface::StepCrowd(float deltaTime)
{
    if (!_crowd || !IsActiveAndEnabled() || deltaTime <= 0.0f)
    {
        return;
    }
    _walkers.clear();
    // Indexing with a fresh size each turn matters because PreStep may add an agent and so
    // reallocate the list.
    for (size_t i = 0; i < _crowdAgents.size(); ++i)
    {
        NavMeshAgent* agent = _crowdAgents[i];
        if (!agent)
        {
            continue;
        }
        agent->PreStep();
        // PreStep may warp the agent to another slot or surface.
        if (_crowdAgents[i] == agent && _crowd->IsWalking(static_cast<int>(i)))
        {
            _walkers.emplace_back(static_cast<int>(i), agent);
        }
    }
    _crowd->Step(deltaTime);
    // Standing agents did not move: only walkers are read back.
    for (auto [index, agent] : _walkers)
    {
        // The slot is checked again in case the step or an earlier PostStep changed it.
        if (_crowdAgents[static_cast<size_t>(index)] == agent)
        {
            agent->PostStep(deltaTime);
        }
    }
}

} // namespace engine
