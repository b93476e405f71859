/*
 * Polls two keys each frame and starts or stops one animator. Both are tested in the same Update,
 * Y before U, so if both go down in one frame the animator is played and then left disabled.
 */
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"

#include <string>

namespace game
{

/// Key Y switches `animator` on and plays the state `iDTest` ("Play!"); key U switches it off ("Stop!").
class TestPlayAndSwitchAnim : public engine::Behaviour
{
public:
    engine::Ref<engine::Animator> animator;
    std::string iDTest;

    static void Describe(engine::TypeBuilder<TestPlayAndSwitchAnim>& type)
    {
        type.Field("animator", &TestPlayAndSwitchAnim::animator).Field("iDTest", &TestPlayAndSwitchAnim::iDTest);
    }

    void Update() override
    {
        engine::Animator* target = animator.Get();
        // Without a controller the key is ignored and nothing is logged; switching off needs only
        // the animator.
        if (engine::Input::GetKeyDown(engine::KeyCode::Y) && target != nullptr && target->HasController())
        {
            target->SetEnabled(true);
            target->Play(iDTest, 0, 0.0f);
            engine::Log::Info("Play!");
        }
        if (engine::Input::GetKeyDown(engine::KeyCode::U) && target != nullptr)
        {
            target->SetEnabled(false);
            engine::Log::Info("Stop!");
        }
    }
};

} // namespace game
