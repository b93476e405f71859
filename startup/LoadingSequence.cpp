/*
 * Holds the stages that the loading scenes put together in their own ProcessingLoad. Start runs
 * Opening, which readies the loading screen and then calls the derived StartComponent, and that in
 * turn starts ProcessingLoad through RestartProcessingLoad. The stages must run in order:
 * SetUpRegistry makes the GlobalVA lookups usable, LoadPlayerState fills the record,
 * StartGameScene waits for the root, and ReadyRoot then HandOver pass control to it. A missing
 * required object raises an exception, while optional ones are skipped.
 */
#include "LoadingSequence.h"

#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiNavigation.h"
#include "framework/Async.h"
#include "framework/DiscordLogger.h"
#include "framework/VUtils.h"
#include "gamedata/CheckInUIInfo.h"
#include "gamedata/DesignParse.h"
#include "gamedata/DsMissionAsset.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/InfoStudioAsset.h"
#include "gamedata/LockerRoomUIInfo.h"
#include "gamedata/ManagementUIInfo.h"
#include "gamedata/ParkingLotUIInfo.h"
#include "gamedata/UserInfoAsset.h"
#include "gym/Vexa_Controller.h"
#include "presentation/PanAndZoom.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace game
{

namespace
{

// Pairs a step's text name with the captureless lambda that performs it, which is why a plain
// function pointer is enough.
struct NamedStep
{
    // Compared as exact text with the names given to RunSteps, so a change here must be made in
    // the callers' lists too.
    std::string_view name;
    /// Null while the step's owner is not built.
    void (*call)();
};

// Every call the sequences make into the models they rebuild, by the name the loading sequence uses.
constexpr NamedStep kSteps[] = {
    {"ListCheckInUIInfoAsset.OnLoad",
     [] {
         // The model is looked up when the step runs, not when the table is built, so a step run
         // after ReInit gets the current one. A null model makes the step do nothing, without a
         // log line; the other steps follow the same pattern.
         if (ListCheckInUIInfoAsset* checkIn = GlobalVA::listCheckInUIInfoAsset())
         {
             checkIn->OnLoad();
         }
     }},
    {"ParkingLotUIInfoAsset.RefreshParkingInfo",
     [] {
         if (ParkingLotUIInfoAsset* parking = GlobalVA::parkingLotUIInfoAsset())
         {
             parking->RefreshParkingInfo();
         }
     }},
    {"LockerRoomUIInfoAsset.OnLoad",
     [] {
         if (LockerRoomUIInfoAsset* locker = GlobalVA::lockerRoomUIInfoAsset())
         {
             locker->OnLoad();
         }
     }},
    {"ManagementUIInfoAsset.OnLoad",
     [] {
         if (ManagementUIInfoAsset* income = GlobalVA::managementUIInfoAsset())
         {
             income->OnLoad();
         }
     }},
    {"DsMissionAsset.ReloadValue",
     [] {
         if (DsMissionAsset* missions = GlobalVA::dsMissionAsset())
         {
             missions->ReloadValue();
         }
     }},
    {"MapManager.ApplyEvnConfig",
     [] {
         // The map hangs off the game scene's root, so this step has an effect only while that
         // root exists, which is why the sequences run it last.
         Vexa_Controller* root = Vexa_Controller::instance();
         if (MapManager* map = root ? root->mapManager.Get() : nullptr)
         {
             map->ApplyEvnConfig();
         }
     }},
};

} // namespace

void LoadingSequence::Start()
{
    StartRoutine(Opening());
}

// Failures in the loading screen are caught and logged here, so a broken screen costs the display
// and not the load itself.
engine::Routine LoadingSequence::Opening()
{
    try
    {
        ViewLoading* view = viewLoading.Get();
        if (!view)
        {
            throw std::runtime_error(GetNode().GetName() + ": the loading screen (viewLoading) is not set");
        }
        view->StartComponent();
        // The delayed call holds a Ref instead of the raw pointer, so it can find out 0.15 seconds
        // later whether the view is still there.
        engine::Ref<ViewLoading> shown(view);
        Async::Call(
            [shown] {
                engine::ui::UiNavigation::Get().SendGameEvent(GEMessageName::GE_Loading);
                if (ViewLoading* alive = shown.Get())
                {
                    alive->ShowAnim();
                }
            },
            0.15f,
            "AnimLoading");
    }
    catch (const std::exception& error)
    {
        // The view may be the very thing that is missing, so it is looked up again before its
        // listener and text routine are stopped.
        if (ViewLoading* view = viewLoading.Get())
        {
            view->CleanEvent();
        }
        DiscordLogger::HandleLog(error.what(), engine::Log::CurrentStack(), engine::LogLevel::Exception);
    }
    // Placed after the try block so that it runs on both paths; an exception from StartComponent
    // is not caught here.
    StartComponent();
    co_await engine::NextFrame{};
}

void LoadingSequence::UpdateUiLoadingPercent(float percent)
{
    if (FloatAsset* asset = percentLoading.Get())
    {
        asset->SetValue(percent);
    }
}

void LoadingSequence::SetStateInitializationLoad(StateInitializationLoad state)
{
    stateInitializationLoad = state;
}

float LoadingSequence::Percent() const
{
    return percentLoading.Get() ? percentLoading->Value() : 0.0f;
}

// The old routine is stopped first, so that two loads never drive the bar, the state and the scene
// at once.
void LoadingSequence::RestartProcessingLoad()
{
    StopRoutine(_processingLoad);
    _processingLoad = StartRoutine(ProcessingLoad());
}

engine::Routine LoadingSequence::SetUpRegistry(bool again)
{
    GlobalVA* registry = globalVa.Get();
    if (!registry)
    {
        throw std::runtime_error(GetNode().GetName() + ": the registry (globalVa) is not set");
    }
    if (again)
    {
        registry->ReInit();
    }
    else
    {
        registry->Init();
    }
    // Waits for as many frames as the registry needs. The design queries are set up only
    // afterwards, and an already initialised registry passes without a wait.
    while (!GlobalVA::isInited())
    {
        co_await engine::NextFrame{};
    }
    DesignParse::Init();
    co_await engine::NextFrame{};
}

engine::Routine LoadingSequence::LoadPlayerState()
{
    UserInfoAsset* player = GlobalVA::userInfoAsset();
    if (!player)
    {
        throw std::runtime_error("the registry has no player state: set \"_userInfo\" in variables/global_va.json");
    }
    // The studio model answers the record's questions about departments, so it is linked before the load.
    if (InfoStudioAsset* studio = GlobalVA::infoStudioAsset())
    {
        studio->LinkUserInfo(*player);
    }
    // Linked before Load as well, so the missions hold the record by the time it is filled.
    if (DsMissionAsset* missions = GlobalVA::dsMissionAsset())
    {
        missions->LinkUserInfo(*player);
    }
    player->Load();
    while (!player->doneLoad)
    {
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
}

engine::Routine LoadingSequence::StartGameScene(bool uiStartGame, bool creep)
{
    GetEngine().GetScenes().LoadScene(kGameScene, engine::LoadSceneMode::Additive);
    // The root is polled because the additive load may not have created it by the time LoadScene
    // returns.
    while (Vexa_Controller::instance() == nullptr)
    {
        co_await engine::NextFrame{};
    }
    Vexa_Controller::instance()->LoadingSmooth(uiStartGame);
    // The instance is read again each frame because the root can vanish during the wait. The loop
    // then ends as if ready, and ReadyRoot tells the two cases apart.
    while (Vexa_Controller::instance() && !Vexa_Controller::instance()->isReady())
    {
        if (creep)
        {
            // From 0.30 the next frame shows 0.31, and from 0.965 it shows 0.97. The cap leaves
            // the last stretch for the marks set after the load.
            UpdateUiLoadingPercent(std::max(std::min(Percent() + 0.01f, 0.97f), 0.0f));
        }
        co_await engine::NextFrame{};
    }
}

// Call it directly after StartGameScene, with no wait in between, so that the reference is to the
// root just seen ready.
Vexa_Controller& LoadingSequence::ReadyRoot()
{
    Vexa_Controller* root = Vexa_Controller::instance();
    if (!root)
    {
        throw std::runtime_error("the game scene's root went away before it was ready");
    }
    return *root;
}

void LoadingSequence::HandOver(Vexa_Controller& root)
{
    if (engine::Camera* camera = root.mainCamera.Get())
    {
        camera->GetNode().SetActive(true);
    }
    // Switched off here because both scenes are loaded at this moment, and the loading scene's
    // listener should not go on hearing beside the game's.
    if (engine::AudioListener* listener = audioListener.Get())
    {
        listener->SetEnabled(false);
    }
    if (PanAndZoom* panAndZoom = root.panAndZoom.Get())
    {
        panAndZoom->GetNode().SetActive(true);
    }
}

void LoadingSequence::RunSteps(std::initializer_list<std::string_view> names)
{
    for (std::string_view name : names)
    {
        const NamedStep* step = std::find_if(
            std::begin(kSteps), std::end(kSteps), [name](const NamedStep& each) { return each.name == name; });
        // A misspelt name is a programming error, so it throws; steps listed before it have
        // already run by then.
        if (step == std::end(kSteps))
        {
            throw std::logic_error("no loading step named " + std::string(name));
        }
        if (step->call)
        {
            // Runs before the next name is looked up, so a step can rely on the effects of those
            // listed earlier.
            step->call();
        }
        else if (_notBuiltLogged.emplace(name).second)
        {
            engine::Log::Info("Loading: " + std::string(name) + " is not built yet; skipped");
        }
    }
}

void LoadingSequence::Event(const std::string& name)
{
    GlobalApi::AnalyticSystemLogFirebaseUnity(name, {});
}

} // namespace game
