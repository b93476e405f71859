/*
 * Drives one pooled customer: its walking, animations and room poses, the props and clothes it
 * shows, and its return to the pool. MatchingRef has to run first, because it binds the agent,
 * animator and props from the prefab; later calls test these references and skip what is missing.
 * Movement and animation are coupled: MoveTo also starts the walk, and walk and idle both bring
 * back the default controller and body offset that a room pose replaced. _lastStateAnimHash and
 * _customerIsIdle keep repeated calls from restarting a pose or an idle. Release ends the visit by
 * running the callbacks, returning the node to the pool and telling the manager.
 */
#include "CusController.h"

#include "CusManager.h"
#include "DeptManager.h"
#include "NavMeshAgentConfigAsset.h"
#include "NavMeshAgentMoveWithNoise.h"
#include "NavMeshPathNoiseConfigAsset.h"
#include "NormalCar.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenManager.h"
#include "framework/EasyPool.h"
#include "framework/PrefabModule.h"
#include "framework/VisualState.h"
#include "gamedata/AnimHash.h"
#include "presentation/ParticleControl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace game
{

namespace
{

// The result is a view into the caller's text, valid only as long as that text. Text made of
// blanks alone gives an empty view.
std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
    {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// These words become part of the animator state names built in PoseStateHash, so they must match
// the states in the room controllers. Rooms outside 1 to 6 are clamped: 0 gives "Skipping", 9
// gives "AdvanceDefense".
const char* RoomPoseName(int room)
{
    static constexpr std::array<const char*, 6> names{
        "Skipping", "Treadmill", "BasicPunching", "BasicDefense", "AdvancePunching", "AdvanceDefense"};
    return names[static_cast<size_t>(std::clamp(room, 1, 6) - 1)];
}

// Body height per pose in room 2, indexed by pose - 1: pose 7 reads entry 6, which is 0.4.
constexpr std::array<float, 10> kRoom2Heights{0.072f, 0.195f, 0.195f, 0.12f, 0.16f, 0.15f, 0.4f, 0.36f, 0.27f, 0.315f};

/// Euler degrees as the engine reads them back, folded into [0, 360).
float Positive(float degrees)
{
    // fmod keeps the sign of its input, so negative angles need one more turn: -90 stays -90 and
    // becomes 270, while 450 becomes 90.
    const float folded = std::fmod(degrees, 360.0f);
    return folded < 0.0f ? folded + 360.0f : folded;
}

} // namespace

// --- Set-up ---

void CusController::MatchingRef(
    PrefabModule* module,
    CusManager* cusManager,
    NavMeshAgentConfigAsset* moveStoreConfig,
    NavMeshAgentConfigAsset* moveRandomConfig,
    NavMeshPathNoiseConfigAsset* agentNoiseConfig)
{
    _thisTransform = &GetNode();
    agentMoveStoreConfig = moveStoreConfig;
    agentMoveRandomConfig = moveRandomConfig;
    navMeshAgentNoiseConfig = agentNoiseConfig;
    m_cusManager = cusManager;
    m_module = module;
    if (module != nullptr)
    {
        m_agent = module->GetElementT<engine::NavMeshAgent>("agent");
        m_dummyRoot = module->GetElementT<engine::Node>("dummyRoot");
        m_dummyNode = module->GetElementT<engine::Node>("dummyNode");
        // Emptied before filling, since a second binding would otherwise append the skins again.
        // SetSkins relies on the order: entry 0 is the street skin, entry 1 the gym skin.
        m_skin.clear();
        if (auto skins = module->GetElementsT<engine::MeshRenderer>("skinYoga"))
        {
            for (engine::MeshRenderer* skin : *skins)
            {
                m_skin.emplace_back(skin);
            }
        }
        m_cusAnimator = module->GetElementT<engine::Animator>("animator");
        m_customTransform = module->GetElementT<engine::Node>("customTransform");
        m_sweatParticle = module->GetElementT<ParticleControl>("sweatParticle", false);
        m_helmVs = module->GetElementT<VisualState>("helmVs");
        m_leftGloveVs = module->GetElementT<VisualState>("leftGloveVs");
        m_rightGloveVs = module->GetElementT<VisualState>("rightGloveVs");
        m_hammer = module->GetElementT<VisualState>("hammerVs");
    }
    if (ParticleControl* sweat = m_sweatParticle.Get())
    {
        sweat->ClearSkipFirstTime();
        sweat->TurnOff();
    }
    // A mover already on the node is reused, and StartComponent runs only for a new one. The agent
    // is assigned below in both cases.
    NavMeshAgentMoveWithNoise* mover = GetNode().GetComponent<NavMeshAgentMoveWithNoise>();
    if (mover == nullptr)
    {
        mover = &GetNode().AddComponent<NavMeshAgentMoveWithNoise>();
        mover->StartComponent(m_dummyRoot.Get(), m_dummyNode.Get());
    }
    navMeshAgentMoveWithNoise = mover;
    mover->agent = m_agent;
    // Comes last because it writes into the agent and the mover bound above.
    LoadConfig();
}

void CusController::LoadConfig()
{
    engine::NavMeshAgent* agent = m_agent.Get();
    if (NavMeshAgentConfigAsset* config = agentMoveStoreConfig.Get(); config && agent)
    {
        config->PushConfigToAgent(*agent);
    }
    NavMeshAgentMoveWithNoise* mover = navMeshAgentMoveWithNoise.Get();
    if (NavMeshPathNoiseConfigAsset* noise = navMeshAgentNoiseConfig.Get(); noise && mover)
    {
        noise->PushConfigToAgent(*mover);
    }
}

// Clears what belongs to one visit and keeps the prefab references and configs. Release callbacks
// are dropped here without being run, unlike in Release. The remembered animation is not touched;
// SetGender clears that.
void CusController::ResetVisit()
{
    isCustomerTutorial = false;
    _transCar.Reset();
    m_positionCar = engine::Vector3(0.0f);
    m_goToMarketPath.clear();
    m_goOutMarketPath.clear();
    _tempTicket.reset();
    _callBackWhenCusFreedom.Clear();
    // A switch to wandering still waiting for its frame would otherwise take effect during the
    // next visit.
    StopMoveAroundSwitch();
    debugId.clear();
}

void CusController::SetGender(bool isMale)
{
    cusGender = isMale ? CustomerGender::Male : CustomerGender::Female;
    // Walk and idle triggers depend on the gender, so what was played before no longer counts.
    CleanHashId();
}

// Without a car the remembered position is zeroed but the customer stays where it is. With one,
// the customer is moved to the car's customer point, or to the node's own position when it carries
// no NormalCar.
void CusController::SetCustomerCarInfo(engine::Node* transCar)
{
    _transCar = transCar;
    if (transCar == nullptr)
    {
        m_positionCar = engine::Vector3(0.0f);
        return;
    }
    const NormalCar* car = transCar->GetComponent<NormalCar>();
    m_positionCar = car ? car->GetPosCustomer() : transCar->GetPosition();
    GetNode().SetPosition(m_positionCar);
}

float CusController::GetTimeShopping() const
{
    const DeptManager* depts = GetDeptManager();
    return depts ? depts->GetCurrentTimeShoppingAllow() : 0.0f;
}

DeptManager* CusController::GetDeptManager() const
{
    const CusManager* manager = m_cusManager.Get();
    return manager ? manager->deptManager.Get() : nullptr;
}

engine::Vector3 CusController::GetDoorMarket() const
{
    const CusManager* manager = m_cusManager.Get();
    return manager ? manager->GetDoorMarket() : engine::Vector3(0.0f);
}

void CusController::SetNewTempTicket(int id)
{
    _tempTicket = TempTicket{id};
}

void CusController::SetDebugTicket(int ticket)
{
    debugId = "CustomerID: " + std::to_string(customerId) + " _ Ticket: " + std::to_string(ticket);
}

// The value -1 stands for nothing played yet, so the next SetPlayPose starts its pose even if it
// is the one played last.
void CusController::CleanHashId()
{
    _lastStateAnimHash = -1;
    _lastTriggerHash = -1;
}

void CusController::AnnounceCusGoToCar()
{
    if (CusManager* manager = m_cusManager.Get())
    {
        manager->AnnounceCusGoToCar(_transCar.Get());
    }
}

void CusController::RegisterActionToEventCusFreedom(const Action& callback)
{
    // Taking the callback out first means that registering it twice still runs it once, now at the
    // end of the list.
    _callBackWhenCusFreedom.Remove(callback);
    _callBackWhenCusFreedom.Add(callback);
}

// The callbacks run first, while the customer is still out of the pool. The ticket is dropped
// last, so it is still set during the callbacks and FreeCus.
void CusController::Release()
{
    // Taken out first, so a callback that releases again finds nothing to run.
    ActionList callbacks = std::move(_callBackWhenCusFreedom);
    // A list that was moved from need not be empty, so it is cleared explicitly.
    _callBackWhenCusFreedom.Clear();
    callbacks.InvokeEach(
        [this] { engine::Log::Warning("CusController: a release callback of " + GetNode().GetName() + " failed"); });
    EasyPool::Return(&GetNode());
    if (CusManager* manager = m_cusManager.Get())
    {
        manager->FreeCus(this);
    }
    _tempTicket.reset();
}

void CusController::HideCus()
{
    // Scale zero hides the body but leaves the node enabled, so hiding does not go through
    // OnDisable. ShowCus sets scale 1 and does not restore an earlier scale.
    GetNode().SetLocalScale(engine::Vector3(0.0f));
}

void CusController::ShowCus()
{
    GetNode().SetLocalScale(engine::Vector3(1.0f));
}

// --- Movement ---

bool CusController::HasAgent() const
{
    // Walking needs both the agent and the mover, so one missing is reported like both. The flag
    // limits the warning to one per customer, as this is asked on every move.
    if (m_agent && navMeshAgentMoveWithNoise)
    {
        return true;
    }
    if (!_reportedNoAgent)
    {
        _reportedNoAgent = true;
        engine::Log::Warning("CusController: " + GetNode().GetName() + " has no agent; it does not walk");
    }
    return false;
}

bool CusController::HasAnimator() const
{
    if (m_cusAnimator)
    {
        return true;
    }
    if (!_reportedNoAnimator)
    {
        _reportedNoAnimator = true;
        engine::Log::Warning("CusController: " + GetNode().GetName() + " has no animator; it does not animate");
    }
    return false;
}

bool CusController::HasBody() const
{
    // Both checks run before they are combined; joined directly by &&, a missing agent would hide
    // the warning about a missing animator.
    const bool agent = HasAgent();
    const bool animator = HasAnimator();
    return agent && animator;
}

void CusController::MoveTo(engine::Vector3 target, bool withoutNoise)
{
    if (!HasAgent())
    {
        return;
    }
    navMeshAgentMoveWithNoise->MoveToTarget(target, withoutNoise);
    // Also ends a room pose, because the walk brings back the default controller and body offset.
    SetCusWalkAnim();
}

void CusController::StopMoveAroundSwitch()
{
    if (_routineSetAgentTypeCustomerMoveAround)
    {
        StopRoutine(_routineSetAgentTypeCustomerMoveAround);
    }
    _routineSetAgentTypeCustomerMoveAround = {};
}

// Switches to store walking at once, with no wait for a frame. The area number is a bit position
// in the mask: area 3 gives mask 8.
void CusController::SetAgentTypeCustomer()
{
    if (!HasAgent())
    {
        return;
    }
    engine::NavMeshAgent& agent = *m_agent;
    agent.areaMask = 1 << engine::NavMesh::GetAreaFromName(kAreaWalkable);
    navMeshAgentMoveWithNoise->MakeAgentOnNavMesh(false);
    agent.agentTypeID = engine::NavMesh::GetAgentTypeIDByName(kAgentNormal);
    agent.SetEnabled(true);
    // A wandering switch that is still waiting would push its own config over the one set here a
    // frame later.
    StopMoveAroundSwitch();
    if (NavMeshAgentConfigAsset* config = agentMoveStoreConfig.Get())
    {
        config->PushConfigToAgent(agent);
    }
}

// The counterpart for wandering, done in two steps: area and agent type now, enabling and config
// one frame later in the routine.
void CusController::SetAgentTypeCustomerMoveAround()
{
    if (!HasAgent())
    {
        return;
    }
    engine::NavMeshAgent& agent = *m_agent;
    agent.areaMask = 1 << engine::NavMesh::GetAreaFromName(kAreaMoveAround);
    navMeshAgentMoveWithNoise->MakeAgentOnNavMesh(false);
    agent.agentTypeID = engine::NavMesh::GetAgentTypeIDByName(kAgentMoveRandom);
    // Stops a switch that is still waiting, so at most one is pending however often this is
    // called.
    StopMoveAroundSwitch();
    _routineSetAgentTypeCustomerMoveAround = StartRoutine(ProcessSetAgentTypeCustomerMoveAround());
}

engine::Routine CusController::ProcessSetAgentTypeCustomerMoveAround()
{
    co_await engine::NextFrame{};
    // The handle is cleared on resuming, so StopMoveAroundSwitch acts only on a switch still
    // waiting and not on this one while it runs.
    _routineSetAgentTypeCustomerMoveAround = {};
    // The agent is looked up after the wait, as it may have gone in that frame. An exception
    // becomes a warning here instead of leaving the routine.
    try
    {
        if (engine::NavMeshAgent* agent = m_agent.Get())
        {
            agent->SetEnabled(true);
            if (NavMeshAgentConfigAsset* config = agentMoveRandomConfig.Get())
            {
                config->PushConfigToAgent(*agent);
            }
        }
    }
    catch (const std::exception& error)
    {
        engine::Log::Warning(std::string("CusController: the switch to wandering failed: ") + error.what());
    }
}

// Kept apart from the random draws, so equal inputs give the same point. Case s = 1 goes 20 ahead
// in z; otherwise b = 0.9 and c = -0.9 give 18 - 14.4 = 3.6, times k. Over the ranges drawn in
// GetRandomStand that sum lies between 0 and 7.2. The height stays as it is.
engine::Vector3 CusController::RandomStandCandidate(engine::Vector3 p, float a, float b, float c, int k, int s)
{
    const float z = s == 1 ? p.z + 20.0f : p.z + (20.0f * b + 16.0f * c) * static_cast<float>(k);
    return {p.x + 20.0f * a, p.y, z};
}

engine::Vector3 CusController::GetRandomStand() const
{
    engine::Random& random = engine::Random::Get();
    const float a = random.Range(-1.0f, 1.0f);
    const float b = random.Range(0.8f, 1.0f);
    const float c = random.Range(-1.0f, -0.8f);
    const int k = random.Range(-1, 2);
    const int s = random.Range(0, 4);
    const engine::Vector3 candidate = RandomStandCandidate(GetNode().GetPosition(), a, b, c, k, s);
    const engine::NavMeshAgent* agent = m_agent.Get();
    if (agent == nullptr)
    {
        return candidate;
    }
    engine::NavMeshHit hit;
    // Looks for walkable ground within two agent heights, in the areas the agent may use at the
    // moment, so the result depends on the mode set before. When nothing is found the raw
    // candidate is returned, which need not lie on the mesh.
    if (engine::NavMesh::SamplePosition(candidate, hit, agent->height * 2.0f, agent->areaMask))
    {
        return hit.position;
    }
    return candidate;
}

// --- Animation ---

void CusController::CustomerAnimatorResetPositionTransform()
{
    if (engine::Animator* animator = m_cusAnimator.Get())
    {
        animator->GetNode().SetLocalPosition(engine::Vector3(0.0f));
    }
}

void CusController::CustomerAnimatorResetRotateTransform()
{
    if (engine::Animator* animator = m_cusAnimator.Get())
    {
        // The identity rotation, written with w first.
        animator->GetNode().SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

// Root motion moves the animator's node away from the customer's own node, so each switch puts it
// back to the centre. The rotation is reset only when root motion goes off.
void CusController::CustomerAnimatorSetApplyRootMotion(bool apply)
{
    engine::Animator* animator = m_cusAnimator.Get();
    if (animator == nullptr)
    {
        return;
    }
    CustomerAnimatorResetPositionTransform();
    animator->applyRootMotion = apply;
    if (!apply)
    {
        CustomerAnimatorResetRotateTransform();
    }
}

// A trigger that no transition has used yet stays set and could fire later, so leftovers are
// cleared before walk or idle sets its own.
void CusController::ClearAllTriggerForDefault()
{
    engine::Animator* animator = m_cusAnimator.Get();
    if (animator == nullptr || !animator->HasController())
    {
        return;
    }
    for (int trigger :
         {AnimHash::trigger_male_idle,
          AnimHash::trigger_male_walk,
          AnimHash::trigger_female_idle,
          AnimHash::trigger_female_walk,
          AnimHash::trigger_idle_happy})
    {
        animator->ResetTrigger(trigger);
    }
}

float CusController::GetSpeedAnimator() const
{
    const engine::NavMeshAgent* agent = m_agent.Get();
    // Ties the walk animation to the agent's speed, a tenth faster: speed 2 gives 2.2. Without an
    // agent it is 0.
    return agent ? agent->speed * 1.1f : 0.0f;
}

void CusController::SetDefaultCustomTransform()
{
    if (engine::Node* node = m_customTransform.Get())
    {
        node->SetLocalScale(engine::Vector3(kCustomScale));
        node->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        node->SetLocalPosition(engine::Vector3(0.0f));
    }
}

namespace
{

/// Swaps the controller only when it differs: a swap restarts the animator in its default state.
void UseController(engine::Animator& animator, engine::AnimatorController* controller)
{
    if (controller != nullptr && animator.GetController() != controller)
    {
        animator.SetController(controller);
    }
}

} // namespace

// Shared first step of walk and idle. Null means there is no animator, and the callers stop there.
engine::Animator* CusController::BackToDefaultAnimator()
{
    if (!HasAnimator())
    {
        return nullptr;
    }
    SetDefaultCustomTransform();
    if (const CusManager* manager = m_cusManager.Get())
    {
        UseController(*m_cusAnimator, manager->defaultAnimatorController.Get());
    }
    // Comes after the controller swap, so the triggers are cleared on the controller that will
    // play next.
    ClearAllTriggerForDefault();
    return m_cusAnimator.Get();
}

void CusController::HideHeldProps()
{
    HideEffectSweat();
    HideGloveAndHelm();
    HideHammer();
}

void CusController::SetCusWalkAnim()
{
    engine::Animator* defaultAnimator = BackToDefaultAnimator();
    if (defaultAnimator == nullptr)
    {
        return;
    }
    engine::Animator& animator = *defaultAnimator;
    CustomerAnimatorSetApplyRootMotion(false);
    const int trigger = IsMale() ? AnimHash::trigger_male_walk : AnimHash::trigger_female_walk;
    // Compares the playing state with the trigger's hash, which works as long as the walk state
    // carries the trigger's name. A walk already under way is left alone instead of being started
    // again.
    if (animator.GetCurrentAnimatorStateInfo(0).shortNameHash == trigger)
    {
        return;
    }
    _lastTriggerHash = trigger;
    animator.SetTrigger(trigger);
    animator.SetFloat(AnimHash::_cusSpeedFactor, GetSpeedAnimator());
    _customerIsIdle = false;
    HideHeldProps();
}

void CusController::SetCusIdleAnim()
{
    engine::Animator* defaultAnimator = BackToDefaultAnimator();
    if (defaultAnimator == nullptr)
    {
        return;
    }
    engine::Animator& animator = *defaultAnimator;
    // During a transition the request is dropped and not queued, so the caller has to ask again.
    if (animator.IsInTransition(0))
    {
        return;
    }
    int trigger = IsMale() ? AnimHash::trigger_male_idle : AnimHash::trigger_female_idle;
    const bool happy = engine::Random::Get().Value() <= kHappyIdleChance;
    if (happy)
    {
        trigger = AnimHash::trigger_idle_happy;
    }
    animator.applyRootMotion = !happy;
    // Walk and pose clear this flag, so the trigger is set once per stop however often idle is
    // requested.
    if (_customerIsIdle)
    {
        return;
    }
    _customerIsIdle = true;
    animator.SetTrigger(trigger);
    _lastTriggerHash = trigger;
    HideHeldProps();
}

// Accepts exactly the room's prefix and two digits from 01 to 10: for room 4, "pose_r04_07" gives
// 7. An id of another room, "pose_r04_7" and "pose_r04_12" all give 10, so the answer is always in
// 1 to 10 and can index a table.
int CusController::PoseNumber(int room, std::string_view poseId)
{
    const std::string_view id = Trim(poseId);
    char prefix[16];
    const int length = std::snprintf(prefix, sizeof prefix, "pose_r%02d_", room);
    // snprintf reports an error with a negative number, which would become a huge size without the
    // max.
    const size_t size = static_cast<size_t>(std::max(length, 0));
    if (id.size() == size + 2 && id.starts_with(std::string_view(prefix, size)))
    {
        const char tens = id[size];
        const char ones = id[size + 1];
        if (tens >= '0' && tens <= '9' && ones >= '0' && ones <= '9')
        {
            const int number = (tens - '0') * 10 + (ones - '0');
            if (number >= 1 && number <= 10)
            {
                return number;
            }
        }
    }
    return 10;
}

// Room 2 and pose 3 give the hash of "CharPose_Treadmill_03". The name must match the controller's
// state exactly.
int CusController::PoseStateHash(int room, int pose)
{
    char name[48];
    std::snprintf(name, sizeof name, "CharPose_%s_%02d", RoomPoseName(room), std::clamp(pose, 1, 10));
    return engine::Animator::StringToHash(name);
}

// Two poses share each glove state: 1 and 2 give 1, 3 and 4 give 2, 9 and 10 give 5. Unknown ids
// count as pose 10 and so also show state 5. State 0, which hides the gloves, does not come from
// here.
int CusController::GloveState(std::string_view poseId)
{
    const int pose = PoseNumber(4, poseId);
    return pose >= 9 ? 5 : (pose + 1) / 2;
}

// Each pose has its own hammer: "pose_r06_03" gives 3. An unknown id gives 0, the hidden state.
int CusController::HammerState(std::string_view poseId)
{
    const std::string_view id = Trim(poseId);
    const int pose = PoseNumber(6, id);
    // PoseNumber answers 10 for unknown ids too; only the real tenth pose shows hammer 10.
    return pose == 10 && id != "pose_r06_10" ? 0 : pose;
}

// Poses without a case here keep the offset they come in with. That is the default one, except in
// room 5, where SetPlayPose does not reset it.
void CusController::ApplyPoseOffset(int room, int pose)
{
    engine::Node* node = m_customTransform.Get();
    if (node == nullptr)
    {
        return;
    }
    switch (room)
    {
    case 1:
        if (pose == 7 || pose == 8)
        {
            node->SetLocalPosition({-0.048f, -0.015f, -0.002f});
        }
        else if (pose == 9)
        {
            node->SetLocalPosition({0.022f, 0.165f, -0.023f});
        }
        else if (pose == 10)
        {
            node->SetLocalPosition({0.005f, 0.155f, -0.567f});
            // Replaces the half turn that SetPlayPose gave rooms 1 and 2, so it has to come after
            // it.
            node->SetLocalRotation(engine::Quaternion(0.0f, 0.0f, 0.9369256f, 0.3495288f));
        }
        break;
    case 2:
        // The pose comes from PoseNumber and lies in 1 to 10, which keeps the index within the ten
        // heights.
        node->SetLocalPosition({0.0f, kRoom2Heights[static_cast<size_t>(pose - 1)], 0.0f});
        break;
    case 3:
        if (pose == 9)
        {
            node->SetLocalPosition({0.0f, 0.0f, -0.26f});
        }
        else if (pose == 10)
        {
            node->SetLocalPosition({0.0f, 0.0f, -0.6f});
        }
        break;
    default:
        break;
    }
}

void CusController::ApplyPoseTools(int room, std::string_view poseId)
{
    if (room == 2)
    {
        ShowEffectSweat();
    }
    else
    {
        HideEffectSweat();
    }
    if (room == 4)
    {
        ShowGloveAndHelm(poseId);
    }
    else
    {
        HideGloveAndHelm();
    }
    if (room == 6)
    {
        // Room 6 sets the hammer and rooms 1, 2 and 5 hide it, while rooms 3 and 4 leave it as it
        // was.
        ShowHammer(poseId);
    }
    else if (room != 3 && room != 4)
    {
        HideHammer();
    }
}

// Common path of the six room calls: body offset first, then controller, root motion, state and
// props. Rooms outside 1 to 6 and customers without an animator are turned away before anything
// changes.
void CusController::SetPlayPose(int room, std::string_view poseId)
{
    if (!HasAnimator() || room < 1 || room > 6)
    {
        return;
    }
    engine::Animator& animator = *m_cusAnimator;
    if (room != 5)
    {
        SetDefaultCustomTransform();
    }
    if (room == 1 || room == 2)
    {
        if (engine::Node* node = m_customTransform.Get())
        {
            // Must follow the reset above, which would otherwise undo the turn.
            node->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        }
    }
    CustomerAnimatorResetPositionTransform();
    const int pose = PoseNumber(room, poseId);
    const int state = PoseStateHash(room, pose);
    // Applied even for a repeated pose, because the reset above has just removed the offset.
    ApplyPoseOffset(room, pose);
    // The pose played last is not started again. Walk and idle do not clear this value, so
    // returning to the same pose after them needs CleanHashId first.
    if (state == _lastStateAnimHash)
    {
        return;
    }
    if (const CusManager* manager = m_cusManager.Get())
    {
        // The controller has to be in place before Play, which looks the state up in the current
        // one; a swap afterwards would restart in the default state.
        UseController(animator, manager->RoomController(room));
    }
    CustomerAnimatorSetApplyRootMotion(true);
    _lastStateAnimHash = state;
    animator.Play(state, 0, 0.0f);
    _customerIsIdle = false;
    ApplyPoseTools(room, poseId);
}

void CusController::SetPlayR01Pose(std::string_view poseId)
{
    SetPlayPose(1, poseId);
}

void CusController::SetPlayR02Pose(std::string_view poseId)
{
    SetPlayPose(2, poseId);
}

void CusController::SetPlayR03Pose(std::string_view poseId)
{
    SetPlayPose(3, poseId);
}

void CusController::SetPlayR04Pose(std::string_view poseId)
{
    SetPlayPose(4, poseId);
}

void CusController::SetPlayR05Pose(std::string_view poseId)
{
    SetPlayPose(5, poseId);
}

void CusController::SetPlayR06Pose(std::string_view poseId)
{
    SetPlayPose(6, poseId);
}

// --- Tools and clothes ---

void CusController::ShowEffectSweat()
{
    if (ParticleControl* sweat = m_sweatParticle.Get())
    {
        sweat->TurnOn();
    }
}

void CusController::HideEffectSweat()
{
    if (ParticleControl* sweat = m_sweatParticle.Get())
    {
        sweat->TurnOff();
    }
}

namespace
{

void SetVs(const engine::Ref<VisualState>& vs, int state)
{
    if (VisualState* visual = vs.Get())
    {
        visual->SetState(state, true);
    }
}

} // namespace

// Helmet and both gloves share one state number, so the three always change as a set.
void CusController::ShowGloveAndHelm(std::string_view poseId)
{
    const int state = GloveState(poseId);
    SetVs(m_helmVs, state);
    SetVs(m_leftGloveVs, state);
    SetVs(m_rightGloveVs, state);
}

void CusController::HideGloveAndHelm()
{
    SetVs(m_helmVs, 0);
    SetVs(m_leftGloveVs, 0);
    SetVs(m_rightGloveVs, 0);
}

void CusController::ShowHammer(std::string_view poseId)
{
    SetVs(m_hammer, HammerState(poseId));
}

void CusController::HideHammer()
{
    SetVs(m_hammer, 0);
}

void CusController::SetSkins(bool training)
{
    // With fewer than two skins nothing is switched, so a customer with a single skin does not
    // become invisible.
    if (m_skin.size() < 2)
    {
        return;
    }
    if (engine::MeshRenderer* street = m_skin[0].Get())
    {
        street->SetEnabled(!training);
    }
    if (engine::MeshRenderer* gym = m_skin[1].Get())
    {
        gym->SetEnabled(training);
    }
}

void CusController::SetSkinNormal(bool withoutAnimation)
{
    if (!withoutAnimation)
    {
        PlayAnimationChangeCloth();
    }
    // The skins change as the spin starts, not when it ends.
    SetSkins(false);
}

void CusController::SetSkinTraining()
{
    PlayAnimationChangeCloth();
    SetSkins(true);
}

// Plays two tweens at once on the animator's node: a spin about the vertical axis and a hop. Both
// take kClothSeconds and write different parts of the transform, so they do not disturb each
// other.
void CusController::PlayAnimationChangeCloth()
{
    if (!HasAnimator())
    {
        return;
    }
    engine::Node& node = m_cusAnimator->GetNode();
    engine::TweenManager& tweens = engine::TweenManager::Get();
    // A spin still running from an earlier change would write the same rotation and height as the
    // new one.
    tweens.Kill(node);
    // The callbacks hold a checked reference rather than a plain pointer, since the node may be
    // gone when a tween calls them.
    engine::Ref<engine::Node> target = &node;
    tweens
        .Virtual(
            0.0f,
            kClothSpinDegrees,
            kClothSeconds,
            [target](float degrees) {
                if (engine::Node* spun = target.Get())
                {
                    const engine::Vector3 world = spun->GetEulerAngles();
                    spun->SetLocalEulerAngles({Positive(world.x), degrees, Positive(world.z)});
                }
            })
        .SetEase(engine::Ease::InOutCubic)
        .SetTarget(node)
        .SetLink(node)
        .OnComplete([target] {
            if (engine::Node* spun = target.Get())
            {
                // Ends on exactly zero, whatever angle the spin stopped at.
                spun->SetLocalEulerAngles(engine::Vector3(0.0f));
            }
        });
    tweens
        .Virtual(
            0.0f,
            180.0f,
            kClothSeconds,
            [target](float degrees) {
                if (engine::Node* hop = target.Get())
                {
                    engine::Vector3 position = hop->GetLocalPosition();
                    // Half a sine wave makes the hop: 0 at the start, the full kClothHopHeight at
                    // 90 degrees, about 0.71 of it at 135 and back to 0 at 180.
                    position.y = kClothHopHeight * std::sin(glm::radians(degrees));
                    hop->SetLocalPosition(position);
                }
            })
        .SetEase(engine::Ease::Linear)
        .SetTarget(node)
        .SetLink(node)
        .OnComplete([target] {
            if (engine::Node* hop = target.Get())
            {
                engine::Vector3 position = hop->GetLocalPosition();
                // The sine of 180 degrees is not exactly zero in floating point, so the landing
                // height is set by hand.
                position.y = 0.0f;
                hop->SetLocalPosition(position);
            }
        });
}

// --- Lifecycle ---

void CusController::OnDisable()
{
    if (engine::Animator* animator = m_cusAnimator.Get())
    {
        // Ends the clothes animation with the customer, so a disabled one does not go on spinning
        // and hopping.
        engine::TweenManager::Get().Kill(animator->GetNode());
    }
}

void CusController::OnDestroy()
{
    // The waiting switch and the callbacks belong to this visit; both are dropped, and the
    // callbacks are not run.
    StopMoveAroundSwitch();
    _callBackWhenCusFreedom.Clear();
}

void CusController::Describe(engine::TypeBuilder<CusController>& type)
{
    type.Field("agentMoveStoreConfig", &CusController::agentMoveStoreConfig)
        .Field("agentMoveRandomConfig", &CusController::agentMoveRandomConfig)
        .Field("isCustomerTutorial", &CusController::isCustomerTutorial)
        .Field("customerId", &CusController::customerId)
        .Field("debugId", &CusController::debugId);
}

} // namespace game
