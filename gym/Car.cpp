/*
 * Gives pooled cars their body, their status and their drive along one spline at a time. Init
 * binds the body's parts, the callbacks and the follower; after that, tree tasks poll carStatus
 * while the end of a drive runs a callback that moves the car on. Showing and hiding the body
 * works on its renderers, shadow and effects, apart from the node's own active state. FollowSpline
 * is static and keeps no state of its own, so the bus drives with it too.
 */
#include "Car.h"

#include "ParkingLot.h"
#include "SlotControl.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/spline/SplineFollower.h"
#include "framework/EasyPool.h"
#include "framework/PrefabModule.h"

namespace game
{

void Car::Init(
    SlotControl* slot,
    PrefabModule* skinCar,
    CarCallback activeCallback,
    CarCallback hideCallback,
    SlotCallback leaveCallback,
    std::function<void()> leaveBasementCallback,
    ParkingLot* parkingLot)
{
    if (init)
    {
        return;
    }
    init = true;
    LoadElementSkinCar(skinCar);
    slotControl = slot;
    onActive = std::move(activeCallback);
    onHide = std::move(hideCallback);
    onLeave = std::move(leaveCallback);
    onLeaveBasement = std::move(leaveBasementCallback);
    _parkingLot = parkingLot;
    m_spineController = GetNode().GetComponent<engine::SplineFollower>();
    animator = skinCar ? skinCar->GetNode().GetComponentInChildren<engine::Animator>(true) : nullptr;
}

void Car::LoadElementSkinCar(PrefabModule* skinCar)
{
    // All parts of the former body are dropped before the null check, so loading a null body
    // leaves the car with nothing to show or hide.
    m_skinCar = skinCar;
    m_skinCarMeshRenderer.clear();
    m_effects.clear();
    m_skinCarSpriteRender.Reset();
    if (skinCar == nullptr)
    {
        return;
    }
    if (auto renderers = skinCar->GetElementsT<engine::MeshRenderer>("meshRenderer"))
    {
        for (engine::MeshRenderer* renderer : *renderers)
        {
            m_skinCarMeshRenderer.emplace_back(renderer);
        }
    }
    m_skinCarSpriteRender = skinCar->GetElementT<engine::SpriteRenderer>("spriteRenderer");
    if (auto effects = skinCar->GetElementsT<engine::Node>("effects", false))
    {
        for (engine::Node* effect : *effects)
        {
            m_effects.emplace_back(effect);
        }
    }
}

void Car::HideSkinCar()
{
    for (const auto& renderer : m_skinCarMeshRenderer)
    {
        if (renderer)
        {
            renderer->SetEnabled(false);
        }
    }
    if (m_skinCarSpriteRender)
    {
        m_skinCarSpriteRender->SetEnabled(false);
    }
    for (const auto& effect : m_effects)
    {
        if (effect)
        {
            effect->SetActive(false);
        }
    }
}

void Car::ShowSkinCar()
{
    for (const auto& renderer : m_skinCarMeshRenderer)
    {
        if (renderer)
        {
            renderer->SetEnabled(true);
        }
    }
    if (m_skinCarSpriteRender)
    {
        m_skinCarSpriteRender->SetEnabled(true);
    }
    for (const auto& effect : m_effects)
    {
        if (effect)
        {
            effect->SetActive(true);
        }
    }
}

bool Car::IsSkinShown() const
{
    // Only the body renderers decide; the shadow and the effects are not asked, and a car without
    // renderers counts as not shown.
    for (const auto& renderer : m_skinCarMeshRenderer)
    {
        if (renderer && renderer->IsEnabled())
        {
            return true;
        }
    }
    return false;
}

void Car::UpdateStatus(CarStatus status)
{
    carStatus = status;
    if (status == CarStatus::Hide)
    {
        HideSkinCar();
    }
}

void Car::PlayState(const char* state)
{
    if (engine::Animator* body = animator.Get())
    {
        body->Play(state, 0, 0.0f);
    }
}

void Car::Active()
{
    if (onActive)
    {
        onActive(*this);
    }
    PlayState("Run");
}

void Car::Parked()
{
    PlayState("Idle");
}

void Car::Leave()
{
    PlayState("Run");
}

void Car::Hide()
{
    // Neither carStatus nor the body's renderers change here; that is the work of
    // UpdateStatus(Hide), which CarHideTask waits for before it calls this. The node is switched
    // off last, so the callback runs before that step.
    EasyPool::Return(&GetNode());
    if (onHide)
    {
        onHide(*this);
    }
    GetNode().SetActive(false);
}

void Car::PlaySpline(engine::Spline* spline, std::function<void()> callBack)
{
    FollowSpline(m_spineController.Get(), spline, "Car '" + GetNode().GetName() + "'", std::move(callBack));
}

// The callback may run before this returns, so a caller sets its status and animation first and
// must not overwrite afterwards what the callback has set.
void Car::FollowSpline(
    engine::SplineFollower* follower, engine::Spline* spline, const std::string& who, std::function<void()> callBack)
{
    // The warning names one cause: with a follower present it is the road, and with both missing
    // it is the follower.
    if (spline == nullptr || follower == nullptr)
    {
        engine::Log::Warning(
            who + ": " + (follower ? "a road of the path map is missing" : "no SplineFollower") +
            "; it skips that drive");
        if (callBack)
        {
            callBack();
        }
        return;
    }
    follower->SetEnabled(true);
    follower->direction = engine::FollowDirection::Forward;
    follower->SetSpline(spline);
    follower->SetPercent(0.0);
    // The listener looks the follower up through a Ref, so it can skip the stop if the follower is
    // gone and still run the callback.
    engine::Ref<engine::SplineFollower> weak = follower;
    follower->SetEndReachedListener([weak, callBack = std::move(callBack)] {
        if (engine::SplineFollower* self = weak.Get())
        {
            // The stop comes before the callback because the callback may start the next drive on
            // this same follower; stopping afterwards would halt that new drive.
            self->Pause();
            self->SetEnabled(false);
        }
        if (callBack)
        {
            callBack();
        }
    });
    // Play comes last, once the road, the start position and the listener are set, so a very short
    // road cannot end unheard.
    follower->Play();
}

void Car::Describe(engine::TypeBuilder<Car>& type)
{
    type.Field("m_spineController", &Car::m_spineController);
}

} // namespace game
