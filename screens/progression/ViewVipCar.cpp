/*
 * Offers a cash reward worth some minutes of income, with a multiplier that changes from one
 * showing to the next. A UI message opens the popup through ShowView, which fixes the amount, and
 * both ways out end in Hide: declining goes there directly, accepting passes through
 * ReceiveRewardAd, which grants the money first. Hide also picks the level of the next offer and
 * leaves the follow-up work to the end of the hide animation. `_status` marks the popup as open
 * and guards every step against repeats.
 */
#include "ViewVipCar.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "framework/PrefabModule.h"
#include "framework/VUtils.h"
#include "framework/VisualState.h"
#include "gamedata/DsMiscKey.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "presentation/AnimEvents.h"
#include "presentation/EasySound.h"
#include "presentation/GameUtilities.h"

namespace game
{
namespace
{

constexpr std::string_view kShowing = "_showing";

} // namespace

void ViewVipCar::StartComponent()
{
    if (!LoadView("animator", "animEvent"))
    {
        return;
    }
    PrefabModule& view = *m_view;
    m_moneyTxt = view.GetElementT<engine::ui::Text>("moneyTxt");
    m_nothanksBtn = view.GetElementT<engine::ui::Button>("nothanksBtn");
    m_rewardBtn = view.GetElementT<engine::ui::Button>("rewardBtn");
    m_backBtn = view.GetElementT<engine::ui::Button>("backBtn");
    m_rewardBtnVs = view.GetElementT<VisualState>("rewardBtnVs");
    // Indexed by `_currentLevelReward`, which runs from 1 to 3. Slot 0 only keeps the index
    // aligned with the level and is not paid out, since GetMoneyReward turns a level below 1 into
    // 1.
    _arrMultiplyReward = {
        1,
        MiscInt(DsMiscKey::MultiplyRewardVipCarTimes1, 0),
        MiscInt(DsMiscKey::MultiplyRewardVipCarTimes2, 0),
        MiscInt(DsMiscKey::MultiplyRewardVipCarTimes3, 0)};
    _currentLevelReward = 1;
    // Back and no-thanks share one handler, so both count as declining. Clearing the listeners
    // first keeps a repeated start from running a handler twice per click.
    for (auto [button, click] :
         {std::pair{m_nothanksBtn.Get(), &ViewVipCar::HandleNothanksBtn},
          std::pair{m_rewardBtn.Get(), &ViewVipCar::HandleRewardBtn},
          std::pair{m_backBtn.Get(), &ViewVipCar::HandleNothanksBtn}})
    {
        if (button != nullptr)
        {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(*this, [this, click] { (this->*click)(); });
        }
    }
    _status = false;
    InitCoreOptimizeUI(&view, canvasRender.Get());
    GameUtilities::AddButtonAnimation(m_nothanksBtn.Get());
    GameUtilities::AddButtonAnimation(m_rewardBtn.Get());
}

void ViewVipCar::OnMessage(const engine::ui::UiMessage& message)
{
    if (message.name == GEMessageName::GE_VipCar)
    {
        ShowView();
    }
}

// Multiplies the income per minute by the multiplier of the current level, after pulling a level
// outside the table back to 1. With an income of 50 and a table of {1, 2, 3, 4}, level 2 pays 150.
double ViewVipCar::GetMoneyReward()
{
    if (_currentLevelReward < 1 || _currentLevelReward >= static_cast<int>(_arrMultiplyReward.size()))
    {
        _currentLevelReward = 1;
    }
    return IncomePerMin() * static_cast<double>(_arrMultiplyReward[static_cast<size_t>(_currentLevelReward)]);
}

void ViewVipCar::ShowView()
{
    // A message that arrives while the popup is open changes nothing, so the offered amount stays
    // as shown.
    if (_status)
    {
        return;
    }
    _status = true;
    DropAfterHide();
    GlobalApi::Vibration_PlayTriggerPopupVibration();
    Log("reward_vipcar_open");
    Execute(CMD_VipCar_StopRoutineVipCarLeave);
    _isShowingAd = false;
    // Worked out once per showing and kept: the label, the button state and the grant all use this
    // value, even if the income changes meanwhile.
    _moneyReward = GetMoneyReward();
    if (engine::ui::Text* money = m_moneyTxt.Get())
    {
        money->SetText(SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(_moneyReward));
    }
    if (VisualState* look = m_rewardBtnVs.Get())
    {
        look->SetState(1, true);
    }
    // HandleRewardBtn tests the same limit again, so the grant does not depend on the button's
    // state alone.
    SetAcceptable(m_rewardBtn.Get(), _moneyReward >= kLeastReward);
    _actionAfterHideView = [] { SendGameEvent(GEMessageName::GE_Main); };
    Prepare();
    if (engine::Animator* animator = m_viewAnimator.Get())
    {
        animator->SetBool(kShowing, true);
    }
    EasySound::PlaySound("Button_Function", true, GlobalVA::isInited() ? GlobalVA::sfxGroup() : nullptr);
}

void ViewVipCar::HandleNothanksBtn()
{
    Hide(false);
}

void ViewVipCar::HandleRewardBtn()
{
    // A tap during the hide clip finds the popup closed: one grant per showing.
    if (_isShowingAd || !_status || _moneyReward < kLeastReward)
    {
        return;
    }
    _isShowingAd = true;
    ReceiveRewardAd(true);
    LogBoth("reward_vipcar_click");
    GlobalApi::Vibration_PlayClickButtonVibration();
}

// A false `complete` only clears the flag, leaving the popup open for another try. Otherwise the
// grant comes before Hide, which moves the level on.
void ViewVipCar::ReceiveRewardAd(bool complete)
{
    if (!complete)
    {
        _isShowingAd = false;
        return;
    }
    _isShowingAd = true;
    HoldMoneyCounter();
    GrantMoney(_moneyReward);
    Log("reward_received", {std::string("type"), std::string("vip_car")});
    Hide(true);
}

void ViewVipCar::Hide(bool isReceiveReward)
{
    if (!_status)
    {
        return;
    }
    _status = false;
    _isShowingAd = false;
    GlobalApi::Vibration_PlayTriggerPopupVibration();
    DropAfterHide();
    engine::Ref<VEvent> arrival = eventPlayReceiveMoneyUI;
    engine::Ref<VEvent> leave = eventVipCarLetMoveOut;
    std::function<void()> then = _actionAfterHideView;
    // Captures copies, not members, so a later showing that sets a new follow-up action cannot
    // alter what this hide will do.
    const auto afterHide = [isReceiveReward, arrival, leave, then] {
        if (isReceiveReward)
        {
            FlyMoney(arrival.Get());
        }
        VUtils::SafeTrigger(leave.Get());
        if (then)
        {
            then();
        }
    };
    // The level climbs whether or not the reward was taken: 1, 2, 3. After level 3 a taken reward
    // starts again at 1, while a declined one drops back to 2.
    if (_currentLevelReward == 3)
    {
        _currentLevelReward = isReceiveReward ? 1 : 2;
    }
    else
    {
        ++_currentLevelReward;
    }
    Prepare();
    if (engine::Animator* animator = m_viewAnimator.Get())
    {
        animator->SetBool(kShowing, false);
    }
    // With animation events present the follow-up waits for the hide clip to finish; without them
    // it runs at once, so the main screen message is still sent.
    if (AnimEvents* events = m_animEvent.Get())
    {
        events->AddActionEvent(eventAnimViewHideFinish, Action(*this, afterHide), false);
        return;
    }
    afterHide();
}

void ViewVipCar::Describe(engine::TypeBuilder<ViewVipCar>& type)
{
    type.Base<ViewBase>()
        .Field("eventPlayReceiveMoneyUI", &ViewVipCar::eventPlayReceiveMoneyUI)
        .Field("eventVipCarLetMoveOut", &ViewVipCar::eventVipCarLetMoveOut);
}

} // namespace game
