#pragma once

#include "screens/main/ViewBase.h"

namespace engine::ui
{
class Button;
class UiView;
} // namespace engine::ui

namespace game
{

/// The greeting after the switch to a studio: its title and "X{n}" earning multiplier. It shows when
/// its view is shown (the studio-switch loading sends "GE_NewEarningMultiplier"), also when that
/// happened before the screen was started. Its back button leads to the rating prompt
/// ("GE_Portal_Rating") until the game is rated, then to the main screen.
class ViewNewEarningMultiplier : public ViewBase
{
public:
    // --- Elements ---
    engine::Ref<engine::ui::Text> m_nameStudioTxt;
    engine::Ref<engine::ui::Button> m_backBtn;
    engine::Ref<engine::ui::Text> m_earningMultiplierTxt;

    void StartComponent() override;

    void OnMessage(const engine::ui::UiMessage&) override {}

    void ShowView();
    void RefreshUI();
    void ClickBackBtn();

    /// The back button was clicked and the hide clip has not ended yet.
    bool IsHiding() const { return _hiding; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<ViewNewEarningMultiplier>& type);

private:
    void ListenView(bool listen);
    void OnViewShown();

    engine::Ref<engine::ui::UiView> _uiView;
    engine::ui::ListenerId _shownListener = 0;
    bool _started = false;
    bool _showPending = false;
    bool _hiding = false;
};

} // namespace game
