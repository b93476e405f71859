#pragma once

#include "ViewOfferBase.h"

#include <array>

namespace engine::ui
{
class Button;
} // namespace engine::ui

namespace game
{

class VisualState;

/// The tapped VIP car's offer ("GE_VipCar"): the income per minute times a multiplier that climbs
/// over successive offers (steps 1, 2, 3; after step 3 back to 1 when taken, to 2 when refused).
/// Either answer lets the car drive off once the hide clip has ended.
class ViewVipCar : public ViewOfferBase
{
public:
    static constexpr const char* CMD_VipCar_StopRoutineVipCarLeave = "CMD_VipCar_StopRoutineVipCarLeave";

    // --- Authored ---
    engine::Ref<VEvent> eventPlayReceiveMoneyUI;
    /// The parked car drives off on it.
    engine::Ref<VEvent> eventVipCarLetMoveOut;

    // --- Elements ---
    engine::Ref<engine::ui::Button> m_nothanksBtn;
    engine::Ref<engine::ui::Button> m_rewardBtn;
    engine::Ref<engine::ui::Button> m_backBtn;
    engine::Ref<VisualState> m_rewardBtnVs;

    void StartComponent() override;
    void OnMessage(const engine::ui::UiMessage& message) override;

    void ShowView();
    double GetMoneyReward();
    void HandleNothanksBtn();
    void HandleRewardBtn();
    void ReceiveRewardAd(bool complete);
    void Hide(bool isReceiveReward);

    int CurrentLevelReward() const { return _currentLevelReward; }

    double MoneyReward() const { return _moneyReward; }

    static void Describe(engine::TypeBuilder<ViewVipCar>& type);

private:
    double _moneyReward = 0.0;
    int _currentLevelReward = 1;
    std::array<int, 4> _arrMultiplyReward{1, 0, 0, 0};
    std::function<void()> _actionAfterHideView;
};

} // namespace game
