// Pools and template modules: taking and returning pooled copies, loading a large layout.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "framework/EasyPool.h"
#include "framework/FrameworkComponents.h"
#include "framework/PrefabModule.h"

#include <benchmark/benchmark.h>

namespace
{

/// A root with `count - 1` descendants, three levels deep, each carrying a text.
nlohmann::json Tree(int count, bool module)
{
    // made starts at 1 for the root, so count is the size of the whole tree. Each group adds a
    // parent and up to nine leaves: a count of 20 gives G0 with nine leaves and G1 with eight, 1 +
    // 10 + 9 nodes.
    nlohmann::json root = {{"name", "Root"}, {"children", nlohmann::json::array()}};
    nlohmann::json elements = nlohmann::json::array();
    int made = 1;
    for (int group = 0; made < count; ++group)
    {
        nlohmann::json parent = {{"name", "G" + std::to_string(group)}, {"children", nlohmann::json::array()}};
        ++made;
        for (int leaf = 0; leaf < 9 && made < count; ++leaf, ++made)
        {
            std::string name = "L" + std::to_string(leaf);
            parent["children"].push_back({{"name", name}, {"components", {{{"type", "Text"}}}}});
            // The id joins group and leaf, while the path starts below the root: id "g3L4" points
            // at node "G3/L4". The group is part of the id because leaf names repeat in every
            // group.
            elements.push_back(
                {{"id", "g" + std::to_string(group) + name},
                 {"component", {{{"node", parent["name"].get<std::string>() + "/" + name}, {"component", "Text"}}}}});
        }
        root["children"].push_back(parent);
    }
    if (module)
    {
        root["components"] = {{{"type", "PrefabModule"}, {"fields", {{"lstElement", elements}}}}};
    }
    return root;
}

void BM_PoolTakeAndReturn1000Copies(benchmark::State& state)
{
    engine::Log::SetEcho(false);
    engine::Engine engine;
    engine::ui::UiTypes::Register(engine.GetTypes());
    game::RegisterFrameworkComponents(engine);
    const engine::NodeTemplate& car = engine.GetAssets().AddTemplate("Car", Tree(20, false));
    engine.GetScenes().GetActiveScene().CreateNode("Pools").AddComponent<game::EasyPool>();
    engine.RunFrame(1.0 / 60.0);
    // All 1000 copies are taken before the first goes back, so no copy can be reused during this
    // round and the cost of making them stays out of the timing.
    std::vector<engine::Node*> taken(1000);
    for (auto& copy : taken)
    {
        copy = game::EasyPool::Get(car); // the pool fills once
    }
    for (auto* copy : taken)
    {
        game::EasyPool::Return(copy);
    }
    for (auto _ : state)
    {
        for (auto& copy : taken)
        {
            copy = game::EasyPool::Get("Car");
        }
        for (auto* copy : taken)
        {
            game::EasyPool::Return(copy);
        }
    }
    // One item is a take and a return together.
    state.SetItemsProcessed(state.iterations() * 1000);
}

BENCHMARK(BM_PoolTakeAndReturn1000Copies)->Unit(benchmark::kMicrosecond);

void BM_LoadA200NodeLayoutModule(benchmark::State& state)
{
    engine::Log::SetEcho(false);
    engine::Engine engine;
    engine::ui::UiTypes::Register(engine.GetTypes());
    game::RegisterFrameworkComponents(engine);
    // 200 nodes make groups G0 to G19, so the "g3L4" looked up in the loop exists.
    engine.GetAssets().AddTemplate("Layout", Tree(200, true));
    engine::Node& canvas = engine.GetScenes().GetActiveScene().CreateNode("Canvas");
    for (auto _ : state)
    {
        game::PrefabModule* view = game::PrefabModule::Load("Layout", &canvas);
        benchmark::DoNotOptimize(view->GetElementT<engine::ui::Text>("g3L4"));
        // Removing the loaded layout is not timed, but it has to happen in each pass, or the
        // canvas would gain 200 nodes per iteration.
        state.PauseTiming();
        engine.DestroyImmediate(&view->GetNode());
        state.ResumeTiming();
    }
}

BENCHMARK(BM_LoadA200NodeLayoutModule)->Unit(benchmark::kMillisecond);

} // namespace
