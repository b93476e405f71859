/*
 * Turns a fighter's pose, punch and hit requests into animator triggers, particle effects and hit
 * callbacks. MatchingRef has to come first, because the other methods work through the references
 * it fills and quietly do less where one is empty. Pose and punch setters store one trigger and
 * raise a flag; the animator sees nothing until UpdateControl hands the stored trigger to
 * CoreChangeAnimFightWithBlend. Particles, in contrast, switch at the moment of the call. Hit
 * callbacks run from animation events, so their timing follows the clip.
 */
#include "FighterController.h"

#include "BoxingRingManager.h"
#include "engine/anim/Animator.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/core/Node.h"
#include "engine/nav/NavMeshAgent.h"
#include "framework/PrefabModule.h"
#include "gamedata/AnimHash.h"
#include "gym/NavMeshAgentMoveSimple.h"
#include "gym/Vexa_Controller.h"
#include "presentation/AnimEvents.h"
#include "presentation/GameUtilities.h"
#include "presentation/ParabolicTrajectory.h"
#include "presentation/ParticleControl.h"
#include "presentation/VFXDamageControl.h"

namespace game
{

namespace
{

void Off(const engine::Ref<ParticleControl>& particle)
{
    if (ParticleControl* control = particle.Get())
    {
        control->TurnOff();
    }
}

void On(const engine::Ref<ParticleControl>& particle)
{
    if (ParticleControl* control = particle.Get())
    {
        control->TurnOn();
    }
}

// A template without this particle yields an empty reference, which On and Off later skip, so
// effects are optional per fighter.
engine::Ref<ParticleControl> QuietParticle(PrefabModule& module, std::string_view id)
{
    ParticleControl* control = module.GetElementT<ParticleControl>(id, false);
    if (control != nullptr)
    {
        control->ClearSkipFirstTime();
        control->TurnOff();
    }
    return control;
}

} // namespace

void FighterController::MatchingRef(PrefabModule* module, BoxingRingManager* manager)
{
    m_boxingRingManager = manager;
    m_module = module;
    // Without a module the earlier part references stay as they were and no mover is added; only
    // the manager and module are replaced.
    if (module == nullptr)
    {
        return;
    }
    m_animator = module->GetElementT<engine::Animator>("animator");
    m_animEvent = module->GetElementT<AnimEvents>("animEvent");
    if (AnimEvents* events = m_animEvent.Get())
    {
        // Punches land on every swing, not only the first.
        events->cleanAfterTrigger = false;
    }
    m_agent = module->GetElementT<engine::NavMeshAgent>("agent");
    m_behavior = module->GetElementT<engine::BehaviorTree>("behavior");
    m_customTransform = module->GetElementT<engine::Node>("customTransform", false);
    m_leftHandParticle = QuietParticle(*module, "leftHandParticle");
    m_rightHandParticle = QuietParticle(*module, "rightHandParticle");
    m_effectHitMiddle = QuietParticle(*module, "effectHitMiddle");
    m_effectHitTop = QuietParticle(*module, "effectHitTop");
    auto& mover = GetNode().AddComponent<NavMeshAgentMoveSimple>();
    // The agent is handed over before StartComponent, so the mover already has it when it starts.
    mover.agent = m_agent;
    mover.StartComponent();
    navMeshAgentMoveSimple = &mover;
    m_parabolicTrajectory = module->GetElementT<ParabolicTrajectory>("parabolicTrajectory", false);
    // Needs m_animEvent from above. From here no punch lands until AttachHitEvents is called.
    DetachHitEvents();
}

void FighterController::MoveTo(engine::Vector3 target)
{
    if (NavMeshAgentMoveSimple* mover = navMeshAgentMoveSimple.Get())
    {
        mover->MoveToTarget(target);
    }
    SetWalkAnim();
}

// There is one slot, not a queue: a walk followed by a punch before the next UpdateControl plays
// only the punch.
void FighterController::SetDirtyUpdateAnimation(int trigger)
{
    _animTrigger = trigger;
    _isDirtyChangeAnimation = true;
}

void FighterController::UpdateControl()
{
    // -1 means that no trigger has been recorded yet.
    if (!_isDirtyChangeAnimation || _animTrigger == -1)
    {
        return;
    }
    // Only the flag is cleared. _animTrigger keeps its value, so animTrigger() still tells which
    // pose was requested last, and the main character's tasks rely on that to notice a leftover
    // walk.
    _isDirtyChangeAnimation = false;
    CoreChangeAnimFightWithBlend(0, _animTrigger);
}

void FighterController::CoreChangeAnimFightWithBlend(int /*animHash*/, int triggerHash)
{
    // The model root is optional; without it the trigger is still applied, just without the fight
    // scale and the reset pose.
    if (engine::Node* model = m_customTransform.Get())
    {
        model->SetLocalScale(engine::Vector3(kFightScale));
        model->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        model->SetLocalPosition(engine::Vector3(0.0f));
    }
    engine::Animator* animator = m_animator.Get();
    if (animator == nullptr)
    {
        return;
    }
    BoxingRingManager* manager = m_boxingRingManager.Get();
    // The controller is assigned only when it differs, so a fighter already using the fight
    // controller keeps it from one trigger to the next.
    if (manager != nullptr && manager->charFightController &&
        animator->GetController() != manager->charFightController.Get())
    {
        animator->SetController(manager->charFightController.Get());
    }
    engine::Node& animatorNode = animator->GetNode();
    animatorNode.SetLocalPosition(engine::Vector3(0.0f));
    // While walking, the mover and agent carry the node, so the clip must not move it as well. The
    // rotation is reset too, which drops any turn left on the animator's node by an earlier clip.
    if (triggerHash == AnimHash::WalkTrigger)
    {
        animator->applyRootMotion = false;
        animatorNode.SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    }
    else
    {
        animator->applyRootMotion = true;
    }
    animatorNode.SetLocalPosition(engine::Vector3(0.0f));
    animator->ResetTrigger(triggerHash);
    animator->SetTrigger(triggerHash);
}

void FighterController::SetIdleFightAnim()
{
    SetDirtyUpdateAnimation(AnimHash::IdleTrigger);
}

void FighterController::SetWalkAnim()
{
    SetDirtyUpdateAnimation(AnimHash::WalkTrigger);
}

// The glow starts at once, although the swing itself waits for UpdateControl. Overrides build on
// this, as the main character does to add a vibration.
void FighterController::SetPunch(int trigger)
{
    SetDirtyUpdateAnimation(trigger);
    PlayHandParticle();
}

void FighterController::SetJabAnim()
{
    SetPunch(AnimHash::JabTrigger);
}

void FighterController::SetHookAnim()
{
    SetPunch(AnimHash::HookTrigger);
}

void FighterController::SetCrossLeftAnim()
{
    SetPunch(AnimHash::CrossLeftTrigger);
}

void FighterController::SetCrossRightAnim()
{
    SetPunch(AnimHash::CrossRightTrigger);
}

// isDeath is set immediately, so code that tests it sees the fighter as down before the knock-out
// clip has been triggered.
void FighterController::SetKnockedOutAnim()
{
    SetDirtyUpdateAnimation(AnimHash::KnockedOutTrigger);
    StopHandParticle();
    PlayEffectHitTop();
    isDeath = true;
}

void FighterController::SetVictoryAnim()
{
    SetDirtyUpdateAnimation(AnimHash::VictoryTrigger);
    StopHandParticle();
}

// Since no trigger is recorded, a pose or punch already waiting is still applied by the next
// UpdateControl.
void FighterController::SetJabHitAnim()
{
    StopHandParticle();
    PlayEffectHitTop();
}

void FighterController::SetCrossHitAnim()
{
    StopHandParticle();
    PlayEffectHitMiddle();
}

void FighterController::SetHookHitAnim()
{
    StopHandParticle();
    PlayEffectHitMiddle();
}

void FighterController::PlayHandParticle()
{
    On(m_leftHandParticle);
    On(m_rightHandParticle);
}

void FighterController::StopHandParticle()
{
    Off(m_leftHandParticle);
    Off(m_rightHandParticle);
}

void FighterController::PlayEffectHitMiddle()
{
    On(m_effectHitMiddle);
}

void FighterController::PlayEffectHitTop()
{
    On(m_effectHitTop);
}

void FighterController::DetachHitEvents()
{
    if (AnimEvents* events = m_animEvent.Get())
    {
        for (std::string_view name : kHitEvents)
        {
            events->RemoveAllAction(name);
        }
    }
}

void FighterController::AttachHitEvents(std::function<void(int punch)> onHit)
{
    // Detaching first keeps a repeated call from stacking listeners, which would count one punch
    // twice. It also runs when onHit is empty, so passing an empty function simply removes the
    // listeners.
    DetachHitEvents();
    AnimEvents* events = m_animEvent.Get();
    if (events == nullptr || !onHit)
    {
        return;
    }
    for (size_t i = 0; i < kHitEvents.size(); ++i)
    {
        // The index is captured by value for each listener: "HitFromJab" stands at 1 in
        // kHitEvents, so its listener calls onHit(1), which equals kJab. Reordering the array
        // means changing the four constants with it.
        const int punch = static_cast<int>(i);
        events->AddActionEvent(kHitEvents[i], Action(*this, [onHit, punch] { onHit(punch); }), false);
    }
}

void FighterController::SetTreeBool(std::string_view name, bool value)
{
    engine::BehaviorTree* tree = m_behavior.Get();
    if (engine::SharedVariable* variable = tree ? tree->GetVariable(name) : nullptr)
    {
        // A variable of the same name but another type is left untouched rather than written as a
        // bool.
        if (variable->GetType() == engine::VariableType::Bool)
        {
            variable->Set<bool>(value);
        }
    }
}

void FighterController::ShowDamage(engine::Vector3 at, float power)
{
    Vexa_Controller* root = Vexa_Controller::instance();
    if (VFXDamageControl* damage = root ? root->damageControlFx.Get() : nullptr)
    {
        damage->ShowEffectDamage(at, "-" + SDK::GameUtilities::CurrenciesBaseOnNumber::ConvertForShort(power));
    }
}

void FighterController::FaceTowards(engine::Vector3 target)
{
    engine::Node& node = GetNode();
    // Taking the node's own height keeps the fighter upright. With the node at (2, 0, 0) and a
    // target at (2, 5, 0), the target becomes (2, 0, 0), the length is 0 and no turn is made, as
    // there is no direction to look in.
    target.y = node.GetPosition().y;
    if (glm::length(target - node.GetPosition()) > 1e-5f)
    {
        node.LookAt(target);
    }
}

void FighterController::Describe(engine::TypeBuilder<FighterController>& /*type*/) {}

} // namespace game
