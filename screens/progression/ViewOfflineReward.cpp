/*
 * Pays the player for the minutes spent away, as they stand or doubled. A portal message first
 * takes the time and works out the amount, and the navigation's showing of the view then opens the
 * popup for taps. Both buttons end in one shared grant, which pays, clears the banked minutes and
 * starts the hide. The amount paid is the one the last refresh stored, so the refresh has to come
 * before a tap. The open flag is raised on showing and dropped before the grant, which keeps it to
 * one payment per showing.
 */
#include "ViewOfflineReward.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiView.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "framework/VisualState.h"
#include "gamedata/DsMiscKey.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "presentation/CameraRenderModelControl.h"
#include "presentation/GameUtilities.h"

#include <cmath>

namespace game
{
namespace
{

/// The cap's text: whole minutes, a half going to the even neighbour.
std::string CapText(float minutes)
{
    // Halves follow the default rounding mode: 90.5 minutes become 90 and 91.5 become 92.
    return GlobalApi::ToReadableStringFull(TimeSpan::FromMinutes(std::nearbyint(static_cast<double>(minutes))));
}

} // namespace

void ViewOfflineReward::StartComponent()
{
    if (_isSetup)
    {
        return;
    }
    // Raised before the load, so a second start-up neither loads again nor adds the onShown
    // listener twice. A failed load is not tried again either.
    _isSetup = true;
    if (!LoadView("animator", "animEvent"))
    {
        return;
    }
    PrefabModule& view = *m_view;
    m_moneyTxt = view.GetElementT<engine::ui::Text>("moneyTxt");
    m_claimBtn = view.GetElementT<engine::ui::Button>("claimBtn");
    m_rewardBtn = view.GetElementT<engine::ui::Button>("rewardBtn");
    m_rewardBtnVs = view.GetElementT<VisualState>("rewardBtnVs");
    m_timeOfflineTxt = view.GetElementT<engine::ui::Text>("timeOfflineTxt");
    m_timeMaxNormalTxt = view.GetElementT<engine::ui::Text>("timeMaxNormalTxt");
    m_timeMaxExtendedTxt = view.GetElementT<engine::ui::Text>("timeMaxExtendedTxt");
    m_extendedCapVs = view.GetElementT<VisualState>("extendedCapVs");
    m_extendedCapProgressVs = view.GetElementT<VisualState>("extendedCapProgressVs");
    _status = false;
    InitCoreOptimizeUI(&view, canvasRender.Get());
    _isShowingAd = false;
    if (engine::ui::Button* claim = m_claimBtn.Get())
    {
        // Listeners already on the button go first, so that one tap leads to a single call.
        claim->onClick.RemoveAllListeners();
        claim->onClick.AddListener(*this, [this] { ClickClaimBtn(); });
        GameUtilities::AddButtonAnimation(claim);
    }
    if (engine::ui::Button* reward = m_rewardBtn.Get())
    {
        reward->onClick.RemoveAllListeners();
        reward->onClick.AddListener(*this, [this] { ClickRewardBtn(); });
        GameUtilities::AddButtonAnimation(reward);
    }
    // The navigation's showing of the view is what opens the popup.
    if (auto* uiView = GetNode().GetComponent<engine::ui::UiView>())
    {
        uiView->onShown.AddListener(*this, [this] { ShowView(); });
    }
    _timeOfflineCurrent = 0.0;
}

void ViewOfflineReward::OnMessage(const engine::ui::UiMessage& message)
{
    if (message.name != GEMessageName::GE_Portal_OfflineReward)
    {
        return;
    }
    // The time has to be taken before the refresh, which multiplies the income by it.
    MarkTimeForCheckLogic();
    RefreshUI();
}

void ViewOfflineReward::MarkTimeForCheckLogic()
{
    // The total is read before the leaving moment moves to now, then written back as not yet
    // received, so it stays owed until Grant sets it to zero.
    _timeOfflineCurrent = ApiSystem::Execute<double>(UserInfo::CMD_GetTotalTimeOffReward);
    ApiSystem::Execute<bool>(UserInfo::CMD_SetTimeRewardOfflineNotReceived, _timeOfflineCurrent);
    GlobalVA::SaveLastDateUserPlay();
}

void ViewOfflineReward::RefreshUI()
{
    // Income per minute times minutes away, then the factor: 50 a minute for 120 minutes gives
    // 6000, and a factor of 0.5 leaves 3000. Without a tuned factor the default of 1 changes
    // nothing.
    _moneyReward = IncomePerMin() * _timeOfflineCurrent;
    _moneyReward *= static_cast<double>(MiscFloat(DsMiscKey::OfflineRewardFactor, 1.0f));
    if (engine::ui::Text* money = m_moneyTxt.Get())
    {
        money->SetText(SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(_moneyReward));
    }
    if (engine::ui::Text* time = m_timeOfflineTxt.Get())
    {
        time->SetText(GlobalApi::ToHourAndMinute(_timeOfflineCurrent) + " income:");
    }
    if (VisualState* look = m_rewardBtnVs.Get())
    {
        look->SetState(1, true);
    }
    // Nothing to double: the claim still closes the popup and clears the banked minutes.
    SetAcceptable(m_rewardBtn.Get(), _moneyReward >= kLeastReward);
    ApiSystem::Execute<bool>(CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerManagerMulti, 1);
    for (VisualState* look : {m_extendedCapVs.Get(), m_extendedCapProgressVs.Get()})
    {
        if (look != nullptr)
        {
            look->SetState(1, true);
        }
    }
    if (engine::ui::Text* extended = m_timeMaxExtendedTxt.Get())
    {
        extended->SetText(CapText(MiscFloat(DsMiscKey::MaxTimeCountOfflineEarningIap, 0.0f)));
    }
    if (engine::ui::Text* normal = m_timeMaxNormalTxt.Get())
    {
        normal->SetText(CapText(MiscFloat(DsMiscKey::MaxTimeCountOfflineEarning, 0.0f)));
    }
}

void ViewOfflineReward::ShowView()
{
    // A repeated showing while the popup is open must not restart the clip or log a second show.
    if (_status)
    {
        return;
    }
    _status = true;
    _isShowingAd = false;
    // A reopening during the hide clip would otherwise still get the old hand-over, which turns
    // off the render, goes to the main screen and marks the popup closed while it is in view.
    DropAfterHide();
    PlayFromStart(kShow);
    Log("offline_earning_show");
}

void ViewOfflineReward::Grant(double amount)
{
    // Granted before the hide: without a hide clip the hand-over (and the flying money) runs at once.
    HoldMoneyCounter();
    GrantMoney(amount);
    ApiSystem::Execute<bool>(UserInfo::CMD_SetTimeRewardOfflineNotReceived, 0.0);
    // The amount came in by value, so clearing the field leaves this grant alone and leaves no
    // paid sum behind.
    _moneyReward = 0.0;
    Execute(UserInfo::CMD_ResetAppOutMoment);
    engine::Ref<VEvent> arrival = eventPlayReceiveMoneyUI;
    // These steps wait for the end of the hide clip, so the render and the main screen change only
    // once the popup is gone.
    HideThenHandOver([this, arrival] {
        Execute(CameraRenderModelControl::CMD_CameraRenderModelControl_TurnOffRender);
        FlyMoney(arrival.Get());
        SendGameEvent(GEMessageName::GE_Main);
        _status = false;
    });
}

void ViewOfflineReward::ClickClaimBtn()
{
    if (!_status)
    {
        return;
    }
    // Closed before the grant, so a second tap on either button during the hide clip stops at the
    // check above.
    _status = false;
    _isShowingAd = false;
    Grant(_moneyReward);
    Log("offline_earning_claim");
}

void ViewOfflineReward::ClickRewardBtn()
{
    // A tap during the hide clip finds the popup closed and grants nothing.
    if (_isShowingAd || !_status)
    {
        return;
    }
    // After a completed reward the flag stays up until the next ShowView lowers it; during the
    // hide the cleared open flag already stops the claim button.
    _isShowingAd = true;
    ReceiveRewardAd(true);
    GlobalApi::Vibration_PlayClickButtonVibration();
    LogBoth("offline_earning_x2");
}

void ViewOfflineReward::ReceiveRewardAd(bool complete)
{
    // An incomplete ad only lifts the block: the popup stays open, with the amount unchanged and
    // both buttons usable.
    if (!complete)
    {
        _isShowingAd = false;
        return;
    }
    LogBoth("reward_offline_double_click");
    _status = false;
    // Doubles the stored amount, so 3000 is paid as 6000. This must run once per showing, which
    // the checks in ClickRewardBtn see to.
    _moneyReward *= 2.0;
    Grant(_moneyReward);
}

void ViewOfflineReward::Describe(engine::TypeBuilder<ViewOfflineReward>& type)
{
    type.Base<ViewBase>().Field("eventPlayReceiveMoneyUI", &ViewOfflineReward::eventPlayReceiveMoneyUI);
}

} // namespace game
