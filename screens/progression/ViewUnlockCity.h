#pragma once

#include "StudioSwitchView.h"

namespace engine::ui
{
class Button;
}

namespace game
{

class VisualState;

/// The second-studio offer ("GE_UnlockCity", from the main screen's next-studio button): the second
/// studio's earning multiplier and price; "Explore now" pays, resets the player state for the new
/// studio, saves it at once and switches to the studio-switch loading scene. Its look is refreshed at
/// start-up and on show only; the payment itself decides.
class ViewUnlockCity : public StudioSwitchView
{
public:
    static constexpr int kUnaffordable = 0;
    static constexpr int kAffordable = 1;

    // --- Elements ---
    engine::Ref<engine::ui::Button> m_exitBtn;
    engine::Ref<engine::ui::Button> m_exploreNowBtn;
    engine::Ref<engine::ui::Text> m_cityTitleTxt;
    engine::Ref<engine::ui::Text> m_valueIncomeTxt;
    engine::Ref<VisualState> m_exploreVs;
    engine::Ref<engine::ui::Text> m_priceUnlockTxt;

    void StartComponent() override;
    void OnMessage(const engine::ui::UiMessage& message) override;

    void Show();
    void RefreshUI();
    void OnClickExploreNowBtn();
    void Hide();

    static void Describe(engine::TypeBuilder<ViewUnlockCity>& type);

private:
    engine::ui::ListenerId _exitListener = 0;
    engine::ui::ListenerId _exploreListener = 0;
};

} // namespace game
