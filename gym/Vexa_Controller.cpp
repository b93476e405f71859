/*
 * Runs the game scene from one root object: it connects the managers, starts them in a fixed order
 * spread over frames, then ticks them. Awake publishes the root through `_instance` and sets the
 * callbacks; LoadingSmooth starts ProcessLoad, which checks the scene references, registers APIs,
 * runs 16 stages, starts the screens and can pick the first one. Update and LateUpdate do nothing
 * until that routine sets `_isReady`. An unset member is skipped rather than stopping the start.
 * App pause saves the play date, and app resume may offer the offline reward.
 */
#include "Vexa_Controller.h"

#include "CusManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SystemClock.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "gamedata/DsMiscKey.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/InfoStudioAsset.h"
#include "gamedata/StudioConfigAsset.h"
#include "gamedata/UserInfo.h"
#include "presentation/EasySound.h"
#include "services/EasyLocalNotification.h"

#include <array>
#include <exception>
#include <functional>

namespace game
{

// Points to the root that woke last. Callbacks that outlive a scene look it up at call time, so
// they have to handle null between two roots.
engine::Ref<Vexa_Controller> Vexa_Controller::_instance;

namespace
{

// Gives null both for an unset member and for one of another type, because a dynamic_cast of null
// is null. Callers need just one test; CheckWiring tells the two cases apart in its warnings.
RootDriven* Driven(const engine::Ref<engine::Component>& member)
{
    return dynamic_cast<RootDriven*>(member.Get());
}

ITutorialControl* Tutorial(const engine::Ref<engine::Component>& member)
{
    return dynamic_cast<ITutorialControl*>(member.Get());
}

/// Calls `method` on a member not built yet, when it is set and drivable.
void Drive(const engine::Ref<engine::Component>& member, void (RootDriven::*method)())
{
    if (RootDriven* driven = Driven(member))
    {
        (driven->*method)();
    }
}

/// Calls `method` (the member's own or a base's) on a typed member when it is set.
template <class T, class Owner>
void CallOn(const engine::Ref<T>& member, void (Owner::*method)())
{
    if (T* target = member.Get())
    {
        (target->*method)();
    }
}

void SendGameEvent(std::string_view name)
{
    engine::ui::UiNavigation::Get().SendGameEvent(name);
}

// A missing value reads as 0, and both callers take 0 as: no offer based on time away.
float MinTimeCountOfflineEarning()
{
    return GlobalVA::dsMiscAsset()->GetValueFloat(DsMiscKey::MinTimeCountOfflineEarning, 0.0f);
}

} // namespace

// --- Lifecycle ---

void Vexa_Controller::Awake()
{
    _instance = this;
    RegisterApi();
    WireSeams();
}

void Vexa_Controller::OnEnable()
{
    Listen(true);
}

void Vexa_Controller::OnDisable()
{
    Listen(false);
}

void Vexa_Controller::Listen(bool listen)
{
    // The holder is asked for its event only once GlobalVA is inited; otherwise the entry stays
    // null. The other two events can be null as well when the scene leaves them unset.
    VEvent* renderCameraGame =
        GlobalVA::isInited() && GlobalVA::hasRenderCameraGame() ? GlobalVA::hasRenderCameraGame()->onChange : nullptr;
    const std::array<std::pair<VEvent*, Action>, 3> listeners{{
        {event_appPause.Get(), Action(this, &Vexa_Controller::HandleAppPause)},
        {event_appResume.Get(), Action(this, &Vexa_Controller::HandleAppResume)},
        {renderCameraGame, Action(this, &Vexa_Controller::HandleRenderCameraGame)},
    }};
    // One list serves both directions, so a row added above is attached by OnEnable and detached
    // by OnDisable without further changes.
    VEvent::Listen(listeners, listen);
}

void Vexa_Controller::OnDestroy()
{
    // During a scene change the next root may wake before this one is destroyed; without the test
    // the old root would wipe out the new root's entry.
    if (_instance.Get() == this)
    {
        _instance.Reset();
    }
}

void Vexa_Controller::RegisterApi()
{
    // Not bound to this root: a later root (the next studio, a new engine) answers through the same entry.
    ApiSystem::AddCommand(
        CMD_ShowNotification,
        CommandHandler([](ArgList) -> Dynamic {
            // Without a root, or before the staged start has ended, the command does nothing. The
            // result is false whether or not anything was scheduled, so it carries no information
            // for the caller.
            Vexa_Controller* root = instance();
            if (root != nullptr && root->isReady())
            {
                root->ScheduleComebackNotifications();
            }
            return false;
        }),
        true);
}

// Runs in Awake, before the staged start, so the managers have their callbacks when their
// StartComponent is called. A manager that is unset at this point is skipped.
void Vexa_Controller::WireSeams()
{
    // Each seam looks the live root up when it runs, so none outlives the scene that set it.
    GlobalApi::finishTutorial = [] {
        if (Vexa_Controller* root = instance())
        {
            if (ITutorialControl* tutorial = Tutorial(root->tutorialControl))
            {
                tutorial->FinishTutorial();
            }
        }
    };
    if (Raycaster* taps = raycaster.Get())
    {
        taps->playSound = [](std::string_view name) {
            EasySound::PlaySound(std::string(name), true, EasySound::SfxGroup());
        };
        taps->lockerRoom = engine::Ref<engine::Object>(lockerRoom.Get());
    }
    // Shared by the room and counter managers. MapManager is looked up through the root on each
    // call, so a missing one is handled when the callback runs.
    const auto rebuildNavMesh = [] {
        if (Vexa_Controller* root = instance())
        {
            CallOn(root->mapManager, &MapManager::GenerateNavMesh);
        }
    };
    if (DeptManager* depts = deptManager.Get())
    {
        depts->generateNavMesh = rebuildNavMesh;
    }
    if (CheckInManager* counters = checkInManager.Get())
    {
        counters->generateNavMesh = rebuildNavMesh;
    }
    if (LockerRoom* lockers = lockerRoom.Get())
    {
        lockers->customers = cusManager;
    }
    // The rooms and counters are built later, in the staged start; their managers hand this on to each.
    engine::Ref<CusManager> customers = cusManager;
    const auto setNewTempTicket = [customers](int customerId, TempTicket ticket) {
        // The manager may be gone when a ticket arrives, so the reference is tested on each call
        // and the ticket is dropped if it is null.
        if (CusManager* manager = customers.Get())
        {
            manager->SetNewTempTicket(customerId, ticket);
        }
    };
    if (DeptManager* depts = deptManager.Get())
    {
        depts->totalCusShopping = [customers] {
            const CusManager* manager = customers.Get();
            return manager ? manager->totalCusShopping() : 0;
        };
        depts->setNewTempTicket = setNewTempTicket;
    }
    if (CheckInManager* counters = checkInManager.Get())
    {
        counters->setNewTempTicket = setNewTempTicket;
    }
    if (PanAndZoom* camera = panAndZoom.Get())
    {
        engine::Ref<PanAndZoom> self = camera;
        // Worked out on each call rather than stored, so a change of studio takes effect at once.
        // The limit comes from the current studio config, then from the camera's own
        // `m_boundMaxZ`, and is 0 when neither is there.
        camera->studioBoundMaxZ = [self] {
            InfoStudioAsset* studio = GlobalVA::isInited() ? GlobalVA::infoStudioAsset() : nullptr;
            StudioConfigAsset* config = studio ? studio->currentStudioConfig.Get() : nullptr;
            if (config != nullptr)
            {
                return config->panAndZoom_boundMaxZ;
            }
            return self ? self->m_boundMaxZ : 0.0f;
        };
    }
}

void Vexa_Controller::Report(const char* field, const char* problem)
{
    // `insert` tells whether the name is new, so a field is warned about once even if
    // LoadingSmooth runs CheckWiring again.
    if (_reported.insert(field).second)
    {
        engine::Log::Warning(
            std::string("Vexa_Controller: '") + field + "' " + problem +
            "; its steps do nothing. Set it in the game scene.");
    }
}

// Reports and nothing more: the start goes on, because the steps themselves skip null members. The
// first table holds members typed as plain components, where a wrong type is possible too; the
// second holds members with their own type, where being unset is the one thing to check.
void Vexa_Controller::CheckWiring()
{
    enum class Need
    {
        Driven,
        Tutorial,
    };

    struct Member
    {
        const char* name;
        const engine::Ref<engine::Component>* ref;
        Need need;
    };

    // The size has to match the rows: a spare entry would hold a null `ref`, which the loop below
    // dereferences.
    const std::array<Member, 28> members{{
        {"tutorialControl", &tutorialControl, Need::Tutorial},
        {"infoNotifyManager", &infoNotifyManager, Need::Driven},
        {"boxingRingManager", &boxingRingManager, Need::Driven},
        {"viewMain", &viewMain, Need::Driven},
        {"viewManagement", &viewManagement, Need::Driven},
        {"viewExtraBus", &viewExtraBus, Need::Driven},
        {"viewOfflineReward", &viewOfflineReward, Need::Driven},
        {"viewRewardMoney", &viewRewardMoney, Need::Driven},
        {"viewRewardX2", &viewRewardX2, Need::Driven},
        {"viewVipCar", &viewVipCar, Need::Driven},
        {"viewExpressLane", &viewExpressLane, Need::Driven},
        {"viewExpressLine", &viewExpressLine, Need::Driven},
        {"viewSettings", &viewSettings, Need::Driven},
        {"viewParkingUpgrade", &viewParkingUpgrade, Need::Driven},
        {"viewStoreUpgrade", &viewStoreUpgrade, Need::Driven},
        {"viewStoreUnlock", &viewStoreUnlock, Need::Driven},
        {"viewCheckInUpgrade", &viewCheckInUpgrade, Need::Driven},
        {"viewLockerRoomUpgrade", &viewLockerRoomUpgrade, Need::Driven},
        {"viewTutorial", &viewTutorial, Need::Driven},
        {"viewWaiting", &viewWaiting, Need::Driven},
        {"viewNextStudio", &viewNextStudio, Need::Driven},
        {"viewNewEarningMultiplier", &viewNewEarningMultiplier, Need::Driven},
        {"viewShop", &viewShop, Need::Driven},
        {"viewMission", &viewMission, Need::Driven},
        {"viewBoxingRing", &viewBoxingRing, Need::Driven},
        {"viewRating", &viewRating, Need::Driven},
        {"viewUnlockCity", &viewUnlockCity, Need::Driven},
        {"viewCoverUI", &viewCoverUI, Need::Driven},
    }};
    for (const Member& member : members)
    {
        engine::Component* component = member.ref->Get();
        if (component == nullptr)
        {
            Report(member.name, "is not set");
        }
        else if (member.need == Need::Driven && dynamic_cast<RootDriven*>(component) == nullptr)
        {
            Report(member.name, "is not a RootDriven component");
        }
        else if (member.need == Need::Tutorial && dynamic_cast<ITutorialControl*>(component) == nullptr)
        {
            Report(member.name, "is not an ITutorialControl component");
        }
    }
    const std::array<std::pair<const char*, bool>, 23> typed{{
        {"cusManager", static_cast<bool>(cusManager)},
        {"emojiControl", static_cast<bool>(emojiControl)},
        {"parkingLot", static_cast<bool>(parkingLot)},
        {"lockerRoom", static_cast<bool>(lockerRoom)},
        {"deptManager", static_cast<bool>(deptManager)},
        {"checkInManager", static_cast<bool>(checkInManager)},
        {"event_appPause", static_cast<bool>(event_appPause)},
        {"mapManager", static_cast<bool>(mapManager)},
        {"event_appResume", static_cast<bool>(event_appResume)},
        {"mainCamera", static_cast<bool>(mainCamera)},
        {"panAndZoom", static_cast<bool>(panAndZoom)},
        {"receiveMoneyControlFx", static_cast<bool>(receiveMoneyControlFx)},
        {"receiveDiamondControlFx", static_cast<bool>(receiveDiamondControlFx)},
        {"payingCusControlFx", static_cast<bool>(payingCusControlFx)},
        {"damageControlFx", static_cast<bool>(damageControlFx)},
        {"changeClothingCusFx", static_cast<bool>(changeClothingCusFx)},
        {"raycaster", static_cast<bool>(raycaster)},
        {"directionMap", static_cast<bool>(directionMap)},
        {"focusVirtualCamera", static_cast<bool>(focusVirtualCamera)},
        {"cameraPreviewPoseControl", static_cast<bool>(cameraPreviewPoseControl)},
        {"uiCamera", static_cast<bool>(uiCamera)},
        {"tutorialVirtualCamera", static_cast<bool>(tutorialVirtualCamera)},
        {"cameraRenderModelControl", static_cast<bool>(cameraRenderModelControl)},
    }};
    for (const auto& [name, present] : typed)
    {
        if (!present)
        {
            Report(name, "is not set");
        }
    }
}

// --- Staged start ---

void Vexa_Controller::LoadingSmooth(bool uiStartGame)
{
    // A start already under way is stopped first, or two copies of ProcessLoad would run the
    // stages side by side. The new one begins again at stage 0 and repeats the registrations.
    if (_loadingSmooth)
    {
        StopRoutine(_loadingSmooth);
    }
    _loadingSmooth = StartRoutine(ProcessLoad(uiStartGame));
}

// Runs one step and turns a std::exception into a log line, so the routine goes on with the next
// step and can still reach `_isReady`. Other thrown types pass through. A failed step is not tried
// again, so later steps can meet a half-started component.
template <class F>
void Vexa_Controller::Step(const char* what, F&& step)
{
    try
    {
        step();
    }
    catch (const std::exception& error)
    {
        engine::Log::Exception(std::string("Vexa_Controller: ") + what + " failed: " + error.what());
    }
}

// Waits a frame after each step, which spreads the work of the start over many frames. Counted
// out, 17 registrations, 16 stages, one extra frame and 24 screens make 58 waits before `_isReady`
// is set. The tables are locals of the coroutine and so stay alive across the waits.
engine::Routine Vexa_Controller::ProcessLoad(bool uiStartGame)
{
    CheckWiring();
    _stage = 0;
    // The registrations finish before the first stage, so a component may execute another's
    // commands in its StartComponent.
    co_await ProcessRegisterApi();

    // Order matters: MapManager starts at stage 4, and its `m_mapModule` is handed to the parking
    // lot at stage 7, the counters at 8, the rooms at 10 and the locker room at 12. The last three
    // load to the map right after their own start, and the nav mesh follows at 14, once they have
    // been placed. A new row belongs after the stages it reads from.
    const std::array<std::pair<const char*, std::function<void()>>, 16> stages{{
        {"UpdateCurrentAspectRatioUI", [this] { UpdateCurrentAspectRatioUI(); }},
        {"TutorialControl.CheckEnableTutorial",
         [this] {
             if (ITutorialControl* tutorial = Tutorial(tutorialControl))
             {
                 tutorial->CheckEnableTutorial();
             }
         }},
        {"PanAndZoom.StartControl", [this] { CallOn(panAndZoom, &PanAndZoom::StartControl); }},
        {"MapManager.StartComponent", [this] { CallOn(mapManager, &MapManager::StartComponent); }},
        {"ViewManagement.StartComponent", [this] { Drive(viewManagement, &RootDriven::StartComponent); }},
        {"CusManager.StartComponent", [this] { CallOn(cusManager, &CusManager::StartComponent); }},
        {"ParkingLot.StartComponent",
         [this] {
             if (ParkingLot* lot = parkingLot.Get())
             {
                 // Read when the stage runs, not when the table is built: MapManager has not
                 // started at that earlier moment. Without a MapManager the lot is started with
                 // null.
                 MapManager* map = mapManager.Get();
                 lot->StartComponent(map ? map->m_mapModule.Get() : nullptr);
             }
         }},
        {"CheckInManager.StartComponent",
         [this] {
             if (CheckInManager* counters = checkInManager.Get())
             {
                 MapManager* map = mapManager.Get();
                 counters->StartComponent(map ? map->m_mapModule.Get() : nullptr);
             }
         }},
        {"CheckInManager.LoadCheckInToMap", [this] { CallOn(checkInManager, &CheckInManager::LoadCheckInToMap); }},
        {"DeptManager.StartComponent",
         [this] {
             if (DeptManager* depts = deptManager.Get())
             {
                 MapManager* map = mapManager.Get();
                 depts->StartComponent(map ? map->m_mapModule.Get() : nullptr);
             }
         }},
        {"DeptManager.LoadDeptCenterToMap", [this] { CallOn(deptManager, &DeptManager::LoadDeptCenterToMap); }},
        {"LockerRoom.StartComponent",
         [this] {
             if (LockerRoom* lockers = lockerRoom.Get())
             {
                 MapManager* map = mapManager.Get();
                 lockers->StartComponent(map ? map->m_mapModule.Get() : nullptr);
             }
         }},
        {"LockerRoom.LoadLockerRoomToMap", [this] { CallOn(lockerRoom, &LockerRoom::LoadLockerRoomToMap); }},
        {"MapManager.GenerateNavMesh", [this] { CallOn(mapManager, &MapManager::GenerateNavMesh); }},
        {"BoxingRingManager.StartComponent", [this] { Drive(boxingRingManager, &RootDriven::StartComponent); }},
        {"CameraRenderModelControl.StartComponent",
         [this] { CallOn(cameraRenderModelControl, &CameraRenderModelControl::StartComponent); }},
    }};
    for (size_t index = 0; index < stages.size(); ++index)
    {
        // One more than the index, so 0 keeps meaning that the stages have not begun: the first
        // row is stage 1 and the last is 16.
        _stage = static_cast<int>(index) + 1;
        Step(stages[index].first, stages[index].second);
        co_await engine::NextFrame{};
    }

    // Continues after the 16 rows above; adding a row means renumbering the three values from here
    // on.
    _stage = 17;
    co_await ProcessLoadUI(uiStartGame);

    _stage = 18;
    // From here on Update, LateUpdate, the resume handler and the notification command do their
    // work. It is set after the first screen has been chosen.
    _isReady = true;
    _stage = 19;
}

// Components offer their commands here before the stages start them, so a registration must not
// count on anything that StartComponent sets up.
engine::Routine Vexa_Controller::ProcessRegisterApi()
{
    const std::array<std::pair<const char*, std::function<void()>>, 17> registrations{{
        {"ViewWaiting.RegisterApi", [this] { Drive(viewWaiting, &RootDriven::RegisterApi); }},
        {"FocusVirtualCamera.RegisterApi", [this] { CallOn(focusVirtualCamera, &FocusVirtualCamera::RegisterApi); }},
        {"CameraPreviewPoseControl.RegisterApi",
         [this] { CallOn(cameraPreviewPoseControl, &CameraPreviewPoseControl::RegisterApi); }},
        {"PanAndZoom.RegisterApi", [this] { CallOn(panAndZoom, &PanAndZoom::RegisterApi); }},
        {"InfoNotifyManager.RegisterApi", [this] { Drive(infoNotifyManager, &RootDriven::RegisterApi); }},
        {"BoxingRingManager.RegisterApi", [this] { Drive(boxingRingManager, &RootDriven::RegisterApi); }},
        {"ParkingLot.RegisterApi", [this] { CallOn(parkingLot, &ParkingLot::RegisterApi); }},
        {"Raycaster.RegisterApi", [this] { CallOn(raycaster, &Raycaster::RegisterApi); }},
        {"TutorialVirtualCamera.RegisterApi",
         [this] { CallOn(tutorialVirtualCamera, &TutorialVirtualCamera::RegisterApi); }},
        {"ViewBoxingRing.RegisterApi", [this] { Drive(viewBoxingRing, &RootDriven::RegisterApi); }},
        {"MapManager.RegisterApi", [this] { CallOn(mapManager, &MapManager::RegisterApi); }},
        {"ViewMain.RegisterApi", [this] { Drive(viewMain, &RootDriven::RegisterApi); }},
        {"TutorialControl.RegisterApiTutorial",
         [this] {
             if (ITutorialControl* tutorial = Tutorial(tutorialControl))
             {
                 tutorial->RegisterApiTutorial();
             }
         }},
        {"CameraRenderModelControl.RegisterAPI",
         [this] { CallOn(cameraRenderModelControl, &CameraRenderModelControl::RegisterAPI); }},
        {"ViewTutorial.RegisterApi", [this] { Drive(viewTutorial, &RootDriven::RegisterApi); }},
        {"ViewStoreUpgrade.RegisterApi", [this] { Drive(viewStoreUpgrade, &RootDriven::RegisterApi); }},
        {"ViewCoverUI.RegisterApi", [this] { Drive(viewCoverUI, &RootDriven::RegisterApi); }},
    }};
    for (const auto& [what, registration] : registrations)
    {
        Step(what, registration);
        co_await engine::NextFrame{};
    }
}

// Starts the screens after the managers, one per frame. viewManagement is not in the table because
// ProcessLoad starts it at stage 5.
engine::Routine Vexa_Controller::ProcessLoadUI(bool uiStartGame)
{
    co_await engine::NextFrame{};
    const std::array<std::pair<const char*, engine::Ref<engine::Component>*>, 24> screens{{
        {"viewWaiting", &viewWaiting},
        {"viewStoreUnlock", &viewStoreUnlock},
        {"viewStoreUpgrade", &viewStoreUpgrade},
        {"viewParkingUpgrade", &viewParkingUpgrade},
        {"viewLockerRoomUpgrade", &viewLockerRoomUpgrade},
        {"viewSettings", &viewSettings},
        {"viewExpressLane", &viewExpressLane},
        {"viewExpressLine", &viewExpressLine},
        {"viewVipCar", &viewVipCar},
        {"viewRewardX2", &viewRewardX2},
        {"viewRewardMoney", &viewRewardMoney},
        {"viewExtraBus", &viewExtraBus},
        {"viewOfflineReward", &viewOfflineReward},
        {"viewCheckInUpgrade", &viewCheckInUpgrade},
        {"viewTutorial", &viewTutorial},
        {"viewNextStudio", &viewNextStudio},
        {"viewNewEarningMultiplier", &viewNewEarningMultiplier},
        {"viewShop", &viewShop},
        {"viewMission", &viewMission},
        {"viewBoxingRing", &viewBoxingRing},
        {"viewMain", &viewMain},
        {"viewRating", &viewRating},
        {"viewUnlockCity", &viewUnlockCity},
        {"viewCoverUI", &viewCoverUI},
    }};
    for (const auto& [what, screen] : screens)
    {
        // `screen` points at the member, so the component is looked up when its turn comes; a null
        // one still costs its frame.
        Step(what, [screen] { Drive(*screen, &RootDriven::StartComponent); });
        co_await engine::NextFrame{};
    }
    if (uiStartGame)
    {
        // Comes last, so that the event it sends finds screens that have had their StartComponent.
        // With `uiStartGame` false no first screen is requested here.
        Step("HandleUIStartGame", [this] { HandleUIStartGame(); });
    }
}

void Vexa_Controller::UpdateCurrentAspectRatioUI()
{
    // Runs as stage 1, ahead of the screens, so the ratio is in place when they start. Without a
    // UI camera the old value stays.
    if (engine::Camera* camera = uiCamera.Get())
    {
        GlobalVA::aspectRatioCameraUI()->SetValue(camera->GetAspect());
    }
}

// --- First screen and offline reward ---

void Vexa_Controller::HandleUIStartGame()
{
    // An unfinished tutorial goes first: the offline reward is not even looked at. The tutorial
    // event is sent also when there is no tutorial component to start.
    if (ApiSystem::Execute<bool>(UserInfo::CMD_CheckFinishTutorial))
    {
        CoreLogicCheckShowOfflineEarningStartGame();
        return;
    }
    if (ITutorialControl* tutorial = Tutorial(tutorialControl))
    {
        tutorial->StartTutorial();
    }
    SendGameEvent(GEMessageName::GE_Tutorial);
}

// Sends one event on each path: the main screen or the offline offer. The comparison is strict:
// with a minimum of 10, an absence of 10 leads to the main screen and 10.5 to the offer. A minimum
// of 0 turns the offer off instead of making it unconditional, so it has to be tested before the
// comparison.
void Vexa_Controller::CoreLogicCheckShowOfflineEarningStartGame()
{
    const double away = ApiSystem::Execute<double>(UserInfo::CMD_GetTotalTimeOffReward);
    const float min = MinTimeCountOfflineEarning();
    if (min == 0.0f)
    {
        SendGameEvent(GEMessageName::GE_Main);
        return;
    }
    if (away > static_cast<double>(min))
    {
        OfferOfflineReward();
        return;
    }
    SendGameEvent(GEMessageName::GE_Main);
}

// Resume counterpart of the start check. It sends nothing when there is no offer, since the player
// returns to the screen left open. A reward still waiting to be received is offered whatever the
// minimum says, even 0; otherwise the same strict comparison as at the start applies. Nothing is
// offered while the BoxingRing view is visible.
void Vexa_Controller::HandleOfflineRewardLogic()
{
    if (engine::ui::UiNavigation::Get().IsViewVisible("BoxingRing"))
    {
        return;
    }
    const double away = ApiSystem::Execute<double>(UserInfo::CMD_GetTotalTimeOffReward);
    if (ApiSystem::Execute<double>(UserInfo::CMD_GetTimeRewardOfflineNotReceived) > 0.0)
    {
        OfferOfflineReward();
        return;
    }
    const float min = MinTimeCountOfflineEarning();
    if (min == 0.0f || !(away > static_cast<double>(min)))
    {
        return;
    }
    OfferOfflineReward();
}

void Vexa_Controller::OfferOfflineReward()
{
    // Raised even when already true: the screens switch the world camera by the event.
    GlobalVA::hasRenderCameraGame()->SetValue(true, false);
    SendGameEvent(GEMessageName::GE_Portal_OfflineReward);
}

void Vexa_Controller::HandleAppResume()
{
    // During the staged start the first screen is chosen by HandleUIStartGame, so a resume in that
    // time must not open a second one. An unfinished tutorial blocks the offer too.
    if (!_isReady || !ApiSystem::Execute<bool>(UserInfo::CMD_CheckFinishTutorial))
    {
        return;
    }
    HandleOfflineRewardLogic();
}

void Vexa_Controller::HandleAppPause()
{
    // Unlike the resume handler this does not wait for `_isReady`, so leaving the app during the
    // staged start is recorded as well.
    GlobalVA::SaveLastDateUserPlay();
}

void Vexa_Controller::HandleRenderCameraGame()
{
    if (engine::Camera* camera = mainCamera.Get())
    {
        // Has to stay correct when the value has not changed, because OfferOfflineReward raises
        // the event in that case too; the camera is simply set to the current value again.
        camera->SetEnabled(GlobalVA::hasRenderCameraGame()->Value());
    }
}

// --- Comeback notifications ---

float Vexa_Controller::GetMaxTimeCountOfflineEarning()
{
    return GlobalVA::dsMiscAsset()->GetValueFloat(DsMiscKey::MaxTimeCountOfflineEarningIap, 0.0f);
}

void Vexa_Controller::ScheduleComebackNotifications()
{
    // The cap is turned from minutes into seconds, which AddSeconds below expects. A cap of 120
    // gives 7200, and a table share of 0.5 then sets the notification 3600 seconds, one hour,
    // ahead. The negated test that follows also catches a NaN cap.
    const float cap = GetMaxTimeCountOfflineEarning() * 60.0f;
    if (!(cap > 0.0f))
    {
        // All three would fire the moment the app is left.
        engine::Log::Info("Vexa_Controller: no comeback notifications: the offline-earning cap "
                          "(max_time_count_offline_earning_iap) is 0");
        return;
    }
    DsOfflineNotifyAsset* table = GlobalVA::dsOfflineNotifyAsset();
    const std::string text = table->GetValueString(DsOfflineNotifyKey::NotifyComebackContent, "");
    const std::array<std::pair<const char*, const char*>, 3> notifications{{
        {DsOfflineNotifyKey::NotifyComebackContentNo1, "notifyComebackContentNo1"},
        {DsOfflineNotifyKey::NotifyComebackContentNo2, "notifyComebackContentNo2"},
        {DsOfflineNotifyKey::NotifyComebackContentNo3, "notifyComebackContentNo3"},
    }};
    for (const auto& [key, customData] : notifications)
    {
        const float seconds = cap * table->GetValueFloat(key, 0.0f);
        const engine::DateTime fireTime = GetEngine().GetSystemClock().LocalNow().AddSeconds(seconds);
        ApiSystem::Execute<bool>(
            EasyLocalNotification::CMD_EasyLocalNotification_SendNotification,
            std::string(kNotificationTitle),
            text,
            fireTime,
            std::string(customData));
    }
}

// --- Studio switch ---

void Vexa_Controller::EnableLoadingScene()
{
    // Tweens go first, because they could otherwise keep writing to nodes of the scene that is
    // about to be replaced.
    GetEngine().GetService<engine::TweenManager>().KillAll(false);
    // The studio being played is set before the studio asset is refreshed, so that the name and
    // the next-studio information are worked out after the switch.
    ApiSystem::Execute(UserInfo::CMD_SetPlayingStudio2, ApiSystem::NO_PARAMS());
    if (InfoStudioAsset* studio = GlobalVA::infoStudioAsset())
    {
        studio->ReloadNameStudio();
        studio->CheckNextStudioInformation();
    }
    SendGameEvent(GEMessageName::GE_Portable_Loading);
    GetEngine().GetScenes().LoadScene(kStudioLoadingScene, engine::LoadSceneMode::Single);
    // The cameras are switched off after the load was requested. This code still uses members of
    // the root, so it counts on LoadScene returning before the old scene is torn down.
    if (engine::Camera* camera = mainCamera.Get())
    {
        camera->SetEnabled(false);
    }
    if (engine::Camera* camera = uiCamera.Get())
    {
        camera->SetEnabled(false);
    }
}

// --- Frame updates ---

void Vexa_Controller::Update()
{
    // Components are not ticked before the start is complete, since some would not have had their
    // StartComponent yet. An unset or undrivable member is skipped each frame without a message;
    // CheckWiring has already named it.
    if (!_isReady)
    {
        return;
    }
    CallOn(cameraPreviewPoseControl, &CameraPreviewPoseControl::UpdateController);
    CallOn(panAndZoom, &PanAndZoom::UpdateControl);
    CallOn(deptManager, &DeptManager::UpdateControl);
    CallOn(cusManager, &CusManager::UpdateControl);
    CallOn(parkingLot, &ParkingLot::UpdateControl);
    CallOn(checkInManager, &CheckInManager::UpdateControl);
    CallOn(lockerRoom, &LockerRoom::UpdateControl);
    Drive(boxingRingManager, &RootDriven::UpdateControl);
    Drive(viewLockerRoomUpgrade, &RootDriven::UpdateControl);
    Drive(viewParkingUpgrade, &RootDriven::UpdateControl);
    Drive(viewManagement, &RootDriven::UpdateControl);
    Drive(viewCheckInUpgrade, &RootDriven::UpdateControl);
    Drive(viewTutorial, &RootDriven::UpdateControl);
    Drive(viewShop, &RootDriven::UpdateControl);
    Drive(viewMission, &RootDriven::UpdateControl);
}

void Vexa_Controller::LateUpdate()
{
    // Six views, such as viewShop, are driven in both passes; viewMain, viewStoreUpgrade,
    // viewNextStudio, viewBoxingRing and the two effect controls get their tick here alone.
    if (!_isReady)
    {
        return;
    }
    Drive(viewMain, &RootDriven::UpdateLateControl);
    Drive(viewStoreUpgrade, &RootDriven::UpdateLateControl);
    Drive(viewParkingUpgrade, &RootDriven::UpdateLateControl);
    Drive(viewLockerRoomUpgrade, &RootDriven::UpdateLateControl);
    Drive(viewCheckInUpgrade, &RootDriven::UpdateLateControl);
    Drive(viewManagement, &RootDriven::UpdateLateControl);
    Drive(viewNextStudio, &RootDriven::UpdateLateControl);
    Drive(viewShop, &RootDriven::UpdateLateControl);
    Drive(viewMission, &RootDriven::UpdateLateControl);
    Drive(viewBoxingRing, &RootDriven::UpdateLateControl);
    CallOn(receiveMoneyControlFx, &VFXReceiveMoneyControl::UpdateLateControl);
    CallOn(receiveDiamondControlFx, &VFXReceiveDiamondControl::UpdateLateControl);
}

// Registers the members by name for the type registry. CheckWiring repeats the same names in its
// tables, so a renamed field has to change in both places, or a warning points at a name that is
// no longer registered. `visitRecord` is registered but not checked at the start.
void Vexa_Controller::Describe(engine::TypeBuilder<Vexa_Controller>& type)
{
    type.Field("event_appPause", &Vexa_Controller::event_appPause)
        .Field("event_appResume", &Vexa_Controller::event_appResume)
        .Field("mapManager", &Vexa_Controller::mapManager)
        .Field("cusManager", &Vexa_Controller::cusManager)
        .Field("parkingLot", &Vexa_Controller::parkingLot)
        .Field("checkInManager", &Vexa_Controller::checkInManager)
        .Field("mainCamera", &Vexa_Controller::mainCamera)
        .Field("panAndZoom", &Vexa_Controller::panAndZoom)
        .Field("receiveMoneyControlFx", &Vexa_Controller::receiveMoneyControlFx)
        .Field("receiveDiamondControlFx", &Vexa_Controller::receiveDiamondControlFx)
        .Field("payingCusControlFx", &Vexa_Controller::payingCusControlFx)
        .Field("damageControlFx", &Vexa_Controller::damageControlFx)
        .Field("changeClothingCusFx", &Vexa_Controller::changeClothingCusFx)
        .Field("raycaster", &Vexa_Controller::raycaster)
        .Field("directionMap", &Vexa_Controller::directionMap)
        .Field("deptManager", &Vexa_Controller::deptManager)
        .Field("lockerRoom", &Vexa_Controller::lockerRoom)
        .Field("emojiControl", &Vexa_Controller::emojiControl)
        .Field("tutorialControl", &Vexa_Controller::tutorialControl)
        .Field("focusVirtualCamera", &Vexa_Controller::focusVirtualCamera)
        .Field("cameraPreviewPoseControl", &Vexa_Controller::cameraPreviewPoseControl)
        .Field("infoNotifyManager", &Vexa_Controller::infoNotifyManager)
        .Field("uiCamera", &Vexa_Controller::uiCamera)
        .Field("boxingRingManager", &Vexa_Controller::boxingRingManager)
        .Field("tutorialVirtualCamera", &Vexa_Controller::tutorialVirtualCamera)
        .Field("cameraRenderModelControl", &Vexa_Controller::cameraRenderModelControl)
        .Field("viewMain", &Vexa_Controller::viewMain)
        .Field("viewManagement", &Vexa_Controller::viewManagement)
        .Field("viewExtraBus", &Vexa_Controller::viewExtraBus)
        .Field("viewOfflineReward", &Vexa_Controller::viewOfflineReward)
        .Field("viewRewardMoney", &Vexa_Controller::viewRewardMoney)
        .Field("viewRewardX2", &Vexa_Controller::viewRewardX2)
        .Field("viewVipCar", &Vexa_Controller::viewVipCar)
        .Field("viewExpressLane", &Vexa_Controller::viewExpressLane)
        .Field("viewExpressLine", &Vexa_Controller::viewExpressLine)
        .Field("viewSettings", &Vexa_Controller::viewSettings)
        .Field("viewParkingUpgrade", &Vexa_Controller::viewParkingUpgrade)
        .Field("viewStoreUpgrade", &Vexa_Controller::viewStoreUpgrade)
        .Field("viewStoreUnlock", &Vexa_Controller::viewStoreUnlock)
        .Field("viewCheckInUpgrade", &Vexa_Controller::viewCheckInUpgrade)
        .Field("viewLockerRoomUpgrade", &Vexa_Controller::viewLockerRoomUpgrade)
        .Field("viewTutorial", &Vexa_Controller::viewTutorial)
        .Field("viewWaiting", &Vexa_Controller::viewWaiting)
        .Field("viewNextStudio", &Vexa_Controller::viewNextStudio)
        .Field("viewNewEarningMultiplier", &Vexa_Controller::viewNewEarningMultiplier)
        .Field("viewShop", &Vexa_Controller::viewShop)
        .Field("viewMission", &Vexa_Controller::viewMission)
        .Field("viewBoxingRing", &Vexa_Controller::viewBoxingRing)
        .Field("viewRating", &Vexa_Controller::viewRating)
        .Field("viewUnlockCity", &Vexa_Controller::viewUnlockCity)
        .Field("viewCoverUI", &Vexa_Controller::viewCoverUI)
        .Field("visitRecord", &Vexa_Controller::visitRecord);
}

} // namespace game
