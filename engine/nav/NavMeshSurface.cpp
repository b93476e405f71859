#include "NavMeshSurface.h"

#include "NavMeshAgent.h"
#include "NavMeshModifierVolume.h"
#include "NavMeshSource.h"
#include "NavSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine
{

namespace
{

constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
constexpr int kMinCrowdCapacity = 64;
constexpr float kCrowdMaxRadius = 2.0f;

} // namespace

NavMeshSurface::NavMeshSurface() = default;

NavMeshSurface::~NavMeshSurface()
{
    for (NavMeshAgent* agent : _crowdAgents)
    {
        if (agent)
        {
            agent->DetachFromSurface();
        }
    }
    dtFreeCrowd(_crowd);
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

bool NavMeshSurface::IsQueryable() const
{
    return _mesh && _query && IsActiveAndEnabled();
}

// --- Build ---

NavBuildInput NavMeshSurface::CollectGeometry() const
{
    NavBuildInput input;
    const NavSystem& system = NavSystem::Get();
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
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(_mesh.get())->getTile(0);
    if (tile && tile->header)
    {
        _boundsMin = Vector3(tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]);
        _boundsMax = Vector3(tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]);
    }
    ResetCrowd();
    oldMesh.reset();
    system.OnSurfaceBuilt(*this);
    return true;
}

void NavMeshSurface::RemoveData()
{
    std::vector<NavMeshAgent*> agents;
    agents.swap(_crowdAgents);
    for (NavMeshAgent* agent : agents)
    {
        if (agent)
        {
            agent->DetachFromSurface();
        }
    }
    dtFreeCrowd(_crowd);
    _crowd = nullptr;
    _crowdCapacity = 0;
    _filterSlots.clear();
    dtFreeNavMeshQuery(_query);
    _query = nullptr;
    _mesh.reset();
}

// --- Queries ---

void NavMeshSurface::ConfigureFilter(dtQueryFilter& filter, int areaMask) const
{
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
    const float extents[3] = {2.0f, 2.0f, 2.0f};
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    float start[3];
    float end[3];
    if (dtStatusFailed(_query->findNearestPoly(&source.x, extents, &filter, &startRef, start)) || startRef == 0 ||
        dtStatusFailed(_query->findNearestPoly(&target.x, extents, &filter, &endRef, end)) || endRef == 0)
    {
        return false;
    }
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    _query->findPath(startRef, endRef, start, end, &filter, polys, &polyCount, kMaxPathPolys);
    if (polyCount == 0)
    {
        return false;
    }
    bool partial = polys[polyCount - 1] != endRef;
    if (partial)
    {
        float clamped[3];
        _query->closestPointOnPoly(polys[polyCount - 1], end, clamped, nullptr);
        std::memcpy(end, clamped, sizeof(end));
    }
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef cornerRefs[kMaxCorners];
    int cornerCount = 0;
    _query->findStraightPath(start, end, polys, polyCount, corners, flags, cornerRefs, &cornerCount, kMaxCorners);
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
    std::vector<NavMeshAgent*> agents;
    for (NavMeshAgent* agent : _crowdAgents)
    {
        if (agent)
        {
            agents.push_back(agent);
        }
    }
    _crowdAgents.clear();
    dtFreeCrowd(_crowd);
    _crowd = nullptr;
    _filterSlots.clear();
    if (!_mesh)
    {
        for (NavMeshAgent* agent : agents)
        {
            agent->DetachFromSurface();
        }
        return;
    }
    _crowdCapacity = std::max(kMinCrowdCapacity, _crowdCapacity);
    while (_crowdCapacity < static_cast<int>(agents.size()) * 2)
    {
        _crowdCapacity *= 2;
    }
    _crowdMaxRadius = kCrowdMaxRadius;
    for (NavMeshAgent* agent : agents)
    {
        _crowdMaxRadius = std::max(_crowdMaxRadius, agent->radius);
    }
    _crowd = dtAllocCrowd();
    _crowd->init(_crowdCapacity, _crowdMaxRadius, _mesh.get());
    // Four avoidance qualities, low to high, as Detour's own sample sets them.
    dtObstacleAvoidanceParams params;
    std::memcpy(&params, _crowd->getObstacleAvoidanceParams(0), sizeof(params));
    static constexpr unsigned char kLevels[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i)
    {
        params.velBias = 0.5f;
        params.adaptiveDivs = kLevels[i][0];
        params.adaptiveRings = kLevels[i][1];
        params.adaptiveDepth = kLevels[i][2];
        _crowd->setObstacleAvoidanceParams(i, &params);
    }
    FilterSlotFor(kAllAreas);
    _crowdAgents.assign(static_cast<size_t>(_crowdCapacity), nullptr);
    for (NavMeshAgent* agent : agents)
    {
        NavMeshHit hit;
        const Vector3 extents(2.0f, 2.0f, 2.0f);
        int index = -1;
        if (FindNearest(agent->GetNextPosition(), extents, agent->areaMask, hit))
        {
            index = AddCrowdAgent(*agent, hit.position);
        }
        agent->OnCrowdRebuilt(index);
    }
}

int NavMeshSurface::FilterSlotFor(int areaMask)
{
    auto found = _filterSlots.find(areaMask);
    if (found != _filterSlots.end())
    {
        return found->second;
    }
    const int slot = static_cast<int>(_filterSlots.size());
    if (slot >= DT_CROWD_MAX_QUERY_FILTER_TYPE || !_crowd)
    {
        return 0;
    }
    ConfigureFilter(*_crowd->getEditableFilter(slot), areaMask);
    _filterSlots.emplace(areaMask, slot);
    return slot;
}

int NavMeshSurface::AddCrowdAgent(NavMeshAgent& agent, Vector3 position)
{
    if (!_mesh)
    {
        return -1;
    }
    int active = 0;
    for (NavMeshAgent* existing : _crowdAgents)
    {
        active += existing ? 1 : 0;
    }
    if (!_crowd || active + 1 > _crowdCapacity || agent.radius > _crowdMaxRadius)
    {
        _crowdCapacity = std::max(kMinCrowdCapacity, _crowdCapacity * 2);
        _crowdMaxRadius = std::max(_crowdMaxRadius, agent.radius);
        ResetCrowd();
    }
    dtCrowdAgentParams params = MakeParams(agent);
    const int index = _crowd->addAgent(&position.x, &params);
    if (index < 0)
    {
        return -1;
    }
    _crowdAgents[static_cast<size_t>(index)] = &agent;
    return index;
}

dtCrowdAgentParams NavMeshSurface::MakeParams(NavMeshAgent& agent)
{
    dtCrowdAgentParams params{};
    params.radius = agent.radius;
    params.height = agent.height;
    params.maxAcceleration = agent.acceleration;
    params.maxSpeed = agent.speed;
    const NavMeshBuildSettings& type = NavSystem::Get().GetAgentType(agent.agentTypeID);
    params.collisionQueryRange = type.queryRange > 0.0f ? type.queryRange : agent.radius * 12.0f;
    params.pathOptimizationRange = agent.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    const int avoidance = std::min(static_cast<int>(agent.obstacleAvoidanceType), type.avoidance);
    if (avoidance > 0)
    {
        params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        params.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(avoidance - 1, 0, 3));
    }
    params.queryFilterType = static_cast<unsigned char>(FilterSlotFor(agent.areaMask));
    params.userData = &agent;
    return params;
}

void NavMeshSurface::UpdateCrowdAgent(int index, NavMeshAgent& agent)
{
    if (_crowd && index >= 0 && index < static_cast<int>(_crowdAgents.size()) && _crowdAgents[index] == &agent)
    {
        if (agent.radius > _crowdMaxRadius)
        {
            ResetCrowd();
            return;
        }
        const dtCrowdAgentParams params = MakeParams(agent);
        _crowd->updateAgentParameters(index, &params);
    }
}

void NavMeshSurface::RemoveCrowdAgent(int index)
{
    if (_crowd && index >= 0 && index < static_cast<int>(_crowdAgents.size()))
    {
        _crowd->removeAgent(index);
        _crowdAgents[static_cast<size_t>(index)] = nullptr;
    }
}

void NavMeshSurface::StepCrowd(float deltaTime)
{
    if (!_crowd || !IsActiveAndEnabled() || deltaTime <= 0.0f)
    {
        return;
    }

    struct Held
    {
        int index;
        Vector3 position;
    };

    std::vector<Held> held;
    for (size_t i = 0; i < _crowdAgents.size(); ++i)
    {
        NavMeshAgent* agent = _crowdAgents[i];
        if (!agent)
        {
            continue;
        }
        agent->PreStep();
        // PreStep may warp the agent to another slot or surface.
        if (_crowdAgents[i] == agent && (!agent->HasPath() || agent->IsStopped()))
        {
            held.push_back({static_cast<int>(i), agent->GetNextPosition()});
        }
    }
    _crowd->update(deltaTime, nullptr);
    // Agents without a goal are obstacles to the others but are never pushed: an arrived agent must
    // stay exactly on its destination.
    for (const Held& entry : held)
    {
        dtCrowdAgent* crowdAgent = _crowd->getEditableAgent(entry.index);
        std::memcpy(crowdAgent->npos, &entry.position.x, sizeof(crowdAgent->npos));
        std::memset(crowdAgent->vel, 0, sizeof(crowdAgent->vel));
        std::memset(crowdAgent->nvel, 0, sizeof(crowdAgent->nvel));
        std::memset(crowdAgent->dvel, 0, sizeof(crowdAgent->dvel));
        crowdAgent->corridor.reset(crowdAgent->corridor.getFirstPoly(), crowdAgent->npos);
    }
    for (NavMeshAgent* agent : _crowdAgents)
    {
        if (agent)
        {
            agent->PostStep(deltaTime);
        }
    }
}

} // namespace engine
