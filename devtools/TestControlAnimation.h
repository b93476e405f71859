/*
 * Polls four keys each frame and sets the matching animator trigger, for trying punches by hand.
 */
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"

namespace game
{

/// The arrow keys set the punch triggers on `player`: up "JabTrigger", left "CrossLeftTrigger", right
/// "CrossRightTrigger", down "HookTrigger".
class TestControlAnimation : public engine::Behaviour
{
public:
    engine::Ref<engine::Animator> player;

    static void Describe(engine::TypeBuilder<TestControlAnimation>& type)
    {
        type.Field("player", &TestControlAnimation::player);
    }

    void Update() override
    {
        // Looked up every frame, so a player assigned or lost while running is handled without a
        // restart.
        engine::Animator* animator = player.Get();
        if (animator == nullptr)
        {
            return;
        }
        using engine::KeyCode;
        // std::pair deduces the literals as const char*, which gives all four entries the one type
        // a braced list needs. Keys are tested independently, so two pressed in the same frame set
        // both triggers.
        for (auto [key, trigger] :
             {std::pair{KeyCode::UpArrow, "JabTrigger"},
              std::pair{KeyCode::LeftArrow, "CrossLeftTrigger"},
              std::pair{KeyCode::RightArrow, "CrossRightTrigger"},
              std::pair{KeyCode::DownArrow, "HookTrigger"}})
        {
            if (engine::Input::GetKeyDown(key))
            {
                animator->SetTrigger(trigger);
            }
        }
    }
};

} // namespace game
