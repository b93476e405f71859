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
    /// Attaches the hit events: each landed punch costs stamina and hurts the target mob, or the boss
    /// (with the damage shown over it) when he has no target.
    void AttachPunches();

    /// Empties the four action slots: no gesture punches until a task fills them again.
    void ClearActions();

    // Swipes are mirrored: a swipe to the left throws the right cross. On a gesture step of the
    // unfinished tutorial only that step's gesture counts (and marks the step done).
    virtual void CallbackUserTap();
    virtual void CallbackUserSwipeLeft();
    virtual void CallbackUserSwipeRight();
    virtual void CallbackUserSwipeUp();

    /// The tutorial's gesture steps: tap (A1001), swipe right (A1002), swipe left (A1003), swipe up (A1004).
    static bool InjectLogicTutorial1();
    static bool InjectLogicTutorial2();
    static bool InjectLogicTutorial3();
    static bool InjectLogicTutorial4();

    static void Describe(engine::TypeBuilder<MainCharController>& type);

protected:
    void SetPunch(int trigger) override;

private:
    engine::Ref<MobController> _mobTarget;
};

} // namespace game
