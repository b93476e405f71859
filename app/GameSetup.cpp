/*
 * Prepares an engine for a run and reports on the run at its end. RegisterTypes comes before
 * LoadFirstScene, because scene data can name only registered types; it also installs the game's
 * hooks and brings up services that must be there from the first frame. SaveOnExit and WriteDump
 * close the run, and WriteDump gets its content from StateDump, which a script can also call while
 * the game plays. The class holds no state of its own: it works on the engine, the game's globals
 * and the options passed in.
 */
#include "GameSetup.h"

#include "AdsDump.h"
#include "FlightDump.h"
#include "FrontDeskDump.h"
#include "GymCustomerDump.h"
#include "GymDeptDump.h"
#include "GymMapDump.h"
#include "GymParkingDump.h"
#include "GymVisitDump.h"
#include "IncomeDump.h"
#include "LedgerDump.h"
#include "MemoryWatch.h"
#include "PlayerDump.h"
#include "RenderDump.h"
#include "RingDump.h"
#include "UiInputBridge.h"
#include "devtools/DevTools.h"
#include "devtools/DevToolsTypes.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/bt/BehaviorTreeTypes.h"
#include "engine/camera/CameraTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystemManager.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdk/SdkServices.h"
#include "engine/spline/SplineTypes.h"
#include "engine/ui/UiTypes.h"
#include "framework/FrameworkComponents.h"
#include "framework/LoaderLocalizeTypes.h"
#include "framework/VAssetLibrary.h"
#include "gamedata/GameDataAssets.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfoAsset.h"
#include "gym/GymTreeTypes.h"
#include "gym/GymTypes.h"
#include "presentation/CameraControlTypes.h"
#include "presentation/EasySound.h"
#include "presentation/PresentationFxTypes.h"
#include "presentation/PresentationTypes.h"
#include "ring/RingTypes.h"
#include "screens/main/ScreenDump.h"
#include "screens/main/ScreenTypes.h"
#include "screens/progression/OffersDump.h"
#include "screens/progression/ProgressionDump.h"
#include "screens/progression/ProgressionTypes.h"
#include "screens/progression/ShopScreenDump.h"
#include "screens/progression/ShopScreenTypes.h"
#include "screens/progression/TutorialDump.h"
#include "services/ServiceTypes.h"
#include "startup/StartupTypes.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string_view>
#include <vector>

namespace app
{

void GameSetup::RegisterTypes(engine::Engine& engine)
{
    engine::RegisterAnimationTypes(engine);
    engine::RegisterFxTypes(engine);
    engine::TypeRegistry& types = engine.GetTypes();
    engine::AudioSystem::RegisterTypes(types);
    engine::RenderSystem::RegisterTypes(types);
    engine::ui::UiTypes::Register(types);
    engine::RegisterBehaviorTreeTypes(engine);
    engine::RegisterNavTypes(types);
    engine::RegisterPhysicsTypes(types);
    engine::RegisterSplineTypes(types);
    engine::RegisterCameraTypes(types, engine.GetAssets());
    game::RegisterGymTreeTypes(engine);
    game::RegisterFrameworkComponents(engine);
    game::RegisterLoaderLocalizeTypes(engine);
    game::RegisterServiceTypes(engine);
    game::RegisterPresentationTypes(types);
    game::RegisterPresentationFxTypes(types);
    // Asset types are registered with the asset library service, while component types go to the
    // engine's type registry.
    game::RegisterPresentationAssetTypes(engine.GetService<game::VAssetLibrary>());
    game::RegisterCameraControlTypes(types);
    game::GameDataAssets::Register(engine.GetService<game::VAssetLibrary>());
    game::RegisterGymTypes(types);
    game::RegisterGymAssets(engine.GetService<game::VAssetLibrary>());
    game::RegisterStartupTypes(types);
    game::RegisterScreenTypes(types);
    game::RegisterRingTypes(types);
    game::RegisterRingTreeTypes(engine);
    game::RegisterProgressionTypes(types);
    game::RegisterShopScreenTypes(types);
    game::RegisterDevToolsTypes(types);
    // The hooks are static and are set before a scene loads, so game code that runs early in a
    // scene finds them.
    InstallSeams();
    // Authored clips and mixer groups resolve through the audio system, so it exists before scenes load.
    engine.GetService<engine::AudioSystem>();
    // Touches, the mouse and script taps press the UI's buttons.
    engine.GetService<UiInputBridge>();
    // Counts the run's memory from the first frame.
    engine.GetService<MemoryWatch>();
}

void GameSetup::InstallSeams()
{
    game::GlobalApi::userPropertySetter = [](const std::string& name, const std::string& value) {
        // Looks up the current engine on each call instead of capturing one, so the static hook
        // cannot hold on to an engine that has been destroyed.
        engine::Engine::Current().GetService<engine::SdkServices>().GetAnalytics().SetUserProperty(name, value);
    };
    game::GlobalApi::switchMusic =
        [](const std::string& stopName, const std::string& playName, float volume, engine::AudioMixerGroup* group) {
            // The old track is stopped first, then the new one is set up with its volume and
            // group, and only then played by name. A null group falls back to EasySound's music
            // group.
            game::EasySound::StopMusic(stopName, true);
            game::EasySound::SetMusic(playName, volume, true, group ? group : game::EasySound::MusicGroup());
            game::EasySound::PlayMusic(playName);
        };
}

bool GameSetup::SaveOnExit()
{
    // Comes before LastSaveError is read, so the check below also covers a save made by this call.
    game::GlobalVA::SaveLastDateUserPlay();
    // A run that ends before the globals are initialised has no player to ask, and that counts as
    // success.
    const game::UserInfoAsset* player = game::GlobalVA::isInited() ? game::GlobalVA::userInfoAsset() : nullptr;
    if (!player || player->LastSaveError().empty())
    {
        return true;
    }
    std::fprintf(
        stderr,
        "boxgym: the game could not be saved in %s: %s\n",
        player->SavePath(false).parent_path().string().c_str(),
        player->LastSaveError().c_str());
    return false;
}

void GameSetup::SetUpDevTools(engine::Engine& engine, const Options& options)
{
    if (game::DevTools::IsSwitchedOn(engine.GetSettings(), options.devTools))
    {
        engine.GetService<game::DevTools>().Enable();
    }
}

bool GameSetup::LoadFirstScene(engine::Engine& engine, const std::string& scene)
{
    // An empty scene name leaves the index at 0, the first scene of the build list.
    int index = 0;
    if (!scene.empty())
    {
        index = -1;
        std::string problem;
        // Walks the build list until a name matches; `index` stays -1 until then. For a list a, b,
        // c and the name b, i = 0 leaves -1, i = 1 sets 1 and the loop ends. Running out of ids is
        // how an unknown name is found.
        for (int i = 0; index < 0; ++i)
        {
            std::optional<std::string> id = engine.GetAssets().SceneIdAt(i, &problem);
            if (!id)
            {
                std::fprintf(stderr, "boxgym: --scene %s: no scene of that name in scenes/build.json\n", scene.c_str());
                return false;
            }
            index = *id == scene ? i : -1;
        }
    }
    std::string error;
    // The failure is reported once below, as the run's last word.
    engine::Log::SetEcho(false);
    bool loaded = engine.GetScenes().LoadSceneNow(index, engine::LoadSceneMode::Single, &error);
    // Turned back on whether or not the load worked, so that later log lines are echoed again.
    engine::Log::SetEcho(true);
    if (!loaded)
    {
        std::fprintf(stderr, "boxgym: %s\n", error.c_str());
    }
    return loaded;
}

bool GameSetup::WriteDump(const Options& options, engine::Engine& engine, const StartupWatch& watch)
{
    const nlohmann::json dump = StateDump(options, engine, watch);
    std::string text = dump.dump(2) + "\n";
    // A path of "-" sends the dump to standard output instead of a file.
    if (options.dumpState == "-")
    {
        std::fputs(text.c_str(), stdout);
        return true;
    }
    std::ofstream out(options.dumpState);
    out << text;
    // A file that could not be opened leaves the stream in a failed state, so this one check after
    // the write reports that case too.
    if (!out)
    {
        std::fprintf(stderr, "boxgym: could not write the state dump to %s\n", options.dumpState.c_str());
        return false;
    }
    return true;
}

nlohmann::json
GameSetup::StateDump(const Options& options, engine::Engine& engine, const StartupWatch& watch, std::string_view part)
{
    // Each writer with the top-level parts it writes, so that a script's wait builds only the part it reads.
    struct Writer
    {
        std::vector<std::string_view> parts;
        std::function<void(nlohmann::json&)> write;
    };

    // The writers run from top to bottom on the same dump. Several of them share the `gym` object,
    // so a later one must add its own keys there and not assign the whole object, which would wipe
    // the earlier ones' work. A writer's list has to name each top-level key it sets, or a request
    // for a key left out would not run it.
    const Writer writers[] = {
        {{"diamonds", "isReady", "money", "rootStage", "session", "startup", "studio"},
         [&watch](nlohmann::json& dump) { watch.Report(dump); }},
        {{"gym"}, GymMapDump::Write},
        {{"facilities"}, PlayerDump::Report},
        {{"gym"}, GymDeptDump::Write},
        {{"gym"}, GymParkingDump::Write},
        {{"gym"}, GymCustomerDump::Write},
        {{"gym"}, [&engine](nlohmann::json& dump) { GymVisitDump::Write(dump, engine); }},
        {{"gym"}, IncomeDump::Write},
        {{"gym"}, FrontDeskDump::Write},
        {{"ads"}, [&engine](nlohmann::json& dump) { AdsDump::Write(dump, engine); }},
        {{"mainScreen", "panels", "screens", "suggestion"}, game::ScreenDump::Write},
        {{"offers"}, game::OffersDump::Write},
        {{"earningMultiplier", "missionIcon", "missions", "progressionScreens"}, game::ProgressionDump::Write},
        {{"tutorial"}, game::TutorialDump::Write},
        {{"render"}, [&engine](nlohmann::json& dump) { RenderDump::Write(dump, engine); }},
        {{"linksOpened", "rated", "rating", "settings", "shop"},
         [&engine](nlohmann::json& dump) { game::ShopScreenDump::Write(dump, engine); }},
        {{"ring"}, RingDump::Write},
        {{"flights"}, FlightDump::Write},
        {{"ledger"}, LedgerDump::Write},
        {{"memory"}, [&engine](nlohmann::json& dump) { engine.GetService<MemoryWatch>().Report(dump); }},
        {{"devtools"}, [&engine](nlohmann::json& dump) { engine.GetService<game::DevTools>().WriteDump(dump); }},
    };
    // A copy, so the writers do not alter the engine's own dump. It already holds what components
    // have put there during play, such as FrameCounter's total.
    nlohmann::json dump = engine.GetStateDump();
    for (const Writer& writer : writers)
    {
        // An empty part runs all the writers. "ring" runs only RingDump, "gym" runs each writer
        // that lists it, and a name nobody lists runs none.
        if (part.empty() || std::find(writer.parts.begin(), writer.parts.end(), part) != writer.parts.end())
        {
            writer.write(dump);
        }
    }
    // These four are set whatever part was asked for, and after the writers, so they win over an
    // equal key set earlier.
    dump["frames"] = engine.GetTime().FrameCount();
    dump["gameSeconds"] = engine.GetTime().GameTime();
    dump["errorsLogged"] = engine::Log::ErrorCount();
    dump["seed"] = options.seed;
    return dump;
}

} // namespace app
