#pragma once

#include "ViewOfferBase.h"

namespace engine::ui
{
class Button;
} // namespace engine::ui

namespace game
{

class VisualState;

/// The investor: after "reward_random_money_back" minutes of play with the tutorial finished, on the
/// first frame the main screen is up, a lump of "multiply_money_reward_ad" minutes of income is
/// offered. The wait starts with the popup's start-up; a tuned wait of 0 or less never offers.
class ViewRewardMoney : public ViewOfferBase
{
public:
    // --- Authored ---
    engine::Ref<VEvent> eventPlayReceiveMoneyUI;

    // --- Elements ---
    engine::Ref<engine::ui::Button> m_closeBtn;
    engine::Ref<engine::ui::Button> m_rewardBtn;
    engine::Ref<engine::ui::Button> m_backBtn;
    engine::Ref<VisualState> m_rewardBtnVs;

    double m_moneyReward = 100.0;
    /// Seconds of scaled play counted so far.
    float m_timeCounter = 0.0f;

    void StartComponent() override;
    void OnMessage(const engine::ui::UiMessage& message) override;

    void ShowView();
    void RefreshUI();
    double UpdateMoneyReward() const;
    void HandleRewardBtn();
    void ReceiveRewardAd(bool complete);
    void OnClickNoThanksBtn();
    void Hide(bool isReceiveReward);

    /// Does nothing: the wait starts with the start-up.
    void SetupRoutineCheckRewardMoney() {}

    bool WasShown() const { return _shownCount > 0; }

    float TimeWaiting() const { return _timeWaiting; }

    static void Describe(engine::TypeBuilder<ViewRewardMoney>& type);

private:
    engine::Routine CheckRewardMoney();

    bool _canShowView = false;
    float _timeWaiting = 0.0f;
    int _multiplyMoney = 0;
    int _shownCount = 0;
    engine::RoutineHandle _routineCheckRewardMoney;
};

} // namespace game
