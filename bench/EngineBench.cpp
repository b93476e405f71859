#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// Run with --benchmark_enable_random_interleaving=true --benchmark_repetitions=10 on one pinned core: the
// frame and its baselines then share the machine's state, and their ratio is what counts.

namespace bench
{

// Outside an anonymous namespace, so the compiler cannot prove these are the only overrides and turn the
// baselines' virtual calls into direct ones.
struct Empty : engine::Behaviour
{
    void Update() override {}
};

struct Plain
{
    virtual ~Plain() = default;

    virtual void Update() {}

    int state = 0;
};

struct PlainEmpty : Plain
{
    void Update() override {}
};

struct Payload : engine::Behaviour
{
    float speed = 1.0f;
    std::string label = "x";

    static void Describe(engine::TypeBuilder<Payload>& type)
    {
        type.Field("speed", &Payload::speed).Field("label", &Payload::label);
    }
};

/// `count` root nodes with one empty behaviour each, as a scene of many small objects is made.
std::vector<engine::Component*> MakeBehaviours(engine::Engine& engine, int64_t count)
{
    engine::Scene& scene = engine.GetScenes().GetActiveScene();
    std::vector<engine::Component*> made;
    made.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i)
    {
        made.push_back(&scene.CreateNode("n").AddComponent<Empty>());
    }
    engine.RunFrame(1.0 / 60.0);
    return made;
}

void FrameWithBehaviours(benchmark::State& state)
{
    engine::Engine engine;
    MakeBehaviours(engine, state.range(0));
    for (auto _ : state)
    {
        engine.RunFrame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// The floor: one virtual Update call per object, over the very objects the frame visits.
void BaselineVirtualCallSameObjects(benchmark::State& state)
{
    engine::Engine engine;
    std::vector<engine::Component*> components = MakeBehaviours(engine, state.range(0));
    for (auto _ : state)
    {
        for (engine::Component* component : components)
        {
            component->Update();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// The same loop over small objects allocated one after another (no engine around them).
void BaselineVirtualCallPlainObjects(benchmark::State& state)
{
    std::vector<std::unique_ptr<Plain>> objects;
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        objects.push_back(std::make_unique<PlainEmpty>());
    }
    for (auto _ : state)
    {
        for (const auto& object : objects)
        {
            object->Update();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void EmptyFrame(benchmark::State& state)
{
    engine::Engine engine;
    engine.RunFrame(1.0 / 60.0);
    for (auto _ : state)
    {
        engine.RunFrame(1.0 / 60.0);
    }
}

/// Destroy every root node of a scene in creation order; applied at the frame's end.
void DestroyRootNodes(benchmark::State& state)
{
    std::unique_ptr<engine::Engine> engine;
    for (auto _ : state)
    {
        state.PauseTiming();
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        MakeBehaviours(*engine, state.range(0));
        std::vector<engine::Node*> roots;
        for (const auto& root : engine->GetScenes().GetActiveScene().GetRootNodes())
        {
            roots.push_back(root.get());
        }
        state.ResumeTiming();
        for (engine::Node* root : roots)
        {
            engine->Destroy(root);
        }
        engine->RunFrame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// A scene of root nodes torn down with the engine (as on quitting or unloading).
void TearDownSceneOfRootNodes(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>();
        MakeBehaviours(*engine, state.range(0));
        state.ResumeTiming();
        engine.reset();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void InstantiateTemplateOf200Nodes(benchmark::State& state)
{
    engine::Engine engine;
    engine.GetTypes().Register<Payload>("Payload");
    nlohmann::json root = {{"name", "Root"}, {"children", nlohmann::json::array()}};
    for (int i = 0; i < 199; ++i)
    {
        root["children"].push_back(
            {{"name", "Child" + std::to_string(i)},
             {"position", {i, 0, 0}},
             {"components", {{{"type", "Payload"}, {"fields", {{"speed", i}, {"label", "node"}}}}}}});
    }
    std::string text = root.dump();
    for (auto _ : state)
    {
        // Parse and instantiate, as a first load does.
        const engine::NodeTemplate& source = engine.GetAssets().AddTemplate("bench", nlohmann::json::parse(text));
        engine::Node* node = engine.Instantiate(source, nullptr);
        benchmark::DoNotOptimize(node);
        engine.DestroyImmediate(node);
    }
}

BENCHMARK(FrameWithBehaviours)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BaselineVirtualCallSameObjects)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BaselineVirtualCallPlainObjects)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(EmptyFrame);
BENCHMARK(DestroyRootNodes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(TearDownSceneOfRootNodes)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(InstantiateTemplateOf200Nodes);

} // namespace bench
