/*
 * Connects the player's gestures and the landed punches of the main character to the fight. A
 * gesture first passes the tutorial check, then runs the action slot that a behaviour task has
 * filled; an empty slot makes it do nothing. The resulting punch only starts a swing: damage and
 * stamina cost come later, when the clip raises its hit event and the listener from AttachPunches
 * runs. That listener sends the hit to the current mob target or, without one, to the boss through
 * the manager.
 */
#include "MainCharController.h"

#include "BossController.h"
#include "BoxingRingManager.h"
#include "IGesturePrompts.h"
#include "MobController.h"
#include "engine/core/Node.h"
#include "framework/ApiSystem.h"
#include "gamedata/UserInfo.h"
#include "gamedata/ViewBoxingRingUI.h"
#include "gym/MapManager.h"
#include "gym/Vexa_Controller.h"
#include "services/VibrationController.h"

#include <array>

namespace game
{

namespace
{

void Run(const std::function<void()>& action)
{
    if (action)
    {
        action();
    }
}

// True only while the tutorial is unfinished and its current "INTRO" step is the given one, so
// after the tutorial no gesture is held back.
bool TutorialStep(const char* type)
{
    return !ApiSystem::Execute<bool>(UserInfo::CMD_CheckFinishTutorial) &&
           MapManager::CheckCurrentTutorialMatch("INTRO", type);
}

// The cast gives null when no tutorial view is set or the view does not offer the prompts; the
// gesture still counts then, only its mark is left out.
IGesturePrompts* Prompts()
{
    Vexa_Controller* root = Vexa_Controller::instance();
    return root ? dynamic_cast<IGesturePrompts*>(root->viewTutorial.Get()) : nullptr;
}

// The values index the steps array in TutorialLets, so their order must match InjectLogicTutorial1
// to 4: swipe right is 1 and swipe left is 2.
enum class Gesture
{
    Tap,
    SwipeRight,
    SwipeLeft,
    SwipeUp,
};

/// False when the tutorial stands on another gesture's step; on this gesture's own step it is marked done.
bool TutorialLets(Gesture gesture)
{
    const std::array<bool, 4> steps{
        MainCharController::InjectLogicTutorial1(),
        MainCharController::InjectLogicTutorial2(),
        MainCharController::InjectLogicTutorial3(),
        MainCharController::InjectLogicTutorial4()};
    const size_t own = static_cast<size_t>(gesture);
    // For a swipe left (own = 2) while step A1002 is current, steps[1] is true, so the loop
    // answers false and the punch is not thrown. With no step current, the loop passes and nothing
    // is marked.
    for (size_t i = 0; i < steps.size(); ++i)
    {
        if (i != own && steps[i])
        {
            return false;
        }
    }
    if (steps[own])
    {
        if (IGesturePrompts* prompts = Prompts())
        {
            switch (gesture)
            {
            case Gesture::Tap:
                prompts->ShowTutorialTap(true);
                break;
            case Gesture::SwipeRight:
                prompts->ShowTutorialSwipeRight(true);
                break;
            case Gesture::SwipeLeft:
                prompts->ShowTutorialSwipeLeft(true);
                break;
            case Gesture::SwipeUp:
                prompts->ShowTutorialSwipeUp(true);
                break;
            }
        }
    }
    return true;
}

} // namespace

// The target is dropped so that a newly matched fighter does not start out aimed at an earlier
// mob.
void MainCharController::MatchingRef(PrefabModule* module, BoxingRingManager* manager)
{
    FighterController::MatchingRef(module, manager);
    _mobTarget.Reset();
}

void MainCharController::SetPosition(engine::Vector3 position)
{
    GetNode().SetPosition(position);
}

// Setting a new target does not attach the listeners again after a null target removed them;
// AttachPunches has to follow before punches land.
void MainCharController::SetMobTarget(MobController* target)
{
    _mobTarget = target;
    if (target == nullptr)
    {
        DetachHitEvents();
    }
}

MobController* MainCharController::mobTarget() const
{
    return _mobTarget.Get();
}

// The hook runs first and lets the waiting task go on; attaching afterwards replaces the listeners
// left from the mob rounds.
void MainCharController::EnterBattle()
{
    Run(behaviorActionStartGame);
    AttachPunches();
}

void MainCharController::AttachPunches()
{
    // The listener holds a reference instead of a bare this, so an event that arrives after the
    // fighter is gone finds null and returns.
    engine::Ref<MainCharController> self(this);
    AttachHitEvents([self](int punch) {
        MainCharController* main = self.Get();
        BoxingRingManager* manager = main ? main->m_boxingRingManager.Get() : nullptr;
        ViewBoxingRingUI* record = manager ? manager->Record() : nullptr;
        if (record == nullptr)
        {
            return;
        }
        // Stamina is charged when the punch lands, so a swing whose hit event never comes costs
        // nothing here.
        manager->MainDealWithStaminaTake(BoxingRingManager::percentLoseStamina_Jab * record->ratioStaminaCost);
        manager->CountPunchLanded(punch);
        // Both crosses share one power value; only the jab and the hook have their own.
        const float power = punch == kJab    ? record->powerJabMain
                            : punch == kHook ? record->powerHookMain
                                             : record->powerCrossPunchMain;
        // The target is read at the moment of impact, not when the listeners were attached, so a
        // change of target in mid-swing redirects the hit.
        if (MobController* mob = main->mobTarget())
        {
            switch (punch)
            {
            case kHook:
                mob->SetMobGetHitFromHook(power);
                break;
            case kJab:
                mob->SetMobGetHitFromJab(power);
                break;
            case kCrossLeft:
                mob->SetMobGetHitFromCrossLeft(power);
                break;
            default:
                mob->SetMobGetHitFromCrossRight(power);
                break;
            }
            // Leaving here keeps a punch on a mob from also hurting the boss.
            return;
        }
        switch (punch)
        {
        case kHook:
            manager->SetBossGetHitFromHook(power);
            break;
        case kJab:
            manager->SetBossGetHitFromJab(power);
            break;
        case kCrossLeft:
            manager->SetBossGetHitFromCrossLeft(power);
            break;
        default:
            manager->SetBossGetHitFromCrossRight(power);
            break;
        }
        if (BossController* boss = manager->m_bossCurrent.Get())
        {
            ShowDamage(boss->GetNode().GetPosition(), power);
        }
    });
}

void MainCharController::ClearActions()
{
    behaviorActionDoAnimJab = nullptr;
    behaviorActionDoAnimCrossLeft = nullptr;
    behaviorActionDoAnimCrossRight = nullptr;
    behaviorActionDoAnimHook = nullptr;
}

void MainCharController::SetPunch(int trigger)
{
    FighterController::SetPunch(trigger);
    ApiSystem::Execute(VibrationController::CMD_Vibration_PlayTypeLightImpact, ApiSystem::NO_PARAMS());
}

bool MainCharController::InjectLogicTutorial1()
{
    return TutorialStep("A1001");
}

bool MainCharController::InjectLogicTutorial2()
{
    return TutorialStep("A1002");
}

bool MainCharController::InjectLogicTutorial3()
{
    return TutorialStep("A1003");
}

bool MainCharController::InjectLogicTutorial4()
{
    return TutorialStep("A1004");
}

// What a tap does depends on the task that filled the slot: MainCharWaitForActionUser throws the
// jab at once, while MainCharCheckCacheAction only remembers it for later.
void MainCharController::CallbackUserTap()
{
    if (TutorialLets(Gesture::Tap))
    {
        Run(behaviorActionDoAnimJab);
    }
}

void MainCharController::CallbackUserSwipeLeft()
{
    if (TutorialLets(Gesture::SwipeLeft))
    {
        Run(behaviorActionDoAnimCrossRight);
    }
}

void MainCharController::CallbackUserSwipeRight()
{
    if (TutorialLets(Gesture::SwipeRight))
    {
        Run(behaviorActionDoAnimCrossLeft);
    }
}

void MainCharController::CallbackUserSwipeUp()
{
    if (TutorialLets(Gesture::SwipeUp))
    {
        Run(behaviorActionDoAnimHook);
    }
}

void MainCharController::Describe(engine::TypeBuilder<MainCharController>& type)
{
    type.Base<FighterController>().Field("id", &MainCharController::id);
}

} // namespace game
