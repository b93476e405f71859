/*
 * Shared helpers for the ring fighters' behaviour-tree tasks, together with the registration that
 * hands those tasks to the engine's tree service. CloseIn drives a fighter towards a target and
 * switches between walking and fighting stance, while Stopped answers whether a walk given to the
 * agent is over. RingBearing and RingPoint convert between positions and angles around a centre,
 * and PunchPause turns a punch and the current stamina into a waiting time. The helpers hold no
 * state: what must last between calls lives in the fighter or in the caller's `idle` and
 * `distance`.
 */
#include "BossTasks.h"
#include "FighterTask.h"
#include "MainCharTasks.h"
#include "MobTasks.h"
#include "engine/bt/BehaviorManager.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "gym/NavMeshAgentMoveSimple.h"

#include <algorithm>
#include <cmath>

namespace game
{

namespace
{

float AngleDegrees(engine::Vector3 a, engine::Vector3 b)
{
    const float lengths = glm::length(a) * glm::length(b);
    // A zero vector has no direction, so the angle is given as 0 instead of dividing by zero.
    // RingBearing passes one when its two points coincide and so returns 0.
    if (lengths <= 0.0f)
    {
        return 0.0f;
    }
    // Rounding can push the cosine slightly past 1 or -1, where acos returns NaN, hence the clamp.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

} // namespace

namespace
{

constexpr float kStallDistance = 0.5f;

} // namespace

bool Stopped(FighterController& fighter)
{
    const engine::NavMeshAgent* agent = fighter.m_agent.Get();
    NavMeshAgentMoveSimple* mover = fighter.navMeshAgentMoveSimple.Get();
    // A fighter without an agent or mover, or with its agent disabled, counts as stopped, so a
    // task waiting for the end of a walk does not hang on it.
    if (agent == nullptr || !agent->IsEnabled() || mover == nullptr || mover->CheckAgentStopMove())
    {
        return true;
    }
    // A walk that stalls at the mesh's edge next to its target (a target off the mesh, a crowd that stops
    // a little short) has ended too.
    if (agent->PathPending() || agent->GetVelocity() != engine::Vector3(0.0f))
    {
        return false;
    }
    engine::Vector3 left = agent->GetDestination() - agent->GetNextPosition();
    // Only the ground distance counts: a target 0.3 away in x but 2 higher leaves 0.3, which is
    // below kStallDistance.
    left.y = 0.0f;
    return !agent->HasPath() || glm::length(left) < kStallDistance;
}

void SetAgentEnabled(FighterController& fighter, bool enabled)
{
    if (engine::NavMeshAgent* agent = fighter.m_agent.Get())
    {
        agent->SetEnabled(enabled);
    }
}

// One step of an approach, returning true once the target is within `reach`. `distance` is the
// full 3D distance measured before this call changes anything.
bool CloseIn(FighterController& fighter, engine::Vector3 target, float reach, bool& idle, float& distance)
{
    distance = glm::length(target - fighter.GetNode().GetPosition());
    engine::NavMeshAgent* agent = fighter.m_agent.Get();
    if (distance > reach)
    {
        if (agent != nullptr)
        {
            // Arrival leaves the agent disabled, so it is enabled before it gets a path. The
            // destination is set again on each call, which lets the fighter follow a moving
            // target.
            agent->SetEnabled(true);
            agent->SetIsStopped(false);
            agent->ResetPath();
            agent->SetDestination(target);
        }
        // The flag limits SetWalkAnim to the change from standing to walking, so repeated calls
        // during one walk do not ask for it again.
        if (idle)
        {
            fighter.SetWalkAnim();
            idle = false;
        }
        return false;
    }
    idle = true;
    if (agent != nullptr && agent->IsEnabled())
    {
        // The path is dropped while the agent is still enabled; the disabling comes after it.
        agent->ResetPath();
        agent->SetIsStopped(true);
    }
    SetAgentEnabled(fighter, false);
    fighter.SetIdleFightAnim();
    return true;
}

float PunchPause::Throw(FighterController& fighter, int kind)
{
    switch (kind)
    {
    case FighterController::kJab:
        fighter.SetJabAnim();
        return kJabBase;
    case FighterController::kCrossLeft:
        fighter.SetCrossLeftAnim();
        return kCrossLeftBase;
    case FighterController::kCrossRight:
        fighter.SetCrossRightAnim();
        return kCrossRightBase;
    default:
        fighter.SetHookAnim();
        return kHookBase;
    }
}

float PunchPause::After(float base, float stamina, float bar)
{
    // Tiredness lengthens the pause: with base 0.5 and bar 2, stamina 0.25 gives 0.75 * 2 + 0.5 =
    // 2.0, and full stamina gives 0.5. The max keeps stamina above 1 from shortening it below the
    // base.
    return std::max((1.0f - stamina) * bar + base, base);
}

float RingBearing(engine::Vector3 centre, engine::Vector3 from)
{
    const engine::Vector3 offset = from - centre;
    const float distance = glm::length(offset);
    // The angles are taken in 3D, height included, as the fighters were made to aim.
    const engine::Vector3 u = distance <= 0.00001f ? engine::Vector3(0.0f) : offset / distance;
    const float d = AngleDegrees(u, engine::Vector3(0.0f, 0.0f, 1.0f));
    const float e = AngleDegrees(u, engine::Vector3(1.0f, 0.0f, 0.0f));
    // `e` alone runs from 0 to 180 and cannot tell the two sides of the x axis apart; `d` above 90
    // means negative z, so the angle is mirrored. An offset of (0, 0, -1) has d = 180 and e = 90
    // and yields 270.
    return d > 90.0f ? 360.0f - e : e;
}

// Undoes RingBearing for points level with the centre: 270 degrees leads back to the negative z
// side. The result takes the centre's height.
engine::Vector3 RingPoint(engine::Vector3 centre, float degrees, float radius)
{
    const float radians = glm::radians(degrees);
    return centre + radius * engine::Vector3(std::cos(radians), 0.0f, std::sin(radians));
}

void RegisterRingTasks(engine::Engine& engine)
{
    auto& trees = engine.GetService<engine::BehaviorManager>();
    trees.RegisterTask<MobInitBehavior>("MobInitBehavior");
    trees.RegisterTask<MobGoToWaitPointTask>("MobGoToWaitPointTask");
    trees.RegisterTask<MobProcessingMoveToWaitPointTask>("MobProcessingMoveToWaitPointTask");
    trees.RegisterTask<MobWaitAllReadyFormationTask>("MobWaitAllReadyFormationTask");
    trees.RegisterTask<MobWaitBattleSceneReadyTask>("MobWaitBattleSceneReadyTask");
    trees.RegisterTask<MobCheckCanGoToRingTask>("MobCheckCanGoToRingTask");
    trees.RegisterTask<MobGoToEnterBoxingRingTask>("MobGoToEnterBoxingRingTask");
    trees.RegisterTask<MobProcessingGoToTargetTask>("MobProcessingGoToTargetTask");
    trees.RegisterTask<MobJumpToBoxingRingTask>("MobJumpToBoxingRingTask");
    trees.RegisterTask<MobInitBattleTask>("MobInitBattleTask");
    trees.RegisterTask<MobFindAndMoveToMainTask>("MobFindAndMoveToMainTask");
    trees.RegisterTask<MobProcessingMoveCloseTask>("MobProcessingMoveCloseTask");
    trees.RegisterTask<MobAttackTask>("MobAttackTask");
    trees.RegisterTask<MobDestroyTask>("MobDestroyTask");
    trees.RegisterTask<BossInitBehavior>("BossInitBehavior");
    trees.RegisterTask<BossGoToEnterBoxingRingTask>("BossGoToEnterBoxingRingTask");
    trees.RegisterTask<BossProcessingMoveToTargetTask>("BossProcessingMoveToTargetTask");
    trees.RegisterTask<BossWaitForMobFinishFightingTask>("BossWaitForMobFinishFightingTask");
    trees.RegisterTask<BossWaitStageVsMainTask>("BossWaitStageVsMainTask");
    trees.RegisterTask<BossPrepareDualMainTask>("BossPrepareDualMainTask");
    trees.RegisterTask<BossInitBattleTask>("BossInitBattleTask");
    trees.RegisterTask<BossWaitForBattle>("BossWaitForBattle");
    trees.RegisterTask<BossAutoPlayBattle>("BossAutoPlayBattle");
    trees.RegisterTask<MainCharInitBehavior>("MainCharInitBehavior");
    trees.RegisterTask<MainFindAndMoveToMobTask>("MainFindAndMoveToMobTask");
    trees.RegisterTask<MainCheckHaveMobTargetTask>("MainCheckHaveMobTargetTask");
    trees.RegisterTask<MainWaitStageVsBossTask>("MainWaitStageVsBossTask");
    trees.RegisterTask<MainPrepareDualBossTask>("MainPrepareDualBossTask");
    trees.RegisterTask<MainCharWaitForBattle>("MainCharWaitForBattle");
    trees.RegisterTask<MainCharWaitForActionUser>("MainCharWaitForActionUser");
    trees.RegisterTask<MainCharCheckCacheAction>("MainCharCheckCacheAction");
    trees.RegisterTask<MainCharWaitForNextActionTask>("MainCharWaitForNextActionTask");
}

} // namespace game
