/*
 * Runs an overlay that is up or down according to `_status`, while its canvas goes on at once and
 * normally goes off only when the hide animation reports its end. Two registered commands lead to
 * ShowView and HideView. Showing starts a timed routine that later releases the exit and back
 * buttons; an app-resume event cancels that wait and releases them early. Both buttons end in
 * HideView. StartComponent has to run before the first show, because it looks up the elements the
 * other methods work on.
 */
#include "ViewWaiting.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"
#include "presentation/AnimEvents.h"
#include "services/VibrationController.h"

namespace game
{

void ViewWaiting::RegisterApi()
{
    // The handlers keep a Ref and test it on each call, so a command that finds no view does
    // nothing and still answers true.
    engine::Ref<ViewWaiting> self(this);
    ApiSystem::AddCommand(
        CMD_ViewWaitingShow,
        CommandHandler([self](ArgList) -> Dynamic {
            if (ViewWaiting* view = self.Get())
            {
                view->ShowView();
            }
            return true;
        }),
        true);
    ApiSystem::AddCommand(
        CMD_ViewWaitingHide,
        CommandHandler([self](ArgList) -> Dynamic {
            ViewWaiting* view = self.Get();
            if (view != nullptr && view->IsShown())
            {
                view->HideView();
            }
            return true;
        }),
        true);
}

void ViewWaiting::StartComponent()
{
    _status = false;
    PrefabModule* view = m_view.Get();
    if (view == nullptr)
    {
        engine::Log::Error(GetNode().GetName() + ": the overlay's layout (m_view) is not set");
        return;
    }
    m_canvasRender = view->GetElementT<engine::ui::Canvas>("canvasUI");
    m_animator = view->GetElementT<engine::Animator>("animator");
    m_viewAnimator = m_animator;
    m_animEvent = view->GetElementT<AnimEvents>("animEvent", false);
    m_btnExit = view->GetElementT<engine::ui::Button>("btnExit");
    m_btnBack = view->GetElementT<engine::ui::Button>("btnBack");
    if (engine::ui::Canvas* canvas = m_canvasRender.Get())
    {
        // Starts switched off, so nothing covers the screen until ShowView.
        canvas->SetEnabled(false);
        canvas->overrideSorting = true;
        canvas->sortingOrder = kSortingOrder;
    }
    if (engine::ui::Button* exit = m_btnExit.Get())
    {
        // Cleared before adding, so a repeated start leaves one handler on the button.
        exit->onClick.RemoveAllListeners();
        exit->onClick.AddListener(*this, [this] { HandleButtonExitClick(); });
        exit->GetNode().SetActive(false);
    }
    if (engine::ui::Button* back = m_btnBack.Get())
    {
        back->onClick.RemoveAllListeners();
        back->onClick.AddListener(*this, [this] { HandleButtonExitClick(); });
        back->interactable = false;
    }
    ListenResume(true);
    InitCoreOptimizeUI(view, m_canvasRender.Get());
}

void ViewWaiting::ShowView()
{
    // A second show while up changes nothing, the timer included: shown at 0 s and again at 6 s,
    // the buttons still come at 10 s.
    if (_status)
    {
        return;
    }
    _status = true;
    if (engine::ui::Canvas* canvas = m_canvasRender.Get())
    {
        canvas->SetEnabled(true);
    }
    // An earlier HideView may have left an action that switches the canvas off when its animation
    // ends; it has to go before the show animation starts.
    DropAfterHide();
    Vibrate(VibrationController::CMD_Vibration_PlayTypeSelection);
    Prepare();
    if (engine::Animator* animator = m_animator.Get())
    {
        animator->Play(kShow, 0, 0.0f);
    }
    StopRoutine(_routineWaitShowBtnExit);
    _routineWaitShowBtnExit = StartRoutine(WaitShowBtnExit());
    if (engine::ui::Button* back = m_btnBack.Get())
    {
        back->interactable = false;
    }
}

void ViewWaiting::HideView()
{
    // Done before the `_status` test, so even a hide that finds the view already down locks the
    // back button and stops the wait.
    if (engine::ui::Button* back = m_btnBack.Get())
    {
        back->interactable = false;
    }
    StopRoutine(_routineWaitShowBtnExit);
    if (!_status)
    {
        return;
    }
    _status = false;
    Vibrate(VibrationController::CMD_Vibration_PlayTypeLightImpact);
    AnimEvents* events = m_animEvent.Get();
    // Without animation events no end would ever be reported, so the canvas goes off here and the
    // hide animation is skipped.
    if (events == nullptr)
    {
        if (engine::ui::Canvas* canvas = m_canvasRender.Get())
        {
            canvas->SetEnabled(false);
        }
        return;
    }
    DropAfterHide();
    // The action runs later, so it holds its own Ref to the canvas and tests it again.
    engine::Ref<engine::ui::Canvas> canvas = m_canvasRender;
    events->AddActionEvent(
        eventAnimViewHideFinish,
        Action([canvas] {
            if (engine::ui::Canvas* shown = canvas.Get())
            {
                shown->SetEnabled(false);
            }
        }),
        false);
    Prepare();
    if (engine::Animator* animator = m_animator.Get())
    {
        animator->Play(kHide, 0, 0.0f);
    }
}

void ViewWaiting::HandleButtonExitClick()
{
    HideView();
}

void ViewWaiting::HandleEventAppResume()
{
    const engine::ui::Canvas* canvas = m_canvasRender.Get();
    // The listener stays from start to destruction, so a resume with the overlay off must not
    // release the buttons.
    if (canvas == nullptr || !canvas->IsEnabled())
    {
        return;
    }
    StopRoutine(_routineWaitShowBtnExit);
    ReleaseButtons();
}

bool ViewWaiting::ButtonsReleased() const
{
    const engine::ui::Button* exit = m_btnExit.Get();
    const engine::ui::Button* back = m_btnBack.Get();
    return exit && back && exit->GetNode().IsActiveSelf() && back->interactable;
}

engine::Routine ViewWaiting::WaitShowBtnExit()
{
    co_await engine::WaitSeconds{_timeWaitingShowBtn};
    // The routine is about to finish by itself; clearing the handle keeps a later StopRoutine from
    // acting on a finished wait.
    _routineWaitShowBtnExit = {};
    ReleaseButtons();
}

void ViewWaiting::ReleaseButtons()
{
    if (engine::ui::Button* exit = m_btnExit.Get())
    {
        exit->GetNode().SetActive(true);
    }
    if (engine::ui::Button* back = m_btnBack.Get())
    {
        back->interactable = true;
    }
}

void ViewWaiting::ListenResume(bool listen)
{
    VEvent* resume = eventAppResume.Get();
    // Asking for the state already held returns early, which keeps one add to one removal. Without
    // an event the flag stays false.
    if (resume == nullptr || listen == _resumeListening)
    {
        return;
    }
    _resumeListening = listen;
    if (listen)
    {
        resume->AddListener(Action(this, &ViewWaiting::HandleEventAppResume));
    }
    else
    {
        resume->RemoveListener(Action(this, &ViewWaiting::HandleEventAppResume));
    }
}

void ViewWaiting::OnDestroy()
{
    StopRoutine(_routineWaitShowBtnExit);
    ListenResume(false);
    ViewBase::OnDestroy();
}

void ViewWaiting::Describe(engine::TypeBuilder<ViewWaiting>& type)
{
    // `m_view` is inherited, so its member pointer has the base class's type; the cast turns it
    // into one of ViewWaiting.
    type.Base<ViewBase>()
        .Field("m_view", static_cast<engine::Ref<PrefabModule> ViewWaiting::*>(&ViewWaiting::m_view))
        .Field("eventAppResume", &ViewWaiting::eventAppResume);
}

} // namespace game
