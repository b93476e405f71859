/*
 * Takes a mob step by step from its arrival to its removal, each task reporting Running until its
 * step is done. Steps that send the mob somewhere only give the order and succeed; a following
 * task then waits for the agent to stop. Tasks pass values on through shared fields: the bearing
 * worked out for the jump-off point is used again to place the landing. What the mobs share, such
 * as the formation state and the spawn counters, lives in the ring manager. The agent is switched
 * off for teleports and for the jump, and put back on the mesh afterwards.
 */
#include "MobTasks.h"

#include "MainCharController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "gym/MapManager.h"
#include "gym/NavMeshAgentMoveSimple.h"
#include "gym/Vexa_Controller.h"
#include "presentation/AnimEvents.h"
#include "presentation/ParabolicTrajectory.h"
#include "presentation/VFXChangeClothingCustomerControl.h"

namespace game
{

namespace
{

using engine::TaskStatus;

// Only the diagram's first entry is used; a diagram without entries gives an empty path, which
// callers must check before taking its front.
std::vector<engine::Ref<engine::Node>> FirstPath(const WalkDiagramSingle& diagram)
{
    return diagram.arrPath.empty() ? std::vector<engine::Ref<engine::Node>>{} : diagram.arrPath.front().path;
}

// Null when the manager or the main character is missing, so callers test the result before they
// use it.
engine::Node* MainNode(BoxingRingManager* manager)
{
    MainCharController* main = manager ? manager->m_mainCharCurrent.Get() : nullptr;
    return main ? &main->GetNode() : nullptr;
}

/// Stands in its slot facing the main character, ready to go into the ring.
void StandReady(MobController& mob)
{
    if (engine::Node* main = MainNode(mob.m_boxingRingManager.Get()))
    {
        mob.FaceTowards(main->GetPosition());
    }
    mob.SetIdleFightAnim();
    mob.readyForGoToRing = true;
    if (engine::NavMeshAgent* agent = mob.m_agent.Get())
    {
        // The standing mob no longer steers around others, and its small radius leaves room for
        // those that still walk past.
        agent->obstacleAvoidanceType = engine::ObstacleAvoidanceType::NoObstacleAvoidance;
        agent->radius = 0.05f;
    }
}

} // namespace

// --- Into the formation ---

void MobInitBehavior::Describe(engine::TaskBuilder<MobInitBehavior>& type)
{
    type.SharedField("beginNearBoxingRing", &MobInitBehavior::beginNearBoxingRing)
        .SharedField("timeWaitStartEnterBoxing", &MobInitBehavior::timeWaitStartEnterBoxing)
        .SharedField("isDeath", &MobInitBehavior::isDeath);
}

void MobInitBehavior::OnStart()
{
    MobController* mob = Fighter();
    if (mob == nullptr)
    {
        return;
    }
    // The tree's variables are set afresh here, before later tasks read or change them.
    beginNearBoxingRing.Set(false);
    timeWaitStartEnterBoxing.Set(mob->m_timeWaitStartEnterBoxing);
    isDeath.Set(false);
    MapManager* map = BoxingRingManager::Map();
    if (map != nullptr)
    {
        mob->m_goToBoxingRingPath = FirstPath(map->diagramBossWalkInMall);
        mob->m_goOutBoxingRingPath = FirstPath(map->diagramBossWalkOutMall);
    }
    // With a path the mob is moved to its first point and the effect plays there; without one it
    // stays where it is.
    if (!mob->m_goToBoxingRingPath.empty() && mob->m_goToBoxingRingPath.front())
    {
        const engine::Vector3 start = mob->m_goToBoxingRingPath.front()->GetPosition();
        mob->GetNode().SetPosition(start);
        Vexa_Controller* root = Vexa_Controller::instance();
        if (VFXChangeClothingCustomerControl* burst = root ? root->changeClothingCusFx.Get() : nullptr)
        {
            burst->ShowEffectChangeClothing(start);
        }
    }
    // The agent is switched on only after the move, so that it starts from the new place.
    SetAgentEnabled(*mob, true);
}

// Gives the walking order once and succeeds at once, even when there is no map or slot. Arrival is
// awaited in MobProcessingMoveToWaitPointTask.
TaskStatus MobGoToWaitPointTask::OnUpdate()
{
    MobController* mob = Fighter();
    MapManager* map = BoxingRingManager::Map();
    if (mob != nullptr && map != nullptr)
    {
        if (engine::Node* slot =
                BoxingRingManager::FormationSlot(map->diagramMobWalkInPrepareBattle, mob->groupIndex, mob->orderIndex))
        {
            mob->MoveTo(slot->GetPosition());
        }
    }
    return TaskStatus::Success;
}

void MobProcessingMoveToWaitPointTask::OnStart()
{
    MobController* mob = Fighter();
    BoxingRingManager* manager = Manager();
    // In the first battle nothing is done here: the mob is still walking, and OnUpdate waits for
    // it.
    if (mob == nullptr || manager == nullptr || manager->firstBattle())
    {
        return;
    }
    // Later rounds stand in formation at once.
    SetAgentEnabled(*mob, false);
    // The slot comes from the manager's own diagram, while the walk of MobGoToWaitPointTask uses
    // the map's. The agent is already off, since an active one would work against a position set
    // by hand.
    if (engine::Node* slot =
            BoxingRingManager::FormationSlot(manager->diagramMobWalkInPrepareBattle, mob->groupIndex, mob->orderIndex))
    {
        mob->GetNode().SetPosition(slot->GetPosition());
    }
    if (NavMeshAgentMoveSimple* mover = mob->navMeshAgentMoveSimple.Get())
    {
        mover->MakeAgentOnNavMesh(true, false);
    }
    StandReady(*mob);
}

TaskStatus MobProcessingMoveToWaitPointTask::OnUpdate()
{
    MobController* mob = Fighter();
    if (mob == nullptr)
    {
        return TaskStatus::Failure;
    }
    if (!Stopped(*mob))
    {
        return TaskStatus::Running;
    }
    // StandReady raises readyForGoToRing, so it runs before the manager is asked to check the
    // formation; otherwise the last mob to arrive would be checked while still marked as not
    // ready. In later rounds this is the second call, after the one in OnStart, and it sets the
    // same values again.
    StandReady(*mob);
    if (BoxingRingManager* manager = Manager())
    {
        manager->CheckAllMobFormation();
    }
    return TaskStatus::Success;
}

TaskStatus MobWaitAllReadyFormationTask::OnUpdate()
{
    // A missing manager counts as not ready, so the mob keeps waiting.
    BoxingRingManager* manager = Manager();
    return manager != nullptr && manager->allMobReadyFormation() ? TaskStatus::Success : TaskStatus::Running;
}

TaskStatus MobWaitBattleSceneReadyTask::OnUpdate()
{
    BoxingRingManager* manager = Manager();
    // The flag is read the other way round: the mob waits as long as it is up, and goes on when it
    // falls.
    return manager != nullptr && !manager->waitPrepareBattleScreen() ? TaskStatus::Success : TaskStatus::Running;
}

TaskStatus MobCheckCanGoToRingTask::OnUpdate()
{
    MobController* mob = Fighter();
    BoxingRingManager* manager = Manager();
    if (mob == nullptr || manager == nullptr || !mob->mobInfo || !manager->CheckMobLimitInRing(*mob->mobInfo))
    {
        return TaskStatus::Running;
    }
    // Both counters go up in the same update as the check, so another mob that asks later in the
    // same frame already meets the new values.
    ++manager->currentIndexSpawn;
    ++manager->currentMobSpawn;
    return TaskStatus::Success;
}

// --- Into the ring ---

void MobGoToEnterBoxingRingTask::Describe(engine::TaskBuilder<MobGoToEnterBoxingRingTask>& type)
{
    type.SharedField("positionEnterBoxingRing", &MobGoToEnterBoxingRingTask::positionEnterBoxingRing)
        .SharedField("angleRandom", &MobGoToEnterBoxingRingTask::angleRandom);
}

void MobGoToEnterBoxingRingTask::OnStart()
{
    MobController* mob = Fighter();
    engine::Node* main = MainNode(Manager());
    if (mob == nullptr || main == nullptr)
    {
        return;
    }
    // The jump-off point is measured from the main character, 0.5 below his position, and not from
    // the ring's centre. It lies on the bearing the mob already has, so the mob walks to its own
    // side of the ring.
    const engine::Vector3 centre = main->GetPosition() - engine::Vector3(0.0f, 0.5f, 0.0f);
    const float bearing = RingBearing(centre, mob->GetNode().GetPosition());
    positionEnterBoxingRing.Set(RingPoint(centre, bearing, kJumpOffDistance));
    // In spite of the field's name the angle is not random: it is the mob's bearing, kept for the
    // landing point in BeginJump.
    angleRandom.Set(bearing);
}

TaskStatus MobGoToEnterBoxingRingTask::OnUpdate()
{
    if (MobController* mob = Fighter())
    {
        mob->MoveTo(positionEnterBoxingRing.Get());
    }
    return TaskStatus::Success;
}

void MobProcessingGoToTargetTask::Describe(engine::TaskBuilder<MobProcessingGoToTargetTask>& type)
{
    type.SharedField("beginNearBoxingRing", &MobProcessingGoToTargetTask::beginNearBoxingRing);
}

TaskStatus MobProcessingGoToTargetTask::OnUpdate()
{
    MobController* mob = Fighter();
    if (mob == nullptr)
    {
        return TaskStatus::Failure;
    }
    if (!Stopped(*mob))
    {
        return TaskStatus::Running;
    }
    beginNearBoxingRing.Set(true);
    mob->SetIdleFightAnim();
    // The agent goes off here because the jump that follows carries the mob through the air, away
    // from the mesh.
    SetAgentEnabled(*mob, false);
    return TaskStatus::Success;
}

void MobJumpToBoxingRingTask::Describe(engine::TaskBuilder<MobJumpToBoxingRingTask>& type)
{
    type.SharedField("angleRandom", &MobJumpToBoxingRingTask::angleRandom);
}

void MobJumpToBoxingRingTask::OnStart()
{
    // Raised again at each start, so that a flag cleared by an earlier jump does not let OnUpdate
    // finish before the new one has begun.
    _waitJump = true;
    MobController* mob = Fighter();
    if (mob == nullptr)
    {
        return;
    }
    engine::Animator* animator = mob->m_animator.Get();
    if (animator != nullptr)
    {
        // Root motion is off so that the clip does not move the body while the arc does.
        animator->applyRootMotion = false;
    }
    mob->ClearDirtyUpdateAnimation();
    const RingJump& jump = kRingJumps[static_cast<size_t>(engine::Random::Get().Range(0, 6))];
    ParabolicTrajectory* arc = mob->m_parabolicTrajectory.Get();
    if (arc != nullptr)
    {
        arc->timeOfFlight = jump.timeOfFlight;
        // The height is copied afresh from the table before the doubling below, so doubling does
        // not build up from jump to jump. A row height of 1.5 becomes 3 for slot 1 or 3.
        arc->customHeight = jump.customHeight;
        if (mob->mobInfo && (mob->mobInfo->slot == 1 || mob->mobInfo->slot == 3))
        {
            arc->customHeight *= 2.0f;
        }
    }
    if (animator != nullptr)
    {
        // Starts the clip from its beginning on layer 0; its "BeginJump" event later sets off the
        // flight.
        animator->Play(jump.state, 0, 0.0f);
    }
    if (AnimEvents* events = mob->m_animEvent.Get())
    {
        // Old handlers are removed first, otherwise one left from an earlier start would be called
        // as well.
        events->RemoveAllAction("BeginJump");
        events->AddActionEvent("BeginJump", game::Action(*mob, [this] { BeginJump(); }), false);
    }
}

void MobJumpToBoxingRingTask::BeginJump()
{
    _waitJump = false;
    MobController* mob = Fighter();
    BoxingRingManager* manager = Manager();
    engine::Node* centre = manager ? manager->m_positionMainCenter.Get() : nullptr;
    if (mob == nullptr || centre == nullptr)
    {
        return;
    }
    // The landing is measured from the ring's centre, on the same bearing as the jump-off point.
    // If the main character stands on the centre, the mob covers 5.23 - 3.3 = 1.93 across the
    // ground.
    const engine::Vector3 landing = RingPoint(centre->GetPosition(), angleRandom.Get(), kLandingDistance);
    if (ParabolicTrajectory* arc = mob->m_parabolicTrajectory.Get())
    {
        arc->SetJump(mob->GetNode().GetPosition(), landing);
    }
    // Where the mesh has no point near the landing, the mob lands on the point itself.
    _hitPosition = landing;
    engine::NavMeshAgent* agent = mob->m_agent.Get();
    engine::NavMeshHit hit;
    // The search reaches twice the agent's height around the landing, so 4 for a height of 2, and
    // takes only areas the agent may walk on.
    if (agent != nullptr && engine::NavMesh::SamplePosition(landing, hit, 2.0f * agent->height, agent->areaMask))
    {
        _hitPosition = hit.position;
    }
}

TaskStatus MobJumpToBoxingRingTask::OnUpdate()
{
    MobController* mob = Fighter();
    if (mob == nullptr)
    {
        return TaskStatus::Failure;
    }
    const ParabolicTrajectory* arc = mob->m_parabolicTrajectory.Get();
    // Two waits in one: first for the clip's event, then for the arc. The arc's isDone is not
    // enough alone, because before the event this jump has not been given to it. A mob without an
    // arc waits for the event only and is then put straight at the landing.
    if (_waitJump || (arc != nullptr && !arc->isDone))
    {
        return TaskStatus::Running;
    }
    // The arc aims at the raw landing point; this moves the mob to the mesh point found for it,
    // ready to walk.
    mob->GetNode().SetPosition(_hitPosition);
    return TaskStatus::Success;
}

void MobInitBattleTask::Describe(engine::TaskBuilder<MobInitBattleTask>& type)
{
    type.SharedField("angleRandom", &MobInitBattleTask::angleRandom);
}

TaskStatus MobInitBattleTask::OnUpdate()
{
    MobController* mob = Fighter();
    if (mob == nullptr)
    {
        return TaskStatus::Failure;
    }
    mob->SetIdleFightAnim();
    SetAgentEnabled(*mob, false);
    // Inside the ropes the mob walks the ring's own surface.
    const int ringAgent = engine::NavMesh::GetAgentTypeIDByName(BoxingRingManager::kPathChallenge);
    // A negative id means that no agent type has that name; the mob then keeps the type it has.
    // The type is changed while the agent is off, before the mover puts it back on the mesh.
    if (engine::NavMeshAgent* agent = mob->m_agent.Get(); agent != nullptr && ringAgent >= 0)
    {
        agent->agentTypeID = ringAgent;
    }
    if (NavMeshAgentMoveSimple* mover = mob->navMeshAgentMoveSimple.Get())
    {
        mover->MakeAgentOnNavMesh(true, false);
    }
    if (engine::Node* main = MainNode(Manager()))
    {
        mob->FaceTowards(main->GetPosition());
    }
    // Comes last, so the mob's punches count only once it stands on the ring's surface and faces
    // the main character.
    mob->EnterBattle();
    return TaskStatus::Success;
}

// --- The fight ---

void MobFindAndMoveToMainTask::Describe(engine::TaskBuilder<MobFindAndMoveToMainTask>& type)
{
    type.SharedField("isDeath", &MobFindAndMoveToMainTask::isDeath);
}

void MobFindAndMoveToMainTask::OnStart()
{
    _isIdleAnim = true;
}

TaskStatus MobFindAndMoveToMainTask::OnUpdate()
{
    MobController* mob = Fighter();
    if (mob == nullptr)
    {
        return TaskStatus::Failure;
    }
    // Tested before any movement, so a knocked-out body is not steered or turned. The shared flag
    // tells the tree why the task failed.
    if (mob->isDeath)
    {
        isDeath.Set(true);
        return TaskStatus::Failure;
    }
    engine::Node* main = MainNode(Manager());
    // Without a main character the mob waits instead of failing.
    if (main == nullptr)
    {
        return TaskStatus::Running;
    }
    const engine::Vector3 target = main->GetPosition();
    // Running until the mob is close enough; then its position is set exactly. With the main
    // character at z = 2 and the mob facing along +z, it ends at z = 2 - 0.5 = 1.5.
    if (!CloseIn(*mob, target, kAttackDistance, _isIdleAnim, _distance))
    {
        return TaskStatus::Running;
    }
    // Half a metre from him, along the mob's own facing.
    mob->GetNode().SetPosition(target - mob->GetNode().Forward() * kAttackDistance);
    return TaskStatus::Success;
}

TaskStatus MobProcessingMoveCloseTask::OnUpdate()
{
    MobController* mob = Fighter();
    if (mob == nullptr)
    {
        return TaskStatus::Failure;
    }
    if (!Stopped(*mob))
    {
        return TaskStatus::Running;
    }
    mob->SetIdleFightAnim();
    return TaskStatus::Success;
}

TaskStatus MobAttackTask::OnUpdate()
{
    MobController* mob = Fighter();
    if (mob == nullptr)
    {
        return TaskStatus::Failure;
    }
    // Only the animation is started here, and the task succeeds without waiting for it to end. The
    // damage comes through the handler attached in EnterBattle, when the punch event fires.
    switch (engine::Random::Get().Range(0, 4))
    {
    case 0:
        mob->SetJabAnim();
        break;
    case 1:
        mob->SetHookAnim();
        break;
    case 2:
        mob->SetCrossLeftAnim();
        break;
    default:
        mob->SetCrossRightAnim();
        break;
    }
    return TaskStatus::Success;
}

TaskStatus MobDestroyTask::OnUpdate()
{
    MobController* mob = Fighter();
    BoxingRingManager* manager = Manager();
    if (mob != nullptr && manager != nullptr)
    {
        // The mob is not touched after this call, which leaves the manager free to dispose of it.
        manager->RemoveMob(mob);
    }
    return TaskStatus::Success;
}

} // namespace game
