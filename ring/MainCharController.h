#pragma once

#include "FighterController.h"

#include <functional>

namespace game
{

class MobController;

/// The gym's own boxer in the ring: he fights the mobs of each round, then the boss, throwing the punch
/// the player's gesture chose. His tasks fill the four action slots; a gesture runs its slot.
class MainCharController : public FighterController
{
public:
    int id = 0;
    std::function<void()> behaviorActionDoAnimJab;
    std::function<void()> behaviorActionDoAnimCrossLeft;
    std::function<void()> behaviorActionDoAnimCrossRight;
    std::function<void()> behaviorActionDoAnimHook;

    void MatchingRef(PrefabModule* module, BoxingRingManager* manager) override;

    void SetPosition(engine::Vector3 position);

    /// None also detaches the hit events, so a punch already swinging hits nothing.
    void SetMobTarget(MobController* target);

    MobController* mobTarget() const;

    /// Runs the duel hook, then attaches the hit events anew.
    virtual void EnterBattle();

    // Swipes are mirrored: a swipe to the left throws the right cross.
    virtual void CallbackUserTap();
    virtual void CallbackUserSwipeLeft();
    virtual void CallbackUserSwipeRight();
    virtual void CallbackUserSwipeUp();

    static void Describe(engine::TypeBuilder<MainCharController>& type);

private:
    engine::Ref<MobController> _mobTarget;
};

} // namespace game
