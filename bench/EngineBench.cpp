#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

namespace
{

struct Empty : engine::Behaviour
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

void FrameWithBehaviours(benchmark::State& state)
{
    engine::Engine engine;
    engine::Scene& scene = engine.GetScenes().GetActiveScene();
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        scene.CreateNode("n").AddComponent<Empty>();
    }
    engine.RunFrame(1.0 / 60.0);
    for (auto _ : state)
    {
        engine.RunFrame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(FrameWithBehaviours)->Arg(1000)->Arg(10000);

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

BENCHMARK(InstantiateTemplateOf200Nodes);

} // namespace
