/*
 * Runs a small offer popup whose differences come from the variant record. `StartComponent`
 * fetches the elements and wires the buttons, `OnMessage` opens the popup on the variant's event,
 * and an accepted tap runs through `HandleRewardBtn` and `ReceiveRewardAd` to the grant and then
 * `Hide`. `_status` is true while the popup is open and gates showing, granting and hiding;
 * `_isShowingAd` blocks a second grant while one is in progress.
 */
#include "ViewExpressOffer.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"
#include "framework/VUtils.h"
#include "framework/VisualState.h"
#include "gamedata/DsMiscKey.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/ManagementUIInfo.h"
#include "presentation/GameUtilities.h"
#include "presentation/PanAndZoom.h"

namespace game
{
namespace
{

// Gives 0 when the game data or the model is missing, so the bus line then reads "+0 EXTRA
// CUSTOMERS".
int BusCustomerBonus()
{
    const ManagementUIInfoAsset* model = GlobalVA::isInited() ? GlobalVA::managementUIInfoAsset() : nullptr;
    return model ? model->Value()->busCustomerBonus : 0;
}

} // namespace

// The bus case breaks out to the final return. With 5 minutes the lane text is "EXPRESS LANE 5
// MINUTES", with 2.5 it is "EXPRESS LANE 2.5 MINUTES"; a bonus of 12 gives "+12 EXTRA CUSTOMERS".
std::string ViewExpressOffer::OfferLine(Kind kind, float grantedMinutes, int busCustomerBonus)
{
    switch (kind)
    {
    case Kind::ExpressLane:
        return "EXPRESS LANE " + ShortestText(grantedMinutes) + " MINUTES";
    case Kind::ExpressLine:
        return "EXPRESS LINE " + ShortestText(grantedMinutes) + " MINUTES";
    case Kind::ExtraBus:
        break;
    }
    return "+" + std::to_string(busCustomerBonus) + " EXTRA CUSTOMERS";
}

void ViewExpressOffer::StartComponent()
{
    // Only variants with `setupEveryCall` false stop here; the lane popup goes on to fetch its
    // elements and reset its flags again.
    if (_isSetup && !_variant.setupEveryCall)
    {
        return;
    }
    _isSetup = true;
    if (!LoadView("animator", "animEvent"))
    {
        return;
    }
    PrefabModule& view = *m_view;
    m_noThanksBtn = view.GetElementT<engine::ui::Button>("noThanksBtn");
    m_watchVideoBtn = view.GetElementT<engine::ui::Button>("watchVideoBtn");
    m_vsState = view.GetElementT<VisualState>("vsState");
    m_offerTxt = view.GetElementT<engine::ui::Text>(_variant.textElement);
    m_rewardBtnVs = view.GetElementT<VisualState>("rewardBtnVs");
    GameUtilities::AddButtonAnimation(m_noThanksBtn.Get());
    GameUtilities::AddButtonAnimation(m_watchVideoBtn.Get());
    m_backBtn = view.GetElementT<engine::ui::Button>("backBtn");
    if (VisualState* variant = m_vsState.Get())
    {
        // The enum value doubles as the state index, so the lane popup selects state 2.
        // Renumbering `Kind` would pick another look.
        variant->SetState(static_cast<int>(_variant.kind), true);
    }
    _status = false;
    _isShowingAd = false;
    InitCoreOptimizeUI(&view, canvasRender.Get());
    if (_variant.kind == Kind::ExtraBus)
    {
        Listen();
        RefreshUI();
        return;
    }
    RefreshUI();
    Listen();
}

void ViewExpressOffer::Listen()
{
    for (auto [button, click] :
         {std::pair{m_watchVideoBtn.Get(), &ViewExpressOffer::HandleRewardBtn},
          std::pair{m_noThanksBtn.Get(), &ViewExpressOffer::Hide},
          std::pair{m_backBtn.Get(), &ViewExpressOffer::Hide}})
    {
        if (button != nullptr)
        {
            // Clearing first keeps a repeated start-up from stacking handlers, which would run the
            // action more than once per tap. It also removes listeners that others put on these
            // buttons.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(*this, [this, click] { (this->*click)(); });
        }
    }
}

void ViewExpressOffer::OnMessage(const engine::ui::UiMessage& message)
{
    if (message.name != _variant.openEvent)
    {
        return;
    }
    // The open is logged before `Show` checks `_status`, so a message that arrives while the popup
    // is open is logged too.
    Log(_variant.openAnalytics);
    Show();
}

void ViewExpressOffer::Show()
{
    if (_status)
    {
        return;
    }
    _status = true;
    _isShowingAd = false;
    DropAfterHide();
    GlobalApi::Vibration_PlayTriggerPopupVibration();
    PlayFromStart(kShow);
    RefreshUI();
}

void ViewExpressOffer::RefreshUI()
{
    if (engine::ui::Text* line = m_offerTxt.Get())
    {
        line->SetText(OfferLine(_variant.kind, MiscFloat(DsMiscKey::ExpressAllMinuteAffect, 0.0f), BusCustomerBonus()));
    }
    if (VisualState* look = m_rewardBtnVs.Get())
    {
        look->SetState(1, true);
    }
    // Re-enables the button that an express grant switched off in the last showing. The bus grant
    // never switches it off, so that variant is left alone.
    if (_variant.kind != Kind::ExtraBus)
    {
        SetAcceptable(m_watchVideoBtn.Get(), true);
    }
}

void ViewExpressOffer::HandleRewardBtn()
{
    // A tap during the hide clip finds the popup closed: one grant, one bus per showing.
    if (_isShowingAd || !_status)
    {
        return;
    }
    // The bus variant has null here; its click is logged in `ReceiveRewardAd` instead.
    if (_variant.acceptAnalytics != nullptr)
    {
        Log(_variant.acceptAnalytics);
    }
    _isShowingAd = true;
    // The grant happens inside this call, which ends in `Hide`. On return `_status` is already
    // false, and that is what turns away further taps.
    ReceiveRewardAd(true);
    GlobalApi::Vibration_PlayClickButtonVibration();
}

void ViewExpressOffer::ReceiveRewardAd(bool complete)
{
    // An incomplete result grants nothing and leaves the popup open, ready for another tap.
    if (!complete)
    {
        _isShowingAd = false;
        return;
    }
    switch (_variant.kind)
    {
    case Kind::ExpressLane:
        VUtils::SafeTrigger(eventExpressLaneCoolDownShow.Get());
        // The lane's own event has no listener in the game: the grant is the express timer.
        VUtils::SafeTrigger(eventExpressLineCoolDownShow.Get());
        SetAcceptable(m_watchVideoBtn.Get(), false);
        break;
    case Kind::ExpressLine:
        VUtils::SafeTrigger(eventExpressLineCoolDownShow.Get());
        Execute(PanAndZoom::CMD_PanAndZoomCheckInPosition);
        SetAcceptable(m_watchVideoBtn.Get(), false);
        break;
    case Kind::ExtraBus:
        LogBoth("reward_bus_click");
        ++_busesSent;
        VUtils::SafeTrigger(evtSpawnBusCar.Get());
        Execute(PanAndZoom::CMD_PanAndZoomBusPosition);
        break;
    }
    Hide();
}

void ViewExpressOffer::Hide()
{
    if (!_status)
    {
        return;
    }
    // Cleared before the hide clip starts, not at its end, so taps during the clip are refused.
    _status = false;
    _isShowingAd = false;
    // Only the bus variant has a close event; the others carry an empty reference that the
    // callback skips. Capturing the reference by value keeps the callback independent of this
    // popup, and the close event fires before the main screen is asked for.
    engine::Ref<VEvent> close = _variant.kind == Kind::ExtraBus ? eventCloseExtraBusView : engine::Ref<VEvent>();
    HideThenHandOver([close] {
        if (VEvent* event = close.Get())
        {
            event->Trigger();
        }
        SendGameEvent(GEMessageName::GE_Main);
    });
}

} // namespace game
