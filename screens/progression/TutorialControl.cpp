/*
 * Runs the guided tutorial as a table-driven state machine whose position, an id and type pair, is
 * read through UserInfo commands rather than held here. While the component is enabled, the
 * next-step event reaches OnNextStep, CheckTutorialStep looks the pair up in kStepActions, and the
 * action drives the scene through global toggles, events and the replaceable gym functions. Taps
 * arrive in HandleHitObject, which advances the tutorial once the expected object is hit.
 * CheckEnableTutorial and FinishTutorial hand the world taps between this controller and the
 * game's raycaster. StartTutorial needs the listeners of OnEnable in place, since it only raises
 * the event.
 */
#include "TutorialControl.h"

#include "ViewTutorial.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/BoolAsset.h"
#include "framework/VEvent.h"
#include "framework/VRefT.h"
#include "framework/VUtils.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "gym/CusController.h"
#include "gym/CusManager.h"
#include "gym/DeptBase.h"
#include "gym/Vexa_Controller.h"
#include "presentation/AudioController.h"
#include "presentation/EasySound.h"
#include "presentation/IDeptTapTarget.h"
#include "presentation/IParkingLotTapTarget.h"
#include "presentation/TutorialVirtualCamera.h"
#include "presentation/VFXChangeClothingCustomerControl.h"
#include "screens/main/ViewParkingUpgrade.h"

#include <exception>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace game
{

namespace
{

constexpr const char* kForceBattle = "CMD_BoxingRingManager_ForceBattle";
constexpr const char* kTurnOffRender = "CMD_CameraRenderModelControl_TurnOffRender";
constexpr const char* kFirstRoom = "STORE01";

void Run(const char* command)
{
    ApiSystem::Execute(command, ApiSystem::NO_PARAMS());
}

void NextStep()
{
    ApiSystem::Execute<bool>(GlobalApi::CMD_NextTutorialStep);
}

void Analytics(const char* eventName)
{
    ApiSystem::Execute<bool>(Raycaster::kAnalyticsCommand, std::string(eventName), std::vector<Dynamic>{});
}

// The getter is passed as a pointer and called only once GlobalVA is initialised. A call made
// before that is dropped, not queued, so the toggle keeps its value.
void SetToggle(BoolAsset* (*asset)(), bool value)
{
    if (GlobalVA::isInited())
    {
        if (BoolAsset* toggle = asset())
        {
            toggle->SetValue(value);
        }
    }
}

/// Raises one of the registry's tutorial requests to the gym.
void Raise(VEvent* (*event)())
{
    if (GlobalVA::isInited())
    {
        VUtils::SafeTrigger(event());
    }
}

void ClearListeners(VEvent* (*event)())
{
    if (GlobalVA::isInited())
    {
        if (VEvent* target = event())
        {
            target->evt.Clear();
            target->listRemove.clear();
        }
    }
}

void SendGameEvent(std::string_view name, engine::Object* custom = nullptr)
{
    if (engine::Engine::HasCurrent())
    {
        engine::ui::UiNavigation::Get().SendGameEvent(name, custom);
    }
}

void PlayButtonSound()
{
    EasySound::PlaySound(Raycaster::kClickSound, true, EasySound::SfxGroup());
}

ViewTutorial* Dialog()
{
    Vexa_Controller* root = Vexa_Controller::instance();
    return root ? dynamic_cast<ViewTutorial*>(root->viewTutorial.Get()) : nullptr;
}

} // namespace

// Both strings are needed to identify a row, since a type such as A1 occurs under several ids.
// Positions with no row, for example INTRO A99 or UPGRADE_PARKING_LOT A3, start nothing here. The
// array size is part of the type, so adding a row means changing the 20 both here and in the
// header.
const std::array<TutorialControl::StepAction, 20> TutorialControl::kStepActions{{
    {"INTRO", "A100", &TutorialControl::CinematicBeginTut},
    {"INTRO", "A2", &TutorialControl::SpawnCar},
    {"CHECK_IN", "A1", &TutorialControl::StartCustomerMoveDept},
    {"CHECK_IN", "A2", &TutorialControl::ResumeCustomers},
    {"LOCKER_ROOM", "A1", &TutorialControl::ResumeCustomers},
    {"INTRO_GAMEPLAY", "A1", &TutorialControl::StartTraining},
    {"UPGRADE_DEPT", "A1", &TutorialControl::CameraFollowR01Room},
    {"UPGRADE_DEPT", "A2", &TutorialControl::ShowArrowR01Room},
    {"UPGRADE_LOCKER_ROOM", "A1", &TutorialControl::CameraFollowLockerRoom},
    {"UPGRADE_LOCKER_ROOM", "A2", &TutorialControl::ShowArrowLockerRoom},
    {"UPGRADE_PARKING_LOT", "A1", &TutorialControl::CameraFollowParkingLot},
    {"UPGRADE_PARKING_LOT", "A2", &TutorialControl::ShowArrowParkingLot},
    {"UPGRADE_PARKING_LOT", "A4", &TutorialControl::ParkingAdvertising},
    {"UPGRADE_PARKING_LOT", "A5", &TutorialControl::ParkingClose},
    {"INTRO", "A97", &TutorialControl::LetBattleFight},
    {"INTRO", "A96", &TutorialControl::ReloadSplashSceneGame},
    {"INTRO", "A1001", &TutorialControl::PromptTap},
    {"INTRO", "A1002", &TutorialControl::PromptSwipeRight},
    {"INTRO", "A1003", &TutorialControl::PromptSwipeLeft},
    {"INTRO", "A1004", &TutorialControl::PromptSwipeUp},
}};

TutorialControl::TutorialControl()
{
    FillDefaultGym();
}

// A missing scene member is handled per entry: playShowCase still calls its callback,
// changeClothingEffect throws, parkingPanelStep logs a warning, lockerRoom and firstRoom return
// null, and the others do nothing.
void TutorialControl::FillDefaultGym()
{
    // Each entry looks the live root up when it runs, so none outlives the scene.
    gym.setWorldCamera = [](bool enabled) {
        Vexa_Controller* root = Vexa_Controller::instance();
        if (engine::Camera* camera = root ? root->mainCamera.Get() : nullptr)
        {
            camera->SetEnabled(enabled);
        }
    };
    gym.playShowCase = [](std::function<void()> onEnd) {
        Vexa_Controller* root = Vexa_Controller::instance();
        if (TutorialVirtualCamera* camera = root ? root->tutorialVirtualCamera.Get() : nullptr)
        {
            camera->PlayCameraShowCase(std::move(onEnd));
        }
        else if (onEnd)
        {
            // Without a camera the callback still runs, at once, because the cinematic forces the
            // battle from it.
            onEnd();
        }
    };
    gym.changeClothingEffect = [] {
        Vexa_Controller* root = Vexa_Controller::instance();
        VFXChangeClothingCustomerControl* effect = root ? root->changeClothingCusFx.Get() : nullptr;
        auto* customers = root ? dynamic_cast<CusManager*>(root->cusManager.Get()) : nullptr;
        CusController* first = customers && !customers->arrCus.empty() ? customers->arrCus.front().Get() : nullptr;
        if (effect == nullptr || first == nullptr)
        {
            // StartTraining catches this; another caller has to catch it too.
            throw std::runtime_error("no customer to change clothes");
        }
        effect->ShowEffectChangeClothing(first->GetNode().GetPosition());
    };
    gym.parkingPanelStep = [](int step) {
        Vexa_Controller* root = Vexa_Controller::instance();
        if (auto* panel = root ? dynamic_cast<ViewParkingUpgrade*>(root->viewParkingUpgrade.Get()) : nullptr)
        {
            panel->Tutorial_OnStepChanged(step);
        }
        else
        {
            engine::Log::Warning("TutorialControl: no parking-lot panel to show tutorial step " + std::to_string(step));
        }
    };
    gym.setGameTaps = [](bool enabled) {
        Vexa_Controller* root = Vexa_Controller::instance();
        if (Raycaster* taps = root ? root->raycaster.Get() : nullptr)
        {
            taps->enableRaycaster = enabled;
        }
    };
    gym.hideDialog = [] {
        if (ViewTutorial* dialog = Dialog())
        {
            dialog->HideForFinish();
        }
    };
    gym.gesturePrompt = [](int gesture) {
        if (ViewTutorial* dialog = Dialog())
        {
            dialog->ShowGesture(gesture, false);
        }
    };
    gym.loadScene = [](int buildIndex) {
        if (engine::Engine::HasCurrent())
        {
            engine::Engine::Current().GetScenes().LoadScene(buildIndex, engine::LoadSceneMode::Single);
        }
    };
    gym.lockerRoom = []() -> engine::Object* {
        Vexa_Controller* root = Vexa_Controller::instance();
        return root ? root->lockerRoom.Get() : nullptr;
    };
    gym.firstRoom = [](engine::Node* grandParent) -> IDeptTapTarget* {
        DeptBase* room = grandParent ? grandParent->GetComponent<DeptBase>() : nullptr;
        // The id test turns away the other rooms: a DeptBase with id STORE02 gives null, just like
        // a node with no DeptBase or a room with no details.
        if (room == nullptr || !room->deptDetails || room->deptDetails->id != kFirstRoom)
        {
            return nullptr;
        }
        return room;
    };
}

bool TutorialControl::CheckCurrentTutorialMatch(const std::string& id, const std::string& type)
{
    // The type is read only when the id matches. Nothing is cached, so the answer can change as
    // soon as a step is advanced, even between two checks inside one function.
    return ApiSystem::Execute<std::string>(UserInfo::CMD_GetCurrentTutorialId) == id &&
           ApiSystem::Execute<std::string>(UserInfo::CMD_GetCurrentTutorialType) == type;
}

// --- Life cycle ---

void TutorialControl::OnEnable()
{
    Listen(true);
}

void TutorialControl::OnDisable()
{
    Listen(false);
}

// The guard gives repeated calls with the same value no effect: two OnEnable calls in a row add
// each listener once, and OnDisable without an earlier OnEnable removes nothing.
void TutorialControl::Listen(bool listen)
{
    if (_listening == listen)
    {
        return;
    }
    _listening = listen;
    VEvent* arrowChanged = refTutorialArrowTransform ? refTutorialArrowTransform->onChange : nullptr;
    // One list serves adding and removing, so both sides name the same event and method pairs. It
    // is rebuilt from the current references on each call, so swapping a reference while listening
    // would leave the listener on the old event.
    const std::array<std::pair<VEvent*, Action>, 2> listeners{{
        {eventNextStepTutorial.Get(), Action(this, &TutorialControl::OnNextStep)},
        {arrowChanged, Action(this, &TutorialControl::SetPositionTutorialArrow)},
    }};
    VEvent::Listen(listeners, listen);
}

void TutorialControl::RegisterApiTutorial()
{
    ApiSystem::AddCommand(
        CMD_SetAndShowTutorialArrow,
        CommandHandler(
            *this,
            [this](ArgList args) {
                SetAndShowArrow(args.Get<engine::Vector3>(0));
                return Dynamic(true);
            }),
        true);
    ApiSystem::AddCommand(
        CMD_HideTutorialArrow,
        CommandHandler(
            *this,
            [this](ArgList) {
                HideArrow();
                return Dynamic(true);
            }),
        true);
}

void TutorialControl::SetToggles(bool tutorialRuns)
{
    SetToggle(&GlobalVA::togglePausePanAndZoom, tutorialRuns);
    SetToggle(&GlobalVA::togglePauseSpawnCar, tutorialRuns);
    SetToggle(&GlobalVA::toggleEnableTutorialCamera, tutorialRuns);
}

void TutorialControl::CheckEnableTutorial()
{
    // The two tap inputs get opposite values: unfinished gives enableRaycaster true and game taps
    // false, finished gives the reverse, so one tap is not handled by both.
    const bool finished = ApiSystem::Execute<bool>(UserInfo::CMD_CheckFinishTutorial);
    enableRaycaster = !finished;
    SetToggles(!finished);
    if (gym.setGameTaps)
    {
        gym.setGameTaps(finished);
    }
}

void TutorialControl::StartTutorial()
{
    // The flag is up only while the trigger runs, so the OnNextStep it causes starts the stored
    // step without raising _advances. After a start and two further events, advances() is 2.
    _starting = true;
    if (VEvent* next = eventNextStepTutorial.Get())
    {
        VUtils::SafeTrigger(next);
    }
    _starting = false;
    engine::Log::Info("DONE");
}

// --- Steps ---

void TutorialControl::OnNextStep()
{
    if (!_starting)
    {
        ++_advances;
    }
    CheckTutorialStep();
}

// Works from the stored position, not an argument, so calling this again without an advance runs
// the same action a second time.
void TutorialControl::CheckTutorialStep()
{
    const std::string id = ApiSystem::Execute<std::string>(UserInfo::CMD_GetCurrentTutorialId);
    const std::string type = ApiSystem::Execute<std::string>(UserInfo::CMD_GetCurrentTutorialType);
    for (const StepAction& step : kStepActions)
    {
        if (id == step.id && type == step.type)
        {
            (this->*step.run)();
            return;
        }
    }
}

// Lifts the pauses first so that customers and cars can move during the fast-forward, while the
// world camera and effects volume stay off until HandleCinematicBeginTut turns them back on.
void TutorialControl::CinematicBeginTut()
{
    SetToggle(&GlobalVA::togglePauseBehaviorManagerUpdate, false);
    SetToggle(&GlobalVA::togglePauseSpawnCar, false);
    SetToggle(&GlobalVA::isActiveExpressLineAsset, true);
    if (gym.setWorldCamera)
    {
        gym.setWorldCamera(false);
    }
    Run(AudioController::CMD_DisableVolumeSFX);
    // A second start stops the earlier routine, so two of them cannot both advance the tutorial.
    if (_cinematic)
    {
        StopRoutine(_cinematic);
    }
    _cinematic = StartRoutine(HandleCinematicBeginTut());
}

engine::Routine TutorialControl::HandleCinematicBeginTut()
{
    _cinematicRunning = true;
    co_await engine::NextFrame{};
    engine::Time::Get().SetTimeScale(kCinematicTimeScale);
    co_await engine::WaitSeconds{kCinematicSeconds};
    // Normal speed returns before the step advances, so the next step's action and the showcase do
    // not run at six times the speed.
    engine::Time::Get().SetTimeScale(1.0f);
    NextStep();
    if (gym.setWorldCamera)
    {
        gym.setWorldCamera(true);
    }
    Run(AudioController::CMD_EnableVolumeSFX);
    co_await engine::NextFrame{};
    _cinematicRunning = false;
    if (gym.playShowCase)
    {
        // The battle is forced from the showcase's end callback, not from this routine, so a
        // replacement for playShowCase has to call onEnd for the fight to start.
        gym.playShowCase([] { Run(kForceBattle); });
    }
}

void TutorialControl::SpawnCar()
{
    Raise(&GlobalVA::actionSpawnCarTutorial);
}

void TutorialControl::StartCustomerMoveDept()
{
    Raise(&GlobalVA::actionStartCustomerMoveDept);
    Run(TutorialVirtualCamera::CMD_TutorialVirtualCamera_TutorialZoomIn);
}

void TutorialControl::ResumeCustomers()
{
    SetToggle(&GlobalVA::togglePauseBehaviorManagerUpdate, false);
}

void TutorialControl::StartTraining()
{
    try
    {
        if (gym.changeClothingEffect)
        {
            gym.changeClothingEffect();
        }
    }
    catch (const std::exception&)
    {
        // No customer yet: the training goes on without the effect.
    }
    // Outside the try, so it runs whether the effect played, was not set or threw a
    // std::exception; skipping it would leave the customers paused.
    ResumeCustomers();
}

void TutorialControl::CameraFollowR01Room()
{
    Raise(&GlobalVA::actionCameraFollowR01Room);
    Run(TutorialVirtualCamera::CMD_TutorialVirtualCamera_TutorialZoomOut);
}

void TutorialControl::ShowArrowR01Room()
{
    Raise(&GlobalVA::actionShowTutorialArrowR01Room);
}

void TutorialControl::CameraFollowLockerRoom()
{
    Raise(&GlobalVA::actionCameraFollowLockerRoom);
}

void TutorialControl::ShowArrowLockerRoom()
{
    Raise(&GlobalVA::actionShowTutorialArrowLockerRoom);
}

void TutorialControl::CameraFollowParkingLot()
{
    Raise(&GlobalVA::actionCameraFollowParkingLot);
}

void TutorialControl::ShowArrowParkingLot()
{
    Raise(&GlobalVA::actionShowTutorialArrowParkingLot);
}

// Sub-step 0 belongs to position A4 and sub-step 1, sent by ParkingClose, to A5; the numbers are
// the panel's, not the table's.
void TutorialControl::ParkingAdvertising()
{
    if (gym.parkingPanelStep)
    {
        gym.parkingPanelStep(0);
    }
}

void TutorialControl::ParkingClose()
{
    if (gym.parkingPanelStep)
    {
        gym.parkingPanelStep(1);
    }
}

// The tutorial is finished before the event goes out, so whoever handles the ring event finds the
// position at END M2 and the game taps already switched on.
void TutorialControl::LetBattleFight()
{
    ForceFinishTutorial();
    SendGameEvent(GEMessageName::GE_Portal_BoxingRing);
}

void TutorialControl::ReloadSplashSceneGame()
{
    // The next row is stored first, so the reload starts the gym sequence.
    NextStep();
    if (gym.hideDialog)
    {
        gym.hideDialog();
    }
    SendGameEvent(GEMessageName::GE_Portable_Loading);
    SetToggle(&GlobalVA::isActiveExpressLineAsset, false);
    if (gym.loadScene)
    {
        gym.loadScene(kLoadingScene);
    }
}

// Each of the four prompt actions passes the digits of its row's type, here 1001 for INTRO A1001,
// so row and number have to change together.
void TutorialControl::PromptTap()
{
    if (gym.gesturePrompt)
    {
        gym.gesturePrompt(1001);
    }
}

void TutorialControl::PromptSwipeRight()
{
    if (gym.gesturePrompt)
    {
        gym.gesturePrompt(1002);
    }
}

void TutorialControl::PromptSwipeLeft()
{
    if (gym.gesturePrompt)
    {
        gym.gesturePrompt(1003);
    }
}

void TutorialControl::PromptSwipeUp()
{
    if (gym.gesturePrompt)
    {
        gym.gesturePrompt(1004);
    }
}

// --- Finishing ---

void TutorialControl::FinishTutorial()
{
    // Only the running state is torn down here. The finished flag is not written, so a caller must
    // have it stored, or the next CheckEnableTutorial turns the tutorial back on.
    enableRaycaster = false;
    SetToggles(false);
    // Every request to the gym drops its listeners, so no tutorial hook outlives the tutorial.
    for (VEvent* (*event)() :
         {&GlobalVA::actionStartCustomerMoveDept,
          &GlobalVA::actionSpawnCarTutorial,
          &GlobalVA::actionShowTutorialArrowParkingLot,
          &GlobalVA::actionCameraFollowParkingLot,
          &GlobalVA::actionCameraFollowR01Room,
          &GlobalVA::actionShowTutorialArrowR01Room,
          &GlobalVA::actionCameraFollowLockerRoom,
          &GlobalVA::actionShowTutorialArrowLockerRoom})
    {
        ClearListeners(event);
    }
    if (gym.setGameTaps)
    {
        gym.setGameTaps(true);
    }
    if (gym.hideDialog)
    {
        gym.hideDialog();
    }
    Analytics("tutorial_end");
    HideArrow();
    Raise(&GlobalVA::callbackCheckFinishTutorial);
    Run(kTurnOffRender);
}

void TutorialControl::ForceFinishTutorial()
{
    // Position and finished flag are stored before FinishTutorial raises
    // callbackCheckFinishTutorial, so a listener that reads them sees the final values.
    ApiSystem::Execute<bool>(UserInfo::CMD_ForceTutorialId, std::string("END"), std::string("M2"));
    ApiSystem::Execute<bool>(UserInfo::CMD_SetFinishTutorial);
    FinishTutorial();
}

// --- Arrow ---

void TutorialControl::SetRenderers(bool enabled)
{
    for (const engine::Ref<engine::MeshRenderer>& renderer : meshRenderers)
    {
        if (engine::MeshRenderer* target = renderer.Get())
        {
            target->SetEnabled(enabled);
        }
    }
}

void TutorialControl::PlayArrow(const char* state)
{
    if (engine::Animator* animator = animatorArrow.Get())
    {
        animator->Play(state);
    }
}

void TutorialControl::ShowArrow()
{
    // An earlier hide may still be waiting to switch the renderers off. Hidden at 0 s and shown
    // again at 0.3 s, the arrow would vanish at 0.5 s without this stop.
    if (_arrowSwitchOff)
    {
        StopRoutine(_arrowSwitchOff);
    }
    SetRenderers(true);
    PlayArrow("Show");
}

void TutorialControl::HideArrow()
{
    PlayArrow("Hide");
    if (_arrowSwitchOff)
    {
        // Restarting the wait keeps one switch-off pending: hides at 0 s and 0.3 s switch the
        // renderers off at 0.8 s.
        StopRoutine(_arrowSwitchOff);
    }
    _arrowSwitchOff = StartRoutine(SwitchOffArrow());
}

engine::Routine TutorialControl::SwitchOffArrow()
{
    // The renderers stay on for half a second so that the Hide animation can be seen; ArrowShown
    // still returns true during that time.
    co_await engine::WaitSeconds{kArrowSwitchOffSeconds};
    SetRenderers(false);
}

bool TutorialControl::ArrowShown() const
{
    for (const engine::Ref<engine::MeshRenderer>& renderer : meshRenderers)
    {
        if (const engine::MeshRenderer* target = renderer.Get(); target != nullptr && target->IsEnabled())
        {
            return true;
        }
    }
    return false;
}

void TutorialControl::SetAndShowArrow(engine::Vector3 position)
{
    if (engine::Node* arrow = arrowTrans.Get())
    {
        // The height is dropped to keep the arrow on the plane y = 0: a target at (4, 1.5, -2)
        // puts it at (4, 0, -2).
        arrow->SetPosition({position.x, 0.0f, position.z});
    }
    ShowArrow();
}

void TutorialControl::SetPositionTutorialArrow()
{
    // Runs when the reference changes. A reference that is now null leaves the arrow where and as
    // it is; hiding it is left to HideArrow.
    engine::Node* target = refTutorialArrowTransform ? refTutorialArrowTransform->currentRef() : nullptr;
    if (target == nullptr)
    {
        return;
    }
    SetAndShowArrow(target->GetPosition());
}

// --- Taps ---

void TutorialControl::HandleHitObject(engine::Node* hit)
{
    // Recorded before the null test, so a tap that hits nothing clears the last clicked node.
    m_lastTransformClick = engine::Ref<engine::Node>(hit);
    if (hit == nullptr)
    {
        return;
    }
    engine::Node* parent = hit->GetParent();
    // The first two branches return even when the tap missed its target. The checks read the
    // stored position afresh, so falling through after NextStep could let one tap count for the
    // following step as well.
    if (isStartUpgradeR01Room())
    {
        // Only the room the arrow points at: another room's panel would leave the tutorial no way on.
        engine::Node* grandParent = parent ? parent->GetParent() : nullptr;
        // The room is looked for two levels above the tapped collider; a hit with no grandparent
        // gives null and the tap is ignored.
        IDeptTapTarget* room = gym.firstRoom && grandParent != nullptr ? gym.firstRoom(grandParent) : nullptr;
        if (room != nullptr)
        {
            PlayButtonSound();
            room->HandleShowUI();
            // Hidden before the advance, so that an arrow shown by the next step's action is not
            // hidden again by this call.
            HideArrow();
            NextStep();
        }
        return;
    }
    if (isStartUpgradeLockerRoom())
    {
        // The locker room is recognised by the name of the hit's parent, so renaming that scene
        // node to anything but Locker makes this step ignore its taps.
        if (parent != nullptr && parent->GetName() == "Locker")
        {
            PlayButtonSound();
            Analytics("click_locker_room");
            SendGameEvent(GEMessageName::GE_LockerRoomUpgrade, gym.lockerRoom ? gym.lockerRoom() : nullptr);
            HideArrow();
            NextStep();
        }
        return;
    }
    if (isStartUpgradeParkingLot())
    {
        // The component is asked of the hit node itself, unlike the other two branches, which go
        // through its parents.
        if (auto* parking = hit->GetComponent<IParkingLotTapTarget>())
        {
            PlayButtonSound();
            parking->InvokeTouchModelCallback();
            NextStep();
            PlayArrow("Hide");
        }
    }
}

// Registers the editor references only; the gym functions and the routine state are set up in
// code.
void TutorialControl::Describe(engine::TypeBuilder<TutorialControl>& type)
{
    type.Base<Raycaster>()
        .Field("arrowTrans", &TutorialControl::arrowTrans)
        .Field("animatorArrow", &TutorialControl::animatorArrow)
        .Field("meshRenderers", &TutorialControl::meshRenderers)
        .Field("eventNextStepTutorial", &TutorialControl::eventNextStepTutorial)
        .Field("refTutorialArrowTransform", &TutorialControl::refTutorialArrowTransform);
}

} // namespace game
