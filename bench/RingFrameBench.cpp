// A frame of the game itself during a ring battle, drawn offscreen at 1280x720: the gym, the ring with
// its fighters, the ring screen's in-battle bar and the portrait camera drawing into its target.
#include "app/GameSetup.h"
#include "engine/camera/Screen.h"
#include "engine/core/Engine.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "framework/ApiSystem.h"
#include "gym/Vexa_Controller.h"
#include "presentation/CameraRenderModelControl.h"
#include "ring/BoxingRingManager.h"
#include "ring/ViewBoxingRing.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{

// Game time advances by this fixed step however long a frame takes to draw, so 60 frames are one
// second of play.
constexpr double kStep = 1.0 / 60.0;

// Looked up anew on each call; null while there is no root, or while its screen is unset or of
// another type.
game::ViewBoxingRing* RingScreen()
{
    game::Vexa_Controller* root = game::Vexa_Controller::instance();
    return root ? dynamic_cast<game::ViewBoxingRing*>(root->viewBoxingRing.Get()) : nullptr;
}

/// Runs frames until `done`; false when it did not come within `limit` frames.
template <class Done>
bool RunUntil(engine::Engine& engine, Done done, int limit)
{
    // The condition is asked before each frame, so one that already holds costs no frame. With a
    // limit of 60 * 30 this gives up after 1800 frames, 30 s of game time.
    for (int i = 0; i < limit && !done(); ++i)
    {
        engine.RunFrame(kStep);
    }
    // Asked once more, so that a condition met by the very last frame still counts.
    return done();
}

void BM_RenderRingBattleWithHudAndPortrait(benchmark::State& state)
{
    // A driver named in the environment wins. The hint has to be set before the window is made,
    // because SDL chooses its driver when its video part starts.
    if (!std::getenv("SDL_VIDEODRIVER"))
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    std::string error;
    engine::GlWindow* window = engine::GlWindow::Shared({.width = 1280, .height = 720, .resizable = false}, &error);
    if (window == nullptr)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "boxgym-bench-ring";
    // Whatever an earlier run left here must not shape this one; a run that returns early below
    // leaves its folder behind.
    std::filesystem::remove_all(data);
    {
        engine::Engine engine({.assetsDir = BOXGYM_ASSETS_DIR, .dataDir = data, .seed = 7, .headless = false});
        app::GameSetup::RegisterTypes(engine);
        engine::RenderSystem& render = engine.GetService<engine::RenderSystem>();
        render.SetRenderer(std::make_unique<engine::GlRenderer>(*window));
        // The UI and the screen are both told the window's own size, 1280x720.
        engine.GetService<engine::ui::UiSystem>().SetScreenSize({1280.0f, 720.0f});
        engine::Screen::SetSize(1280, 720);
        if (!app::GameSetup::LoadFirstScene(engine))
        {
            state.SkipWithError("the first scene did not load");
            return;
        }
        auto ready = [] { return game::Vexa_Controller::instance() && game::Vexa_Controller::instance()->isReady(); };
        if (!RunUntil(engine, ready, 60 * 30))
        {
            state.SkipWithError("the game scene did not get ready");
            return;
        }
        game::ApiSystem::Execute<bool>("setFinishTutorial");
        game::ApiSystem::Execute<bool>(game::BoxingRingManager::CMD_ShowDualInfo);
        game::ApiSystem::Execute<bool>(game::BoxingRingManager::CMD_BeginBattle);
        // The boss's car parks, the cover falls and lifts, the first round's bar comes.
        auto hud = [] {
            // Fetched on every check, since the screen may not exist yet when the waiting starts.
            game::ViewBoxingRing* screen = RingScreen();
            return screen != nullptr && screen->ContentState() == game::ViewBoxingRing::kHudBattle;
        };
        if (!RunUntil(engine, hud, 60 * 30))
        {
            state.SkipWithError("the battle's bar did not show");
            return;
        }
        // Runs outside the timed loop, as does all the setup above, so loading and the walk to the
        // battle are not measured.
        engine.RunFrame(kStep);
        game::ApiSystem::Execute<bool>(
            game::CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerMainCharacter, 2);
        for (auto _ : state)
        {
            engine.RunFrame(kStep);
        }
        // A rate counter is divided by the measured time: 600 frames in 5 s show as 120.
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    }
    // The engine's block has closed by now, so the engine is destroyed before its data folder is
    // deleted.
    std::filesystem::remove_all(data);
}

// Wall time is measured, so time spent waiting outside this thread's CPU work counts too, in the
// fps counter as well.
BENCHMARK(BM_RenderRingBattleWithHudAndPortrait)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
