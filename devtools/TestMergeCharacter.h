/*
 * Swaps the controller of one animator from dev buttons. The Test methods only pick a controller
 * and an optional pose name and pass both to Switch, which does the work. The buttons come with
 * OnEnable and go with OnDisable.
 */
#pragma once

#include "DevButtons.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <array>

namespace game
{

/// Tries a character in the rooms' animator controllers: `TestDefault` gives back its own controller,
/// `TestR01`..`TestR04` switch to a room's and, for the first three, play a pose.
class TestMergeCharacter : public engine::Behaviour
{
public:
    engine::Ref<engine::Animator> animatorCharacter;
    engine::Ref<engine::AnimatorController> defaultAnimatorController;
    engine::Ref<engine::AnimatorController> animatorR01;
    engine::Ref<engine::AnimatorController> animatorR02;
    engine::Ref<engine::AnimatorController> animatorR03;
    engine::Ref<engine::AnimatorController> animatorR04;

    static void Describe(engine::TypeBuilder<TestMergeCharacter>& type)
    {
        type.Field("animatorCharacter", &TestMergeCharacter::animatorCharacter)
            .Field("defaultAnimatorController", &TestMergeCharacter::defaultAnimatorController)
            .Field("animatorR01", &TestMergeCharacter::animatorR01)
            .Field("animatorR02", &TestMergeCharacter::animatorR02)
            .Field("animatorR03", &TestMergeCharacter::animatorR03)
            .Field("animatorR04", &TestMergeCharacter::animatorR04);
    }

    void TestDefault() { Switch(defaultAnimatorController.Get(), nullptr); }

    void TestR01() { Switch(animatorR01.Get(), "CharPose_R01_10"); }

    void TestR02() { Switch(animatorR02.Get(), "CharPose_R02_05"); }

    void TestR03() { Switch(animatorR03.Get(), "CharPose_R02_10"); }

    void TestR04() { Switch(animatorR04.Get(), nullptr); }

    void OnEnable() override
    {
        _buttons.Add(
            *this,
            "TestMergeCharacter",
            {{"TestDefault", [this] { TestDefault(); }},
             {"TestR01", [this] { TestR01(); }},
             {"TestR02", [this] { TestR02(); }},
             {"TestR03", [this] { TestR03(); }},
             {"TestR04", [this] { TestR04(); }}});
    }

    // The button callbacks hold a bare this, so they are taken away before the component can go.
    void OnDisable() override { _buttons.Remove(); }

private:
    // A null pose means the controller is swapped and nothing is played, as for TestDefault and
    // TestR04. The controller is not checked before it is handed over: an unset reference reaches
    // SetController as null, and only the pose is skipped.
    void Switch(engine::AnimatorController* controller, const char* pose)
    {
        engine::Animator* animator = animatorCharacter.Get();
        if (animator == nullptr)
        {
            return;
        }
        animator->SetController(controller);
        if (pose != nullptr && controller != nullptr)
        {
            // Comes after SetController, so the pose is asked of the new controller and not of the
            // one it replaces.
            animator->Play(pose, 0, 0.0f);
        }
    }

    DevButtons _buttons;
};

} // namespace game
