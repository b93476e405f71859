/*
 * Takes the extra bus through one visit, with carStatus as the state that its tree tasks poll.
 * MoveIn ends in Parked, the raise of evtOutOfTimeBusParked sets OutOfTimeParked, and MoveOut ends
 * in Hide, which hands the bus back to its pool. Init must come before a drive, since it fills in
 * the follower and both roads, and SetupEvent before the wait for the passengers.
 */
#include "BusCar.h"

#include "Car.h"
#include "engine/anim/Animator.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/spline/SplineFollower.h"
#include "framework/EasyPool.h"
#include "framework/PrefabModule.h"
#include "framework/VUtils.h"
#include "gamedata/AnimHash.h"

namespace game
{

void BusCar::Init(
    PrefabModule* skinCar, HideCallback hide, engine::Spline* inLine, engine::Spline* outLine, VEvent* spawnCusEvt)
{
    if (m_isInit)
    {
        return;
    }
    m_isInit = true;
    m_skinCar = skinCar;
    if (skinCar != nullptr)
    {
        m_skinCarMeshRenderer = skinCar->GetElementT<engine::MeshRenderer>("meshRenderer");
        m_skinCarSpriteRenderer = skinCar->GetElementT<engine::SpriteRenderer>("spriteRenderer");
        m_animator = skinCar->GetNode().GetComponentInChildren<engine::Animator>(true);
    }
    m_splineController = GetNode().GetComponent<engine::SplineFollower>();
    m_behaviorTree = GetNode().GetComponent<engine::BehaviorTree>();
    onHide = std::move(hide);
    m_inLine = inLine;
    m_outLine = outLine;
    evtSpawnCusFromBus = spawnCusEvt;
}

void BusCar::SetupEvent(VEvent* evt)
{
    // Dropping the former event first keeps the bus on one event at most; otherwise a second
    // SetupEvent would leave a listener that ClearEvent can no longer reach.
    ClearEvent();
    evtOutOfTimeBusParked = evt;
    if (evt != nullptr)
    {
        evt->AddListener(Action(this, &BusCar::CallbackOutOfTimeParked));
    }
}

void BusCar::ClearEvent()
{
    if (VEvent* evt = evtOutOfTimeBusParked.Get())
    {
        evt->RemoveListener(Action(this, &BusCar::CallbackOutOfTimeParked));
    }
    evtOutOfTimeBusParked.Reset();
}

void BusCar::CallbackOutOfTimeParked()
{
    UpdateStatus(BusCarStatus::OutOfTimeParked);
}

void BusCar::StartBehavior()
{
    if (engine::BehaviorTree* tree = m_behaviorTree.Get())
    {
        tree->SetEnabled(true);
    }
}

void BusCar::StopBehavior()
{
    if (engine::BehaviorTree* tree = m_behaviorTree.Get())
    {
        tree->SetEnabled(false);
    }
}

void BusCar::ShowSkinCar()
{
    if (engine::MeshRenderer* body = m_skinCarMeshRenderer.Get())
    {
        body->SetEnabled(true);
    }
    if (engine::SpriteRenderer* shadow = m_skinCarSpriteRenderer.Get())
    {
        shadow->SetEnabled(true);
    }
}

void BusCar::HideSkinCar()
{
    if (engine::MeshRenderer* body = m_skinCarMeshRenderer.Get())
    {
        body->SetEnabled(false);
    }
    if (engine::SpriteRenderer* shadow = m_skinCarSpriteRenderer.Get())
    {
        shadow->SetEnabled(false);
    }
}

void BusCar::UpdateStatus(BusCarStatus status)
{
    carStatus = status;
    if (status == BusCarStatus::Hide)
    {
        HideSkinCar();
    }
}

void BusCar::SetRunning(bool running)
{
    if (engine::Animator* animator = m_animator.Get())
    {
        animator->SetBool(AnimHash::running, running);
    }
}

void BusCar::MoveIn()
{
    // Set before the drive because FollowSpline runs Parked at once when the road or follower is
    // missing; set afterwards, it would leave a parked bus with its running flag on.
    SetRunning(true);
    Car::FollowSpline(
        m_splineController.Get(), m_inLine.Get(), "Bus '" + GetNode().GetName() + "'", [this] { Parked(); });
}

void BusCar::Parked()
{
    SetRunning(false);
    UpdateStatus(BusCarStatus::Parked);
}

void BusCar::MoveOut()
{
    // The status also goes first: without a road out, Hide runs inside FollowSpline, and a later
    // MoveOut would overwrite the Hide that BusWaitMoveOutBusStopTask waits for.
    UpdateStatus(BusCarStatus::MoveOut);
    SetRunning(true);
    Car::FollowSpline(
        m_splineController.Get(), m_outLine.Get(), "Bus '" + GetNode().GetName() + "'", [this] { Hide(); });
}

void BusCar::Hide()
{
    UpdateStatus(BusCarStatus::Hide);
    HideSkinCar();
    EasyPool::Return(&GetNode());
    // The callback gets a bus that already has status Hide and went back to the pool. It must not
    // start this bus's tree, as StopBehavior follows and would switch it off.
    if (onHide)
    {
        onHide(*this);
    }
    StopBehavior();
}

void BusCar::TriggerEvtSpawnCusFromBus()
{
    VUtils::SafeTrigger(evtSpawnCusFromBus.Get());
}

void BusCar::OnDestroy()
{
    // The event can outlive the bus, so the listener has to go before its target does.
    ClearEvent();
}

void BusCar::Describe(engine::TypeBuilder<BusCar>& type)
{
    type.Field("m_splineController", &BusCar::m_splineController).Field("m_behaviorTree", &BusCar::m_behaviorTree);
}

} // namespace game
