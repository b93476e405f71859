#pragma once

#include "DevButtons.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "presentation/AnimEvents.h"
#include "presentation/ParabolicTrajectory.h"

#include <string>

namespace game
{

/// Tries the ring jumps: the clip event "BeginJump" starts the stored jump (listeners kept after events),
/// Space plays the selected jump state, and `ResetForJump1`..`6` set the flight time, put the trajectory
/// back at its start, play "Fighting Idle" and select a jump.
class TestJump : public engine::Behaviour
{
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<AnimEvents> animEvents;
    engine::Ref<ParabolicTrajectory> parabolicTrajectory;
    float timeFlight1 = 1.0f;
    float timeFlight2 = 1.0f;
    float timeFlight3 = 1.0f;
    float timeFlight4 = 1.0f;
    float timeFlight5 = 1.0f;
    float timeFlight6 = 1.0f;
    std::string selectedState;

    static void Describe(engine::TypeBuilder<TestJump>& type);

    void Start() override;
    void Update() override;
    void OnEnable() override;

    void OnDisable() override { _buttons.Remove(); }

    /// 1..6: "Jumping_2", "Jump2", "Big Jump", "Jumping Over Into Combat", "Jumping", "Jumping_1".
    void ResetForJump(int index);

private:
    void BeginJump();

    DevButtons _buttons;
};

} // namespace game
