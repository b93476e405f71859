#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/PointerEvents.h"

namespace engine
{
class Animator;
}

namespace game
{

/// Pressed, released and disabled looks of a button: plays the states "Normal", "Pressed", "Highlight"
/// and "Disabled" of the animator on the button's own node, each to its end before the next one asked
/// for. A Disabled look ignores the pointer and every request but SetStateNormal. Whether the button
/// can be clicked is the button's business, not this component's.
class ButtonAnimation : public engine::Behaviour,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IPointerUpHandler,
                        public engine::ui::IPointerExitHandler
{
public:
    enum class AnimationState
    {
        None = 0,
        Normal = 1,
        Pressed = 2,
        Highlight = 3,
        Disabled = 4,
    };

    engine::Ref<engine::Animator> btnAnimator;
    AnimationState currentState = AnimationState::None;
    AnimationState lastState = AnimationState::None;
    /// Look for the animator when the component is created.
    bool useAnimator = false;

    /// Takes the animator on the same node; `useAnimator` tells whether there is one.
    void EnableButtonAnimation();

    void SetStateNormal();
    void SetStatePress();
    void SetStateHighlight();
    void SetStateDisable();

    bool isStateDisable() const { return currentState == AnimationState::Disabled; }

    /// Stops every routine of the component and forgets both states.
    void ResetButtonAnimation();
    /// Forgets both states; a running state routine goes on.
    void ClearButtonAnimation();
    /// Starts the state routine when none runs and the node is active.
    void PlayAnimation();
    void AddNextStateBtn(AnimationState addState);

    /// True while the state routine runs.
    bool IsStateRoutineRunning() const { return static_cast<bool>(_handleStateButtonRoutine); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void LateUpdate() override {}

    void OnPointerDown(const engine::ui::PointerEventData& data) override;
    void OnPointerUp(const engine::ui::PointerEventData& data) override;
    void OnPointerExit(const engine::ui::PointerEventData& data) override;

    static void Describe(engine::TypeBuilder<ButtonAnimation>& type);

protected:
    /// Stops all routines and forgets both states (the disabled node's clean slate).
    void StopAndForget();

private:
    engine::Routine HandleStateButton();
    void PlayState(AnimationState state);

    engine::RoutineHandle _handleStateButtonRoutine;
};

} // namespace game
