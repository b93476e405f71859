#include "FrameCounter.h"
#include "Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace
{

constexpr double kFixedStep = 1.0 / 60.0;

void RegisterTypes(engine::TypeRegistry& types)
{
    types.Register<app::FrameCounter>("FrameCounter");
}

bool WriteDump(const app::Options& options, engine::Engine& engine)
{
    nlohmann::json& dump = engine.GetStateDump();
    dump["frames"] = engine.GetTime().FrameCount();
    dump["gameSeconds"] = engine.GetTime().GameTime();
    dump["errorsLogged"] = engine::Log::ErrorCount();
    dump["seed"] = options.seed;
    std::string text = dump.dump(2) + "\n";
    if (options.dumpState == "-")
    {
        std::fputs(text.c_str(), stdout);
        return true;
    }
    std::ofstream out(options.dumpState);
    out << text;
    if (!out)
    {
        std::fprintf(stderr, "boxgym: could not write the state dump to %s\n", options.dumpState.c_str());
        return false;
    }
    return true;
}

int RunHeadless(const app::Options& options)
{
    engine::Engine engine(
        {.assetsDir = options.assetsDir, .dataDir = options.dataDir, .seed = options.seed, .headless = true});
    RegisterTypes(engine.GetTypes());
    engine.GetTime().SetTimeScale(options.timeScale);
    std::string error;
    // The failure is reported once below, as the run's last word.
    engine::Log::SetEcho(false);
    bool loaded = engine.GetScenes().LoadSceneNow(0, engine::LoadSceneMode::Single, &error);
    engine::Log::SetEcho(true);
    if (!loaded)
    {
        std::fprintf(stderr, "boxgym: %s\n", error.c_str());
        return 1;
    }
    // Without a limit a headless run would never end.
    int64_t frameLimit = options.frames.value_or(options.gameSeconds ? INT64_MAX : 600);
    while (engine.GetTime().FrameCount() < frameLimit && !engine.IsQuitRequested())
    {
        if (options.gameSeconds && engine.GetTime().GameTime() >= *options.gameSeconds - 1e-9)
        {
            break;
        }
        engine.RunFrame(kFixedStep);
        if (!engine.GetScenes().LastError().empty())
        {
            std::fprintf(stderr, "boxgym: %s\n", engine.GetScenes().LastError().c_str());
            return 1;
        }
    }
    engine.RaiseQuit();
    if (!options.dumpState.empty() && !WriteDump(options, engine))
    {
        return 1;
    }
    return 0;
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
    if (!options->headless)
    {
        // The window build arrives with the renderer; until then the game runs headless.
        std::fprintf(stderr, "boxgym: no window yet in this build; running headless\n");
    }
    engine::Log::SetEchoLevel(engine::LogLevel::Warning);
    return RunHeadless(*options);
}
