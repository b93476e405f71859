/*
 * Prepares the boss for the ring and connects its punches to the duel. EnterBattle first calls the
 * start hook, if one is set, and then attaches a handler that routes each punch through the ring
 * manager, with the power read from the manager's record at that moment.
 */
#include "BossController.h"

#include "BoxingRingManager.h"
#include "MainCharController.h"
#include "engine/core/Node.h"
#include "gamedata/ViewBoxingRingUI.h"

namespace game
{

void BossController::MatchingRef(PrefabModule* module, BoxingRingManager* manager)
{
    FighterController::MatchingRef(module, manager);
    m_waitStartBattle = true;
}

void BossController::SetBossCarInfo(engine::Node* transCar, engine::Vector3 positionSpawn)
{
    // Stored even when null, so a car from an earlier call does not remain.
    _transCar = transCar;
    if (transCar == nullptr)
    {
        return;
    }
    m_positionCar = positionSpawn;
    GetNode().SetPosition(positionSpawn);
}

void BossController::EnterBattle()
{
    // BossWaitForBattle sets this hook while it waits and clears it afterwards.
    if (behaviorActionStartGame)
    {
        behaviorActionStartGame();
    }
    // The handler keeps a Ref and looks up boss, manager and record on each punch, so it does
    // nothing once one of them is gone.
    engine::Ref<BossController> self(this);
    AttachHitEvents([self](int punch) {
        BossController* boss = self.Get();
        BoxingRingManager* manager = boss ? boss->m_boxingRingManager.Get() : nullptr;
        ViewBoxingRingUI* record = manager ? manager->Record() : nullptr;
        if (record == nullptr)
        {
            return;
        }
        manager->BossDealWithStaminaTake(BoxingRingManager::percentLoseStamina_Jab);
        // Both crosses share one power; left and right differ only in the hit call below.
        const float power = punch == kJab    ? record->powerJabBoss
                            : punch == kHook ? record->powerHookBoss
                                             : record->powerCrossPunchBoss;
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
        default:
            manager->SetMainCharGetHitFromCrossRight(power);
            break;
        }
        if (MainCharController* main = manager->m_mainCharCurrent.Get())
        {
            ShowDamage(main->GetNode().GetPosition(), power);
        }
    });
}

void BossController::Describe(engine::TypeBuilder<BossController>& type)
{
    type.Base<FighterController>().Field("bossId", &BossController::bossId);
}

} // namespace game
