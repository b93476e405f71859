#pragma once

#include "NavMesh.h"
#include "engine/core/Engine.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine
{

class NavMeshAgent;
class NavMeshModifierVolume;
class NavMeshSource;
class NavMeshSurface;

/// The navigation of one engine: area names, agent types, the registered surfaces, geometry and agents.
/// Agents move in the Motion phase (after animators), each surface's crowd stepping once per frame.
///
/// The area and agent-type tables come from "nav/settings.json" when the engine has an assets folder:
///     {"areas": ["Walkable", "Not Walkable", "Jump", "MoveAround"],
///      "agentTypes": [{"id": 0, "name": "AgentNormal", "radius": 0.5, "height": 1.3,
///                      "avoidance": 1, "neighbours": 4, "queryRange": 3, "boundaryRefresh": 1}]}
class NavSystem : public EngineService
{
public:
    explicit NavSystem(Engine& engine);
    ~NavSystem() override;

    static NavSystem& Get();
    /// Null when no engine exists or navigation was never used.
    static NavSystem* Find();

    void Tick(FramePhase phase, const Time& time) override;

    // --- Settings ---
    /// Replaces the area and agent-type tables; on a bad field nothing changes and `error` names it.
    bool LoadSettings(const nlohmann::json& json, const std::string& file, std::string* error);
    int GetAreaFromName(std::string_view name) const;

    const std::vector<std::string>& GetAreaNames() const { return _areaNames; }

    const std::vector<NavMeshBuildSettings>& GetAgentTypes() const { return _agentTypes; }

    /// The agent type with this id, or the first one when the id is unknown.
    const NavMeshBuildSettings& GetAgentType(int agentTypeID) const;
    bool HasAgentType(int agentTypeID) const;

    // --- Queries over every enabled surface with data ---
    bool SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance, int areaMask, int agentTypeID = -1) const;
    bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path, int agentTypeID = -1) const;
    /// The surface whose nearest polygon to `position` (within `extents`) is closest, or null.
    NavMeshSurface* FindSurfaceNear(Vector3 position, Vector3 extents, int areaMask, int agentTypeID) const;

    // --- Registration (by the components themselves) ---
    void AddSurface(NavMeshSurface& surface);
    void RemoveSurface(NavMeshSurface& surface);
    void AddSource(NavMeshSource& source);
    void RemoveSource(NavMeshSource& source);
    void AddVolume(NavMeshModifierVolume& volume);
    void RemoveVolume(NavMeshModifierVolume& volume);
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);

    const std::vector<NavMeshSurface*>& GetSurfaces() const { return _surfaces; }

    const std::vector<NavMeshSource*>& GetSources() const { return _sources; }

    const std::vector<NavMeshModifierVolume*>& GetVolumes() const { return _volumes; }

    const std::vector<NavMeshAgent*>& GetAgents() const { return _agents; }

    /// Called by a surface after it built: agents waiting for a surface try to get on it.
    void OnSurfaceBuilt(NavMeshSurface& surface);

private:
    Engine& _engine;
    std::vector<std::string> _areaNames;
    std::vector<NavMeshBuildSettings> _agentTypes;
    std::vector<NavMeshSurface*> _surfaces;
    std::vector<NavMeshSource*> _sources;
    std::vector<NavMeshModifierVolume*> _volumes;
    std::vector<NavMeshAgent*> _agents;
};

} // namespace engine
