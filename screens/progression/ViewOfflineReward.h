#pragma once

#include "ViewOfferBase.h"

namespace engine::ui
{
class Button;
class Text;
} // namespace engine::ui

namespace game
{

class VisualState;

/// The comeback popup: the income per minute times the minutes away (capped, banked in the player
/// state until answered) times the tuning factor, claimed as it is or doubled. "GE_Portal_OfflineReward"
/// takes and banks the time and fills the texts; the navigation's showing of the view runs ShowView.
class ViewOfflineReward : public ViewOfferBase
{
public:
    // --- Authored ---
    engine::Ref<VEvent> eventPlayReceiveMoneyUI;

    // --- Elements ---
    engine::Ref<engine::ui::Button> m_claimBtn;
    engine::Ref<engine::ui::Button> m_rewardBtn;
    engine::Ref<VisualState> m_rewardBtnVs;
    engine::Ref<engine::ui::Text> m_timeOfflineTxt;
    engine::Ref<VisualState> m_extendedCapVs;
    engine::Ref<VisualState> m_extendedCapProgressVs;
    engine::Ref<engine::ui::Text> m_timeMaxNormalTxt;
    engine::Ref<engine::ui::Text> m_timeMaxExtendedTxt;

    void StartComponent() override;
    void OnMessage(const engine::ui::UiMessage& message) override;

    /// Banks the total time away and marks now as the leaving moment (written at once).
    void MarkTimeForCheckLogic();
    void RefreshUI();
    void ShowView();
    void ClickClaimBtn();
    void ClickRewardBtn();
    void ReceiveRewardAd(bool complete);

    double MoneyReward() const { return _moneyReward; }

    double TimeOfflineCurrent() const { return _timeOfflineCurrent; }

    static void Describe(engine::TypeBuilder<ViewOfflineReward>& type);

private:
    /// The grant's common steps: hand-over after the hide, the money, banked minutes cleared.
    void Grant(double amount);

    bool _isSetup = false;
    double _moneyReward = 0.0;
    double _timeOfflineCurrent = 0.0;
};

} // namespace game
