/*
 * Implements the behaviour-tree tasks that steer the main character through the mob rounds, the
 * walk to the boss and the duel. The tasks share state through the tree's shared variables and
 * through the controller, whose action slots and start hook they fill with callbacks. For the
 * mobs, one task picks the nearest target and closes in on it. In the duel, a gesture is either
 * thrown at once or kept in a cache flag, which the next start of MainCharWaitForActionUser uses
 * up. Callbacks capture the task itself, so they are taken out of the controller when the task is
 * done.
 */
#include "MainCharTasks.h"

#include "BossController.h"
#include "MobController.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "gamedata/AnimHash.h"
#include "gamedata/ViewBoxingRingUI.h"
#include "gym/NavMeshAgentMoveSimple.h"

#include <algorithm>

namespace game
{

namespace
{

using engine::TaskStatus;

// A missing manager or record counts as someone being down, so the tasks stop instead of fighting
// on without data. A false answer therefore also proves that the manager is not null.
bool SomeoneDown(BoxingRingManager* manager)
{
    const ViewBoxingRingUI* record = manager ? manager->Record() : nullptr;
    return record == nullptr || record->normalizeHpBoss <= 0.0f || record->normalizeHpMain <= 0.0f;
}

/// A walk that has ended leaves him walking on the spot: back to the fight stance.
void WalkFix(MainCharController& main)
{
    // The last recorded trigger is still the walk, whether or not it has been applied yet.
    if (main.animTrigger() == AnimHash::WalkTrigger)
    {
        main.SetIdleFightAnim();
        return;
    }
    engine::Animator* animator = main.m_animator.Get();
    // Covers the case where another trigger was recorded but the animator still stands in the walk
    // state. During a transition it is left alone, since the state is about to change anyway.
    if (animator != nullptr && !animator->IsInTransition(0) && animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"))
    {
        main.SetIdleFightAnim();
    }
}

} // namespace

void MainCharInitBehavior::Describe(engine::TaskBuilder<MainCharInitBehavior>& type)
{
    type.SharedField("endBattle", &MainCharInitBehavior::endBattle)
        .SharedField("cacheJab", &MainCharInitBehavior::cacheJab)
        .SharedField("cacheCrossLeft", &MainCharInitBehavior::cacheCrossLeft)
        .SharedField("cacheCrossRight", &MainCharInitBehavior::cacheCrossRight)
        .SharedField("cacheHook", &MainCharInitBehavior::cacheHook)
        .SharedField("endPhaseMob", &MainCharInitBehavior::endPhaseMob);
}

// Clears what an earlier run of the tree may have left, such as a cached punch that would
// otherwise be thrown at the start of the next fight.
void MainCharInitBehavior::OnStart()
{
    for (engine::SharedBool* flag :
         {&endBattle, &cacheJab, &cacheCrossLeft, &cacheCrossRight, &cacheHook, &endPhaseMob})
    {
        flag->Set(false);
    }
}

// --- The mobs ---

void MainFindAndMoveToMobTask::Describe(engine::TaskBuilder<MainFindAndMoveToMobTask>& type)
{
    type.SharedField("mobTarget", &MainFindAndMoveToMobTask::mobTarget)
        .SharedField("endPhaseMob", &MainFindAndMoveToMobTask::endPhaseMob);
}

void MainFindAndMoveToMobTask::OnStart()
{
    _isIdleAnim = true;
}

// Linear search that answers null when no mob qualifies. The comparison is strict, so the first of
// equals wins: for distances 3, 2 and 2 the second mob is chosen.
MobController*
MainFindAndMoveToMobTask::Nearest(engine::Vector3 from, const std::vector<engine::Ref<MobController>>& mobs)
{
    MobController* best = nullptr;
    float bestDistance = 0.0f;
    for (const engine::Ref<MobController>& ref : mobs)
    {
        MobController* mob = ref.Get();
        // Mobs still outside the ring or already knocked out are no targets.
        if (mob == nullptr || !mob->enterBoxingRing || mob->isDeath)
        {
            continue;
        }
        const float distance = glm::length(mob->GetNode().GetPosition() - from);
        if (best == nullptr || distance < bestDistance)
        {
            best = mob;
            bestDistance = distance;
        }
    }
    return best;
}

// Works in two stages over several updates: without a target it picks one and keeps running; with
// a target it closes in each update until the mob is within reach. Success means that he stands
// facing the mob with his hit events attached.
TaskStatus MainFindAndMoveToMobTask::OnUpdate()
{
    MainCharController* main = Fighter();
    BoxingRingManager* manager = Manager();
    if (main == nullptr || SomeoneDown(manager))
    {
        return TaskStatus::Failure;
    }
    MobController* target = main->mobTarget();
    if (target == nullptr)
    {
        // The manager can be used without a check, because SomeoneDown above would have ended the
        // update for null. The end of the phase is looked at only once he has no target left.
        if (manager->endPhaseMob)
        {
            endPhaseMob.Set(true);
            WalkFix(*main);
            return TaskStatus::Failure;
        }
        MobController* nearest = Nearest(main->GetNode().GetPosition(), manager->m_lstMob);
        if (nearest == nullptr)
        {
            WalkFix(*main);
            // No mob is available yet although the phase goes on. Failure hands control back to
            // the tree, and he waits in his stance rather than walking on the spot.
            return TaskStatus::Failure;
        }
        // The target is stored twice: in the shared variable for the tree and in the controller
        // for the punch listener.
        mobTarget.Set(engine::Ref<engine::Object>(nearest));
        main->SetMobTarget(nearest);
        return TaskStatus::Running;
    }
    // Read anew each update, since the mob may move while he approaches.
    _positionMob = target->GetNode().GetPosition();
    _positionMain = main->GetNode().GetPosition();
    if (!CloseIn(*main, _positionMob, kAttackDistance, _isIdleAnim, _distance))
    {
        return TaskStatus::Running;
    }
    // Losing the previous target may have removed the hit listeners, so without this his punches
    // at the new mob would not land.
    main->AttachPunches();
    main->FaceTowards(_positionMob);
    return TaskStatus::Success;
}

TaskStatus MainCheckHaveMobTargetTask::OnUpdate()
{
    MainCharController* main = Fighter();
    return main != nullptr && main->mobTarget() != nullptr ? TaskStatus::Success : TaskStatus::Failure;
}

// --- To the duel ---

TaskStatus MainWaitStageVsBossTask::OnUpdate()
{
    BoxingRingManager* manager = Manager();
    // Keeps running while the manager is missing as well, so this task never fails.
    return manager != nullptr && manager->round == 5 ? TaskStatus::Success : TaskStatus::Running;
}

void MainPrepareDualBossTask::OnStart()
{
    MainCharController* main = Fighter();
    BoxingRingManager* manager = Manager();
    engine::Node* place = manager ? manager->m_positionMainVs.Get() : nullptr;
    if (main != nullptr && place != nullptr)
    {
        // The agent may still be off, because CloseIn switches it off within reach of a mob. It
        // must be on before MoveTo, or he would not walk.
        SetAgentEnabled(*main, true);
        main->MoveTo(place->GetPosition());
    }
}

TaskStatus MainPrepareDualBossTask::OnUpdate()
{
    MainCharController* main = Fighter();
    if (main == nullptr)
    {
        return TaskStatus::Failure;
    }
    if (!Stopped(*main))
    {
        return TaskStatus::Running;
    }
    // MoveTo recorded the walk trigger, so the stance has to replace it once he stands.
    main->SetIdleFightAnim();
    SetAgentEnabled(*main, false);
    BoxingRingManager* manager = Manager();
    if (engine::Node* boss = manager ? manager->m_positionBossVs.Get() : nullptr)
    {
        main->FaceTowards(boss->GetPosition());
    }
    return TaskStatus::Success;
}

void MainCharWaitForBattle::Describe(engine::TaskBuilder<MainCharWaitForBattle>& type)
{
    type.SharedField("startBattle", &MainCharWaitForBattle::startBattle);
}

// EnterBattle does nothing but attach punches if it runs before this hook is installed, and the
// flag is cleared here, so the duel has to be started after this task has begun.
void MainCharWaitForBattle::OnStart()
{
    if (MainCharController* main = Fighter())
    {
        main->behaviorActionStartGame = [this] { startBattle.Set(true); };
    }
    startBattle.Set(false);
}

TaskStatus MainCharWaitForBattle::OnUpdate()
{
    if (!startBattle.Get())
    {
        return TaskStatus::Running;
    }
    MainCharController* main = Fighter();
    BoxingRingManager* manager = Manager();
    if (main != nullptr)
    {
        // The hook captures this task and has done its work, so it is removed before the task
        // ends.
        main->behaviorActionStartGame = nullptr;
        if (engine::Node* place = manager ? manager->m_positionMainVs.Get() : nullptr)
        {
            // Placed exactly on the mark, as his walk may have ended short of it. The mark's
            // rotation holds only when there is no boss mark to turn to.
            main->GetNode().SetPosition(place->GetPosition());
            main->GetNode().SetRotation(place->GetRotation());
            if (engine::Node* boss = manager->m_positionBossVs.Get())
            {
                main->FaceTowards(boss->GetPosition());
            }
        }
    }
    return TaskStatus::Success;
}

// --- Punches ---

void MainCharWaitForActionUser::Describe(engine::TaskBuilder<MainCharWaitForActionUser>& type)
{
    type.SharedField("timeWaitForNextAction", &MainCharWaitForActionUser::timeWaitForNextAction)
        .SharedField("endBattle", &MainCharWaitForActionUser::endBattle)
        .SharedField("cacheJab", &MainCharWaitForActionUser::cacheJab)
        .SharedField("cacheCrossLeft", &MainCharWaitForActionUser::cacheCrossLeft)
        .SharedField("cacheCrossRight", &MainCharWaitForActionUser::cacheCrossRight)
        .SharedField("cacheHook", &MainCharWaitForActionUser::cacheHook);
}

float MainCharWaitForActionUser::WaitAfter(float base, float stamina, float bar)
{
    return After(base, stamina, bar);
}

// A cached punch goes out right away, without waiting for a gesture; otherwise the four slots are
// filled and the task waits for the player.
void MainCharWaitForActionUser::OnStart()
{
    _currentStatus = TaskStatus::Running;
    const std::pair<engine::SharedBool*, int> kept[] = {
        {&cacheJab, FighterController::kJab},
        {&cacheCrossLeft, FighterController::kCrossLeft},
        {&cacheCrossRight, FighterController::kCrossRight},
        {&cacheHook, FighterController::kHook}};
    for (const auto& [flag, punch] : kept)
    {
        if (flag->Get())
        {
            flag->Set(false);
            Throw(punch);
            // Throw has already set the status to Success, so the next OnUpdate ends the task. The
            // slots stay empty, which keeps a second punch out of this turn.
            return;
        }
    }
    MainCharController* main = Fighter();
    if (main == nullptr)
    {
        return;
    }
    main->behaviorActionDoAnimJab = [this] { Throw(FighterController::kJab); };
    main->behaviorActionDoAnimCrossLeft = [this] { Throw(FighterController::kCrossLeft); };
    main->behaviorActionDoAnimCrossRight = [this] { Throw(FighterController::kCrossRight); };
    main->behaviorActionDoAnimHook = [this] { Throw(FighterController::kHook); };
}

void MainCharWaitForActionUser::Throw(int punch)
{
    MainCharController* main = Fighter();
    BoxingRingManager* manager = Manager();
    if (main == nullptr || manager == nullptr)
    {
        return;
    }
    // Only the status is set here; the tree learns of it when OnUpdate returns it.
    _currentStatus = TaskStatus::Success;
    // Emptied before the punch is played, so another gesture before the next update cannot throw a
    // second one.
    main->ClearActions();
    const float base = PunchPause::Throw(*main, punch);
    const ViewBoxingRingUI* record = manager->Record();
    // A missing record counts as full stamina. By the formula given at PunchPause::After, a jab
    // with stamina 0.75 and a bar value of 2 waits 0.25 x 2 + 0.12654 = 0.62654, while full
    // stamina leaves the base of 0.12654.
    timeWaitForNextAction.Set(
        WaitAfter(base, record ? record->normalizeStaminaMain : 1.0f, manager->totalStaminaBarValue));
}

TaskStatus MainCharWaitForActionUser::OnUpdate()
{
    MainCharController* main = Fighter();
    if (main == nullptr)
    {
        return TaskStatus::Failure;
    }
    if (SomeoneDown(Manager()))
    {
        endBattle.Set(true);
        main->ClearActions();
        // Overrides a Success set by a punch since the last update, so the fight's end takes
        // priority.
        _currentStatus = TaskStatus::Failure;
    }
    WalkFix(*main);
    return _currentStatus;
}

void MainCharWaitForActionUser::OnEnd()
{
    if (MainCharController* main = Fighter())
    {
        main->ClearActions();
    }
}

void MainCharCheckCacheAction::Describe(engine::TaskBuilder<MainCharCheckCacheAction>& type)
{
    type.SharedField("endBattle", &MainCharCheckCacheAction::endBattle)
        .SharedField("cacheJab", &MainCharCheckCacheAction::cacheJab)
        .SharedField("cacheCrossLeft", &MainCharCheckCacheAction::cacheCrossLeft)
        .SharedField("cacheCrossRight", &MainCharCheckCacheAction::cacheCrossRight)
        .SharedField("cacheHook", &MainCharCheckCacheAction::cacheHook);
}

// Writes all four flags, so at most one is set and the latest gesture wins: a tap followed by a
// swipe up leaves only cacheHook true.
void MainCharCheckCacheAction::Keep(int punch)
{
    cacheJab.Set(punch == FighterController::kJab);
    cacheCrossLeft.Set(punch == FighterController::kCrossLeft);
    cacheCrossRight.Set(punch == FighterController::kCrossRight);
    cacheHook.Set(punch == FighterController::kHook);
}

// Unlike Throw, Keep leaves the slots filled, so the player can change his mind for as long as
// this task runs.
void MainCharCheckCacheAction::OnStart()
{
    _currentStatus = TaskStatus::Running;
    MainCharController* main = Fighter();
    if (main == nullptr)
    {
        return;
    }
    main->behaviorActionDoAnimJab = [this] { Keep(FighterController::kJab); };
    main->behaviorActionDoAnimCrossLeft = [this] { Keep(FighterController::kCrossLeft); };
    main->behaviorActionDoAnimCrossRight = [this] { Keep(FighterController::kCrossRight); };
    main->behaviorActionDoAnimHook = [this] { Keep(FighterController::kHook); };
}

// Never answers Success: the task keeps listening until a fighter is down or the controller is
// missing.
TaskStatus MainCharCheckCacheAction::OnUpdate()
{
    MainCharController* main = Fighter();
    if (main == nullptr)
    {
        return TaskStatus::Failure;
    }
    if (SomeoneDown(Manager()))
    {
        endBattle.Set(true);
        main->ClearActions();
        _currentStatus = TaskStatus::Failure;
    }
    WalkFix(*main);
    return _currentStatus;
}

// Removes the callbacks that point at this task, so a later gesture cannot write a cache flag
// through it.
void MainCharCheckCacheAction::OnEnd()
{
    if (MainCharController* main = Fighter())
    {
        main->ClearActions();
    }
}

} // namespace game
