/*
 * Runs three offer slots of the main screen, each with its own driver. The double-profit badge is
 * settled by UpdateLate, the express-all button by a routine that looks at the queues or the timer
 * every frame, and the extra-bus button by a routine of timed waits. Clicks mostly raise events of
 * the view, and the listeners added in Setup turn these into timer starts and resets, so other
 * sources of the same events have the same effect. Setup comes first, and Stop must run before the
 * object goes away, because routines and listeners point back to it.
 */
#include "MainScreenOffers.h"

#include "ViewMain.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "framework/ApiSystem.h"
#include "framework/BoolAsset.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"
#include "framework/VUtils.h"
#include "framework/VisualState.h"
#include "gamedata/CheckInUIInfo.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/DeptUIInfo.h"
#include "gamedata/DesignTables.h"
#include "gamedata/DsMiscKey.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/InfoStudioAsset.h"
#include "presentation/PanAndZoom.h"
#include "presentation/Raycaster.h"
#include "services/VibrationController.h"

#include <algorithm>
#include <array>

namespace game
{
namespace
{

constexpr std::string_view kCountdown = "Countdown";
constexpr const char* kExpressEnded = "0:0";

void Execute(const char* command)
{
    ApiSystem::Execute(command, ApiSystem::NO_PARAMS());
}

void LogBoth(const std::string& name)
{
    GlobalApi::AnalyticSystemLogAppsflyer(name, {});
    GlobalApi::AnalyticSystemLogFirebaseUnity(name, {});
}

void SetFlag(BoolAsset* flag, bool value)
{
    if (flag != nullptr)
    {
        flag->SetValue(value);
    }
}

void SetExpressFlags(bool value)
{
    // Before the registry is ready there are no flag assets to write to, so the call is dropped.
    if (!GlobalVA::isInited())
    {
        return;
    }
    SetFlag(GlobalVA::isActiveExpressLineAsset(), value);
    SetFlag(GlobalVA::isActiveExpressLaneAsset(), value);
}

void SetLook(VisualState* look, int index)
{
    if (look != nullptr)
    {
        look->SetState(index, true);
    }
}

} // namespace

// --- Slots ---

void MainScreenOffers::Slot::Attach(engine::Animator* slotAnimator)
{
    animator = slotAnimator;
    if (slotAnimator == nullptr)
    {
        return;
    }
    engine::Node& node = slotAnimator->GetNode();
    auto* element = node.GetComponent<engine::ui::LayoutElement>();
    layout = element ? element : &node.AddComponent<engine::ui::LayoutElement>();
    auto* canvasGroup = node.GetComponent<engine::ui::CanvasGroup>();
    group = canvasGroup ? canvasGroup : &node.AddComponent<engine::ui::CanvasGroup>();
}

void MainScreenOffers::Slot::SetShown(bool show)
{
    // Changes only the place in the row and the taps; what the player sees is up to the animator,
    // which ShowSlot plays as well.
    shown = show;
    if (engine::ui::LayoutElement* element = layout.Get())
    {
        element->ignoreLayout = !show;
    }
    if (engine::ui::CanvasGroup* canvasGroup = group.Get())
    {
        canvasGroup->blocksRaycasts = show;
    }
}

void MainScreenOffers::ShowSlot(Slot& slot, bool show)
{
    _view.Prepare();
    if (engine::Animator* animator = slot.animator.Get())
    {
        animator->Play(show ? ViewBase::kShow : ViewBase::kHide, 0, 0.0f);
    }
    slot.SetShown(show);
}

// --- Start-up ---

void MainScreenOffers::Setup(PrefabModule& view)
{
    // Double profit.
    m_doubleProfitBtn = view.GetElementT<engine::ui::Button>("doubleProfitBtn");
    m_doubleProfitAnimator = view.GetElementT<engine::Animator>("doubleProfitAnimator");
    m_countdownDoubleProfitTxt = view.GetElementT<engine::ui::Text>("countdownDoubleProfitTxt");
    m_doubleProfitVs = view.GetElementT<VisualState>("doubleProfitVs");
    if (engine::ui::Button* button = m_doubleProfitBtn.Get())
    {
        // The badge is permanent: a tap grants nothing.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*button, [] {});
    }
    doubleProfitSlot.Attach(m_doubleProfitAnimator.Get());
    // Hides without playing the hide animation, unlike ShowSlot, as nothing has been on screen
    // yet.
    doubleProfitSlot.SetShown(false);
    _stateBtn = DoubleProfitBtnState::Non;

    // Extra bus.
    m_extraBusBtn = view.GetElementT<engine::ui::Button>("extraBusBtn");
    m_extraBusAnimator = view.GetElementT<engine::Animator>("extraBusAnimator");
    m_extraBusVs = m_extraBusBtn ? m_extraBusBtn->GetNode().GetComponent<VisualState>() : nullptr;
    extraBusSlot.Attach(m_extraBusAnimator.Get());
    if (engine::ui::Button* button = m_extraBusBtn.Get())
    {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*button, [this] { OnClickExtraBusBtn(); });
    }
    DsMiscAsset* misc = GlobalVA::isInited() ? GlobalVA::dsMiscAsset() : nullptr;
    // Without the tuning asset both waits are 0, replacing the defaults of the fields.
    timeShow = misc ? misc->GetValueFloat(DsMiscKey::TimeShowExtraBus, 0.0f) : 0.0f;
    timeHide = misc ? misc->GetValueFloat(DsMiscKey::TimeHideExtraBus, 0.0f) : 0.0f;
    // Stopping the previous routine keeps a repeated Setup from running two cycles on one button.
    // The new routine begins by waiting a frame, so the SetShown(false) below cannot undo a show.
    _view.StopRoutine(_routineShowBusExtra);
    _routineShowBusExtra = _view.StartRoutine(ShowBusExtra());
    extraBusSlot.SetShown(false);

    // Express all.
    m_expressAllBtn = view.GetElementT<engine::ui::Button>("expressAllBtn");
    m_expressAllVs = view.GetElementT<VisualState>("expressAllVs");
    m_expressAllBtnAnimator = view.GetElementT<engine::Animator>("expressAllBtnAnimator");
    expressAllSlot.Attach(m_expressAllBtnAnimator.Get());
    m_expressAllTimeCounter = view.GetElementT<engine::ui::Text>("expressAllTimeCounter");
    if (engine::ui::Button* button = m_expressAllBtn.Get())
    {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*button, [this] { HandleBtnExpressAllOnClick(); });
    }
    // Clears both states before the routine starts, so it begins by looking for a waiting queue
    // and not by ticking an old timer.
    m_isActiveBtnExpressAll = false;
    m_isActiveExpressAllContent = false;
    Listen(true);
    expressLineMaxCustomerWait = misc ? misc->GetValueInt(DsMiscKey::ExpressLineMaxCustomerWait, 0) : 0;
    expressLaneMaxCustomerWait = misc ? misc->GetValueInt(DsMiscKey::ExpressLaneMaxCustomerWait, 0) : 0;
    expressAllMinuteAffect = misc ? misc->GetValueFloat(DsMiscKey::ExpressAllMinuteAffect, 0.0f) : 0.0f;
    _view.StopRoutine(_routineShowExpressAll);
    _routineShowExpressAll = _view.StartRoutine(ShowExpressAll());
    expressAllSlot.SetShown(false);
}

void MainScreenOffers::Listen(bool listen)
{
    // A repeated call with the same value does nothing, so the listeners are never added twice.
    if (listen == _listening)
    {
        return;
    }
    _listening = listen;
    // The table is rebuilt on each call, and when removing only its events are used, together with
    // the stored actions. The index ties an event to its action, so the order must be the same for
    // adding and removing.
    const std::array<std::pair<VEvent*, Action>, 3> listeners{{
        {_view.eventShowDoubleProfit.Get(), Action(_view, [this] { HandleShowDoubleProfit(); })},
        {_view.eventExpressLineCoolDownShow.Get(), Action(_view, [this] { HandleEventExpressLineCoolDownShow(); })},
        {_view.eventCloseExtraBusView.Get(), Action(_view, [this] { ResetExtraBus(); })},
    }};
    // Lambdas get a fresh identity each time: keep the ones added so that they can be removed.
    if (listen)
    {
        for (size_t i = 0; i < listeners.size(); ++i)
        {
            _listeners[i] = listeners[i].second;
            if (VEvent* event = listeners[i].first)
            {
                event->AddListener(_listeners[i]);
            }
        }
        return;
    }
    for (size_t i = 0; i < listeners.size(); ++i)
    {
        if (VEvent* event = listeners[i].first)
        {
            event->RemoveListener(_listeners[i]);
        }
    }
}

void MainScreenOffers::Stop()
{
    // The routines end before the listeners go; both use this object and the view, so neither may
    // outlive them.
    _view.StopRoutine(_routineShowExpressAll);
    _view.StopRoutine(_routineShowBusExtra);
    Listen(false);
}

// --- Double profit ---

void MainScreenOffers::HandleShowDoubleProfit()
{
    ShowSlot(doubleProfitSlot, true);
    // Leaving Unlimited makes the next UpdateLate run its full change again, which returns the
    // badge to the countdown state.
    _stateBtn = DoubleProfitBtnState::ShowButton;
}

void MainScreenOffers::UpdateLate()
{
    // Passes only after Setup (Non) or HandleShowDoubleProfit (ShowButton); on other frames this
    // comparison is the whole cost.
    if (_stateBtn == DoubleProfitBtnState::Unlimited)
    {
        return;
    }
    _stateBtn = DoubleProfitBtnState::Unlimited;
    _view.Prepare();
    if (engine::Animator* animator = m_doubleProfitAnimator.Get())
    {
        animator->Play(kCountdown, 0, 0.0f);
    }
    // Calls SetShown directly because ShowSlot would play the show state over the countdown state
    // just started.
    doubleProfitSlot.SetShown(true);
    if (engine::ui::Text* text = m_countdownDoubleProfitTxt.Get())
    {
        text->SetText(kUnlimited);
    }
    RefreshDoubleProfitLook();
}

void MainScreenOffers::RefreshDoubleProfitLook()
{
    SetLook(m_doubleProfitVs.Get(), kLookUnlimited);
}

// --- Express all ---

bool MainScreenOffers::CheckConditionShowExpressAllBtn() const
{
    if (!GlobalVA::isInited())
    {
        return false;
    }
    if (ListCheckInUIInfoAsset* counters = GlobalVA::listCheckInUIInfoAsset())
    {
        for (const CheckInUIInfo& counter : *counters->GetList())
        {
            // Reaching the limit is enough here: with a limit of 5, a counter with 5 customers
            // brings up the offer.
            if (counter.totalCustomerCheckIn >= expressLineMaxCustomerWait)
            {
                return true;
            }
        }
    }
    if (InfoStudioAsset* studio = GlobalVA::infoStudioAsset())
    {
        for (const std::shared_ptr<DeptDetails>& dept : studio->Value)
        {
            // A department has to exceed its limit: with 5, the sixth waiting customer counts.
            // Empty entries and departments without UI info are passed over.
            if (dept && dept->deptUIInfo && dept->deptUIInfo->currentCustomerWait > expressLaneMaxCustomerWait)
            {
                return true;
            }
        }
    }
    return false;
}

engine::Routine MainScreenOffers::ShowExpressAll()
{
    co_await engine::NextFrame{};
    while (true)
    {
        co_await engine::NextFrame{};
        // Asked anew every frame, so the offer starts working as soon as the tutorial ends,
        // without another Setup.
        if (ViewMain::TutorialFinished())
        {
            StepExpressAll();
        }
    }
}

void MainScreenOffers::StepExpressAll()
{
    // A running timer takes precedence: no offer is looked for until it has ended.
    if (m_isActiveExpressAllContent)
    {
        TickExpressTimer(true);
        return;
    }
    // The flag lets the show animation and the log entry happen once per offer. Once up, the offer
    // stays even if the queues shrink, until the cooldown event clears the flag.
    if (!m_isActiveBtnExpressAll && CheckConditionShowExpressAllBtn())
    {
        ShowSlot(expressAllSlot, true);
        m_isActiveBtnExpressAll = true;
        RefreshExpressAllLook();
        GlobalApi::AnalyticSystemLogFirebaseUnity("reward_express_all_show", {});
    }
}

double MainScreenOffers::ExpressSecondsLeft() const
{
    if (!m_isActiveExpressAllContent)
    {
        return 0.0;
    }
    // Limits the result to the granted time for readers between two ticks, without correcting the
    // stored finish time as TickExpressTimer does. With 2 minutes granted the result lies between
    // 0 and 120.
    const double left =
        static_cast<double>(_expressAllTimeFinishCooldown.ticks - engine::SystemClock::Get().LocalNow().ticks) /
        engine::DateTime::kTicksPerSecond;
    return std::clamp(left, 0.0, static_cast<double>(expressAllMinuteAffect) * 60.0);
}

void MainScreenOffers::TickExpressTimer(bool clearContent)
{
    const engine::DateTime now = engine::SystemClock::Get().LocalNow();
    const double granted = std::max(0.0, static_cast<double>(expressAllMinuteAffect) * 60.0);
    double left =
        static_cast<double>(_expressAllTimeFinishCooldown.ticks - now.ticks) / engine::DateTime::kTicksPerSecond;
    // With 120 seconds granted and the clock set back an hour, up to 3720 seconds would be left;
    // the finish time moves to 120 seconds from now.
    if (left > granted)
    {
        // The clock went back: the timer never runs longer than it was granted.
        _expressAllTimeFinishCooldown = now.AddSeconds(granted);
        left = granted;
    }
    // Less than a full second counts as over, so 0.9 ends the timer, while 1.4 is still shown as 1
    // after rounding down.
    if (left < 1.0)
    {
        if (engine::ui::Text* text = m_expressAllTimeCounter.Get())
        {
            text->SetText(kExpressEnded);
        }
        ShowSlot(expressAllSlot, false);
        SetExpressFlags(false);
        // When the cooldown event calls with false and the grant is under a second, the content
        // flag stays set, and the next step of the routine clears it.
        if (clearContent)
        {
            m_isActiveExpressAllContent = false;
        }
        return;
    }
    if (engine::ui::Text* text = m_expressAllTimeCounter.Get())
    {
        text->SetText(GlobalApi::ToReadableStringShort(TimeSpan::FromSeconds(std::floor(left))));
    }
}

void MainScreenOffers::HandleBtnExpressAllOnClick()
{
    Execute(Raycaster::CMD_Raycaster_SkipOneCheckLogic);
    LogBoth("reward_express_all_click");
    // The click does not start the timer itself. The second of these events reaches
    // HandleEventExpressLineCoolDownShow through the listener, the same way as when it is raised
    // elsewhere.
    VUtils::SafeTrigger(_view.eventExpressLaneCoolDownShow.Get());
    VUtils::SafeTrigger(_view.eventExpressLineCoolDownShow.Get());
    Execute(PanAndZoom::CMD_PanAndZoomCheckInPosition);
    Execute(VibrationController::CMD_Vibration_PlayTypeSelection);
}

void MainScreenOffers::HandleEventExpressLineCoolDownShow()
{
    // Ends the offer and starts the timer in one go. Clearing the button flag allows a new offer
    // once the timer has run out.
    m_isActiveBtnExpressAll = false;
    m_isActiveExpressAllContent = true;
    // Counts from now, so an event during a running timer restarts it at full length and adds
    // nothing to the rest: 2 minutes give 120 seconds again. Negative minutes count as 0.
    _expressAllTimeFinishCooldown =
        engine::SystemClock::Get().LocalNow().AddSeconds(std::max(0.0f, expressAllMinuteAffect) * 60.0);
    SetLook(m_expressAllVs.Get(), kLookCountdown);
    SetExpressFlags(true);
    // Writes the remaining time at once, so the counter does not keep its old text until the
    // routine's next frame.
    TickExpressTimer(false);
}

void MainScreenOffers::RefreshExpressAllLook()
{
    SetLook(m_expressAllVs.Get(), m_isActiveExpressAllContent ? kLookCountdown : kLookOffer);
}

// --- Extra bus ---

engine::Routine MainScreenOffers::ShowBusExtra()
{
    while (true)
    {
        // Waits at least one frame per round, before the tutorial check, so the loop gives way
        // even with both times at 0.
        co_await engine::NextFrame{};
        while (!ViewMain::TutorialFinished())
        {
            co_await engine::NextFrame{};
        }
        // Here timeShow is the wait before the button appears and timeHide the time it stays: with
        // 5 and 5 it is away for 5 seconds, then up for 5. The tutorial is checked only at the
        // start of a round.
        co_await engine::WaitSeconds{timeShow};
        RefreshExtraBusLook();
        ShowSlot(extraBusSlot, true);
        GlobalApi::AnalyticSystemLogFirebaseUnity("reward_bus_show", {});
        co_await engine::WaitSeconds{timeHide};
        ShowSlot(extraBusSlot, false);
    }
}

void MainScreenOffers::OnClickExtraBusBtn()
{
    // Stops the cycle first, so its pending hide cannot fire during the steps below; ResetExtraBus
    // starts it again.
    _view.StopRoutine(_routineShowBusExtra);
    Execute(Raycaster::CMD_Raycaster_SkipOneCheckLogic);
    LogBoth("reward_bus_click");
    ++busesSent;
    VUtils::SafeTrigger(_view.evtSpawnBusCar.Get());
    Execute(PanAndZoom::CMD_PanAndZoomBusPosition);
    // The event leads to ResetExtraBus through the listener from Setup; the direct call stands in
    // only when the view has no such event, so the reset is not done twice.
    if (VEvent* close = _view.eventCloseExtraBusView.Get())
    {
        close->Trigger();
    }
    else
    {
        ResetExtraBus();
    }
    Execute(VibrationController::CMD_Vibration_PlayTypeSelection);
}

void MainScreenOffers::ResetExtraBus()
{
    // Hides the button whatever point the cycle had reached, then begins a new round with the full
    // timeShow wait. Stopping before starting keeps a single routine alive when the event arrives
    // without a click.
    ShowSlot(extraBusSlot, false);
    _view.StopRoutine(_routineShowBusExtra);
    _routineShowBusExtra = _view.StartRoutine(ShowBusExtra());
}

void MainScreenOffers::RefreshExtraBusLook()
{
    // Set again before each appearance, so a look changed in the meantime does not carry over.
    SetLook(m_extraBusVs.Get(), kLookOffer);
}

} // namespace game
