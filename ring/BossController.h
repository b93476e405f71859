#pragma once

#include "FighterController.h"

#include <vector>

namespace game
{

/// The stage boss: it steps out of its car, waits beside the ring through the mob rounds, jumps in and
/// fights the duel on its own.
class BossController : public FighterController
{
public:
    int bossId = 0;
    /// Cleared once the entrance into the ring is over.
    bool m_waitStartBattle = true;
    engine::Ref<engine::Node> _transCar;
    engine::Vector3 m_positionCar{0.0f};
    std::vector<engine::Ref<engine::Node>> m_goToBoxingRingPath;

    void MatchingRef(PrefabModule* module, BoxingRingManager* manager) override;

    /// With a car the boss stands at `positionSpawn`; without one it stays where it is.
    void SetBossCarInfo(engine::Node* transCar, engine::Vector3 positionSpawn);

    /// Runs the duel hook, then attaches the hit events: each landed punch costs the boss stamina, hurts
    /// the main character and shows the damage over him.
    virtual void EnterBattle();

    static void Describe(engine::TypeBuilder<BossController>& type);
};

} // namespace game
