#pragma once

#include "FighterController.h"
#include "MobInfo.h"

#include <memory>

namespace game
{

/// One mob of a round: it walks out of the boss's car into its formation slot, waits its turn, jumps
/// into the ring and fights the main character until it is knocked out.
class MobController : public FighterController
{
public:
    int groupIndex = 0;
    int orderIndex = 0;
    bool readyForGoToRing = false;
    bool enterBoxingRing = false;
    int mobId = 0;
    std::shared_ptr<MobInfo> mobInfo;
    engine::Ref<engine::Node> _transCar;
    engine::Vector3 m_positionCar{0.0f};
    float m_timeWaitStartEnterBoxing = 0.0f;

    /// With a car the mob stands at `positionSpawn`; without one the spawn point is zero and the mob
    /// stays where it is.
    void SetCarInfo(engine::Node* transCar, engine::Vector3 positionSpawn);

    void SetGroupAndOrder(int group, int order);

    static void Describe(engine::TypeBuilder<MobController>& type);
};

} // namespace game
