/*
 * Parses the command line, fills in missing folders and picks either the headless loop below or
 * DesktopApp. The headless loop alternates script lines, frames of fixed length and the start-up
 * watch until a limit, a quit request, an `end` line or an error stops it. Unless an error stopped
 * it, the run then saves, raises quit and writes the dump if one was asked for. In this code, exit
 * code 2 marks unusable options or an unreadable script, 1 a failed run or dump, and 3 a failed
 * last save.
 */
#include "DesktopApp.h"
#include "GameSetup.h"
#include "Options.h"
#include "ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/GlWindow.h"

#include <cstdio>
#include <iostream>

namespace
{

constexpr double kFixedStep = 1.0 / 60.0;
/// The run went through but its last save failed.
constexpr int kExitNotSaved = 3;

int RunHeadless(const app::Options& options)
{
    engine::Engine engine(
        {.assetsDir = options.assetsDir, .dataDir = options.dataDir, .seed = options.seed, .headless = true});
    app::GameSetup::RegisterTypes(engine);
    app::GameSetup::SetUpDevTools(engine, options);
    engine.GetTime().SetTimeScale(options.timeScale);
    if (!app::GameSetup::LoadFirstScene(engine, options.scene))
    {
        return 1;
    }
    // Without a limit a headless run would never end.
    app::StartupWatch watch;
    app::ScriptRunner script;
    std::string error;
    if (!options.script.empty() && !script.Load(options.script, error))
    {
        std::fprintf(stderr, "boxgym: %s\n", error.c_str());
        return 2;
    }
    // Set before the loop, because an until line may need the dump at the first Advance. The
    // captures are references to locals, which outlive each call made from this function.
    script.state = [&](std::string_view part) { return app::GameSetup::StateDump(options, engine, watch, part); };
    // A given frame count applies alongside any time limit. With a time limit alone the frame
    // count is practically unbounded; with neither, 600 frames of 1/60 s make 10 seconds at time
    // scale 1.
    int64_t frameLimit = options.frames.value_or(options.gameSeconds ? INT64_MAX : 600);
    while (engine.GetTime().FrameCount() < frameLimit && !engine.IsQuitRequested())
    {
        // Summed steps of 1/60 can end a hair below the limit; without the tolerance, 10 seconds
        // could take 601 frames instead of 600.
        if (options.gameSeconds && engine.GetTime().GameTime() >= *options.gameSeconds - 1e-9)
        {
            break;
        }
        if (!script.Advance(engine, error))
        {
            std::fprintf(stderr, "boxgym: %s\n", error.c_str());
            return 1;
        }
        if (script.IsEnded())
        {
            break;
        }
        engine.RunFrame(kFixedStep);
        watch.Observe(engine);
        if (!engine.GetScenes().LastError().empty())
        {
            std::fprintf(stderr, "boxgym: %s\n", engine.GetScenes().LastError().c_str());
            return 1;
        }
    }
    script.ReportUnfinished();
    const bool saved = app::GameSetup::SaveOnExit();
    engine.RaiseQuit();
    // Written after the save and the quit, so the dump shows the state they leave. A failed dump
    // returns 1 even if the save failed too.
    if (!options.dumpState.empty() && !app::GameSetup::WriteDump(options, engine, watch))
    {
        return 1;
    }
    return saved ? 0 : kExitNotSaved;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = app::Options::Parse(arguments, error);
    if (!options)
    {
        std::fprintf(stderr, "boxgym: %s\n", error.c_str());
        return 2;
    }
    if (options->help)
    {
        std::fputs(app::Options::HelpText().c_str(), stdout);
        return 0;
    }
    if (options->dataDir.empty())
    {
        options->dataDir = app::Options::DefaultDataDir();
    }
    if (options->assetsDir.empty())
    {
        options->assetsDir = app::Options::DefaultAssetsDir(argv[0]);
    }
    engine::Log::SetEchoLevel(engine::LogLevel::Warning);
    if (options->headless && !options->screenshot.empty())
    {
        std::fputs("boxgym: --screenshot needs the drawn game; leave out --headless (it draws offscreen)\n", stderr);
        return 2;
    }
    // `headless` stays false here, so the run goes on to DesktopApp. The ten seconds are set only
    // when neither limit was given.
    if (!options->headless && !engine::GlWindow::HasDisplay() && !options->screenshot.empty())
    {
        // A screenshot is asked for: draw offscreen rather than fall back to a run that draws nothing.
        if (!options->frames && !options->gameSeconds)
        {
            options->gameSeconds = 10.0;
        }
    }
    else if (!options->headless && !engine::GlWindow::HasDisplay())
    {
        std::fputs(
            "boxgym: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); running "
            "headless for 10 seconds of game time instead\n",
            stderr);
        options->headless = true;
        if (!options->frames && !options->gameSeconds)
        {
            options->gameSeconds = 10.0;
        }
    }
    if (options->headless)
    {
        return RunHeadless(*options);
    }
    app::DesktopApp desktop(*options);
    return desktop.Run();
}
