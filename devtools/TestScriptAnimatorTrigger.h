#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"

#include <array>

namespace game
{

/// Key O restarts a routine that sets "male_idle", "male_walk", "female_idle" and "female_walk" on
/// `animatorTest` on four successive frames, then on the fifth resets all four and sets "male_idle".
class TestScriptAnimatorTrigger : public engine::Behaviour
{
public:
    static constexpr std::array<const char*, 4> kTriggers = {"male_idle", "male_walk", "female_idle", "female_walk"};

    engine::Ref<engine::Animator> animatorTest;

    static void Describe(engine::TypeBuilder<TestScriptAnimatorTrigger>& type)
    {
        type.Field("animatorTest", &TestScriptAnimatorTrigger::animatorTest);
    }

    void Update() override
    {
        if (engine::Input::GetKeyDown(engine::KeyCode::O))
        {
            StopRoutine(_routine);
            _routine = StartRoutine(Cycle());
        }
    }

private:
    engine::Routine Cycle()
    {
        for (const char* trigger : kTriggers)
        {
            if (engine::Animator* animator = animatorTest.Get())
            {
                animator->SetTrigger(trigger);
            }
            co_await engine::NextFrame{};
        }
        if (engine::Animator* animator = animatorTest.Get())
        {
            for (const char* trigger : kTriggers)
            {
                animator->ResetTrigger(engine::Animator::StringToHash(trigger));
            }
            animator->SetTrigger("male_idle");
        }
    }

    engine::RoutineHandle _routine;
};

} // namespace game
