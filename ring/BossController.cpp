#include "BossController.h"

#include "engine/core/Node.h"

namespace game
{

void BossController::MatchingRef(PrefabModule* module, BoxingRingManager* manager)
{
    FighterController::MatchingRef(module, manager);
    m_waitStartBattle = true;
}

void BossController::SetBossCarInfo(engine::Node* transCar, engine::Vector3 positionSpawn)
{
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
    if (behaviorActionStartGame)
    {
        behaviorActionStartGame();
    }
    DetachHitEvents();
}

void BossController::Describe(engine::TypeBuilder<BossController>& type)
{
    type.Base<FighterController>().Field("bossId", &BossController::bossId);
}

} // namespace game
