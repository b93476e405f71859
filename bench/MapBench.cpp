/*
 * Times building the navigation meshes of the urban map and stepping agents that walk on them.
 * UrbanMap sets up an engine with the map and three configured surfaces, but builds no mesh until
 * BuildAll is called. The first benchmark times that call; the second makes it once beforehand,
 * because its start points and goals are sampled from the finished meshes.
 */
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "framework/VAssetLibrary.h"
#include "gym/NavMeshAgentConfigAsset.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace
{

/// The urban gym's map and the game scene's three surfaces over it.
struct UrbanMap
{
    engine::Engine engine{{.assetsDir = BOXGYM_ASSETS_DIR}};
    std::array<engine::NavMeshSurface*, 3> surfaces{};

    UrbanMap()
    {
        engine::Log::SetEcho(false);
        app::GameSetup::RegisterTypes(engine);
        engine.Instantiate("map_urban_gym", nullptr);
        engine::Node& holder = engine.GetScenes().GetActiveScene().CreateNode("MapManager");
        // Layer 9 as a mask bit, 512. The first two surfaces take every other layer, for agent
        // types 0 and 1; the third takes this layer alone, again for type 0, with default area 4.
        const int challengeLayer = 1 << 9;
        surfaces = {
            Surface(holder, 0, ~challengeLayer, 0),
            Surface(holder, 1, ~challengeLayer, 0),
            Surface(holder, 0, challengeLayer, 4),
        };
    }

    static engine::NavMeshSurface* Surface(engine::Node& holder, int agentType, int layers, int area)
    {
        auto& surface = holder.CreateChild("Surface").AddComponent<engine::NavMeshSurface>();
        surface.agentTypeID = agentType;
        surface.layerMask = layers;
        surface.defaultArea = area;
        return &surface;
    }

    void BuildAll()
    {
        for (engine::NavMeshSurface* surface : surfaces)
        {
            surface->BuildNavMesh();
        }
    }
};

void RebuildTheUrbanMapsThreeSurfaces(benchmark::State& state)
{
    UrbanMap map;
    for (auto _ : state)
    {
        map.BuildAll();
    }
}

void StepCustomersWalkingOnTheUrbanMap(benchmark::State& state)
{
    UrbanMap map;
    map.BuildAll();
    auto* config =
        map.engine.GetService<game::VAssetLibrary>().Get<game::NavMeshAgentConfigAsset>("nav_agent_config_store");
    engine::Random& random = map.engine.GetRandom();
    // Area masks hold one bit per area, so the index found by name is shifted into place.
    const int walkable = 1 << engine::NavMesh::GetAreaFromName("Walkable");
    // Anywhere on the gym's floor or the pavement in front of it.
    auto somewhere = [&] {
        // The sampling looks for a walkable point within 2 units of the random one, since the
        // rectangle also covers spots where nobody can stand.
        engine::NavMeshHit hit;
        engine::NavMesh::SamplePosition(
            {random.Range(-11.0f, 11.0f), 0.0f, random.Range(-8.0f, 13.0f)}, hit, 2.0f, walkable);
        return hit.position;
    };
    std::vector<engine::NavMeshAgent*> agents;
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        engine::Node& node = map.engine.GetScenes().GetActiveScene().CreateNode("Customer");
        node.SetPosition(somewhere());
        auto& agent = node.AddComponent<engine::NavMeshAgent>();
        config->PushConfigToAgent(agent);
        // Set after the config is pushed, so this mask holds whatever the config wrote.
        agent.areaMask = walkable;
        agent.SetDestination(somewhere());
        agents.push_back(&agent);
    }
    for (auto _ : state)
    {
        map.engine.RunFrame(1.0 / 60.0);
        for (engine::NavMeshAgent* agent : agents)
        {
            // New goals are given inside the timed loop, so sampling and path requests count
            // towards the frame.
            if (!agent->HasPath())
            {
                agent->SetDestination(somewhere());
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(RebuildTheUrbanMapsThreeSurfaces)->Unit(benchmark::kMillisecond);
BENCHMARK(StepCustomersWalkingOnTheUrbanMap)->Arg(80)->Unit(benchmark::kMicrosecond);
