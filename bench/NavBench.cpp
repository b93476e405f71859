/*
 * Times navigation on a generated floor with obstacles: building the surface, stepping a walking
 * crowd and stepping agents that stand still. BuildGym makes the scene and returns the surface
 * unbuilt, so the two crowd benchmarks build it themselves before adding agents, while the first
 * one builds it again in each timed pass. Positions come from the engine's own random generator,
 * and each benchmark starts with a new engine.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavSystem.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

/// A 60 m by 60 m floor with 50 boxes scattered on it (seeded), and its surface.
engine::NavMeshSurface& BuildGym(engine::Engine& engine)
{
    engine::Scene& scene = engine.GetScenes().GetActiveScene();
    engine::Node& root = scene.CreateNode("Gym");
    engine::NavMeshSurface& surface = root.AddComponent<engine::NavMeshSurface>();
    engine::NavMeshSource& floor = root.CreateChild("Floor").AddComponent<engine::NavMeshSource>();
    floor.shape = engine::NavSourceShape::Plane;
    floor.size = {60.0f, 0.0f, 60.0f};
    engine::Random& random = engine.GetRandom();
    for (int i = 0; i < 50; ++i)
    {
        engine::Node& box = root.CreateChild("Box");
        // The floor reaches 30 units from the centre. A position of at most 27 plus a side of at
        // most 3 keeps a box from passing that edge.
        box.SetPosition({random.Range(-27.0f, 27.0f), 1.0f, random.Range(-27.0f, 27.0f)});
        engine::NavMeshSource& source = box.AddComponent<engine::NavMeshSource>();
        source.size = {random.Range(1.0f, 3.0f), 2.0f, random.Range(1.0f, 3.0f)};
        source.area = 1;
    }
    return surface;
}

void BuildSurface60By60With50Obstacles(benchmark::State& state)
{
    engine::Engine engine;
    engine::NavMeshSurface& surface = BuildGym(engine);
    for (auto _ : state)
    {
        // The scene does not change between passes, so each one builds from the same floor and
        // boxes.
        benchmark::DoNotOptimize(surface.BuildNavMesh());
    }
}

/// Agents walking between random points; arrived ones get a new goal at once. Argument 1 picks the agent
/// type: 0 the defaults (high avoidance, 6 neighbours), 1 the customers' cheap one.
void StepAgentsOneFrame(benchmark::State& state)
{
    engine::Engine engine;
    engine::Log::SetEcho(false);
    // The settings are loaded before the surface is built and the agents are created, so both come
    // into being with them in place. They describe type 0; the agents below never set a type of
    // their own.
    if (state.range(1) == 1)
    {
        std::string error;
        engine::NavSystem::Get().LoadSettings(
            {{"agentTypes",
              {{{"id", 0},
                {"name", "AgentNormal"},
                {"avoidance", 1},
                {"neighbours", 4},
                {"queryRange", 3.0},
                {"boundaryRefresh", 1.0}}}}},
            "bench",
            &error);
    }
    engine::NavMeshSurface& surface = BuildGym(engine);
    surface.BuildNavMesh();
    engine::Random& random = engine.GetRandom();
    // These points are not snapped to the mesh, so a start or a goal can fall on a box.
    auto somewhere = [&] { return engine::Vector3(random.Range(-28.0f, 28.0f), 0.0f, random.Range(-28.0f, 28.0f)); };
    std::vector<engine::NavMeshAgent*> agents;
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        engine::Node& node = engine.GetScenes().GetActiveScene().CreateNode("Customer");
        node.SetPosition(somewhere());
        engine::NavMeshAgent& agent = node.AddComponent<engine::NavMeshAgent>();
        agent.speed = 5.0f;
        agent.acceleration = 20.0f;
        agent.SetDestination(somewhere());
        agents.push_back(&agent);
    }
    for (auto _ : state)
    {
        engine.RunFrame(1.0 / 60.0);
        // Keep the crowd walking: arrived agents get a new goal.
        for (engine::NavMeshAgent* agent : agents)
        {
            // Finding the new path is part of the measured time, as it would be in a running game.
            if (!agent->HasPath())
            {
                agent->SetDestination(somewhere());
            }
        }
    }
    // Read once after the loop, so it tells about the end of the run and is not an average.
    state.counters["walked"] = surface.GetWalkedAgentCount();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// Agents standing on the surface (arrived, nothing to do): the crowd should not spend work on them.
void StepStandingAgentsOneFrame(benchmark::State& state)
{
    engine::Engine engine;
    engine::Log::SetEcho(false);
    engine::NavMeshSurface& surface = BuildGym(engine);
    surface.BuildNavMesh();
    engine::Random& random = engine.GetRandom();
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        engine::Node& node = engine.GetScenes().GetActiveScene().CreateNode("Customer");
        node.SetPosition({random.Range(-28.0f, 28.0f), 0.0f, random.Range(-28.0f, 28.0f)});
        // SetDestination is never called here, so these agents have no goal from the start.
        node.AddComponent<engine::NavMeshAgent>();
    }
    for (auto _ : state)
    {
        engine.RunFrame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BuildSurface60By60With50Obstacles)->Unit(benchmark::kMillisecond);
// The first number is the crowd size, read as range(0), and the second picks the agent settings,
// read as range(1). Both sizes run with both settings, so 80/0 compares directly with 80/1.
BENCHMARK(StepAgentsOneFrame)
    ->ArgNames({"agents", "cheap"})
    ->Args({80, 0})
    ->Args({80, 1})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(StepStandingAgentsOneFrame)->Arg(200)->Unit(benchmark::kMicrosecond);
