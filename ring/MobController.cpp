/*
 * Keeps one mob's health and body in step with the fight. A punch on the mob comes in through the
 * SetMobGetHitFrom methods, goes through GetHit to MainDealWithDamageTake, and ends in a hit
 * animation or in SetKnockedOutAnim. Punches the other way run through the handler that
 * EnterBattle attaches, which passes them to the ring manager with this mob's power. Both ways
 * need mobInfo: without it no damage is dealt or taken.
 */
#include "MobController.h"

#include "BoxingRingManager.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/PrefabModule.h"
#include "presentation/RagdollController.h"

#include <algorithm>

namespace game
{

void MobController::MatchingRef(PrefabModule* module, BoxingRingManager* manager)
{
    FighterController::MatchingRef(module, manager);
    if (module == nullptr)
    {
        return;
    }
    if (auto skins = module->GetElementsT<engine::MeshRenderer>("skinYoga", false))
    {
        for (engine::MeshRenderer* skin : *skins)
        {
            m_skin.emplace_back(skin);
        }
    }
    m_ragdollController = module->GetElementT<RagdollController>("ragdollControl", false);
    if (RagdollController* ragdoll = m_ragdollController.Get())
    {
        // The rag doll stays off while the mob lives; SetKnockedOutAnim switches it on.
        ragdoll->UpdateStatus(false);
    }
    m_shadow = module->GetElementT<engine::SpriteRenderer>("shadow", false);
    if (engine::SpriteRenderer* shadow = m_shadow.Get())
    {
        shadow->SetEnabled(true);
    }
}

void MobController::SetCarInfo(engine::Node* transCar, engine::Vector3 positionSpawn)
{
    _transCar = transCar;
    if (transCar == nullptr)
    {
        m_positionCar = engine::Vector3(0.0f);
        return;
    }
    m_positionCar = positionSpawn;
    GetNode().SetPosition(positionSpawn);
}

void MobController::SetGroupAndOrder(int group, int order)
{
    groupIndex = group;
    orderIndex = order;
}

void MobController::EnterBattle()
{
    if (behaviorActionStartGame)
    {
        behaviorActionStartGame();
    }
    // The handler captures a Ref and looks up the mob, the manager and mobInfo again at each
    // punch, so an event that comes when one of them is missing lands nothing.
    engine::Ref<MobController> self(this);
    AttachHitEvents([self](int punch) {
        MobController* mob = self.Get();
        BoxingRingManager* manager = mob ? mob->m_boxingRingManager.Get() : nullptr;
        if (manager == nullptr || !mob->mobInfo)
        {
            return;
        }
        const float power = mob->mobInfo->power;
        switch (punch)
        {
        case kHook:
            manager->SetMainCharGetHitFromHook(power);
            break;
        case kJab:
            manager->SetMainCharGetHitFromJab(power);
            break;
        case kCrossLeft:
            manager->SetMainCharGetHitFromCrossLeft(power);
            break;
        // A code other than hook, jab or cross left is dealt as a cross right.
        default:
            manager->SetMainCharGetHitFromCrossRight(power);
            break;
        }
    });
    enterBoxingRing = true;
}

// Damage comes first, since it decides the reaction: a lethal punch plays the knock-out alone,
// with no hit animation. With 30 HP, a punch of 10 leaves 20 and plays the hit; a further 20
// leaves 0 and knocks the mob out.
void MobController::GetHit(int punch, float damage)
{
    if (MainDealWithDamageTake(damage))
    {
        SetKnockedOutAnim();
        return;
    }
    if (punch == kJab)
    {
        SetJabHitAnim();
    }
    else if (punch == kHook)
    {
        SetHookHitAnim();
    }
    else
    {
        SetCrossHitAnim();
    }
}

void MobController::SetMobGetHitFromJab(float damage)
{
    GetHit(kJab, damage);
}

void MobController::SetMobGetHitFromCrossLeft(float damage)
{
    GetHit(kCrossLeft, damage);
}

void MobController::SetMobGetHitFromCrossRight(float damage)
{
    GetHit(kCrossRight, damage);
}

void MobController::SetMobGetHitFromHook(float damage)
{
    GetHit(kHook, damage);
}

// Unlike GetHit it plays nothing on a mob that survives, and it hands the result back to the
// caller.
bool MobController::CoreMobDealWithHit(float damage)
{
    const bool knockedOut = MainDealWithDamageTake(damage);
    if (knockedOut)
    {
        SetKnockedOutAnim();
    }
    return knockedOut;
}

bool MobController::MainDealWithDamageTake(float damage)
{
    if (!mobInfo)
    {
        return false;
    }
    mobInfo->currentHP -= damage;
    BoxingRingManager* manager = m_boxingRingManager.Get();
    const bool godMode = manager != nullptr && manager->m_godMod;
    // In god mode a single hit is enough, whatever HP is left. Without a manager god mode counts
    // as off.
    if (!godMode && mobInfo->currentHP > 0.0f)
    {
        // The share of health left: 60 of 80 gives 0.75. The test on maxHP avoids a division by
        // zero.
        mobInfo->normalizeHp =
            mobInfo->maxHP > 0.0f ? std::clamp(mobInfo->currentHP / mobInfo->maxHP, 0.0f, 1.0f) : 0.0f;
        return false;
    }
    // HP is held at zero, so the overshoot of a heavy punch (10 - 25 = -15) is not kept.
    mobInfo->currentHP = 0.0f;
    mobInfo->normalizeHp = 0.0f;
    if (manager != nullptr)
    {
        manager->RemoveTargetMob();
    }
    return true;
}

void MobController::SetKnockedOutAnim()
{
    // A punch already swinging may land again; counting it twice would let a fifth mob in early.
    if (isDeath)
    {
        return;
    }
    if (engine::SpriteRenderer* shadow = m_shadow.Get())
    {
        shadow->SetEnabled(false);
    }
    if (BoxingRingManager* manager = m_boxingRingManager.Get())
    {
        manager->SubtractMobLimitInRing();
    }
    // The flag stops a second run of this method and makes MobFindAndMoveToMainTask fail on its
    // next update.
    isDeath = true;
    SetTreeBool("isDeath", true);
    // The body flies free: the agent would hold it on the mesh.
    if (engine::NavMeshAgent* agent = m_agent.Get())
    {
        agent->SetEnabled(false);
    }
    if (RagdollController* ragdoll = m_ragdollController.Get())
    {
        engine::Random& random = engine::Random::Get();
        // Force and direction are written before UpdateStatus(true), so they are in place when the
        // rag doll switches on. A random value of 0.5 gives a force of 20 + 10 x 0.5 = 25, mostly
        // upwards.
        ragdoll->forcePower = kForceBase + kForceSpread * random.Value();
        ragdoll->directionForce = engine::Vector3(0.0f, 0.7f, random.Range(-0.5f, -0.25f));
        ragdoll->UpdateStatus(true);
    }
    StopHandParticle();
    PlayEffectHitTop();
}

float MobController::GetSpeedAnimator() const
{
    const engine::NavMeshAgent* agent = m_agent.Get();
    // An agent speed of 2 gives 3; without an agent the result is 0.
    return agent ? agent->speed * 1.5f : 0.0f;
}

void MobController::Describe(engine::TypeBuilder<MobController>& type)
{
    type.Base<FighterController>()
        .Field("groupIndex", &MobController::groupIndex)
        .Field("orderIndex", &MobController::orderIndex)
        .Field("readyForGoToRing", &MobController::readyForGoToRing)
        .Field("enterBoxingRing", &MobController::enterBoxingRing);
}

} // namespace game
