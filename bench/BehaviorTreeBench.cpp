#include "engine/bt/BehaviorManager.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/bt/BehaviorTreeTypes.h"
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

namespace
{

using engine::TaskStatus;

/// A task that works a little and reports a fixed status, like a customer's movement check.
struct BenchAction : engine::Action
{
    engine::SharedInt counter;
    bool keepRunning = true;

    static void Describe(engine::TaskBuilder<BenchAction>& type)
    {
        type.SharedField("counter", &BenchAction::counter).Field("keepRunning", &BenchAction::keepRunning);
    }

    TaskStatus OnUpdate() override
    {
        counter = counter.Get() + 1;
        return keepRunning ? TaskStatus::Running : TaskStatus::Success;
    }
};

/// 1,000 trees of 30 nodes: a root over 29 leaves bound to one shared variable.
void TickTrees(benchmark::State& state, const char* rootType, bool keepRunning)
{
    engine::Engine engine;
    engine::RegisterBehaviorTreeTypes(engine);
    auto& trees = engine.GetService<engine::BehaviorManager>();
    trees.RegisterTask<BenchAction>("BenchAction");
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < 29; ++i)
    {
        children.push_back({{"type", "BenchAction"}, {"keepRunning", keepRunning}});
    }
    nlohmann::json root = {{"type", rootType}, {"children", children}};
    if (!keepRunning)
    {
        root = {{"type", "Repeater"}, {"repeatForever", true}, {"children", {root}}};
        root["children"][0]["children"].erase(0);
    }
    nlohmann::json graph = {
        {"variables", {{{"name", "counter"}, {"type", "int"}, {"value", 0}}}},
        {"root", root},
    };
    std::string error;
    auto parsed = trees.ParseGraph(graph, "bench.json", &error);
    if (!parsed)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Scene& scene = engine.GetScenes().GetActiveScene();
    for (int i = 0; i < 1000; ++i)
    {
        scene.CreateNode("Customer").AddComponent<engine::BehaviorTree>().SetGraph(parsed);
    }
    trees.Tick();
    for (auto _ : state)
    {
        trees.Tick();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

// Every leaf keeps running: each tick updates all 30 tasks of every tree.
void TickThousandParallelTrees(benchmark::State& state)
{
    TickTrees(state, "Parallel", true);
}

// A looping sequence whose leaves end at once: each tick starts, updates and ends all 30 tasks.
void TickThousandLoopingSequences(benchmark::State& state)
{
    TickTrees(state, "Sequence", false);
}

BENCHMARK(TickThousandParallelTrees)->Unit(benchmark::kMicrosecond);
BENCHMARK(TickThousandLoopingSequences)->Unit(benchmark::kMicrosecond);

} // namespace
