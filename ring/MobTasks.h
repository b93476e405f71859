#pragma once

#include "FighterTask.h"
#include "MobController.h"
#include "engine/bt/SharedField.h"

namespace game
{

// The mob's tasks, in the order its tree runs them: out of the car into the formation, the wait for
// its turn, the walk to the jump-off point and the jump over the ropes, the fight, the removal.

class MobInitBehavior : public FighterTask<engine::Action, MobController>
{
public:
    engine::SharedBool beginNearBoxingRing;
    engine::SharedFloat timeWaitStartEnterBoxing;
    engine::SharedBool isDeath;
    static void Describe(engine::TaskBuilder<MobInitBehavior>& type);
    void OnStart() override;
};

class MobGoToWaitPointTask : public FighterTask<engine::Conditional, MobController>
{
public:
    engine::TaskStatus OnUpdate() override;
};

class MobProcessingMoveToWaitPointTask : public FighterTask<engine::Action, MobController>
{
public:
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;
};

class MobWaitAllReadyFormationTask : public FighterTask<engine::Action, MobController>
{
public:
    engine::TaskStatus OnUpdate() override;
};

class MobWaitBattleSceneReadyTask : public FighterTask<engine::Action, MobController>
{
public:
    engine::TaskStatus OnUpdate() override;
};

/// Waits until this mob is the next in spawn order and fewer than four are inside.
class MobCheckCanGoToRingTask : public FighterTask<engine::Action, MobController>
{
public:
    engine::TaskStatus OnUpdate() override;
};

class MobGoToEnterBoxingRingTask : public FighterTask<engine::Conditional, MobController>
{
public:
    static constexpr float kJumpOffDistance = 5.23f;
    engine::SharedVector3 positionEnterBoxingRing;
    engine::SharedFloat angleRandom;
    static void Describe(engine::TaskBuilder<MobGoToEnterBoxingRingTask>& type);
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;
};

class MobProcessingGoToTargetTask : public FighterTask<engine::Action, MobController>
{
public:
    engine::SharedBool beginNearBoxingRing;
    static void Describe(engine::TaskBuilder<MobProcessingGoToTargetTask>& type);
    engine::TaskStatus OnUpdate() override;
};

/// The jump over the ropes: a random row of the jump table (twice as high for slots 1 and 3), started
/// by the clip's "BeginJump", landing 3.3 from the ring's centre on the mob's bearing.
class MobJumpToBoxingRingTask : public FighterTask<engine::Action, MobController>
{
public:
    static constexpr float kLandingDistance = 3.3f;
    engine::SharedFloat angleRandom;
    engine::Vector3 _hitPosition{0.0f};
    bool _waitJump = true;
    static void Describe(engine::TaskBuilder<MobJumpToBoxingRingTask>& type);
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;

private:
    void BeginJump();
};

class MobInitBattleTask : public FighterTask<engine::Conditional, MobController>
{
public:
    engine::SharedFloat angleRandom;
    static void Describe(engine::TaskBuilder<MobInitBattleTask>& type);
    engine::TaskStatus OnUpdate() override;
};

/// Closes in on the main character to 0.5; fails once the mob is knocked out.
class MobFindAndMoveToMainTask : public FighterTask<engine::Action, MobController>
{
public:
    static constexpr float kAttackDistance = 0.5f;
    engine::SharedBool isDeath;
    float _distance = 0.0f;
    bool _isIdleAnim = true;
    static void Describe(engine::TaskBuilder<MobFindAndMoveToMainTask>& type);
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;
};

class MobProcessingMoveCloseTask : public FighterTask<engine::Conditional, MobController>
{
public:
    engine::TaskStatus OnUpdate() override;
};

/// One random punch: 0 jab, 1 hook, 2 cross left, 3 cross right.
class MobAttackTask : public FighterTask<engine::Action, MobController>
{
public:
    engine::TaskStatus OnUpdate() override;
};

class MobDestroyTask : public FighterTask<engine::Conditional, MobController>
{
public:
    engine::TaskStatus OnUpdate() override;
};

} // namespace game
