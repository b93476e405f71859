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

/// The double-profit offer ("GE_Rewardx2"). Its start-up also hands the tuned income factor to the
/// player state, which multiplies every money gain, so it matters even when the popup never opens.
/// The double income is permanent; accepting records the moment and reports the reward.
class ViewRewardX2 : public ViewOfferBase
{
public:
    static constexpr const char* kFactorLine =
        "Smart a <b>Promotion Campaign</b> \n to get <color=#00C762><b>{0}</b></color> earning during 1 hour.";

    // --- Elements ---
    engine::Ref<engine::ui::Button> m_claimBtn;
    engine::Ref<engine::ui::Button> m_nothanksBtn;
    engine::Ref<engine::ui::Button> m_backBtn;
    engine::Ref<engine::ui::Text> m_timeRewardTxt;
    engine::Ref<VisualState> m_rewardBtnVs;
    engine::Ref<engine::ui::Text> m_multiplyProfitTimesTxt;

    void StartComponent() override;
    void OnMessage(const engine::ui::UiMessage& message) override;

    void ShowView();
    void OnClickClaimsBtn();
    void ReceiveRewardAd(bool success);
    void OnClickNoThanksBtn();
    void HandleNoThanksBtn();

    float MinutesReward() const { return _nMinutesReward; }

    static void Describe(engine::TypeBuilder<ViewRewardX2>& type);

private:
    float _nMinutesReward = 0.0f;
    bool _factorSet = false;
};

} // namespace game
