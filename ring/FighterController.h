#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <array>
#include <functional>
#include <string_view>

namespace engine
{
class Animator;
class BehaviorTree;
class NavMeshAgent;
class Node;
} // namespace engine

namespace game
{

class AnimEvents;
class BoxingRingManager;
class NavMeshAgentMoveSimple;
class ParabolicTrajectory;
class ParticleControl;
class PrefabModule;

/// What the three ring fighters share: their template's parts, the animator trigger that waits until the
/// manager's frame step applies it, the fists' glow and the impact bursts, and the hit events their
/// punches land on.
///
///     auto& main = copy->GetNode().AddComponent<MainCharController>();
///     main.MatchingRef(copy, &manager);
///     main.SetIdleFightAnim();     // recorded only
///     main.UpdateControl();        // applied: the fighters' controller, root motion, the trigger
class FighterController : public engine::Behaviour
{
public:
    /// The animation events a punch lands on, in the order the listeners are attached.
    static constexpr std::array<std::string_view, 4> kHitEvents{
        "HitFromHook", "HitFromJab", "HitFromCrossLeft", "HitFromCrossRight"};
    static constexpr float kFightScale = 1.2f;
    /// Indices into kHitEvents.
    static constexpr int kHook = 0;
    static constexpr int kJab = 1;
    static constexpr int kCrossLeft = 2;
    static constexpr int kCrossRight = 3;

    engine::Ref<BoxingRingManager> m_boxingRingManager;
    engine::Ref<PrefabModule> m_module;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<AnimEvents> m_animEvent;
    engine::Ref<engine::NavMeshAgent> m_agent;
    engine::Ref<engine::BehaviorTree> m_behavior;
    engine::Ref<engine::Node> m_customTransform;
    engine::Ref<ParticleControl> m_leftHandParticle;
    engine::Ref<ParticleControl> m_rightHandParticle;
    engine::Ref<ParticleControl> m_effectHitMiddle;
    engine::Ref<ParticleControl> m_effectHitTop;
    engine::Ref<ParabolicTrajectory> m_parabolicTrajectory;
    engine::Ref<NavMeshAgentMoveSimple> navMeshAgentMoveSimple;
    /// The start-of-duel hook a task installs; EnterBattle runs it.
    std::function<void()> behaviorActionStartGame;
    bool _isDirtyChangeAnimation = false;
    int _animTrigger = -1;
    bool isDeath = false;

    int animTrigger() const { return _animTrigger; }

    /// Takes the template's parts, turns the particles off (so the first later turn-on plays), adds and
    /// starts the mover and detaches the hit events.
    virtual void MatchingRef(PrefabModule* module, BoxingRingManager* manager);

    /// Walks there over the mesh.
    void MoveTo(engine::Vector3 target);

    /// Records `trigger` as waiting.
    void SetDirtyUpdateAnimation(int trigger);

    void ClearDirtyUpdateAnimation() { _isDirtyChangeAnimation = false; }

    /// Applies a waiting trigger once.
    virtual void UpdateControl();
    /// The fight look: scale 1.2 on the model root, the fighters' controller, root motion off only for
    /// walking, then the trigger reset and set. `animHash` is not used.
    void CoreChangeAnimFightWithBlend(int animHash, int triggerHash);

    virtual void SetIdleFightAnim();
    virtual void SetWalkAnim();
    virtual void SetJabAnim();
    virtual void SetHookAnim();
    virtual void SetCrossLeftAnim();
    virtual void SetCrossRightAnim();
    virtual void SetKnockedOutAnim();
    virtual void SetVictoryAnim();
    /// Hit reactions: no trigger, the fists go out and a burst plays at the head or the body.
    virtual void SetJabHitAnim();
    virtual void SetCrossHitAnim();
    virtual void SetHookHitAnim();

    void PlayHandParticle();
    void StopHandParticle();
    void PlayEffectHitMiddle();
    void PlayEffectHitTop();

    /// Removes every listener of the four hit events.
    void DetachHitEvents();
    /// Detaches the hit events, then attaches one listener each, called with the event's index in
    /// kHitEvents (0 hook, 1 jab, 2 cross left, 3 cross right).
    void AttachHitEvents(std::function<void(int punch)> onHit);

    /// Writes a bool variable of the fighter's tree (nothing without the tree or the variable).
    void SetTreeBool(std::string_view name, bool value);

    static void Describe(engine::TypeBuilder<FighterController>& type);

    /// "-" and the short form of `power`, floating at `at` (the game's damage effect; nothing without it).
    static void ShowDamage(engine::Vector3 at, float power);
    /// Turns the node to look at `target` on the ground plane.
    void FaceTowards(engine::Vector3 target);

protected:
    /// A punch trigger: recorded, and the fists glow.
    virtual void SetPunch(int trigger);
};

} // namespace game
