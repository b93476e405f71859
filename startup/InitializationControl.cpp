/*
 * Runs the load of a game start as one coroutine that walks the states in order. StartComponent
 * sets the first state and starts ProcessingLoad, which awaits the registry, then the player
 * state, then the game scene, because each stage uses what the one before it filled. The
 * percentages are fixed marks, except during the scene load, where the bar creeps by itself. The
 * game scene comes up beside this one, so this scene is unloaded only after the hand-over.
 */
#include "InitializationControl.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfoAsset.h"
#include "gym/Vexa_Controller.h"
#include "presentation/AudioController.h"

#include <algorithm>

namespace game
{

void InitializationControl::StartComponent()
{
    SetStateInitializationLoad(StateInitializationLoad::LoadConfig);
    Event("game_launch");
    RestartProcessingLoad();
}

// With 0.95 shown, adding 0.1 under a max of 0.97 gives 0.97. The max must not be negative, since
// std::clamp needs its lower bound to be no greater than its upper one.
void InitializationControl::UpdateUiLoadingAutoIncreasePercent(float addValue, float max)
{
    UpdateUiLoadingPercent(std::clamp(Percent() + addValue, 0.0f, max));
}

engine::Routine InitializationControl::ProcessingLoad()
{
    co_await engine::WaitSeconds{kFirstWaitSeconds};

    UpdateUiLoadingPercent(0.1f);
    UpdateUiLoadingPercent(0.2f);
    Event("load_config");
    SetStateInitializationLoad(StateInitializationLoad::LoadGlobalVa);
    GlobalApi::RegisterApi();
    co_await SetUpRegistry(false);

    UpdateUiLoadingPercent(0.25f);
    Event("load_global_va");
    SetStateInitializationLoad(StateInitializationLoad::LoadData);
    co_await LoadPlayerState();

    UpdateUiLoadingPercent(0.26f);
    Event("load_data");
    co_await engine::NextFrame{};

    UpdateUiLoadingPercent(0.27f);
    SetStateInitializationLoad(StateInitializationLoad::LoadAsset);
    RunSteps(
        {"ListCheckInUIInfoAsset.OnLoad",
         "ParkingLotUIInfoAsset.RefreshParkingInfo",
         "LockerRoomUIInfoAsset.OnLoad",
         "ManagementUIInfoAsset.OnLoad",
         "DsMissionAsset.ReloadValue"});
    co_await engine::NextFrame{};

    UpdateUiLoadingPercent(0.28f);
    Event("load_asset");
    SetStateInitializationLoad(StateInitializationLoad::PushFirebaseProperties);
    // The pointer is used unchecked because LoadPlayerState has already thrown if the registry had
    // no player state.
    GlobalVA::userInfoAsset()->FirebasePushListUserProperties();
    for (int frame = 0; frame < 3; ++frame)
    {
        co_await engine::NextFrame{};
    }
    GlobalApi::AnalyticSystemLogAppsflyer("session_start", {});
    co_await engine::NextFrame{};

    UpdateUiLoadingPercent(0.3f);
    Event("push_firebase_properties");
    SetStateInitializationLoad(StateInitializationLoad::LoadGameScene);
    ApiSystem::Execute(AudioController::CMD_InitAudio, ApiSystem::NO_PARAMS());
    // The second argument turns the creep on: from 0.3 at 0.01 a frame, the bar reaches its 0.97
    // cap after about 67 frames and waits there.
    co_await StartGameScene(true, true);
    Vexa_Controller& root = ReadyRoot();
    UpdateUiLoadingPercent(0.97f);
    Event("load_game_scene");
    engine::ui::UiNavigation::Get().SendGameEvent(GEMessageName::GE_FinishLoad);
    SetStateInitializationLoad(StateInitializationLoad::LoadDone);
    HandOver(root);
    co_await engine::NextFrame{};

    UpdateUiLoadingPercent(1.0f);
    co_await engine::NextFrame{};

    // No wait follows the unload request, so the remaining calls run in the same resume and do not
    // need this routine to be woken again once its scene is going away.
    GetEngine().GetScenes().UnloadScene(kOwnScene);
    RunSteps({"MapManager.ApplyEvnConfig"});
    Event("load_done");
    Event("game_play");
    if (GlobalVA::userInfo().session == 1)
    {
        Event("tutorial_start");
    }
    GlobalApi::ControlLoadThemeMusic();
}

void InitializationControl::Describe(engine::TypeBuilder<InitializationControl>& type)
{
    LoadingSequence::Describe(type);
}

} // namespace game
