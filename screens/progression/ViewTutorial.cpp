/*
 * Runs the tutorial's dialog box, black fade, loading cover and gesture prompts from the player's
 * current step id and type. A step event marks the view dirty; UpdateControl waits until the
 * canvas is on, then loads the step's message rows. Clicks finish the typing or bring the next
 * row, until the box hides and the step advances. m_index ties this together: -1 means that no
 * dialog is running. Advancing a step can call back into this view before it returns, so the order
 * of work around NextStep matters.
 */
#include "ViewTutorial.h"

#include "engine/anim/Animator.h"
#include "engine/camera/RenderTexture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TypewriterPlayer.h"
#include "engine/ui/UiView.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "presentation/AnimEvents.h"
#include "presentation/CameraRenderModelControl.h"
#include "presentation/Raycaster.h"

#include <array>
#include <utility>

namespace game
{

namespace
{

constexpr engine::Color kClearBlack{0.0f, 0.0f, 0.0f, 0.0f};

// Links a gesture number to its label, hand code and animator state. `swipe` picks the swipe or
// the tap version of the label and check mark.
struct GesturePrompt
{
    int step;
    bool swipe;
    const char* text;
    int code;
    const char* handState;
};

constexpr std::array<GesturePrompt, 4> kGestures{{
    {1001, false, "Tap on the screen", ViewTutorial::kHandTap, "Hand Tap"},
    {1002, true, "Swipe to right", ViewTutorial::kHandSwipeRight, "Hand Swipe Right"},
    {1003, true, "Swipe to left", ViewTutorial::kHandSwipeLeft, "Hand Swipe Left"},
    {1004, true, "Swipe up", ViewTutorial::kHandSwipeUp, "Hand Swipe Up"},
}};

// Matches on the number, not the position, so the order of the table is free. An unknown number
// gives null, which ShowGesture ignores.
const GesturePrompt* PromptOf(int step)
{
    for (const GesturePrompt& prompt : kGestures)
    {
        if (prompt.step == step)
        {
            return &prompt;
        }
    }
    return nullptr;
}

std::string CurrentId()
{
    return ApiSystem::Execute<std::string>(UserInfo::CMD_GetCurrentTutorialId);
}

std::string CurrentType()
{
    return ApiSystem::Execute<std::string>(UserInfo::CMD_GetCurrentTutorialType);
}

// Both parts must match. The step is read afresh on each call, so the answer can change after a
// NextStep.
bool At(const char* id, const char* type)
{
    return CurrentId() == id && CurrentType() == type;
}

void NextStep()
{
    ApiSystem::Execute<bool>(GlobalApi::CMD_NextTutorialStep);
}

void SetActive(const engine::Ref<engine::Node>& node, bool active)
{
    if (engine::Node* target = node.Get())
    {
        target->SetActive(active);
    }
}

// A missing node counts as inactive.
bool ActiveSelf(const engine::Ref<engine::Node>& node)
{
    const engine::Node* target = node.Get();
    return target != nullptr && target->IsActiveSelf();
}

} // namespace

// --- Start ---

void ViewTutorial::RegisterApi()
{
    ApiSystem::AddCommand(
        CMD_ViewTutorial_ShowTutorialBoxingRing,
        CommandHandler(
            *this,
            [this](ArgList) {
                ShowTutBoxingRing();
                // Reports true whether or not the layout was there to act on.
                return Dynamic(true);
            }),
        true);
}

void ViewTutorial::StartComponent()
{
    // A layout from an earlier start is destroyed first, so two never lie on top of each other.
    if (PrefabModule* earlier = m_view.Get())
    {
        GetEngine().Destroy(&earlier->GetNode());
    }
    m_view = PrefabModule::Load(viewPrefabId, &GetNode());
    PrefabModule* view = m_view.Get();
    m_isShow = false;
    if (view == nullptr)
    {
        engine::Log::Error(GetNode().GetName() + ": the layout '" + viewPrefabId + "' does not load");
        return;
    }
    m_viewAnimator = view->GetElementT<engine::Animator>("viewAnimator");
    m_nextStepBtn = view->GetElementT<engine::ui::Button>("nextStepBtn");
    m_textAnimatorPlayer = view->GetElementT<engine::ui::TypewriterPlayer>("typeWriter");
    m_animEvent = view->GetElementT<AnimEvents>("animEvent");
    m_imgBlackScene = view->GetElementT<engine::ui::Image>("imgBlackScene");
    m_skipBtn = view->GetElementT<engine::ui::Button>("skipBtn");
    m_handAnimator = view->GetElementT<engine::Animator>("handAnimator");
    m_swipeTxt = view->GetElementT<engine::ui::Text>("swipeTxt");
    m_tapTxt = view->GetElementT<engine::ui::Text>("tapTxt");
    m_swipeCheckObject = view->GetElementT<engine::Node>("swipeCheckObject");
    m_tapCheckObject = view->GetElementT<engine::Node>("tapCheckObject");
    m_coverLoading = view->GetElementT<engine::Node>("coverLoading");
    m_boxingGestureTut = view->GetElementT<engine::Node>("boxingGestureTut");
    m_portraitImg = view->GetElementT<engine::ui::RawImage>("portraitImg");
    // Looked up by its path in the layout, not by element name; moving the label there loses the
    // speaker's name, which is then simply not written.
    if (engine::Node* label = view->GetNode().Find("MessageBox/Speaker/Label"))
    {
        m_speakerTxt = label->GetComponent<engine::ui::Text>();
    }
    SetActive(m_coverLoading, false);
    SetActive(m_boxingGestureTut, false);
    ListenTypewriter(true);
    _started = true;
    // With the tutorial finished, the layout and typewriter are ready but the buttons and step
    // changes are not hooked up. ShowTutBoxingRing wires the next button itself for this reason.
    if (ApiSystem::Execute<bool>(UserInfo::CMD_CheckFinishTutorial))
    {
        return;
    }
    WireButtons();
    m_index = -1;
    _indexDialogCount = 1;
    // Listed again behind the controller, which listened when the scene woke: on a step change the
    // controller starts the action first, then the dialog shows the step.
    if (VEvent* next = eventNextStepTutorial.Get())
    {
        next->AddListener(Action(this, &ViewTutorial::CallbackActionShowTutorialMessage));
        next->AddListener(Action(this, &ViewTutorial::OnTutorialStepChanged));
    }
    // Called once directly, so the skip button suits the step already current instead of waiting
    // for a change.
    OnTutorialStepChanged();
}

void ViewTutorial::WireButtons()
{
    if (engine::ui::Button* next = m_nextStepBtn.Get())
    {
        // Removes just this view's own listener by its stored id, so wiring again leaves one and
        // other listeners on the button survive.
        next->onClick.RemoveListener(_nextListener);
        _nextListener = next->onClick.AddListener(*this, [this] { OnClickButton(); });
    }
    if (engine::ui::Button* skip = m_skipBtn.Get())
    {
        skip->onClick.RemoveListener(_skipListener);
        _skipListener = skip->onClick.AddListener(*this, [this] { OnClickSkipButton(); });
    }
}

void ViewTutorial::ListenTypewriter(bool listen)
{
    engine::ui::TypewriterPlayer* typewriter = m_textAnimatorPlayer.Get();
    if (typewriter == nullptr)
    {
        return;
    }
    // Both are removed before any are added, so repeated calls leave one pair. The pair keeps
    // _textIsFullDisplayed, which decides what a click in OnClickButton does.
    typewriter->onTypewriterStart.RemoveListener(_typeStartListener);
    typewriter->onTextShowed.RemoveListener(_typeShownListener);
    _typeStartListener = 0;
    _typeShownListener = 0;
    if (listen)
    {
        _typeStartListener = typewriter->onTypewriterStart.AddListener(*this, [this] { _textIsFullDisplayed = false; });
        _typeShownListener = typewriter->onTextShowed.AddListener(*this, [this] { _textIsFullDisplayed = true; });
    }
}

void ViewTutorial::OnEnable()
{
    if (engine::ui::UiView* view = m_uiView.Get())
    {
        view->Hide();
    }
    // The flag pairs this with OnDisable, so enabling twice does not subscribe twice.
    if (!_listening)
    {
        _listening = true;
        if (VEvent* next = eventNextStepTutorial.Get())
        {
            next->AddListener(Action(this, &ViewTutorial::CallbackActionShowTutorialMessage));
        }
    }
}

void ViewTutorial::OnDisable()
{
    if (_listening)
    {
        _listening = false;
        if (VEvent* next = eventNextStepTutorial.Get())
        {
            next->RemoveListener(Action(this, &ViewTutorial::CallbackActionShowTutorialMessage));
            // This listener is added in StartComponent, not OnEnable, but is dropped here too, so
            // a disabled view gets no step changes.
            next->RemoveListener(Action(this, &ViewTutorial::OnTutorialStepChanged));
        }
    }
    ListenTypewriter(false);
}

// --- Step changes ---

void ViewTutorial::OnTutorialStepChanged()
{
    // Flat list read in twos, id then type: "INTRO", "A1" is the first of six pairs.
    const std::vector<std::string> pairs{
        "INTRO", "A1", "INTRO", "A2", "CHECK_IN", "A1", "CHECK_IN", "A2", "LOCKER_ROOM", "A1", "INTRO_GAMEPLAY", "A1"};
    const bool canSkip = ApiSystem::Execute<bool>(UserInfo::CMD_IsAtTutorialIdType, pairs);
    // Input is turned on so the skip button can be clicked. It is not turned off in the other
    // case, since a dialog or gesture may be using it.
    if (canSkip)
    {
        SetInput(true);
    }
    if (engine::ui::Button* skip = m_skipBtn.Get())
    {
        skip->GetNode().SetActive(canSkip);
    }
}

void ViewTutorial::OnClickSkipButton()
{
    // Skipping does not jump over the step: it changes the clock's speed, and the step's action
    // still runs to its end.
    engine::Time::Get().SetTimeScale(kSkipTimeScale);
    if (engine::ui::Button* skip = m_skipBtn.Get())
    {
        skip->GetNode().SetActive(false);
    }
}

void ViewTutorial::CallbackActionShowTutorialMessage()
{
    if (At("INTRO", "A1"))
    {
        ForceHideMessageBox();
        // Held as a Ref because the fade may outlive the view. The step advances either way; just
        // the fade back needs the view.
        engine::Ref<ViewTutorial> self(this);
        FadeInBlack([self] {
            NextStep();
            if (ViewTutorial* view = self.Get())
            {
                view->FadeOutBlack();
            }
        });
        // Leaves before m_isDirty is set, as this step has no dialog to open.
        return;
    }
    // The cover goes up at A100 and comes down at A99, which then advances at once because it has
    // nothing else to wait for.
    if (At("INTRO", "A100"))
    {
        ForceHideMessageBox();
        SetActive(m_coverLoading, true);
    }
    else if (At("INTRO", "A99"))
    {
        SetActive(m_coverLoading, false);
        NextStep();
    }
    // Only a mark: the event may come while the canvas is off, and UpdateControl picks it up once
    // it is on.
    m_isDirty = true;
}

void ViewTutorial::UpdateControl()
{
    const engine::ui::UiView* view = m_uiView.Get();
    const engine::ui::Canvas* canvas = view ? view->GetCanvas() : nullptr;
    if (canvas != nullptr && canvas->IsEnabled() && m_isDirty)
    {
        // Cleared before the call, because a message step without rows advances inside it, and the
        // event from that may set the mark again.
        m_isDirty = false;
        StartTutorialMessage();
    }
}

// --- Dialog ---

void ViewTutorial::SetText(const std::string& text)
{
    if (engine::ui::TypewriterPlayer* typewriter = m_textAnimatorPlayer.Get())
    {
        typewriter->ShowText(text);
    }
}

void ViewTutorial::SetInput(bool enabled)
{
    if (engine::ui::GraphicRaycaster* input = graphicRaycaster.Get())
    {
        input->SetEnabled(enabled);
    }
}

void ViewTutorial::StartTutorialMessage()
{
    // A dialog in progress is not restarted. ShowMessageUI advances the step between its own rows,
    // and each advance marks the view dirty and leads back here.
    if (m_index != -1)
    {
        return;
    }
    const std::string id = CurrentId();
    const std::string type = CurrentType();
    // Message types start with 'M', such as M100; action types such as A1 do not.
    const bool message = !type.empty() && type[0] == 'M';
    std::optional<std::vector<TutorialInfo>> rows;
    if (DesignParse::TutorialStepIsMessage(id, type))
    {
        rows = DesignParse::GetListTutorialMessageInfo(id, type);
    }
    // A step of another type without rows is normal, and it is left to whatever runs its action.
    if (!rows || rows->empty())
    {
        if (message)
        {
            // Nothing else would ever move a message step on.
            engine::Log::Warning("ViewTutorial: the message step " + id + " / " + type + " has no rows; going on");
            NextStep();
        }
        return;
    }
    // Wipes the last dialog's text, so it does not show while the box animates in.
    SetText("");
    _lstData = std::move(*rows);
    ShowAnimSpeaker();
    SetInput(true);
    m_isShow = true;
    if (engine::Animator* animator = m_viewAnimator.Get())
    {
        animator->Play("Show");
    }
    if (AnimEvents* events = m_animEvent.Get())
    {
        // Removed first, so an action left from an earlier opening cannot bring up a second row.
        events->RemoveAllAction(kBeginShowTextTutorial);
        events->AddActionEvent(kBeginShowTextTutorial, Action(this, &ViewTutorial::ShowMessageUI), true);
    }
    else
    {
        // Without animation events nothing would signal the start of the text, so the first row
        // appears at once.
        ShowMessageUI();
    }
}

// Shows the next row or ends the dialog. With two rows, the first call takes m_index from -1 to 0
// and shows row 0; the second goes to 1, advances the step and shows row 1; the third reaches 2
// and hides the box, whose routine makes the second advance. Two rows thus move the tutorial on by
// two steps.
void ViewTutorial::ShowMessageUI()
{
    ApiSystem::Execute<bool>(
        Raycaster::kAnalyticsCommand,
        std::string("tutorial_dialog"),
        std::vector<Dynamic>{Dynamic(std::string("step")), Dynamic(_indexDialogCount)});
    // Runs on across dialogs and also counts the call that closes one, so two rows report 1, 2 and
    // 3. A new start or ShowTutBoxingRing sets it back to 1.
    ++_indexDialogCount;
    ++m_index;
    if (m_index < static_cast<int>(_lstData.size()))
    {
        if (m_index > 0)
        {
            NextStep();
        }
        SetText("");
        SetText(_lstData[static_cast<size_t>(m_index)].message);
        return;
    }
    PlayAnimationHide();
}

void ViewTutorial::OnClickButton()
{
    // The first click completes the line being typed, and the next one moves on.
    if (!_textIsFullDisplayed)
    {
        if (engine::ui::TypewriterPlayer* typewriter = m_textAnimatorPlayer.Get())
        {
            typewriter->SkipTypewriter();
        }
        // Set here as well as by the typewriter's listener, so a layout without a typewriter does
        // not swallow the following clicks too.
        _textIsFullDisplayed = true;
        return;
    }
    // While the box is hiding m_index is already -1, so extra clicks do nothing.
    if (m_index != -1)
    {
        ShowMessageUI();
        // After ShowMessageUI, because that may have advanced the step and the portrait is chosen
        // by the current one.
        ShowAnimSpeaker();
    }
}

void ViewTutorial::ShowAnimSpeaker()
{
    using Portraits = CameraRenderModelControl;
    // The default for steps not named below, whose speaker is the manager, labelled "Coach".
    engine::RenderTexture* texture = portraitManager.Get();
    if (At("INTRO", "M100"))
    {
        ApiSystem::Execute<bool>(Portraits::CMD_CameraRenderModelControl_SpeakerBoss, 0, 1);
        texture = portraitBoss.Get();
        _speaker = "Boss";
    }
    else if (At("INTRO", "M99"))
    {
        ApiSystem::Execute<bool>(Portraits::CMD_CameraRenderModelControl_SpeakerMainCharacter, 2);
        texture = portraitMain.Get();
        _speaker = "MainCharacter";
    }
    else if (At("INTRO", "M92"))
    {
        ApiSystem::Execute<bool>(Portraits::CMD_CameraRenderModelControl_SpeakerMainCharacter, 1);
        texture = portraitMain.Get();
        _speaker = "MainCharacter";
    }
    else
    {
        ApiSystem::Execute<bool>(Portraits::CMD_CameraRenderModelControl_SpeakerManager, 1);
        _speaker = "Manager";
    }
    // The name under the portrait: the boss speaks the opening's first line, the boxer its answers.
    if (engine::ui::Text* label = m_speakerTxt.Get())
    {
        label->SetText(_speaker == "Boss" ? "Boss" : _speaker == "MainCharacter" ? "You" : "Coach");
    }
    // The ring screen's picture takes the portrait commands, so the dialog sets its own.
    if (engine::ui::RawImage* picture = m_portraitImg.Get())
    {
        picture->renderTexture = engine::Ref<engine::Object>(texture);
    }
}

void ViewTutorial::PlayAnimationHide()
{
    // Reset at once, not after the wait, so clicks during the animation cannot bring up another
    // row.
    m_index = -1;
    if (_routineHide)
    {
        // A second routine alongside this one would advance the step twice.
        StopRoutine(_routineHide);
    }
    _routineHide = StartRoutine(HideRoutine());
}

engine::Routine ViewTutorial::HideRoutine()
{
    if (engine::Animator* animator = m_viewAnimator.Get())
    {
        animator->Play("Hide");
    }
    co_await engine::WaitSeconds{kHideSeconds};
    SetInput(false);
    m_isShow = false;
    // Last on purpose: the advance can turn input back on through OnTutorialStepChanged or a
    // gesture prompt, and switching it off afterwards would undo that.
    NextStep();
}

// Closes the box for a step that takes over. Unlike PlayAnimationHide it does not advance, and it
// cancels a pending hide so that one cannot advance either.
void ViewTutorial::ForceHideMessageBox()
{
    m_index = -1;
    if (_routineHide)
    {
        StopRoutine(_routineHide);
    }
    // With no box on screen there is nothing to animate.
    if (!m_isShow)
    {
        return;
    }
    if (engine::Animator* animator = m_viewAnimator.Get())
    {
        animator->Play("Hide");
    }
    if (_routineBoxHidden)
    {
        StopRoutine(_routineBoxHidden);
    }
    _routineBoxHidden = StartRoutine(BoxHiddenRoutine());
}

engine::Routine ViewTutorial::BoxHiddenRoutine()
{
    co_await engine::WaitSeconds{kHideSeconds};
    // Input and step are left alone here, as they belong to the step that forced the box away.
    m_isShow = false;
}

// Readies the dialog for a fresh run: no row current, count back to 1, text empty. The next button
// is bound again because StartComponent may have returned before WireButtons.
void ViewTutorial::ShowTutBoxingRing()
{
    if (engine::ui::Button* next = m_nextStepBtn.Get())
    {
        next->onClick.RemoveListener(_nextListener);
        _nextListener = next->onClick.AddListener(*this, [this] { OnClickButton(); });
    }
    m_index = -1;
    _indexDialogCount = 1;
    SetText("");
}

void ViewTutorial::HideForFinish()
{
    if (engine::ui::UiView* view = m_uiView.Get())
    {
        // Hides without playing the box's "Hide" animation or starting a routine that would
        // advance the step.
        view->InstantHide();
    }
    SetActive(m_boxingGestureTut, false);
}

// --- Black fade ---

void ViewTutorial::FadeInBlack(std::function<void()> onBlack)
{
    engine::ui::Image* image = m_imgBlackScene.Get();
    if (image == nullptr)
    {
        // The step waits on this callback, so it runs even when there is no image to fade.
        if (onBlack)
        {
            onBlack();
        }
        return;
    }
    // Ends a fade-out still running, which would otherwise lower the alpha again and disable the
    // image at its end.
    engine::TweenManager::Get().Kill(*image);
    // Made clear before the image is enabled, so an old alpha is not drawn for a moment.
    image->color = kClearBlack;
    image->SetEnabled(true);
    engine::Ref<engine::ui::Image> target(image);
    engine::TweenManager::Get()
        .To<float>(
            [target] { return target ? target->color.a : 0.0f; },
            [target](float alpha) {
                if (target)
                {
                    target->color.a = alpha;
                }
            },
            1.0f,
            kFadeSeconds)
        .SetEase(engine::Ease::OutSine)
        .SetTarget(*image)
        .OnComplete(std::move(onBlack));
}

void ViewTutorial::FadeOutBlack()
{
    engine::ui::Image* image = m_imgBlackScene.Get();
    if (image == nullptr)
    {
        return;
    }
    engine::TweenManager::Get().Kill(*image);
    // Starts from the alpha the image has now and holds it for the delay. The callbacks keep a
    // Ref, so an image destroyed meanwhile is left alone.
    engine::Ref<engine::ui::Image> target(image);
    engine::TweenManager::Get()
        .To<float>(
            [target] { return target ? target->color.a : 0.0f; },
            [target](float alpha) {
                if (target)
                {
                    target->color.a = alpha;
                }
            },
            0.0f,
            kFadeSeconds)
        .SetEase(engine::Ease::InSine)
        .SetDelay(kFadeOutDelay)
        .SetTarget(*image)
        .OnComplete([target] {
            if (target)
            {
                // Disabled at the end, so the fully transparent image is no longer drawn and
                // BlackAlpha reads 0.
                target->SetEnabled(false);
            }
        });
}

// --- Gesture prompts ---

void ViewTutorial::ShowTutorialTap(bool done)
{
    // False puts the prompt up; true marks the gesture as made and moves the tutorial on. The
    // three swipe methods work alike.
    ShowGesture(1001, done);
}

void ViewTutorial::ShowTutorialSwipeRight(bool done)
{
    ShowGesture(1002, done);
}

void ViewTutorial::ShowTutorialSwipeLeft(bool done)
{
    ShowGesture(1003, done);
}

void ViewTutorial::ShowTutorialSwipeUp(bool done)
{
    ShowGesture(1004, done);
}

void ViewTutorial::ShowGesture(int gesture, bool done)
{
    const GesturePrompt* prompt = PromptOf(gesture);
    if (prompt == nullptr)
    {
        return;
    }
    // Counts the calls, so that the check after NextStep can tell whether another prompt came up
    // meanwhile.
    ++_prompts;
    // Input and prompt are set before the advance below; done afterwards, this would hide the
    // prompt of a following gesture.
    SetInput(!done);
    SetActive(m_boxingGestureTut, !done);
    // Drops a pending return to the default hand, which would replace the hand of this gesture.
    if (_routineHandDefault)
    {
        StopRoutine(_routineHandDefault);
    }
    if (engine::ui::Text* text = (prompt->swipe ? m_swipeTxt : m_tapTxt).Get())
    {
        text->SetText(prompt->text);
    }
    SetActive(prompt->swipe ? m_swipeCheckObject : m_tapCheckObject, done);
    if (done)
    {
        // Say a finished tap leaves the count at 2. If the advance shows the swipe-right prompt,
        // the count is 3 on return and the hand is left alone; if it is still 2, the hand goes
        // back to its default after a pause.
        const int before = _prompts;
        NextStep();
        // When the next step is another gesture, its prompt ran inside the advance and its hand stays.
        if (_prompts == before)
        {
            _routineHandDefault = StartRoutine(HandDefaultRoutine());
        }
        return;
    }
    if (_handAnimatorLastState != prompt->code)
    {
        PlayHand(prompt->code, prompt->handState);
    }
}

void ViewTutorial::PlayHand(int code, const char* state)
{
    _handAnimatorLastState = code;
    // Recorded even without an animator, so it tells what was asked for rather than what was seen.
    _handPlayed = state;
    if (engine::Animator* hand = m_handAnimator.Get())
    {
        hand->Play(state);
    }
}

engine::Routine ViewTutorial::HandDefaultRoutine()
{
    // Leaves the finished gesture's hand for a moment; a new prompt in that time stops this
    // routine.
    co_await engine::WaitSeconds{kHandDefaultSeconds};
    _handPlayed = "TutorialHandDefault";
    if (engine::Animator* hand = m_handAnimator.Get())
    {
        hand->Play("TutorialHandDefault");
    }
}

// --- Reads ---

std::string ViewTutorial::Text() const
{
    const engine::ui::TypewriterPlayer* typewriter = m_textAnimatorPlayer.Get();
    if (typewriter == nullptr)
    {
        return {};
    }
    // Prefers the text the typewriter refers to, then one on its own node; with neither, the
    // result is an empty string.
    const engine::ui::Text* text =
        typewriter->text ? typewriter->text.Get() : typewriter->GetNode().GetComponent<engine::ui::Text>();
    return text ? text->GetText() : std::string();
}

bool ViewTutorial::SkipShown() const
{
    const engine::ui::Button* skip = m_skipBtn.Get();
    return skip != nullptr && skip->GetNode().IsActiveSelf();
}

bool ViewTutorial::GestureShown() const
{
    return ActiveSelf(m_boxingGestureTut);
}

bool ViewTutorial::CoverShown() const
{
    return ActiveSelf(m_coverLoading);
}

float ViewTutorial::BlackAlpha() const
{
    const engine::ui::Image* image = m_imgBlackScene.Get();
    // A disabled image counts as 0, whatever alpha its colour still holds.
    return image != nullptr && image->IsEnabled() ? image->color.a : 0.0f;
}

void ViewTutorial::Describe(engine::TypeBuilder<ViewTutorial>& type)
{
    // Registers the fields that are set from outside; the elements are looked up in the loaded
    // layout.
    type.Field("viewPrefabId", &ViewTutorial::viewPrefabId)
        .Field("m_uiView", &ViewTutorial::m_uiView)
        .Field("graphicRaycaster", &ViewTutorial::graphicRaycaster)
        .Field("eventNextStepTutorial", &ViewTutorial::eventNextStepTutorial)
        .Field("portraitMain", &ViewTutorial::portraitMain)
        .Field("portraitBoss", &ViewTutorial::portraitBoss)
        .Field("portraitManager", &ViewTutorial::portraitManager);
}

} // namespace game
