/*
 * Carries what facility panels have in common: opening and closing, the hand that suggests a
 * button, the tutorial's highlight, and refreshing buttons when the money changes. Suggestion and
 * tutorial share one hand, tutorialHandControl, and the highlighted button's canvas and raycaster
 * are kept in one pair of fields. Added listeners are remembered by id or flag, so that repeated
 * calls do not stack them and OnDestroy can take off those that remain.
 */
#include "FacilityPanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/ApiSystem.h"
#include "framework/VEvent.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "presentation/FocusVirtualCamera.h"
#include "presentation/TutorialHandControl.h"

namespace game
{
namespace
{

engine::ui::RectTransform* RectOf(engine::ui::Button* button)
{
    return button ? button->GetNode().GetComponent<engine::ui::RectTransform>() : nullptr;
}

} // namespace

void FacilityPanel::ShowView()
{
    // When opening is refused, nothing below runs: no redraw, no animation, and a pending
    // suggestion is kept.
    if (!OpenGuarded(true))
    {
        return;
    }
    for (FacilityTrack* track : Tracks())
    {
        track->ResetButtonPhase();
    }
    RefreshUI();
    PlayShow({SecondAnimator()});
    ShowSuggestion();
    RefreshButtons();
    if (!hasFinishedTutorial())
    {
        // No hand without a tutorial step that set one up.
        if (TutorialHandControl* hand = tutorialHandControl.Get())
        {
            hand->PlayAnimationHand();
        }
    }
}

void FacilityPanel::HideView()
{
    // Taken before closing, so the cleanup covers the tracks the panel had while it was open.
    std::vector<FacilityTrack*> tracks = Tracks();
    // A refused close also skips the save and the release of the camera.
    if (!CloseGuarded(true, AfterHide::MainOrTutorial, {SecondAnimator()}))
    {
        return;
    }
    for (FacilityTrack* track : tracks)
    {
        track->ClearEffectFillProgress();
    }
    ApiSystem::Execute<bool>(UserInfo::CMD_SaveUserData);
    ApiSystem::Execute<bool>(FocusVirtualCamera::CMD_FocusVCameraFree);
}

void FacilityPanel::ShowSuggestion()
{
    if (!GlobalVA::isInited())
    {
        return;
    }
    SuggestInfo& suggestion = GlobalVA::suggestInfo();
    // A suggestion meant for another department is left in place for the panel it belongs to.
    if (suggestion.dept != SuggestionTarget())
    {
        return;
    }
    // The request is used up before the remaining checks, so it is dropped even if the tutorial is
    // unfinished or there is no button to point at. Reopening the panel does not bring it back.
    suggestion.dept = SuggestInfo::DeptSuggest::None;
    if (!hasFinishedTutorial())
    {
        return;
    }
    engine::ui::Button* button = GetButtonSuggestion();
    if (button == nullptr)
    {
        return;
    }
    TutorialHandControl& hand = TutorialHandControl::On(GetNode());
    tutorialHandControl = &hand;
    hand.InitSuggestion();
    engine::ui::RectTransform* rect = RectOf(button);
    // The second argument is the button's own rect only when ReparentSuggestionHand asks for it,
    // otherwise null.
    hand.SetTransformFollow(rect, ReparentSuggestionHand() ? rect : nullptr);
    hand.PlayAnimationHand();
    suggestedButton = button;
    AddListenerSuggestion();
}

void FacilityPanel::AddListenerSuggestion()
{
    // Drops the previous batch first, since a second set on the same buttons would run the handler
    // more than once per click.
    RemoveListenerSuggestion();
    std::vector<engine::ui::Button*> buttons = SuggestionCandidates();
    // Closing the panel ends the suggestion just as clicking a candidate does. CloseButton may
    // give null, which the loop skips.
    buttons.push_back(CloseButton());
    for (engine::ui::Button* button : buttons)
    {
        if (button != nullptr)
        {
            _suggestionListeners.emplace_back(
                button, button->onClick.AddListener(*this, [this] { HandleAfterClickHasSuggestion(); }));
        }
    }
}

void FacilityPanel::RemoveListenerSuggestion()
{
    for (auto& [button, id] : _suggestionListeners)
    {
        // A button can be destroyed while its entry is still listed; there is then nothing to
        // remove from it.
        if (engine::ui::Button* live = button.Get())
        {
            live->onClick.RemoveListener(id);
        }
    }
    _suggestionListeners.clear();
}

// A click on one listened button ends the suggestion for them all, so the whole batch of listeners
// goes, including the one now being called.
void FacilityPanel::HandleAfterClickHasSuggestion()
{
    if (TutorialHandControl* hand = tutorialHandControl.Get())
    {
        hand->Hide();
    }
    suggestedButton = nullptr;
    RemoveListenerSuggestion();
}

std::string FacilityPanel::SuggestedButtonName() const
{
    const engine::ui::Button* button = suggestedButton.Get();
    return button ? button->GetNode().GetName() : std::string();
}

void FacilityPanel::LoadTutorialHand()
{
    if (hasFinishedTutorial())
    {
        return;
    }
    TutorialHandControl& hand = TutorialHandControl::On(GetNode());
    // Stored before the step is refreshed, so a step that calls AddCanvasButton finds the hand and
    // can move it.
    tutorialHandControl = &hand;
    hand.InitTutorial();
    RefreshTutorialStep();
}

void FacilityPanel::RemoveHighlight()
{
    DropRaised(canvasBtn, graphicRaycasterBtn);
}

// The button is raised even when there is no hand; only the pointing is skipped then.
void FacilityPanel::AddCanvasButton(engine::ui::Button* button)
{
    if (button == nullptr)
    {
        return;
    }
    RaiseAboveView(*button, canvasBtn, graphicRaycasterBtn);
    if (TutorialHandControl* hand = tutorialHandControl.Get())
    {
        hand->SetTransformFollow(RectOf(button), nullptr);
    }
}

void FacilityPanel::ListenNextStepOnClose()
{
    if (engine::ui::Button* close = CloseButton())
    {
        // Each tutorial step may call this again; without the removal, one click on close would
        // advance the tutorial several times.
        close->onClick.RemoveListener(_nextStepListener);
        _nextStepListener = close->onClick.AddListener(*this, [this] { NextStepTutorial(); });
    }
}

void FacilityPanel::ListenFinishTutorialOnce()
{
    if (VEvent* finished = GlobalVA::isInited() ? GlobalVA::callbackCheckFinishTutorial() : nullptr)
    {
        // Removed first: each tutorial step asks again, and the callback must run once.
        finished->RemoveListener(Action(this, &FacilityPanel::CallbackCheckFinishTutorial));
        finished->AddListener(Action(this, &FacilityPanel::CallbackCheckFinishTutorial), true);
        // Tells OnDestroy that a listener is still waiting; the callback clears it when it runs.
        _finishListening = true;
    }
}

void FacilityPanel::NextStepTutorial()
{
    RemoveHighlight();
    if (TutorialHandControl* hand = tutorialHandControl.Get())
    {
        hand->Hide();
    }
    if (engine::ui::Button* close = CloseButton())
    {
        close->onClick.RemoveListener(_nextStepListener);
    }
    _nextStepListener = 0;
    // Sent last, after the highlight, hand and listener are gone, so whatever the next step sets
    // up is not torn down by this one.
    ApiSystem::Execute<bool>(GlobalApi::CMD_NextTutorialStep);
}

// Clears the same things as NextStepTutorial but does not ask for a next step, as the tutorial is
// over.
void FacilityPanel::CallbackCheckFinishTutorial()
{
    _finishListening = false;
    RemoveHighlight();
    if (TutorialHandControl* hand = tutorialHandControl.Get())
    {
        hand->Hide();
    }
    if (engine::ui::Button* close = CloseButton())
    {
        close->onClick.RemoveListener(_nextStepListener);
    }
    _nextStepListener = 0;
}

void FacilityPanel::BlockButtonOneFrame(engine::ui::Button* button)
{
    if (button == nullptr)
    {
        return;
    }
    button->SetEnabled(false);
    // One pending routine is kept per button. Blocking the same button again stops the earlier
    // routine, which would otherwise enable it too soon; a button not blocked yet gets a new,
    // empty entry here.
    engine::RoutineHandle& pending = _blocks[button->GetInstanceID()];
    StopRoutine(pending);
    pending = StartRoutine(UnblockNextFrame(button));
}

// Takes a Ref because the button can be destroyed during the wait. Its entry then stays in _blocks
// until OnDestroy clears the map.
engine::Routine FacilityPanel::UnblockNextFrame(engine::Ref<engine::ui::Button> button)
{
    co_await engine::NextFrame{};
    if (engine::ui::Button* live = button.Get())
    {
        _blocks.erase(live->GetInstanceID());
        live->SetEnabled(true);
    }
}

void FacilityPanel::ListenMoney(bool listen)
{
    // Makes repeated calls harmless: OnDisable and OnDestroy both switch listening off, and only
    // the first one reaches VEvent::Listen.
    if (listen == _moneyListening)
    {
        return;
    }
    const std::pair<VEvent*, Action> listeners[] = {
        {userMoneyOnChange.Get(), Action(this, &FacilityPanel::RefreshButtons)}};
    VEvent::Listen(listeners, listen);
    _moneyListening = listen;
}

void FacilityPanel::OnEnable()
{
    ViewBase::OnEnable();
    // A money change calls RefreshButtons, so listening starts here only if the layout is set.
    if (m_view)
    {
        ListenMoney(true);
    }
}

void FacilityPanel::OnDisable()
{
    ListenMoney(false);
    ViewBase::OnDisable();
}

void FacilityPanel::OnDestroy()
{
    ListenMoney(false);
    // A routine left running would touch _blocks after the panel is gone.
    for (auto& [id, routine] : _blocks)
    {
        StopRoutine(routine);
    }
    _blocks.clear();
    RemoveListenerSuggestion();
    // False once the callback has run or if it was never added, so the event is looked up only
    // when there is something to remove.
    if (_finishListening && GlobalVA::isInited())
    {
        if (VEvent* finished = GlobalVA::callbackCheckFinishTutorial())
        {
            finished->RemoveListener(Action(this, &FacilityPanel::CallbackCheckFinishTutorial));
        }
    }
    ViewBase::OnDestroy();
}

} // namespace game
