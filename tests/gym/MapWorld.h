/*
 * Gives a test a complete engine with the real game data but scripted player progress. Building a
 * MapWorld makes a temporary data folder, starts the engine, registers component types, loads the
 * studio configuration and puts its own handlers on the command bus. A test then calls MakeMap,
 * adjusts the global progress record where needed and advances time with Frame or Frames. Commands
 * sent by the map end in handlers that read or write that one record, which is how a test steers
 * the map and sees what it asked for.
 */
#pragma once

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystemManager.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/spline/SplineTypes.h"
#include "engine/ui/UiTypes.h"
#include "framework/ApiSystem.h"
#include "framework/FrameworkComponents.h"
#include "framework/VAssetLibrary.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GameDataAssets.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/InfoStudioAsset.h"
#include "gamedata/StudioConfigAsset.h"
#include "gamedata/UserInfo.h"
#include "gym/GymTreeTypes.h"
#include "gym/GymTypes.h"
#include "gym/MapManager.h"
#include "presentation/PresentationTypes.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace game::test
{

/// The progress the map reads, as stand-ins on the command bus.
struct FakeProgress
{
    // Any department not in this set answers as locked.
    std::set<std::string> unlockedDepts{"STORE01"};
    int bossId = 1;
    int bossUserTry = 1;
    bool tutorialFinished = true;
    bool ringTutorialFinished = false;
    std::string tutorialId = "END";
    std::string tutorialType = "M2";
    std::vector<engine::Vector3> arrows;
};

// Inline, so every source file that includes this header shares one record. It is global because
// the command handlers capture nothing and have no other way to reach it.
inline FakeProgress gProgress;

/// An engine over the authored assets with the map's component types, the registry initialised, a
/// private data folder and the progress commands faked. The studio's map is the small test studio
/// unless a test names another.
class MapWorld
{
public:
    explicit MapWorld(const std::string& mapId = "map_test_studio")
        : dataDir(MakeDataDir())
        , engine({.assetsDir = BOXGYM_ASSETS_DIR, .dataDir = dataDir})
        , library(engine.GetService<VAssetLibrary>())
    {
        // Setting MAP_LOG to any value, even an empty one, turns the echo on, since only its
        // presence is tested.
        engine::Log::SetEcho(getenv("MAP_LOG") != nullptr);
        engine::TypeRegistry& types = engine.GetTypes();
        engine::RenderSystem::RegisterTypes(types);
        engine::ui::UiTypes::Register(types);
        engine::RegisterNavTypes(types);
        engine::RegisterPhysicsTypes(types);
        engine::RegisterSplineTypes(types);
        engine::RegisterAnimationTypes(engine);
        engine::RegisterFxTypes(engine);
        RegisterFrameworkComponents(engine);
        RegisterPresentationTypes(types);
        RegisterGymTreeTypes(engine);
        RegisterGymTypes(types);
        GameDataAssets::Register(library);
        GlobalVA* registry = library.Get<GlobalVA>("global_va");
        EXPECT_NE(registry, nullptr);
        registry->ReInit();
        DesignParse::Init();
        InstallFakeProgress();
        InfoStudioAsset* studio = GlobalVA::infoStudioAsset();
        // The world starts on the urban map's configuration, and the next line then overwrites the
        // map id inside that same configuration object.
        studio->currentStudioConfig = studio->urbanMapConfig;
        config()->mapId = mapId;
    }

    ~MapWorld()
    {
        std::error_code code;
        // The error_code overload reports failure through its argument instead of throwing, which
        // matters in a destructor. The engine member is still alive here, because members are
        // destroyed only after this body ends.
        std::filesystem::remove_all(dataDir, code);
    }

    StudioConfigAsset* config() const { return GlobalVA::infoStudioAsset()->currentStudioConfig.Get(); }

    /// A map manager with the three surfaces of the game scene (same agent types, layers and areas).
    MapManager& MakeMap()
    {
        engine::Node& node = engine.GetScenes().GetActiveScene().CreateNode("MapManager");
        // The node owns the component and this pointer only refers to it. A second call would
        // create another node and point map at the newer manager.
        map = &node.AddComponent<MapManager>();
        auto surface = [&](const char* name, int agent, int layers, int area) {
            auto& s = node.CreateChild(name).AddComponent<engine::NavMeshSurface>();
            s.agentTypeID = agent;
            s.layerMask = layers;
            s.defaultArea = area;
            return engine::Ref<engine::NavMeshSurface>(&s);
        };
        // ~(1 << 9) takes every layer except 9, while the path challenge surface below takes layer
        // 9 alone, so the first two surfaces and the third never collect from the same layer.
        map->navMesh = surface("NavMesh", 0, ~(1 << 9), 0);
        map->navMeshMoveAround = surface("NavMeshMoveAround", 1, ~(1 << 9), 0);
        map->navMeshPathChallenge = surface("NavMeshPathChallenge", 2, 1 << 9, 4);
        map->RegisterApi();
        return *map;
    }

    void Frame() { engine.RunFrame(1.0 / 60.0); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
        }
    }

    int64_t FrameCount() { return engine.GetTime().FrameCount(); }

    // Declaration order is initialisation order: the folder must exist before the engine is given
    // it, and the library comes out of the finished engine.
    std::filesystem::path dataDir;
    engine::Engine engine;
    VAssetLibrary& library;
    MapManager* map = nullptr;

private:
    static std::filesystem::path MakeDataDir()
    {
        // mkdtemp overwrites the six X characters in place and creates the folder, so it needs a
        // writable string. On failure it returns null, which is recorded as a test failure and
        // yields an empty path.
        std::string pattern = (std::filesystem::temp_directory_path() / "boxgym-map-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        return made ? std::filesystem::path(made) : std::filesystem::path();
    }

    static void Fake(const char* id, CommandHandler handler) { ApiSystem::AddCommand(id, std::move(handler), true); }

    static void InstallFakeProgress()
    {
        // Starts each world from the defaults so that one test's changes don't reach the next. A
        // test must therefore edit gProgress after constructing its MapWorld; earlier edits are
        // lost here.
        gProgress = FakeProgress{};
        // The handlers read gProgress when the command is called, not when it is installed, so a
        // change made in mid-test shows in the next answer.
        Fake(UserInfo::CMD_CheckUnlockDept, [](ArgList args) -> Dynamic {
            return gProgress.unlockedDepts.count(args.Get<std::string>(0)) > 0;
        });
        Fake(UserInfo::CMD_Boss_GetCurrentBossId, [](ArgList) -> Dynamic { return gProgress.bossId; });
        Fake(UserInfo::CMD_Boss_GetCurrentBossCurrentUserTry, [](ArgList) -> Dynamic { return gProgress.bossUserTry; });
        Fake(UserInfo::CMD_CheckFinishTutorial, [](ArgList) -> Dynamic { return gProgress.tutorialFinished; });
        Fake(UserInfo::CMD_CheckFinishTutBoxingRing, [](ArgList) -> Dynamic { return gProgress.ringTutorialFinished; });
        Fake(UserInfo::CMD_GetCurrentTutorialId, [](ArgList) -> Dynamic { return gProgress.tutorialId; });
        Fake(UserInfo::CMD_GetCurrentTutorialType, [](ArgList) -> Dynamic { return gProgress.tutorialType; });
        // This handler records instead of answering: positions gather in call order for a test to
        // compare.
        Fake(MapManager::CMD_TutorialControl_SetAndShowTutorialArrow, [](ArgList args) -> Dynamic {
            gProgress.arrows.push_back(args.Get<engine::Vector3>(0));
            return true;
        });
    }
};

} // namespace game::test
