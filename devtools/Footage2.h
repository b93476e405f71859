#pragma once

#include "DevButtons.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace game
{

/// Footage recording: `ButtonStartRecord` switches the ring's animator on, `ChangeBoxingRingLevel2`..`10`
/// show ring model 1..9 alone ("Active index: {0}"), `EndBattle` stops both fighters and plays the victory
/// and the knock-out.
class Footage2 : public engine::Behaviour
{
public:
    engine::Ref<engine::Animator> animatorControlBoxingRing;
    std::vector<engine::Ref<engine::Node>> arrBoxingRing;
    engine::Ref<engine::Component> enemyBehavior;
    engine::Ref<engine::Component> playerBehavior;
    engine::Ref<engine::Animator> playerAnimator;
    engine::Ref<engine::Animator> enemyAnimator;

    static void Describe(engine::TypeBuilder<Footage2>& type);

    void ButtonStartRecord();
    /// `level` 2..10 shows entry level - 1.
    void ChangeBoxingRingLevel(int level);
    void EndBattle();

    void OnEnable() override;

    void OnDisable() override { _buttons.Remove(); }

private:
    DevButtons _buttons;
};

} // namespace game
