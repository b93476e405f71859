#pragma once

#include "ViewBase.h"

namespace engine::ui
{
class Button;
class Canvas;
} // namespace engine::ui

namespace game
{

/// The full-screen overlay that blocks the game while something outside it is awaited
/// ("CMD_ViewWaitingShow" / "CMD_ViewWaitingHide"). After 10 s of game time, or as soon as the app
/// comes back from the background, its exit button appears and its back button works; either hides it.
/// It sends no UI game event.
class ViewWaiting : public ViewBase
{
public:
    static constexpr const char* CMD_ViewWaitingShow = "CMD_ViewWaitingShow";
    static constexpr const char* CMD_ViewWaitingHide = "CMD_ViewWaitingHide";
    static constexpr int kSortingOrder = 100;

    // --- Authored ---
    engine::Ref<VEvent> eventAppResume;

    // --- Elements ---
    engine::Ref<engine::ui::Canvas> m_canvasRender;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::ui::Button> m_btnExit;
    engine::Ref<engine::ui::Button> m_btnBack;
    float _timeWaitingShowBtn = 10.0f;

    void RegisterApi() override;
    void StartComponent() override;

    void OnMessage(const engine::ui::UiMessage&) override {}

    void ShowView();
    void HideView();
    void HandleButtonExitClick();
    void HandleEventAppResume();

    /// The exit button is visible and the back button works.
    bool ButtonsReleased() const;

    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<ViewWaiting>& type);

private:
    engine::Routine WaitShowBtnExit();
    void ReleaseButtons();
    void ListenResume(bool listen);

    engine::RoutineHandle _routineWaitShowBtnExit;
    bool _resumeListening = false;
};

} // namespace game
