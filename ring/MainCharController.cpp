#include "MainCharController.h"

#include "MobController.h"
#include "engine/core/Node.h"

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

} // namespace

void MainCharController::MatchingRef(PrefabModule* module, BoxingRingManager* manager)
{
    FighterController::MatchingRef(module, manager);
    _mobTarget.Reset();
}

void MainCharController::SetPosition(engine::Vector3 position)
{
    GetNode().SetPosition(position);
}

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

void MainCharController::EnterBattle()
{
    Run(behaviorActionStartGame);
    DetachHitEvents();
}

void MainCharController::CallbackUserTap()
{
    Run(behaviorActionDoAnimJab);
}

void MainCharController::CallbackUserSwipeLeft()
{
    Run(behaviorActionDoAnimCrossRight);
}

void MainCharController::CallbackUserSwipeRight()
{
    Run(behaviorActionDoAnimCrossLeft);
}

void MainCharController::CallbackUserSwipeUp()
{
    Run(behaviorActionDoAnimHook);
}

void MainCharController::Describe(engine::TypeBuilder<MainCharController>& type)
{
    type.Base<FighterController>().Field("id", &MainCharController::id);
}

} // namespace game
