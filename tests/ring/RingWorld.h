#pragma once

#include "../gym/MapWorld.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/bt/BehaviorTreeTypes.h"
#include "engine/fx/ParticleSystemManager.h"
#include "engine/ui/UiNavigation.h"
#include "framework/VisualState.h"
#include "gamedata/AnimHash.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/ViewBoxingRingUI.h"
#include "gym/GymTreeTypes.h"
#include "gym/Vexa_Controller.h"
#include "presentation/PresentationFxTypes.h"
#include "presentation/PresentationTypes.h"
#include "presentation/Raycaster.h"
#include "ring/BossController.h"
#include "ring/BoxingRingManager.h"
#include "ring/IRingProgressBar.h"
#include "ring/MainCharController.h"
#include "ring/MobController.h"
#include "ring/RingTypes.h"

#include <map>
#include <string>
#include <vector>

namespace game::test
{

/// The ring screen's round bar as the manager sees it.
class FakeRingScreen : public engine::Behaviour, public RootDriven, public IRingProgressBar
{
public:
    // Set by whoever builds the screen; the manager reaches it through the interface method below,
    // which gives null while the reference is empty.
    engine::Ref<VisualState> bar;

    VisualState* progressInGameBar() override { return bar.Get(); }
};

/// The test studio's map with the ring manager beside it under a game-scene root, the parking, screen,
/// camera and tutorial commands the manager sends faked and recorded, and the department levels scripted.
class RingWorld : public MapWorld
{
public:
    RingWorld()
    {
        // The types are registered before the map and the nodes are made, so that they are known
        // by the time components of these types are added.
        engine::RegisterAnimationTypes(engine);
        engine::RegisterFxTypes(engine);
        RegisterGymTreeTypes(engine);
        RegisterRingTreeTypes(engine);
        engine::TypeRegistry& types = engine.GetTypes();
        RegisterPresentationTypes(types);
        RegisterPresentationFxTypes(types);
        RegisterRingTypes(types);
        MakeMap();
        map->StartComponent();
        map->TestNavMesh();
        engine::Node& rootNode = engine.GetScenes().GetActiveScene().CreateNode("GameRoot");
        root = &rootNode.AddComponent<Vexa_Controller>();
        root->mapManager = map;
        engine::Node& screenNode = rootNode.CreateChild("ViewBoxingRing");
        screen = &screenNode.AddComponent<FakeRingScreen>();
        screen->bar = &screenNode.AddComponent<VisualState>();
        root->viewBoxingRing = screen;
        engine::Node& managerNode = rootNode.CreateChild("BoxingRingManager");
        manager = &managerNode.AddComponent<BoxingRingManager>();
        // The controller is assigned before StartComponent, so it is in place for whatever the
        // manager does when it starts.
        manager->charFightController =
            engine.GetService<engine::AnimationSystem>().LoadController("char_fight_controller");
        root->boxingRingManager = manager;
        // The fakes come before the manager registers its own commands and starts, so a command it
        // sends from then on finds a handler.
        InstallFakes();
        manager->RegisterApi();
        manager->StartComponent();
        Frame();
    }

    ViewBoxingRingUI& record() { return *manager->Record(); }

    /// How often `command` ran.
    int Count(const std::string& command) const
    {
        // Looked up with find, since operator[] would insert an entry and cannot be used in a
        // const method. A command that never ran counts as 0.
        auto found = counts.find(command);
        return found == counts.end() ? 0 : found->second;
    }

    /// ShowDualInfo, BeginBattle and the car's parking, as the game runs them.
    void OpenBattleToWalkOut()
    {
        // The order matters: the duel information opens the battle's setup, BeginBattle calls for
        // the car, and only then can the car report that it has parked. The frames between let
        // each step settle before the next.
        Run(BoxingRingManager::CMD_ShowDualInfo);
        Run(BoxingRingManager::CMD_BeginBattle);
        Frame();
        EXPECT_TRUE(Run(BoxingRingManager::CMD_VipCarParked));
        Frame();
    }

    static bool Run(const char* command) { return ApiSystem::Execute<bool>(command); }

    /// Frames with the manager's per-frame step, as the ready root runs it.
    void Tick(int frames)
    {
        // The engine's frame comes first, so the manager's step sees animations and components
        // already advanced by that frame.
        for (int i = 0; i < frames; ++i)
        {
            Frame();
            manager->UpdateControl();
        }
    }

    /// Knocks every mob of the round out and removes it, as their last tasks do.
    void ClearRound()
    {
        // The loop runs over a copy of the list, so a removal that changes m_lstMob cannot upset
        // the iteration.
        const std::vector<engine::Ref<MobController>> mobs = manager->m_lstMob;
        for (const engine::Ref<MobController>& mob : mobs)
        {
            manager->RemoveMob(mob.Get());
        }
        Frame();
    }

    // These are plain pointers to components owned by their nodes. The constructor fills them;
    // nothing here deletes them.
    Vexa_Controller* root = nullptr;
    BoxingRingManager* manager = nullptr;
    FakeRingScreen* screen = nullptr;
    // Null until the spawn command has run, then the node of the latest car.
    engine::Node* car = nullptr;
    // Holds how often each recorded command ran, while the list below keeps the order they came
    // in. The raycaster, level and studio handlers write to neither.
    std::map<std::string, int> counts;
    std::vector<std::string> sent;
    // Keyed by department id, such as STORE01. An id that is absent is answered with -1, not 0, so
    // a test must enter level 0 explicitly.
    std::map<std::string, int> levels;
    std::vector<bool> raycasterEnabled;
    // Read each time the command runs, so a test can change it in the middle of a battle.
    bool studio2 = false;

private:
    void Recorded(const char* id)
    {
        // The id is copied into the handler as a string, so it does not depend on the caller's
        // pointer. The handler also holds this world's address and must not run after the world is
        // gone.
        ApiSystem::AddCommand(
            id,
            CommandHandler([this, command = std::string(id)](ArgList) -> Dynamic {
                ++counts[command];
                sent.push_back(command);
                return true;
            }),
            true);
    }

    void InstallFakes()
    {
        for (const char* id :
             {BoxingRingManager::CMD_ParkingLot_MakeVipCarTurnToDummy,
              BoxingRingManager::CMD_ParkingLot_FreeVipCar,
              BoxingRingManager::CMD_ViewCoverUI_FadeIn,
              BoxingRingManager::CMD_ViewCoverUI_FadeOut,
              BoxingRingManager::CMD_ViewBoxingRing_ShowTopBar,
              BoxingRingManager::CMD_ViewBoxingRing_ShowEffectKO,
              BoxingRingManager::CMD_ViewBoxingRing_ShowLose,
              BoxingRingManager::CMD_ViewBoxingRing_ShowDualInfo,
              BoxingRingManager::CMD_ViewBoxingRing_ShowStayTune,
              "CMD_ForcusVCameraBoxingRingOverview",
              "focusVCameraFree",
              "CMD_TutorialVirtualCamera_SetSizeCameraFollow",
              GlobalApi::CMD_NextTutorialStep})
        {
            Recorded(id);
        }
        // Unlike the plainly recorded commands, this one has to answer with a node, because the
        // caller expects the car and not a success flag. It counts itself for the same reason.
        ApiSystem::AddCommand(
            BoxingRingManager::CMD_ParkingLot_SpawnCarBoss,
            CommandHandler([this](ArgList) -> Dynamic {
                ++counts[BoxingRingManager::CMD_ParkingLot_SpawnCarBoss];
                sent.push_back(BoxingRingManager::CMD_ParkingLot_SpawnCarBoss);
                car = &engine.GetScenes().GetActiveScene().CreateNode("VipCar");
                car->SetPosition(engine::Vector3(-3.0f, 0.0f, -7.0f));
                return car;
            }),
            true);
        ApiSystem::AddCommand(
            Raycaster::CMD_Raycaster_Enable,
            CommandHandler([this](ArgList args) -> Dynamic {
                // The flag is kept for each call, so a test can check the sequence of switching
                // off and on as well as the last state.
                raycasterEnabled.push_back(args.Get<bool>(0));
                return true;
            }),
            true);
        ApiSystem::AddCommand(
            UserInfo::CMD_GetLevelDept,
            CommandHandler([this](ArgList args) -> Dynamic {
                auto found = levels.find(args.Get<std::string>(0));
                return found == levels.end() ? -1 : found->second;
            }),
            true);
        ApiSystem::AddCommand(
            UserInfo::CMD_CheckPlayingStudio2, CommandHandler([this](ArgList) -> Dynamic { return studio2; }), true);
    }
};

} // namespace game::test
