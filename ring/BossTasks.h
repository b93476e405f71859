#pragma once

#include "BossController.h"
#include "FighterTask.h"
#include "engine/bt/SharedField.h"

#include <string>

namespace game
{

// The boss's tasks: the walk-in from its car, the wait beside the ring, the entrance jump, the duel's
// start and its punches.

class BossInitBehavior : public FighterTask<engine::Action, BossController>
{
public:
    engine::SharedBool beginNearBoxingRing;
    engine::SharedInt currentNodeInGoToBoxingRingPath;
    engine::SharedBool endBattle;
    static void Describe(engine::TaskBuilder<BossInitBehavior>& type);
    void OnStart() override;
};

/// One node of the walk-in per run; fails (with `beginNearBoxingRing`) once the path is used up.
class BossGoToEnterBoxingRingTask : public FighterTask<engine::Conditional, BossController>
{
public:
    engine::SharedBool beginNearBoxingRing;
    engine::SharedInt currentNodeInGoToBoxingRingPath;
    static void Describe(engine::TaskBuilder<BossGoToEnterBoxingRingTask>& type);
    engine::TaskStatus OnUpdate() override;
};

class BossProcessingMoveToTargetTask : public FighterTask<engine::Action, BossController>
{
public:
    engine::SharedFloat ticker;
    static void Describe(engine::TaskBuilder<BossProcessingMoveToTargetTask>& type);
    engine::TaskStatus OnUpdate() override;
};

class BossWaitForMobFinishFightingTask : public FighterTask<engine::Action, BossController>
{
public:
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;
};

class BossWaitStageVsMainTask : public FighterTask<engine::Action, BossController>
{
public:
    engine::TaskStatus OnUpdate() override;
};

/// The entrance once the mob rounds are over: to the jump-off point 5.23 from the duel place on the
/// boss's bearing, a random jump landing 3.3 from it, the walk to the duel place. The jump waits for the
/// clip's "BeginJump"; a clip that never sends it is waited for its length plus 1 s, then the jump goes on.
class BossPrepareDualMainTask : public FighterTask<engine::Action, BossController>
{
public:
    static constexpr float kJumpOffDistance = 5.23f;
    static constexpr float kLandingDistance = 3.3f;
    static constexpr float kMissingEventGrace = 1.0f;
    engine::Vector3 _positionTarget{0.0f};
    engine::Vector3 _positionBoss{0.0f};
    float _angleInput = 0.0f;
    int _phase = 1;
    bool _waitJump = true;
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;

private:
    void BeginJump();
    float _waited = 0.0f;
    float _clipLength = 0.0f;
    std::string _clip;
};

class BossInitBattleTask : public FighterTask<engine::Conditional, BossController>
{
public:
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;
};

/// Starts the duel ("CMD_BoxingRingManager_StartDual") and waits until the boss has entered it.
class BossWaitForBattle : public FighterTask<engine::Action, BossController>
{
public:
    engine::SharedBool startBattle;
    static void Describe(engine::TaskBuilder<BossWaitForBattle>& type);
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;
};

/// A random punch (1 jab, 2 cross left, 3 cross right, 4 hook) with its stamina-dependent pause; fails
/// once either fighter is down.
class BossAutoPlayBattle : public FighterTask<engine::Action, BossController>, public PunchPause
{
public:
    engine::SharedFloat timeWaitForNextAction;
    engine::SharedBool endBattle;
    static void Describe(engine::TaskBuilder<BossAutoPlayBattle>& type);
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;

    /// max((1 - stamina) x bar + base, base) + extra.
    static float WaitAfter(float base, float stamina, float bar, float extra);

private:
    engine::TaskStatus _currentStatus = engine::TaskStatus::Running;
};

} // namespace game
