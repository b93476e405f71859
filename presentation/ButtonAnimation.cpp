/*
 * Plays the looks of a button one after another on an animator. The pointer handlers and the
 * SetState methods lead to AddNextStateBtn, which records the wanted look in currentState. One
 * routine compares it with lastState, the look played last, and goes on until the two match. There
 * is no queue: a quick press and release plays Pressed and then Normal, but a look asked for and
 * replaced while one clip plays is not shown.
 */
#include "presentation/ButtonAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace game
{

namespace
{

int StateHash(ButtonAnimation::AnimationState state)
{
    static const int kNormal = engine::Animator::StringToHash("Normal");
    static const int kPressed = engine::Animator::StringToHash("Pressed");
    static const int kHighlight = engine::Animator::StringToHash("Highlight");
    static const int kDisabled = engine::Animator::StringToHash("Disabled");
    switch (state)
    {
    case ButtonAnimation::AnimationState::Normal:
        return kNormal;
    case ButtonAnimation::AnimationState::Pressed:
        return kPressed;
    case ButtonAnimation::AnimationState::Highlight:
        return kHighlight;
    case ButtonAnimation::AnimationState::Disabled:
        return kDisabled;
    case ButtonAnimation::AnimationState::None:
        break;
    }
    return 0;
}

} // namespace

void ButtonAnimation::EnableButtonAnimation()
{
    // Replaces an authored animator too; with none on this node the reference becomes empty and
    // the SetState methods do nothing.
    btnAnimator = GetNode().GetComponent<engine::Animator>();
    useAnimator = static_cast<bool>(btnAnimator);
}

void ButtonAnimation::SetStateNormal()
{
    if (btnAnimator)
    {
        AddNextStateBtn(AnimationState::Normal);
    }
}

void ButtonAnimation::SetStatePress()
{
    if (btnAnimator)
    {
        AddNextStateBtn(AnimationState::Pressed);
    }
}

void ButtonAnimation::SetStateHighlight()
{
    if (btnAnimator)
    {
        AddNextStateBtn(AnimationState::Highlight);
    }
}

void ButtonAnimation::SetStateDisable()
{
    if (btnAnimator)
    {
        AddNextStateBtn(AnimationState::Disabled);
    }
}

void ButtonAnimation::ResetButtonAnimation()
{
    StopAndForget();
}

void ButtonAnimation::ClearButtonAnimation()
{
    currentState = AnimationState::None;
    lastState = AnimationState::None;
}

void ButtonAnimation::PlayAnimation()
{
    // A look asked for on an inactive node stays in currentState, and OnEnable plays it by calling
    // here again.
    if (_handleStateButtonRoutine || !GetNode().IsActiveInHierarchy())
    {
        return;
    }
    engine::RoutineHandle started = StartRoutine(HandleStateButton());
    // The routine may have ended inside its first segment (nothing new to play).
    if (GetEngine().GetRoutines().IsRunning(started))
    {
        // Keeping the handle of an ended routine would make the check at the top refuse later
        // starts.
        _handleStateButtonRoutine = started;
    }
}

void ButtonAnimation::AddNextStateBtn(AnimationState addState)
{
    // Only Normal leads out of Disabled, even when the Disabled clip has not been played yet.
    if (currentState == AnimationState::Disabled && addState != AnimationState::Normal)
    {
        return;
    }
    currentState = addState;
    if (_handleStateButtonRoutine && addState == lastState)
    {
        // Cut the running wait short; the restarted routine finds nothing new to play.
        StopRoutine(_handleStateButtonRoutine);
    }
    PlayAnimation();
}

engine::Routine ButtonAnimation::HandleStateButton()
{
    while (true)
    {
        if (currentState == AnimationState::Highlight && lastState == AnimationState::Highlight)
        {
            // A Highlight that has played to its end with nothing else asked for turns to Normal,
            // which the steps below then play.
            SetStateNormal();
        }
        if (currentState == lastState)
        {
            _handleStateButtonRoutine = {};
            co_return;
        }
        PlayState(currentState);
        lastState = currentState;
        // The length is read a frame after Play, so that the animator can enter the new state
        // first.
        co_await engine::NextFrame{};
        float length = 0.0f;
        // Fetched again after the wait because the animator may be gone by now; the length then
        // stays 0.
        if (engine::Animator* animator = btnAnimator.Get())
        {
            length = animator->GetCurrentAnimatorStateInfo(0).length;
        }
        co_await engine::WaitSeconds{length};
    }
}

void ButtonAnimation::PlayState(AnimationState state)
{
    engine::Animator* animator = btnAnimator.Get();
    if (animator == nullptr || state == AnimationState::None)
    {
        return;
    }
    animator->Play(StateHash(state), 0, 0.0f);
}

void ButtonAnimation::StopAndForget()
{
    StopAllRoutines();
    // PlayAnimation starts nothing while this handle is set, so it is emptied together with the
    // states. A Disabled look is forgotten as well and has to be asked for again.
    _handleStateButtonRoutine = {};
    currentState = AnimationState::None;
    lastState = AnimationState::None;
}

void ButtonAnimation::Awake()
{
    if (useAnimator)
    {
        EnableButtonAnimation();
    }
}

void ButtonAnimation::OnEnable()
{
    PlayAnimation();
}

void ButtonAnimation::OnDisable()
{
    StopAndForget();
}

void ButtonAnimation::OnPointerDown(const engine::ui::PointerEventData& /*data*/)
{
    if (!isStateDisable())
    {
        SetStatePress();
    }
}

void ButtonAnimation::OnPointerUp(const engine::ui::PointerEventData& /*data*/)
{
    // Needed because AddNextStateBtn lets Normal through from Disabled; without it, releasing the
    // pointer would end the Disabled look.
    if (!isStateDisable())
    {
        SetStateNormal();
    }
}

void ButtonAnimation::OnPointerExit(const engine::ui::PointerEventData& /*data*/)
{
    if (!isStateDisable())
    {
        SetStateNormal();
    }
}

void ButtonAnimation::Describe(engine::TypeBuilder<ButtonAnimation>& type)
{
    type.Field("btnAnimator", &ButtonAnimation::btnAnimator).Field("useAnimator", &ButtonAnimation::useAnimator);
}

} // namespace game
