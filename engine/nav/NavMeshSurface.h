#pragma once

#include "NavMesh.h"
#include "NavMeshBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

#include <memory>
#include <string>
#include <vector>

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine
{

class NavCrowd;
class NavMeshAgent;
struct NavCrowdParams;

enum class CollectObjects
{
    /// Every registered source in the loaded scenes.
    All = 0,
    /// Only sources on this node and below it.
    Children = 1,
};

/// A navigation surface built at run time from the registered NavMeshSource geometry for one agent type.
/// Build again (BuildNavMesh) when the layout changes; agents on it are carried over to the new mesh.
/// While disabled or inactive its mesh answers no query and its agents stand still.
class NavMeshSurface : public Behaviour
{
public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    static void Describe(TypeBuilder<NavMeshSurface>& type);

    int agentTypeID = 0;
    CollectObjects collectObjects = CollectObjects::All;
    /// Layers whose sources are collected.
    int layerMask = -1;
    /// Area of sources that do not choose one.
    int defaultArea = 0;

    /// Builds from the current geometry. False with a logged warning (naming the node) when nothing
    /// walkable was found; the old mesh is then kept.
    bool BuildNavMesh();
    void RemoveData();

    bool HasData() const { return _mesh != nullptr; }

    /// True while enabled, active and built.
    bool IsQueryable() const;

    const std::string& LastBuildError() const { return _lastError; }

    // --- Queries on this surface; `areaMask` filters polygons by area ---
    bool FindNearest(Vector3 position, Vector3 extents, int areaMask, NavMeshHit& hit) const;
    bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) const;
    /// Shortest distance from `position` to the mesh's bounding box (0 inside).
    float DistanceToBounds(Vector3 position) const;

    float BoundsDiagonal() const { return glm::distance(_boundsMin, _boundsMax); }

    // --- Crowd, used by NavMeshAgent ---
    /// Index in the crowd, or -1 when the agent could not be added.
    int AddCrowdAgent(NavMeshAgent& agent, Vector3 position);
    void RemoveCrowdAgent(int index);
    /// Pushes the agent's changed settings (speed, radius, avoidance, area mask) into the crowd.
    void UpdateCrowdAgent(int index, NavMeshAgent& agent);
    /// Finds the way from the crowd agent to `target` and sets it walking; false when there is none.
    bool WalkCrowdAgent(int index, Vector3 target, int areaMask, NavMeshPath& path);

    NavCrowd* GetCrowd() const { return _crowd.get(); }

    const dtNavMeshQuery* GetQuery() const { return _query; }

    void StepCrowd(float deltaTime);
    /// Agents the last crowd step moved; standing, stopped and disabled ones cost it nothing.
    int GetWalkedAgentCount() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void ResetCrowd();
    NavCrowdParams MakeParams(const NavMeshAgent& agent) const;
    void ConfigureFilter(dtQueryFilter& filter, int areaMask) const;
    NavBuildInput CollectGeometry() const;

    DetourMeshPtr _mesh;
    dtNavMeshQuery* _query = nullptr;
    std::unique_ptr<NavCrowd> _crowd;
    std::vector<NavMeshAgent*> _crowdAgents;
    std::vector<std::pair<int, NavMeshAgent*>> _walkers;
    Vector3 _boundsMin{0.0f};
    Vector3 _boundsMax{0.0f};
    std::string _lastError;
};

} // namespace engine
