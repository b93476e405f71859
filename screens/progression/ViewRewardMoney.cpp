/*
 * Offers a lump of income once enough play time has passed. Start-up reads the tuning and starts a
 * routine that counts the time, waits for the main screen and then opens the popup. Opening fixes
 * the amount, which is both shown and granted. Accepting grants the money and then hides, while
 * declining only hides, and both paths end by sending the main-screen event. The open flag ties
 * these steps together: showing needs it down, while accepting and hiding need it up.
 */
#include "ViewRewardMoney.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "framework/PrefabModule.h"
#include "framework/VisualState.h"
#include "gamedata/DsMiscKey.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "presentation/GameUtilities.h"

namespace game
{

void ViewRewardMoney::StartComponent()
{
    m_timeCounter = 0.0f;
    if (!LoadView("animator", "animEvent"))
    {
        return;
    }
    PrefabModule& view = *m_view;
    m_moneyTxt = view.GetElementT<engine::ui::Text>("moneyTxt");
    m_closeBtn = view.GetElementT<engine::ui::Button>("closeBtn");
    m_rewardBtn = view.GetElementT<engine::ui::Button>("rewardBtn");
    m_backBtn = view.GetElementT<engine::ui::Button>("backBtn");
    m_rewardBtnVs = view.GetElementT<VisualState>("rewardBtnVs");
    _multiplyMoney = MiscInt(DsMiscKey::MultiplyMoneyRewardAd, 0);
    // Tuned in minutes but compared with summed frame times in seconds: 5 becomes 300.
    _timeWaiting = MiscFloat(DsMiscKey::RewardRandomMoneyBack, 0.0f) * 60.0f;
    _isShowingAd = false;
    _status = false;
    InitCoreOptimizeUI(&view, canvasRender.Get());
    for (auto [button, click] :
         {std::pair{m_closeBtn.Get(), &ViewRewardMoney::OnClickNoThanksBtn},
          std::pair{m_rewardBtn.Get(), &ViewRewardMoney::HandleRewardBtn},
          std::pair{m_backBtn.Get(), &ViewRewardMoney::OnClickNoThanksBtn}})
    {
        if (button != nullptr)
        {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(*this, [this, click] { (this->*click)(); });
        }
    }
    GameUtilities::AddButtonAnimation(m_closeBtn.Get());
    GameUtilities::AddButtonAnimation(m_rewardBtn.Get());
    // Start-up has no run-once check, so a wait from an earlier run is stopped here; two routines
    // would both add to the same counter and finish early.
    StopRoutine(_routineCheckRewardMoney);
    if (_timeWaiting > 0.0f)
    {
        _routineCheckRewardMoney = StartRoutine(CheckRewardMoney());
    }
}

void ViewRewardMoney::OnMessage(const engine::ui::UiMessage& message)
{
    // Each message overwrites the flag, so it holds only while the latest message was the one for
    // the main screen.
    _canShowView = message.name == GEMessageName::GE_Main;
}

engine::Routine ViewRewardMoney::CheckRewardMoney()
{
    m_timeCounter = 0.0f;
    // The wait ends only once the counter has passed the limit; reaching it exactly costs one more
    // frame.
    while (!(m_timeCounter > _timeWaiting))
    {
        if (TutorialFinished())
        {
            m_timeCounter += GetEngine().GetTime().DeltaTime();
        }
        else
        {
            // Time before the tutorial's end does not count: the wait starts from zero once it is
            // finished.
            m_timeCounter = 0.0f;
        }
        co_await engine::NextFrame{};
    }
    // If the time runs out on another screen, the offer is held back here until the main screen
    // returns.
    while (!_canShowView)
    {
        co_await engine::NextFrame{};
    }
    // ShowView stops whatever routine this handle names. Clearing it first keeps this routine from
    // stopping itself in the middle of the call.
    _routineCheckRewardMoney = {};
    ShowView();
}

void ViewRewardMoney::ShowView()
{
    if (_status)
    {
        return;
    }
    _isShowingAd = false;
    _status = true;
    ++_shownCount;
    // The hand-over of a hide still playing would send the main-screen event while the popup is
    // open again.
    DropAfterHide();
    GlobalApi::Vibration_PlayTriggerPopupVibration();
    SendGameEvent(GEMessageName::GE_RewardMoney);
    Log("reward_investor_show");
    Log("reward_investor_open");
    RefreshUI();
    PlayFromStart(kShow);
    // Matters when the popup is opened by something other than the wait: the pending routine ends
    // and does not offer again.
    StopRoutine(_routineCheckRewardMoney);
}

double ViewRewardMoney::UpdateMoneyReward() const
{
    // Worth that many minutes of income: 200 a minute with a multiplier of 30 gives 6000. The
    // default multiplier of 0 gives an offer that cannot be accepted.
    return IncomePerMin() * static_cast<double>(_multiplyMoney);
}

void ViewRewardMoney::RefreshUI()
{
    m_moneyReward = UpdateMoneyReward();
    if (engine::ui::Text* money = m_moneyTxt.Get())
    {
        money->SetText(SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(m_moneyReward));
    }
    if (VisualState* look = m_rewardBtnVs.Get())
    {
        look->SetState(1, true);
    }
    SetAcceptable(m_rewardBtn.Get(), m_moneyReward >= kLeastReward);
}

void ViewRewardMoney::HandleRewardBtn()
{
    // The amount is tested against the same limit that RefreshUI uses for the button, so a click
    // that still arrives grants nothing.
    if (_isShowingAd || !_status || m_moneyReward < kLeastReward)
    {
        return;
    }
    _isShowingAd = true;
    ReceiveRewardAd(true);
    Log("reward_investor_click");
    GlobalApi::Vibration_PlayClickButtonVibration();
}

void ViewRewardMoney::ReceiveRewardAd(bool complete)
{
    if (!complete)
    {
        _isShowingAd = false;
        return;
    }
    // Held before the grant, so the counter does not jump ahead of the flying money.
    HoldMoneyCounter();
    GrantMoney(m_moneyReward);
    Log("reward_received", {std::string("type"), std::string("reward_money")});
    Hide(true);
}

void ViewRewardMoney::OnClickNoThanksBtn()
{
    Hide(false);
}

void ViewRewardMoney::Hide(bool isReceiveReward)
{
    // During the hide clip the popup already counts as closed, so another tap neither restarts the
    // clip nor replaces the pending hand-over.
    if (!_status)
    {
        return;
    }
    _isShowingAd = false;
    _status = false;
    engine::Ref<VEvent> arrival = eventPlayReceiveMoneyUI;
    // The lambda takes copies of the flag and the event reference and does not use the popup
    // itself. A decline skips the money but still returns to the main screen.
    HideThenHandOver([isReceiveReward, arrival] {
        if (isReceiveReward)
        {
            FlyMoney(arrival.Get());
        }
        SendGameEvent(GEMessageName::GE_Main);
    });
}

void ViewRewardMoney::Describe(engine::TypeBuilder<ViewRewardMoney>& type)
{
    type.Base<ViewBase>().Field("eventPlayReceiveMoneyUI", &ViewRewardMoney::eventPlayReceiveMoneyUI);
}

} // namespace game
