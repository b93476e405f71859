/*
 * Behaviour-tree tasks that bring the boss to the ring, make it jump in and let it fight. They
 * pass progress on through shared variables, such as the path index and the battle flags, and
 * through state on the boss and the ring manager: endPhaseMob lets the entrance begin, and its end
 * clears m_waitStartBattle. The walk-in is split between a task that sends the boss to a node and
 * one that waits until it has stopped. The duel is released by a hook that
 * BossController::EnterBattle calls.
 */
#include "BossTasks.h"

#include "MainCharController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "framework/ApiSystem.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "gamedata/ViewBoxingRingUI.h"
#include "gym/MapManager.h"
#include "gym/NavMeshAgentMoveSimple.h"
#include "gym/Vexa_Controller.h"
#include "presentation/AnimEvents.h"
#include "presentation/ParabolicTrajectory.h"
#include "presentation/VFXChangeClothingCustomerControl.h"

#include <algorithm>

namespace game
{

namespace
{

using engine::TaskStatus;

/// The mesh's point nearest to `point` on the boss's areas, so that its walk can arrive exactly.
engine::Vector3 OnMesh(const FighterController& fighter, engine::Vector3 point)
{
    const engine::NavMeshAgent* agent = fighter.m_agent.Get();
    engine::NavMeshHit hit;
    // The agent's own area mask limits the search to ground this boss may walk on; without an
    // agent or a hit the point is used unchanged.
    if (agent != nullptr && engine::NavMesh::SamplePosition(point, hit, engine::NavMesh::kUnbounded, agent->areaMask))
    {
        return hit.position;
    }
    return point;
}

// The burst is optional: without the root object or its effect component nothing happens.
void ChangeClothingBurst(engine::Vector3 at)
{
    Vexa_Controller* root = Vexa_Controller::instance();
    if (VFXChangeClothingCustomerControl* burst = root ? root->changeClothingCusFx.Get() : nullptr)
    {
        burst->ShowEffectChangeClothing(at);
    }
}

} // namespace

// --- Walk-in ---

void BossInitBehavior::Describe(engine::TaskBuilder<BossInitBehavior>& type)
{
    type.SharedField("beginNearBoxingRing", &BossInitBehavior::beginNearBoxingRing)
        .SharedField("currentNodeInGoToBoxingRingPath", &BossInitBehavior::currentNodeInGoToBoxingRingPath)
        .SharedField("endBattle", &BossInitBehavior::endBattle);
}

void BossInitBehavior::OnStart()
{
    // Reset before the boss is checked, so a restarted tree does not carry on with the old index
    // or flags.
    beginNearBoxingRing.Set(false);
    currentNodeInGoToBoxingRingPath.Set(0);
    endBattle.Set(false);
    BossController* boss = Fighter();
    if (boss == nullptr)
    {
        return;
    }
    MapManager* map = BoxingRingManager::Map();
    // Emptied first, so without a map or a path the walk task fails at once instead of following
    // an old route.
    boss->m_goToBoxingRingPath.clear();
    if (map != nullptr && !map->diagramBossWalkInMall.arrPath.empty())
    {
        // Only the first path of the diagram is used. It is copied, so emptying it at the end of
        // the walk leaves the map's own path intact.
        boss->m_goToBoxingRingPath = map->diagramBossWalkInMall.arrPath.front().path;
    }
    if (!boss->m_goToBoxingRingPath.empty() && boss->m_goToBoxingRingPath.front())
    {
        const engine::Vector3 start = boss->m_goToBoxingRingPath.front()->GetPosition();
        boss->GetNode().SetPosition(start);
        ChangeClothingBurst(start);
    }
}

void BossGoToEnterBoxingRingTask::Describe(engine::TaskBuilder<BossGoToEnterBoxingRingTask>& type)
{
    type.SharedField("beginNearBoxingRing", &BossGoToEnterBoxingRingTask::beginNearBoxingRing)
        .SharedField("currentNodeInGoToBoxingRingPath", &BossGoToEnterBoxingRingTask::currentNodeInGoToBoxingRingPath);
}

// Starts the walk to one node per call and steps the index at once, so Success means under way,
// not arrived. With three nodes the calls at index 0, 1 and 2 succeed; the call at 3 sets
// beginNearBoxingRing, empties the path and fails.
TaskStatus BossGoToEnterBoxingRingTask::OnUpdate()
{
    BossController* boss = Fighter();
    if (boss == nullptr || boss->m_goToBoxingRingPath.empty())
    {
        beginNearBoxingRing.Set(true);
        return TaskStatus::Failure;
    }
    const int index = currentNodeInGoToBoxingRingPath.Get();
    if (index < static_cast<int>(boss->m_goToBoxingRingPath.size()))
    {
        // A missing node gets no walk but is still counted, so the route goes on to the next one.
        if (engine::Node* node = boss->m_goToBoxingRingPath[static_cast<size_t>(index)].Get())
        {
            boss->MoveTo(node->GetPosition());
        }
        currentNodeInGoToBoxingRingPath.Set(index + 1);
        return TaskStatus::Success;
    }
    beginNearBoxingRing.Set(true);
    // The empty path also makes BossProcessingMoveToTargetTask succeed at once.
    boss->m_goToBoxingRingPath.clear();
    return TaskStatus::Failure;
}

void BossProcessingMoveToTargetTask::Describe(engine::TaskBuilder<BossProcessingMoveToTargetTask>& type)
{
    type.SharedField("ticker", &BossProcessingMoveToTargetTask::ticker);
}

TaskStatus BossProcessingMoveToTargetTask::OnUpdate()
{
    BossController* boss = Fighter();
    // An emptied path is a walk-in the formation has ended.
    if (boss == nullptr || boss->m_goToBoxingRingPath.empty() || Stopped(*boss))
    {
        return TaskStatus::Success;
    }
    // Adds up waiting time only; the update that finds the boss stopped adds nothing.
    ticker.Set(ticker.Get() + engine::Time::Get().DeltaTime());
    return TaskStatus::Running;
}

// --- Beside the ring ---

void BossWaitForMobFinishFightingTask::OnStart()
{
    if (BossController* boss = Fighter())
    {
        boss->SetIdleFightAnim();
        // BossPrepareDualMainTask switches the agent on again for the run to the jump-off point.
        SetAgentEnabled(*boss, false);
    }
}

TaskStatus BossWaitForMobFinishFightingTask::OnUpdate()
{
    BossController* boss = Fighter();
    // MatchingRef sets the flag and the last phase of BossPrepareDualMainTask clears it. A missing
    // boss counts as finished.
    return boss != nullptr && boss->m_waitStartBattle ? TaskStatus::Running : TaskStatus::Success;
}

TaskStatus BossWaitStageVsMainTask::OnUpdate()
{
    BoxingRingManager* manager = Manager();
    // Waits only while the round is exactly 5; any other round, or no manager, ends the wait.
    return manager != nullptr && manager->round == 5 ? TaskStatus::Running : TaskStatus::Success;
}

// --- Entrance ---

void BossPrepareDualMainTask::OnStart()
{
    // A restarted task goes through the whole entrance again; the two wait values are set once
    // more in phase 3, just before the clip starts.
    _phase = 1;
    _waitJump = true;
    _waited = 0.0f;
}

void BossPrepareDualMainTask::BeginJump()
{
    // Called by the clip event or by the timeout in phase 4; the flag lets only the first of them
    // launch the jump.
    if (!_waitJump)
    {
        return;
    }
    // Cleared before the checks below, so a missing boss or duel position cannot keep phase 4
    // waiting for the event.
    _waitJump = false;
    BossController* boss = Fighter();
    BoxingRingManager* manager = Manager();
    engine::Node* duel = manager ? manager->m_positionBossVs.Get() : nullptr;
    if (boss == nullptr || duel == nullptr)
    {
        return;
    }
    // Reuses the bearing found in phase 1, so the jump-off and landing points are worked out from
    // the same angle.
    const engine::Vector3 landing = RingPoint(duel->GetPosition(), _angleInput, kLandingDistance);
    if (ParabolicTrajectory* arc = boss->m_parabolicTrajectory.Get())
    {
        arc->SetJump(boss->GetNode().GetPosition(), landing);
    }
}

// Phase 1 sends the boss to the jump-off point, 2 waits until it has stopped, 3 starts a random
// jump clip, 4 waits for the launch and the end of the arc, 5 sends it to the duel position and 6
// finishes there. Phases 1 to 5 return Running even when done, so the next one starts on a later
// update.
TaskStatus BossPrepareDualMainTask::OnUpdate()
{
    BossController* boss = Fighter();
    BoxingRingManager* manager = Manager();
    // No phase runs until the manager has set endPhaseMob; a missing boss or manager waits here
    // too.
    if (boss == nullptr || manager == nullptr || !manager->endPhaseMob)
    {
        return TaskStatus::Running;
    }
    engine::Node* duel = manager->m_positionBossVs.Get();
    switch (_phase)
    {
    case 1:
    {
        if (duel == nullptr)
        {
            return TaskStatus::Running;
        }
        // The bearing and the jump-off point use this lowered centre, while the landing in
        // BeginJump uses the duel position at its own height.
        _positionTarget = duel->GetPosition() - engine::Vector3(0.0f, 0.5f, 0.0f);
        _positionBoss = boss->GetNode().GetPosition();
        _angleInput = RingBearing(_positionTarget, _positionBoss);
        // Jumping off from the floor around the ring, as the mobs do.
        SetAgentEnabled(*boss, true);
        boss->MoveTo(OnMesh(*boss, RingPoint(_positionTarget, _angleInput, kJumpOffDistance)));
        _phase = 2;
        return TaskStatus::Running;
    }
    case 2:
        if (!Stopped(*boss))
        {
            return TaskStatus::Running;
        }
        // The agent is off for the jump, which the arc carries out; phase 5 brings it back.
        SetAgentEnabled(*boss, false);
        boss->SetIdleFightAnim();
        _phase = 3;
        return TaskStatus::Running;
    case 3:
    {
        _waitJump = true;
        _waited = 0.0f;
        engine::Animator* animator = boss->m_animator.Get();
        if (animator != nullptr)
        {
            // The arc decides the path of the jump, so the clip's root motion must not add
            // movement of its own.
            animator->applyRootMotion = false;
        }
        boss->ClearDirtyUpdateAnimation();
        ParabolicTrajectory* arc = boss->m_parabolicTrajectory.Get();
        // The upper bound is excluded, so the index is 0 to 5 and kRingJumps must hold at least
        // six entries.
        const RingJump& jump = kRingJumps[static_cast<size_t>(engine::Random::Get().Range(0, 6))];
        if (arc != nullptr)
        {
            // Height and flight time come from the same entry as the clip, so arc and animation
            // have to be changed together.
            arc->customHeight = jump.customHeight;
            arc->timeOfFlight = jump.timeOfFlight;
        }
        _clip = std::string(jump.state);
        _clipLength = 0.0f;
        if (animator != nullptr)
        {
            animator->Play(jump.state, 0, 0.0f);
            // Feeds the timeout in phase 4; without an animator it stays 0 and only the grace time
            // is waited.
            _clipLength = animator->GetCurrentAnimatorStateInfo(0).length;
        }
        if (AnimEvents* events = boss->m_animEvent.Get())
        {
            // Removes the action of an earlier entrance, which would otherwise be called as well.
            events->RemoveAllAction("BeginJump");
            events->AddActionEvent("BeginJump", game::Action(*boss, [this] { BeginJump(); }), false);
        }
        _phase = 4;
        return TaskStatus::Running;
    }
    case 4:
    {
        if (_waitJump)
        {
            _waited += engine::Time::Get().DeltaTime();
            // The event belongs inside the clip, so the limit is the clip's length plus a grace
            // time.
            if (_waited <= _clipLength + kMissingEventGrace)
            {
                return TaskStatus::Running;
            }
            // A clip without its event would hold the duel for ever.
            engine::Log::Warning(
                "BossPrepareDualMainTask: the jump clip '" + _clip + "' sent no \"BeginJump\"; the boss jumps anyway");
            BeginJump();
        }
        const ParabolicTrajectory* arc = boss->m_parabolicTrajectory.Get();
        // Without an arc there is no flight to wait for, and the phase passes at once.
        if (arc != nullptr && !arc->isDone)
        {
            return TaskStatus::Running;
        }
        _phase = 5;
        return TaskStatus::Running;
    }
    case 5:
        // Comes before MoveTo, because an agent can only be given a path once it is on the mesh.
        if (NavMeshAgentMoveSimple* mover = boss->navMeshAgentMoveSimple.Get())
        {
            mover->MakeAgentOnNavMesh(true, false);
        }
        if (duel != nullptr)
        {
            boss->MoveTo(OnMesh(*boss, duel->GetPosition()));
        }
        _phase = 6;
        return TaskStatus::Running;
    default:
        if (!Stopped(*boss))
        {
            return TaskStatus::Running;
        }
        boss->SetIdleFightAnim();
        SetAgentEnabled(*boss, false);
        if (engine::Node* main = manager->m_positionMainVs.Get())
        {
            boss->FaceTowards(main->GetPosition());
        }
        _phase = 7;
        // Releases BossWaitForMobFinishFightingTask and marks the entrance as over.
        boss->m_waitStartBattle = false;
        manager->TurnOffCameraMobBattle();
        return TaskStatus::Success;
    }
}

// --- The duel ---

void BossInitBattleTask::OnStart()
{
    if (BossController* boss = Fighter())
    {
        boss->SetIdleFightAnim();
        SetAgentEnabled(*boss, false);
    }
}

TaskStatus BossInitBattleTask::OnUpdate()
{
    BossController* boss = Fighter();
    BoxingRingManager* manager = Manager();
    if (boss == nullptr || manager == nullptr)
    {
        return TaskStatus::Failure;
    }
    if (engine::Node* duel = manager->m_positionBossVs.Get())
    {
        // Puts the boss exactly on the duel position, wherever the entrance left it. The node's
        // rotation remains only when no main character position is set; otherwise FaceTowards
        // replaces it.
        boss->GetNode().SetPosition(duel->GetPosition());
        boss->GetNode().SetRotation(duel->GetRotation());
        if (engine::Node* main = manager->m_positionMainVs.Get())
        {
            boss->FaceTowards(main->GetPosition());
        }
        ChangeClothingBurst(duel->GetPosition());
    }
    GlobalVA::toggleEnableTutorialCamera()->SetValue(false);
    manager->TurnOnCameraCenter();
    manager->TurnOffCameraBattle();
    return TaskStatus::Success;
}

void BossWaitForBattle::Describe(engine::TaskBuilder<BossWaitForBattle>& type)
{
    type.SharedField("startBattle", &BossWaitForBattle::startBattle);
}

void BossWaitForBattle::OnStart()
{
    BossController* boss = Fighter();
    if (boss == nullptr)
    {
        return;
    }
    // Hook and flag are ready before the command goes out: if handling it reached EnterBattle at
    // once, a later reset would wipe the signal.
    boss->behaviorActionStartGame = [this] { startBattle.Set(true); };
    startBattle.Set(false);
    ApiSystem::Execute<bool>(BoxingRingManager::CMD_StartDual);
}

TaskStatus BossWaitForBattle::OnUpdate()
{
    if (!startBattle.Get())
    {
        return TaskStatus::Running;
    }
    if (BossController* boss = Fighter())
    {
        // The hook captures this task, so it is removed once it has served and a later EnterBattle
        // does not call it.
        boss->behaviorActionStartGame = nullptr;
    }
    return TaskStatus::Success;
}

void BossAutoPlayBattle::Describe(engine::TaskBuilder<BossAutoPlayBattle>& type)
{
    type.SharedField("timeWaitForNextAction", &BossAutoPlayBattle::timeWaitForNextAction)
        .SharedField("endBattle", &BossAutoPlayBattle::endBattle);
}

void BossAutoPlayBattle::OnStart()
{
    _currentStatus = TaskStatus::Running;
}

// `extra` is added to the result of After, so stamina does not affect it: a result of 0.9 and an
// extra of 0.3 give 1.2.
float BossAutoPlayBattle::WaitAfter(float base, float stamina, float bar, float extra)
{
    return After(base, stamina, bar) + extra;
}

TaskStatus BossAutoPlayBattle::OnUpdate()
{
    // The tutorial explains the controls before its battle step: the boss waits.
    if (!ApiSystem::Execute<bool>(UserInfo::CMD_CheckFinishTutorial) && !BoxingRingManager::InjectLogicTutorial())
    {
        return TaskStatus::Running;
    }
    BossController* boss = Fighter();
    BoxingRingManager* manager = Manager();
    ViewBoxingRingUI* record = manager ? manager->Record() : nullptr;
    if (boss == nullptr || record == nullptr)
    {
        return TaskStatus::Failure;
    }
    // Checked before each punch: when either side has no health left, endBattle is set and no
    // further punch is thrown.
    if (record->normalizeHpBoss <= 0.0f || record->normalizeHpMain <= 0.0f)
    {
        endBattle.Set(true);
        return TaskStatus::Failure;
    }
    engine::Random& random = engine::Random::Get();
    // 1 jab, 2 cross left, 3 cross right, 4 hook: the punch kinds' own numbers, the hook's 0 drawn as 4.
    const float base = Throw(*boss, random.Range(1, 5));
    // One run throws one punch and succeeds; the pause that follows is not waited here but left in
    // timeWaitForNextAction.
    _currentStatus = TaskStatus::Success;
    timeWaitForNextAction.Set(WaitAfter(
        base,
        record->normalizeStaminaBoss,
        manager->totalStaminaBarValue,
        random.Range(manager->minTimeRandomBoss, manager->maxTimeRandomBoss)));
    return _currentStatus;
}

} // namespace game
