#pragma once

#include "FighterController.h"
#include "MobInfo.h"

#include <memory>
#include <vector>

namespace engine
{
class SpriteRenderer;
class MeshRenderer;
} // namespace engine

namespace game
{

class RagdollController;

/// One mob of a round: it walks out of the boss's car into its formation slot, waits its turn, jumps
/// into the ring and fights the main character until it is knocked out.
class MobController : public FighterController
{
public:
    static constexpr float kForceBase = 20.0f;
    static constexpr float kForceSpread = 10.0f;

    int groupIndex = 0;
    int orderIndex = 0;
    bool readyForGoToRing = false;
    bool enterBoxingRing = false;
    int mobId = 0;
    std::shared_ptr<MobInfo> mobInfo;
    engine::Ref<engine::Node> _transCar;
    engine::Vector3 m_positionCar{0.0f};
    float m_timeWaitStartEnterBoxing = 0.0f;
    engine::Ref<RagdollController> m_ragdollController;
    engine::Ref<engine::SpriteRenderer> m_shadow;
    std::vector<engine::Ref<engine::MeshRenderer>> m_skin;
    std::vector<engine::Ref<engine::Node>> m_goToBoxingRingPath;
    std::vector<engine::Ref<engine::Node>> m_goOutBoxingRingPath;

    void MatchingRef(PrefabModule* module, BoxingRingManager* manager) override;

    /// With a car the mob stands at `positionSpawn`; without one the spawn point is zero and the mob
    /// stays where it is.
    void SetCarInfo(engine::Node* transCar, engine::Vector3 positionSpawn);

    void SetGroupAndOrder(int group, int order);

    /// In the ring: its punches land on the main character from now on.
    void EnterBattle();

    void SetMobGetHitFromJab(float damage);
    void SetMobGetHitFromCrossLeft(float damage);
    void SetMobGetHitFromCrossRight(float damage);
    void SetMobGetHitFromHook(float damage);
    /// The damage step without the reaction.
    bool CoreMobDealWithHit(float damage);
    /// HP down by `damage`; true when that (or god mode) knocks the mob out.
    bool MainDealWithDamageTake(float damage);
    /// Once only: the ring count goes down, the body flies off as a rag doll.
    void SetKnockedOutAnim() override;
    float GetSpeedAnimator() const;

    static void Describe(engine::TypeBuilder<MobController>& type);

private:
    void GetHit(int punch, float damage);
};

} // namespace game
