#pragma once

#include "FighterTask.h"
#include "MainCharController.h"
#include "engine/bt/SharedField.h"

namespace game
{

// The main character's tasks: finding and reaching the mobs, the punch loop on the player's gestures,
// the walk to the duel place and the duel's start.

class MainCharInitBehavior : public FighterTask<engine::Action, MainCharController>
{
public:
    engine::SharedBool endBattle;
    engine::SharedBool cacheJab;
    engine::SharedBool cacheCrossLeft;
    engine::SharedBool cacheCrossRight;
    engine::SharedBool cacheHook;
    engine::SharedBool endPhaseMob;
    static void Describe(engine::TaskBuilder<MainCharInitBehavior>& type);
    void OnStart() override;
};

/// Picks the nearest mob in the ring (the earlier one on a tie) and closes in to 0.5; fails when there is
/// none (with `endPhaseMob` once the mob rounds are over) or a fighter is down.
class MainFindAndMoveToMobTask : public FighterTask<engine::Action, MainCharController>
{
public:
    static constexpr float kAttackDistance = 0.5f;
    engine::SharedObject mobTarget;
    engine::SharedBool endPhaseMob;
    engine::Vector3 _positionMob{0.0f};
    engine::Vector3 _positionMain{0.0f};
    float _distance = 0.0f;
    bool _isIdleAnim = true;
    static void Describe(engine::TaskBuilder<MainFindAndMoveToMobTask>& type);
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;

    /// The nearest mob of `mobs` that is in the ring and standing; the earlier one on equal distances.
    static MobController* Nearest(engine::Vector3 from, const std::vector<engine::Ref<MobController>>& mobs);
};

class MainCheckHaveMobTargetTask : public FighterTask<engine::Conditional, MainCharController>
{
public:
    engine::TaskStatus OnUpdate() override;
};

class MainWaitStageVsBossTask : public FighterTask<engine::Action, MainCharController>
{
public:
    engine::TaskStatus OnUpdate() override;
};

class MainPrepareDualBossTask : public FighterTask<engine::Action, MainCharController>
{
public:
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;
};

class MainCharWaitForBattle : public FighterTask<engine::Action, MainCharController>
{
public:
    engine::SharedBool startBattle;
    static void Describe(engine::TaskBuilder<MainCharWaitForBattle>& type);
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;
};

/// The punch the player chose: a kept gesture at once, else the next gesture; then the pause that
/// punch and the stamina ask for.
class MainCharWaitForActionUser : public FighterTask<engine::Action, MainCharController>, public PunchPause
{
public:
    engine::SharedFloat timeWaitForNextAction;
    engine::SharedBool endBattle;
    engine::SharedBool cacheJab;
    engine::SharedBool cacheCrossLeft;
    engine::SharedBool cacheCrossRight;
    engine::SharedBool cacheHook;
    static void Describe(engine::TaskBuilder<MainCharWaitForActionUser>& type);
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;
    /// Ended from outside (an abort, the pause, the end): a late gesture must not punch.
    void OnEnd() override;

    /// max((1 - stamina) x bar + base, base).
    static float WaitAfter(float base, float stamina, float bar);

private:
    void Throw(int punch);
    engine::TaskStatus _currentStatus = engine::TaskStatus::Running;
};

/// During the pause between punches: keeps the last gesture made, to be thrown next.
class MainCharCheckCacheAction : public FighterTask<engine::Action, MainCharController>
{
public:
    engine::SharedBool endBattle;
    engine::SharedBool cacheJab;
    engine::SharedBool cacheCrossLeft;
    engine::SharedBool cacheCrossRight;
    engine::SharedBool cacheHook;
    static void Describe(engine::TaskBuilder<MainCharCheckCacheAction>& type);
    void OnStart() override;
    engine::TaskStatus OnUpdate() override;
    void OnEnd() override;

private:
    void Keep(int punch);
    engine::TaskStatus _currentStatus = engine::TaskStatus::Running;
};

class MainCharWaitForNextActionTask : public FighterTask<engine::Action, MainCharController>
{
public:
    engine::TaskStatus OnUpdate() override { return engine::TaskStatus::Running; }
};

} // namespace game
