// Frames of the offscreen OpenGL renderer at 1280x720 (Mesa's software renderer on a machine
// without a GPU): 500 boxes on a floor, with and without a screen full of UI quads, with a portrait
// camera drawing into a 512 x 512 target shown on the screen, and with 100 world-space labels.
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlWindow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace
{

engine::GlWindow& Window()
{
    // The offscreen driver is only a default: a driver named in the environment wins. The hint has
    // to be set before the window is created, because SDL reads it when its video part starts.
    if (!std::getenv("SDL_VIDEODRIVER"))
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    std::string error;
    engine::GlWindow* window = engine::GlWindow::Shared({.width = 1280, .height = 720, .resizable = false}, &error);
    if (!window)
    {
        // Every benchmark here draws into this window, so without it the whole program stops with
        // the reason on stderr.
        std::fprintf(stderr, "bench_render: %s\n", error.c_str());
        std::exit(1);
    }
    return *window;
}

void AddBoxes(engine::Engine& engine, int count)
{
    engine::Scene& scene = engine.GetScenes().GetActiveScene();
    auto& floor = scene.CreateNode("Floor").AddComponent<engine::MeshRenderer>();
    floor.mesh = "Plane";
    floor.GetNode().SetLocalScale({3.0f, 1.0f, 3.0f});
    for (int i = 0; i < count; ++i)
    {
        engine::Node& node = scene.CreateNode("Box");
        // Rows of 25, one unit apart; i / 25 is an integer division that gives the row. 500 boxes
        // fill 20 rows, from x -12, z -10 for the first to x 12, z 9 for the last.
        node.SetPosition({(i % 25) * 1.0f - 12.0f, 0.5f, (i / 25) * 1.0f - 10.0f});
        node.SetLocalScale(engine::Vector3(0.6f));
        auto& box = node.AddComponent<engine::MeshRenderer>();
        // Red cycles through 5 steps and blue through 7, so the colours repeat after 35 boxes.
        box.color = {0.2f + (i % 5) * 0.15f, 0.5f, 0.9f - (i % 7) * 0.1f, 1.0f};
    }
}

/// A UI as busy as the game's main screen: panels, icons, and text quads from a glyph texture.
void AddUi(engine::DrawList& list, const engine::Texture& glyphs)
{
    // 96 cells of three quads each add 288 quads to a frame. The last cell starts at 1105, 658 and
    // ends at 1250, 708, so all of them fit on the 1280 x 720 screen.
    for (int row = 0; row < 12; ++row)
    {
        for (int column = 0; column < 8; ++column)
        {
            float x = 20.0f + column * 155.0f;
            float y = 20.0f + row * 58.0f;
            list.ui.push_back({.rect = {x, y, 145.0f, 50.0f}, .color = {0.1f, 0.1f, 0.15f, 0.8f}});
            list.ui.push_back({.rect = {x + 4, y + 4, 42.0f, 42.0f}, .color = {1, 1, 1, 1}, .texture = &glyphs});
            list.ui.push_back(
                {.rect = {x + 50, y + 15, 90.0f, 20.0f},
                 .color = {1, 1, 1, 1},
                 .texture = &glyphs,
                 .uv = {0, 0, 0.5f, 0.5f}});
        }
    }
}

/// A portrait camera on its own layer drawing one model into a 512 x 512 target, shown in a corner.
void AddPortrait(engine::Engine& engine)
{
    engine::Scene& scene = engine.GetScenes().GetActiveScene();
    engine::Node& model = scene.CreateNode("Model");
    // The layer has to match the camera's cullingMask below, bit 8, or the portrait would lose its
    // model. The boxes stay on their own layer, and x 100 keeps the model far from them.
    model.SetLayer(8);
    model.SetPosition({100.0f, 0.0f, 0.0f});
    model.AddComponent<engine::MeshRenderer>().mesh = "Capsule";
    engine::Node& eye = scene.CreateNode("PortraitCamera");
    eye.SetPosition({100.0f, 0.0f, -4.0f});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.cullingMask = 1 << 8;
    // RenderFrame looks the target up again by this name, so the two strings must agree.
    camera.targetTexture =
        engine::Ref<engine::RenderTexture>(&engine::CameraSystem::Get().GetOrCreateRenderTexture("Portrait", 512, 512));
}

/// A label over every fifth box: the gym's timers and price tags.
void AddLabels(engine::Engine& engine, int count)
{
    engine::Scene& scene = engine.GetScenes().GetActiveScene();
    for (int i = 0; i < count; ++i)
    {
        engine::Node& node = scene.CreateNode("Label");
        // Rows of labels are 5 units apart against 1 for the boxes, so 100 labels stand in four
        // rows at z -10, -5, 0 and 5, one unit above the box centres.
        node.SetPosition({(i % 25) * 1.0f - 12.0f, 1.5f, (i / 25) * 5.0f - 10.0f});
        auto& label = node.AddComponent<engine::ui::WorldText>();
        label.text = "$" + std::to_string(10 * (i % 12)) + "K";
        label.fontSize = 0.4f;
    }
}

// What a run adds to the 500 boxes. Each run adds one thing at most, so its difference from None
// is the cost of that thing.
enum class Extra
{
    None,
    Ui,
    Target,
    Labels,
};

// The portrait and the labels are scene nodes, added once before the loop. The UI quads belong to
// no node and are appended to each newly collected list.
void RenderFrame(benchmark::State& state, Extra extra)
{
    engine::Engine engine;
    engine::RenderSystem& render = engine.GetService<engine::RenderSystem>();
    engine::GlRenderer renderer(Window());
    AddBoxes(engine, 500);
    if (extra == Extra::Target)
    {
        AddPortrait(engine);
    }
    if (extra == Extra::Labels)
    {
        AddLabels(engine, 100);
    }
    // Made before the loop because the UI quads hold a pointer to it while the list is drawn.
    engine::Texture glyphs("Glyphs", 256, 256);
    // The only engine frame. The loop times collecting, drawing and presenting, without any update
    // of the scene.
    engine.RunFrame(1.0 / 60.0);
    for (auto _ : state)
    {
        engine::DrawList list = render.Collect(1280, 720);
        if (extra == Extra::Ui)
        {
            AddUi(list, glyphs);
        }
        if (extra == Extra::Target)
        {
            list.ui.push_back(
                {.rect = {20.0f, 20.0f, 256.0f, 256.0f},
                 .color = {1, 1, 1, 1},
                 .renderTarget = engine::CameraSystem::Get().FindRenderTexture("Portrait")});
        }
        renderer.Draw(list);
        renderer.Present();
    }
    // kIsRate divides the count by the elapsed time: 300 iterations in 2 seconds show as 150.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Render500Boxes(benchmark::State& state)
{
    RenderFrame(state, Extra::None);
}

void BM_Render500BoxesAndFullUi(benchmark::State& state)
{
    RenderFrame(state, Extra::Ui);
}

void BM_Render500BoxesAndA512Target(benchmark::State& state)
{
    RenderFrame(state, Extra::Target);
}

void BM_Render500BoxesAnd100WorldLabels(benchmark::State& state)
{
    RenderFrame(state, Extra::Labels);
}

// Real time also counts waiting and work done on other threads, which the CPU time of the calling
// thread would leave out.
BENCHMARK(BM_Render500Boxes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Render500BoxesAndFullUi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Render500BoxesAndA512Target)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Render500BoxesAnd100WorldLabels)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
