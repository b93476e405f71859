#include "MobController.h"

#include "engine/core/Node.h"

namespace game
{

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

void MobController::Describe(engine::TypeBuilder<MobController>& type)
{
    type.Base<FighterController>()
        .Field("groupIndex", &MobController::groupIndex)
        .Field("orderIndex", &MobController::orderIndex)
        .Field("readyForGoToRing", &MobController::readyForGoToRing)
        .Field("enterBoxingRing", &MobController::enterBoxingRing);
}

} // namespace game
