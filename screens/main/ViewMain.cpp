/*
 * Runs the main screen: it wires the buttons to the game events that open other panels, plays the
 * money and diamond effects, and keeps the next-studio and mission buttons current through two
 * routines that check once a frame. A separate timer looks for the cheapest upgrade and shows a
 * suggestion button when the player can pay for it. That suggestion is driven by a chain of
 * delayed checks, with at most one pending, which restarts when money is spent or the button is
 * clicked. Listeners follow enable and disable, and the routines are stopped on destruction.
 */
#include "ViewMain.h"

#include "SuggestScan.h"
#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/Node.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/IntAsset.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"
#include "framework/VRefT.h"
#include "framework/VUtils.h"
#include "gamedata/DesignTables.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/InfoStudioAsset.h"
#include "gamedata/UserInfo.h"
#include "gym/DeptBase.h"
#include "gym/DeptManager.h"
#include "gym/Vexa_Controller.h"
#include "presentation/GameUtilities.h"
#include "presentation/WrapperAnimation.h"
#include "services/VibrationController.h"

#include <array>

namespace game
{
namespace
{

constexpr std::array<const char*, 6> kRooms{"STORE01", "STORE02", "STORE03", "STORE04", "STORE05", "STORE06"};
constexpr const char* kHideTutorialArrow = "CMD_TutorialControl_HideTutorialArrow";
constexpr const char* kShowStayTune = "CMD_BoxingRingManager_ShowStayTune";
constexpr const char* kShowDualInfo = "CMD_BoxingRingManager_ShowDualInfo";
constexpr std::string_view kIsShow = "_isShow";

/// Clears the button's listeners and adds `onClick` as the only one.
void Wire(engine::ui::Button* button, std::function<void()> onClick)
{
    // A button missing from the layout is skipped, so the callers can pass a lookup result
    // straight in.
    if (button == nullptr)
    {
        return;
    }
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(*button, std::move(onClick));
}

void Send(std::string_view name)
{
    engine::ui::UiNavigation::Get().SendGameEvent(name);
}

// For commands without parameters whose result does not matter; it is dropped.
void Execute(const char* command)
{
    ApiSystem::Execute(command, ApiSystem::NO_PARAMS());
}

} // namespace

// The commands may be called after the view has gone, so the handlers hold a reference that is
// tested on each call instead of a bare pointer. They return true in either case, so the result
// does not tell whether a view answered.
void ViewMain::RegisterApi()
{
    engine::Ref<ViewMain> self(this);
    ApiSystem::AddCommand(
        CMD_ViewMain_BoxingRing_OnClickModelBoxingRing,
        CommandHandler([self](ArgList) -> Dynamic {
            if (ViewMain* view = self.Get())
            {
                view->OnClickModelBoxingRing();
            }
            return true;
        }),
        true);
    // The offer buttons' looks.
    const std::array<std::pair<const char*, void (MainScreenOffers::*)()>, 3> looks{{
        {CMD_ViewMain_ExpressAll_RefreshStatusIcon, &MainScreenOffers::RefreshExpressAllLook},
        {CMD_ViewMain_ExtraBus_RefreshStatusIcon, &MainScreenOffers::RefreshExtraBusLook},
        {CMD_ViewMain_DoubleProfit_RefreshStatusIcon, &MainScreenOffers::RefreshDoubleProfitLook},
    }};
    // The array is local to this method, so each handler copies its member pointer; a reference to
    // it would dangle after the return.
    for (const auto& [id, refresh] : looks)
    {
        ApiSystem::AddCommand(
            id,
            CommandHandler([self, refresh](ArgList) -> Dynamic {
                if (ViewMain* view = self.Get())
                {
                    (view->offers.*refresh)();
                }
                return true;
            }),
            true);
    }
}

// A view that fails to load ends the set-up here, which is what lets the two button helpers
// dereference m_view unchecked. InitSuggest() tests it again for itself.
void ViewMain::StartComponent()
{
    if (!LoadView("viewAnimator", ""))
    {
        return;
    }
    PrefabModule& view = *m_view;
    m_settingsBtn = view.GetElementT<engine::ui::Button>("settingsBtn");
    m_statisticsBtn = view.GetElementT<engine::ui::Button>("statisticsBtn");
    m_statisticsAnimator = view.GetElementT<engine::Animator>("statisticsAnimator");
    InitCoreOptimizeUI(&view, canvasRender.Get());

    m_receiveMoneyVfx = view.GetElementT<engine::ParticleSystem>("receiveMoneyVfx");
    m_iconMoneyTrans = view.GetElementT<engine::Node>("iconMoneyTrans");
    m_diamondBtn = view.GetElementT<engine::ui::Button>("diamondBtn");
    m_iconDiamondTrans = view.GetElementT<engine::Node>("iconDiamondTrans");
    m_receiveDiamondVfx = view.GetElementT<engine::ParticleSystem>("receiveDiamondVfx");
    // Puts the icon's node into the reference asset, so that holders of the asset can reach it
    // without knowing this view.
    if (VRef_Transform* money = ref_moneyUITrans.Get())
    {
        money->SetValue(m_iconMoneyTrans);
    }
    if (VRef_Transform* diamond = ref_diamondUITrans.Get())
    {
        diamond->SetValue(m_iconDiamondTrans);
    }
    SetupTopBar();
    Wire(m_diamondBtn.Get(), [] { Send(GEMessageName::GE_Shop); });
    offers.Setup(view);

    SetupNextStudioButton();
    SetupMissionButton();

    m_shopBtn = view.GetElementT<engine::ui::Button>("shopBtn");
    GameUtilities::AddButtonAnimation(m_shopBtn.Get());
    Wire(m_shopBtn.Get(), [] { Send(GEMessageName::GE_Shop); });
    Wire(m_settingsBtn.Get(), [] { Send(GEMessageName::GE_Settings); });
    Wire(m_statisticsBtn.Get(), [] {
        Vibrate(VibrationController::CMD_Vibration_PlayTypeSelection);
        Send(GEMessageName::GE_Management);
    });
    GameUtilities::AddButtonAnimation(m_settingsBtn.Get());
    InitSuggest();
    VUtils::SafeTrigger(eventShowDoubleProfit.Get());
    if (engine::Animator* statistics = m_statisticsAnimator.Get())
    {
        // A trigger left over from before is cleared first, so exactly one is pending afterwards.
        statistics->ResetTrigger(kIsShow);
        statistics->SetTrigger(kIsShow);
    }
}

// Leaves the flash switched off and hands the button over to the ShowNextStudio() routine, which
// corrects its look from then on.
void ViewMain::SetupNextStudioButton()
{
    PrefabModule& view = *m_view;
    m_nextStudioBtn = view.GetElementT<engine::ui::Button>("nextStudioBtn");
    m_nextStudioBtnAnimator = view.GetElementT<engine::Animator>("nextStudioBtnAnimator");
    m_nextStudioBtnFlash = view.GetElementT<engine::LegacyAnimation>("nextStudioBtnFlash");
    Prepare();
    if (engine::Animator* animator = m_nextStudioBtnAnimator.Get())
    {
        animator->Play(kShow);
    }
    if (engine::LegacyAnimation* flash = m_nextStudioBtnFlash.Get())
    {
        // RefreshNextStudio() acts only when this enabled flag differs from affordability.
        // Starting it off makes the first affordable frame switch both the flash and its canvas
        // on.
        flash->SetEnabled(false);
        engine::Node& node = flash->GetNode();
        engine::ui::Canvas* canvas = node.GetComponent<engine::ui::Canvas>();
        // A canvas is added when the node has none, so the reference is set either way and the
        // next line needs no test.
        m_nextStudioBtnFlashCanvas = canvas ? canvas : &node.AddComponent<engine::ui::Canvas>();
        m_nextStudioBtnFlashCanvas->SetEnabled(false);
    }
    Wire(m_nextStudioBtn.Get(), [] { Send(GEMessageName::GE_UnlockCity); });
    m_isShowFlashNextStudio = false;
    // Stopped before it is started, so a second set-up does not leave two endless routines on one
    // button.
    StopRoutine(_routineShowFlashNextStudio);
    _routineShowFlashNextStudio = StartRoutine(ShowNextStudio());
}

void ViewMain::SetupMissionButton()
{
    PrefabModule& view = *m_view;
    m_missionBtn = view.GetElementT<engine::ui::Button>("missionBtn");
    m_missionBtnAnimator = view.GetElementT<engine::Animator>("missionBtnAnimator");
    m_iconMissionNotifyWAnim = view.GetElementT<WrapperAnimation>("iconMissionNotifyWAnim");
    Prepare();
    if (engine::Animator* animator = m_missionBtnAnimator.Get())
    {
        animator->Play(kShow);
    }
    Wire(m_missionBtn.Get(), [] { Send(GEMessageName::GE_Mission); });
    if (WrapperAnimation* notice = m_iconMissionNotifyWAnim.Get())
    {
        // The same clip ConsumeMissionNotice() plays for kNoticeNone, so the icon starts out as if
        // there were no notice.
        notice->Play(2);
    }
    StopRoutine(_routineMissionButtonInterface);
    _routineMissionButtonInterface = StartRoutine(MissionButtonInterface());
}

void ViewMain::UpdateLateControl()
{
    UpdateTopBar();
    offers.UpdateLate();
}

void ViewMain::OnMessage(const engine::ui::UiMessage& message)
{
    if (message.name != GEMessageName::GE_Main)
    {
        return;
    }
    PlayShow();
}

void ViewMain::HideViewAnimation()
{
    Prepare();
    if (engine::Animator* animator = m_viewAnimator.Get())
    {
        animator->Play(kHide);
    }
}

// Counts how many of the six rooms are unlocked. With none or one the "stay tune" notice appears
// and nothing is recorded; from two on, the ring's tutorial is marked finished and the duel
// information opens.
void ViewMain::OnClickModelBoxingRing()
{
    Execute(kHideTutorialArrow);
    int unlocked = 0;
    for (const char* room : kRooms)
    {
        unlocked += ApiSystem::Execute<bool>(UserInfo::CMD_CheckUnlockDept, std::string(room)) ? 1 : 0;
    }
    if (unlocked <= 1)
    {
        Execute(kShowStayTune);
        return;
    }
    Execute(UserInfo::CMD_SetFinishTutBoxingRing);
    // A value of -1 is replaced by 1 before the information is shown; other values are kept.
    if (ApiSystem::Execute<int>(UserInfo::CMD_Boss_GetCurrentBossCurrentUserTry) == -1)
    {
        ApiSystem::Execute<bool>(UserInfo::CMD_Boss_ChangeBossCurrentUserTry, 1);
    }
    Execute(kShowDualInfo);
}

// Polls once a frame from the frame after its start. The loop has no exit of its own, so it lasts
// until StopRoutine() ends it.
engine::Routine ViewMain::MissionButtonInterface()
{
    co_await engine::NextFrame{};
    while (true)
    {
        ConsumeMissionNotice();
        co_await engine::NextFrame{};
    }
}

// Treats the asset as a one-place mailbox: a known value is taken out, replaced by kNoticeConsumed
// and played once. Until the tutorial is finished the value stays where it is, so a notice written
// earlier is played afterwards.
void ViewMain::ConsumeMissionNotice()
{
    IntAsset* state = stateIconMissionNotify.Get();
    if (state == nullptr || !TutorialFinished())
    {
        return;
    }
    const int value = state->Value();
    if (value != kNoticeNone && value != kNoticeWaitingClaim && value != kNoticeNewlyDone && value != kNoticeHideButton)
    {
        return;
    }
    // kNoticeConsumed has to differ from the four values tested above; otherwise the notice would
    // be played again on each frame.
    state->SetValue(kNoticeConsumed);
    WrapperAnimation* notice = m_iconMissionNotifyWAnim.Get();
    switch (value)
    {
    case kNoticeNone:
        if (notice)
        {
            notice->Play(2);
        }
        break;
    case kNoticeWaitingClaim:
        if (notice)
        {
            notice->Play(1);
        }
        break;
    case kNoticeNewlyDone:
        if (notice)
        {
            // This notice is looped, while the others are started with Play().
            notice->PlayLoop(0);
        }
        break;
    // Only kNoticeHideButton gets here, because other values were turned away before the switch. A
    // new notice value must be added to that test as well as to the cases.
    default:
        if (notice)
        {
            notice->Play(2);
        }
        Prepare();
        if (engine::Animator* animator = m_missionBtnAnimator.Get())
        {
            animator->Play(kHide);
        }
        break;
    }
}

engine::Routine ViewMain::ShowNextStudio()
{
    co_await engine::NextFrame{};
    while (true)
    {
        // Holds the refresh back during the tutorial. It is tested again before each refresh, not
        // just once at the start.
        while (!TutorialFinished())
        {
            co_await engine::NextFrame{};
        }
        RefreshNextStudio();
        co_await engine::NextFrame{};
    }
}

// Called once a frame, so it works from the current money and needs no money event.
void ViewMain::RefreshNextStudio()
{
    engine::ui::Button* button = m_nextStudioBtn.Get();
    if (button == nullptr)
    {
        return;
    }
    const InfoStudioAsset* studio = GlobalVA::isInited() ? GlobalVA::infoStudioAsset() : nullptr;
    const StudioInformation* next = studio ? studio->m_nextStudioInformation() : nullptr;
    // No next studio, or no studio data at all, hides the whole button.
    if (next == nullptr)
    {
        button->GetNode().SetActive(false);
        return;
    }
    // The exact price is enough: with a price of 1000, 1000 gives full opacity and 999 gives half.
    const bool affordable = ApiSystem::Execute<double>(UserInfo::CMD_GetUserMoney) >= next->money.numberValue();
    if (auto* image = button->GetNode().GetComponent<engine::ui::Image>())
    {
        image->color = engine::Color{1.0f, 1.0f, 1.0f, affordable ? 1.0f : 0.5f};
        // The colour is assigned straight to a field, so the image has to be marked for redrawing.
        image->SetAllDirty();
    }
    engine::LegacyAnimation* flash = m_nextStudioBtnFlash.Get();
    // Acts only when affordability flips, so a running flash is not switched on again each frame.
    if (flash != nullptr && flash->IsEnabled() != affordable)
    {
        m_isShowFlashNextStudio = affordable;
        flash->SetEnabled(affordable);
        Prepare();
        if (engine::ui::Canvas* canvas = m_nextStudioBtnFlashCanvas.Get())
        {
            canvas->SetEnabled(affordable);
        }
    }
}

void ViewMain::HandlePlayReceiveMoneyUI()
{
    if (engine::ParticleSystem* vfx = m_receiveMoneyVfx.Get())
    {
        vfx->Play();
    }
    // Raises the shared money-changed flag even when the particle effect is missing from the
    // layout.
    if (GlobalVA::isInited() && GlobalVA::changeMoneyUIAsset())
    {
        GlobalVA::changeMoneyUIAsset()->SetValue(true);
    }
}

void ViewMain::HandlePlayReceiveDiamondUI()
{
    if (engine::ParticleSystem* vfx = m_receiveDiamondVfx.Get())
    {
        vfx->Play();
    }
    if (GlobalVA::isInited() && GlobalVA::changeDiamondUIAsset())
    {
        GlobalVA::changeDiamondUIAsset()->SetValue(true);
    }
}

// The flag makes repeated calls harmless, which matters because OnDisable() and OnDestroy() both
// unsubscribe.
void ViewMain::ListenReceive(bool listen)
{
    if (listen == _receiveListening)
    {
        return;
    }
    _receiveListening = listen;
    // Built from this object and member pointers, the same on both calls, so the removal names the
    // handlers that were added.
    const std::array<std::pair<VEvent*, Action>, 2> listeners{{
        {eventPlayReceiveMoneyUI.Get(), Action(this, &ViewMain::HandlePlayReceiveMoneyUI)},
        {eventPlayReceiveDiamondUI.Get(), Action(this, &ViewMain::HandlePlayReceiveDiamondUI)},
    }};
    VEvent::Listen(listeners, listen);
}

// --- Cheapest-upgrade suggestion ---

SuggestInfo& ViewMain::Suggestion()
{
    // An authored asset that holds a value takes precedence over the global one. The result is a
    // reference, so a write through it reaches the shared object.
    if (SuggestInfoAsset* asset = suggestInfoAsset.Get(); asset != nullptr && asset->Value())
    {
        return *asset->Value();
    }
    return GlobalVA::suggestInfo();
}

// Clears any old suggestion, then reads the switch from the design table. If it is off, or the
// table is missing, the method returns before subscribing or starting a timer, so the feature
// stays idle.
void ViewMain::InitSuggest()
{
    if (GlobalVA::isInited())
    {
        Suggestion().dept = SuggestInfo::DeptSuggest::None;
    }
    _currentSuggestDept = SuggestInfo::DeptSuggest::None;
    const DsMiscAsset* misc = GlobalVA::isInited() ? GlobalVA::dsMiscAsset() : nullptr;
    _suggestEnabled = misc != nullptr && misc->GetValueBool("enable_use_suggest_button", false);
    if (!_suggestEnabled || !m_view)
    {
        return;
    }
    m_suggestBtn = m_view->GetElementT<engine::ui::Button>("suggestBtn");
    m_suggestAnimator = m_view->GetElementT<engine::Animator>("suggestAnimator");
    if (engine::Animator* animator = m_suggestAnimator.Get())
    {
        engine::ui::LayoutElement* layout = animator->GetNode().GetComponent<engine::ui::LayoutElement>();
        m_suggestionLayoutElement = layout ? layout : &animator->GetNode().AddComponent<engine::ui::LayoutElement>();
        // The button starts hidden, so it must not take up space yet.
        m_suggestionLayoutElement->ignoreLayout = true;
    }
    showingSuggestBtn = false;
    // misc cannot be null here: _suggestEnabled is true only when it was found.
    timeShowSuggestBtn = misc->GetValueFloat("time_show_suggest_button", 0.0f);
    Wire(m_suggestBtn.Get(), [this] { OnClickSuggestBtn(); });
    // Recorded before subscribing, so the first change event is compared with a real amount.
    _currentMoney = ApiSystem::Execute<double>(UserInfo::CMD_GetUserMoney);
    ListenMoney(true);
    RoutineCheckShowSuggestButton(timeShowSuggestBtn);
}

// Besides returning the price, it stores what the scan found in _currentSuggestDept and _deptId.
// Callers that read those have to call this first.
double ViewMain::GetCostUpgradeLeast()
{
    const SuggestScan::Result found = SuggestScan::Scan(SuggestScan::Gather());
    _currentSuggestDept = found.kind;
    // An empty id leaves the old one in place; _deptId is read only when the suggestion is a room.
    if (!found.deptId.empty())
    {
        _deptId = found.deptId;
    }
    return found.cost;
}

// Replaces any waiting check, so at most one is pending and the delay counts from the latest call.
void ViewMain::RoutineCheckShowSuggestButton(float timeDelay)
{
    CleanRoutineCheckShowSuggestButton();
    _routineCheckShowSuggestButton = StartRoutine(WaitAndCheckSuggestion(timeDelay));
}

void ViewMain::CleanRoutineCheckShowSuggestButton()
{
    StopRoutine(_routineCheckShowSuggestButton);
    _routineCheckShowSuggestButton = {};
}

engine::Routine ViewMain::WaitAndCheckSuggestion(float timeDelay)
{
    co_await engine::WaitSeconds{timeDelay};
    // The handle is cleared before the check because the check may schedule the next one, and that
    // begins by stopping whatever the handle refers to, which would be this running routine.
    _routineCheckShowSuggestButton = {};
    CheckShowSuggestButton();
}

// Shows the button if the cheapest upgrade can be paid for now, otherwise tries again in a second.
// With a lowest price of 500, 500 in money shows it and 499 waits.
void ViewMain::CheckShowSuggestButton()
{
    if (!TutorialFinished() || showingSuggestBtn)
    {
        // Leaves no timer behind; the next one is started by RefreshSuggestButton() or by a click
        // on the button.
        return;
    }
    _currentMoney = ApiSystem::Execute<double>(UserInfo::CMD_GetUserMoney);
    // Has to precede the test below, since it also sets _currentSuggestDept.
    _lastSuggestCost = GetCostUpgradeLeast();
    // Nothing to buy is no suggestion, even with money beyond the largest price.
    if (_currentSuggestDept != SuggestInfo::DeptSuggest::None && _currentMoney >= _lastSuggestCost)
    {
        showingSuggestBtn = true;
        GlobalApi::AnalyticSystemLogFirebaseUnity("tutorial_hand_show", {});
        PlaySuggestButton(true);
        return;
    }
    RoutineCheckShowSuggestButton(1.0f);
}

void ViewMain::PlaySuggestButton(bool show)
{
    Prepare();
    if (engine::Animator* animator = m_suggestAnimator.Get())
    {
        animator->Play(show ? kShow : kHide);
    }
    // A hidden button takes no room in the layout.
    if (engine::ui::LayoutElement* layout = m_suggestionLayoutElement.Get())
    {
        layout->ignoreLayout = !show;
    }
}

// Hides the button if it is up and in both cases waits the full configured delay, not the
// one-second retry.
void ViewMain::RefreshSuggestButton()
{
    if (showingSuggestBtn)
    {
        showingSuggestBtn = false;
        PlaySuggestButton(false);
    }
    RoutineCheckShowSuggestButton(timeShowSuggestBtn);
}

// Only a drop counts, as a sign that something was bought. Going from 1000 to 1200 just records
// the new amount; going on to 700 hides the suggestion and restarts its delay.
void ViewMain::HandleUserMoneyChange()
{
    if (!_suggestEnabled)
    {
        return;
    }
    const double money = ApiSystem::Execute<double>(UserInfo::CMD_GetUserMoney);
    if (money < _currentMoney)
    {
        RefreshSuggestButton();
    }
    _currentMoney = money;
}

void ViewMain::OnClickSuggestBtn()
{
    if (!showingSuggestBtn)
    {
        return;
    }
    // Cleared before anything opens, so a second tap while the button is being hidden is ignored.
    showingSuggestBtn = false;
    RoutineCheckShowSuggestButton(timeShowSuggestBtn);
    HandleSuggest(_currentSuggestDept);
    GlobalApi::AnalyticSystemLogFirebaseUnity("tutorial_hand_click", {});
    PlaySuggestButton(false);
}

void ViewMain::HandleSuggest(SuggestInfo::DeptSuggest dept)
{
    // Written before the panel opens, so the panel can already see that it was opened by a
    // suggestion.
    Suggestion().dept = dept;
    switch (dept)
    {
    case SuggestInfo::DeptSuggest::Dept:
    {
        // A room is opened through its own object, found by the id from the last scan, while the
        // other kinds have a game event. If the controller, manager or room is missing, nothing
        // opens.
        Vexa_Controller* root = Vexa_Controller::instance();
        DeptManager* manager = root ? root->deptManager.Get() : nullptr;
        if (DeptBase* room = manager ? manager->GetDept(_deptId) : nullptr)
        {
            room->HandleShowUI();
        }
        break;
    }
    case SuggestInfo::DeptSuggest::ParkingLot:
        Send(GEMessageName::GE_ParkingUpgrade);
        break;
    case SuggestInfo::DeptSuggest::CheckIn:
        Send(GEMessageName::GE_CheckInUpgrade);
        break;
    case SuggestInfo::DeptSuggest::LockerRoom:
        Send(GEMessageName::GE_LockerRoomUpgrade);
        break;
    case SuggestInfo::DeptSuggest::None:
        break;
    }
}

void ViewMain::ListenMoney(bool listen)
{
    VEvent* money = userMoneyOnChange.Get();
    // Without an event the flag is left alone, so it is true only while a handler is really
    // registered.
    if (money == nullptr || listen == _moneyListening)
    {
        return;
    }
    _moneyListening = listen;
    const Action changed(this, &ViewMain::HandleUserMoneyChange);
    if (listen)
    {
        money->AddListener(changed);
    }
    else
    {
        money->RemoveListener(changed);
    }
}

void ViewMain::OnEnable()
{
    ViewBase::OnEnable();
    ListenReceive(true);
    // InitSuggest() makes the first subscription; this one restores it after the view was
    // disabled.
    if (_suggestEnabled)
    {
        ListenMoney(true);
    }
}

void ViewMain::OnDisable()
{
    // The view's own listeners go before the base class does its part, the reverse of OnEnable().
    ListenReceive(false);
    ListenMoney(false);
    ViewBase::OnDisable();
}

// The two polling routines never end by themselves, and the pending check would call back into
// this view, so all are stopped here. The unsubscribing does nothing if OnDisable() has already
// done it.
void ViewMain::OnDestroy()
{
    StopRoutine(_routineShowFlashNextStudio);
    StopRoutine(_routineMissionButtonInterface);
    offers.Stop();
    CleanRoutineCheckShowSuggestButton();
    ListenReceive(false);
    ListenMoney(false);
    ViewBase::OnDestroy();
}

void ViewMain::Describe(engine::TypeBuilder<ViewMain>& type)
{
    // Registers authored assets and events under the names given here; the button and animator
    // references are looked up in the loaded view instead.
    type.Base<ViewBase>()
        .Field("stateIconMissionNotify", &ViewMain::stateIconMissionNotify)
        .Field("ref_moneyUITrans", &ViewMain::ref_moneyUITrans)
        .Field("ref_diamondUITrans", &ViewMain::ref_diamondUITrans)
        .Field("eventPlayReceiveMoneyUI", &ViewMain::eventPlayReceiveMoneyUI)
        .Field("eventPlayReceiveDiamondUI", &ViewMain::eventPlayReceiveDiamondUI)
        .Field("suggestInfoAsset", &ViewMain::suggestInfoAsset)
        .Field("eventShowDoubleProfit", &ViewMain::eventShowDoubleProfit)
        .Field("eventExpressLineCoolDownShow", &ViewMain::eventExpressLineCoolDownShow)
        .Field("eventExpressLaneCoolDownShow", &ViewMain::eventExpressLaneCoolDownShow)
        .Field("evtSpawnBusCar", &ViewMain::evtSpawnBusCar)
        .Field("eventCloseExtraBusView", &ViewMain::eventCloseExtraBusView);
}

} // namespace game
