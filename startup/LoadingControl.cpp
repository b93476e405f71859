/*
 * Runs the shorter load used when the registry and player state already exist and must be built
 * again. StartComponent starts ProcessingLoad, which re-initialises the registry, reloads the
 * player state, refreshes the models and brings up the game scene beside this one. The order
 * matters: the models and the game scene come after the state they depend on, and this scene is
 * unloaded only once the game's camera has been switched on.
 */
#include "LoadingControl.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiNavigation.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfoAsset.h"
#include "gym/Vexa_Controller.h"

namespace game
{

void LoadingControl::StartComponent()
{
    SetStateInitializationLoad(StateInitializationLoad::LoadConfig);
    RestartProcessingLoad();
}

engine::Routine LoadingControl::ProcessingLoad()
{
    co_await engine::WaitSeconds{kFirstWaitSeconds};

    UpdateUiLoadingPercent(0.2f);
    SetStateInitializationLoad(StateInitializationLoad::LoadGlobalVa);
    // Passing true selects ReInit instead of Init; the wait for the registry and the design
    // queries is the same.
    co_await SetUpRegistry(true);

    UpdateUiLoadingPercent(0.25f);
    SetStateInitializationLoad(StateInitializationLoad::LoadData);
    co_await LoadPlayerState();

    UpdateUiLoadingPercent(0.26f);
    co_await engine::NextFrame{};

    UpdateUiLoadingPercent(0.27f);
    SetStateInitializationLoad(StateInitializationLoad::LoadAsset);
    RunSteps(
        {"ParkingLotUIInfoAsset.RefreshParkingInfo",
         "ManagementUIInfoAsset.OnLoad",
         "LockerRoomUIInfoAsset.OnLoad",
         "DsMissionAsset.ReloadValue"});
    co_await engine::NextFrame{};

    UpdateUiLoadingPercent(0.28f);
    SetStateInitializationLoad(StateInitializationLoad::PushFirebaseProperties);
    GlobalVA::userInfoAsset()->FirebasePushListUserProperties();
    co_await engine::NextFrame{};

    engine::ui::UiNavigation::Get().SendGameEvent(GEMessageName::GE_NewEarningMultiplier);
    co_await engine::NextFrame{};

    UpdateUiLoadingPercent(0.3f);
    SetStateInitializationLoad(StateInitializationLoad::LoadGameScene);
    // Without the creep the bar stands at 0.3 for the whole scene load, then jumps to 0.9 once the
    // root is ready.
    co_await StartGameScene(false, false);
    Vexa_Controller& root = ReadyRoot();
    UpdateUiLoadingPercent(0.9f);
    engine::ui::UiNavigation::Get().SendGameEvent(GEMessageName::GE_FinishLoad);
    SetStateInitializationLoad(StateInitializationLoad::LoadDone);
    HandOver(root);
    co_await engine::NextFrame{};

    UpdateUiLoadingPercent(1.0f);
    co_await engine::NextFrame{};

    // The calls below run in the same resume as this request, with no wait between them, so they
    // do not rely on the routine outliving its scene.
    GetEngine().GetScenes().UnloadScene(kOwnScene);
    RunSteps({"MapManager.ApplyEvnConfig"});
    GlobalApi::ControlLoadThemeMusic();
    engine::Log::Info("Done");
}

void LoadingControl::Describe(engine::TypeBuilder<LoadingControl>& type)
{
    LoadingSequence::Describe(type);
}

} // namespace game
