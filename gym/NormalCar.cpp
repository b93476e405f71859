/*
 * Takes one visiting car through its stay as a chain of spline runs, where the callback at the end
 * of one run starts the next. Choosing a stay sets the car type and, for a place or the basement,
 * its reference. The hand-over point and the way out depend on both later, so they must stay set
 * until the car hides. Each chain that leaves the lot ends by setting the status to Hide, and the
 * callbacks look their place up again when they run.
 */
#include "NormalCar.h"

#include "BasementSlot.h"
#include "ParkingLot.h"
#include "Slot.h"
#include "SlotControl.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/TweenManager.h"
#include "framework/VUtils.h"

namespace game
{

void NormalCar::Active()
{
    Car::Active();
    UpdateStatus(CarStatus::MoveIn);
}

void NormalCar::CheckSlotToMove()
{
    m_slot.Reset();
    _basementSlot.Reset();
    SlotControl* control = slotControl.Get();
    if (control != nullptr && control->GetNSlotRemain() > 0)
    {
        // A pick can still find nothing when the path map has fewer places than the level.
        if (Slot* slot = control->PickRandomSlot())
        {
            ActiveSlot(slot);
            return;
        }
    }
    if (control != nullptr && control->CanMoveToBasement() && control->basementSlot)
    {
        // Reported to the control before the drive starts, so the booking does not wait for the
        // arrival.
        control->TakenBasementSlot();
        ActiveBasementSlot(control->basementSlot.Get());
        return;
    }
    ActiveMoveAround();
}

// Common end of both drives in. Only the basement passes true, and Leave() shows the body again
// for that type.
void NormalCar::ReachParked(bool hideBody)
{
    UpdateStatus(CarStatus::Parked);
    if (hideBody)
    {
        HideSkinCar();
    }
    if (ParkingLot* lot = _parkingLot.Get())
    {
        ++lot->stats.parked;
    }
}

void NormalCar::ActiveSlot(Slot* slot)
{
    // Type and place are set before Active() switches the status and before the runs, whose
    // callbacks read m_slot.
    carType = CarEnum::Slot;
    m_slot = slot;
    Active();
    SlotControl* control = slotControl.Get();
    PlaySpline(control ? control->moveInPath.Get() : nullptr, [this] {
        Slot* place = m_slot.Get();
        PlaySpline(place ? place->inSpline.Get() : nullptr, [this] {
            Slot* target = m_slot.Get();
            PlaySpline(target ? target->spline.Get() : nullptr, [this] { ReachParked(false); });
        });
    });
}

void NormalCar::ActiveBasementSlot(BasementSlot* basementSlot)
{
    carType = CarEnum::Basement;
    _basementSlot = basementSlot;
    Active();
    SlotControl* control = slotControl.Get();
    PlaySpline(control ? control->moveInPath.Get() : nullptr, [this] {
        BasementSlot* basement = _basementSlot.Get();
        PlaySpline(basement ? basement->inSpline.Get() : nullptr, [this] { ReachParked(true); });
    });
}

void NormalCar::ActiveMoveAround()
{
    carType = CarEnum::MoveAround;
    Active();
    if (ParkingLot* lot = _parkingLot.Get())
    {
        ++lot->stats.droveAround;
    }
    SlotControl* control = slotControl.Get();
    engine::Spline* around = nullptr;
    // An empty list leaves the path null, so no index is drawn from an empty range.
    if (control != nullptr && !control->lstMoveAroundPath.empty())
    {
        const int count = static_cast<int>(control->lstMoveAroundPath.size());
        around = control->lstMoveAroundPath[static_cast<size_t>(engine::Random::Get().Range(0, count))].Get();
    }
    PlaySpline(around, [this] { UpdateStatus(CarStatus::Hide); });
}

void NormalCar::Parked()
{
    Car::Parked();
    // A hand-over still counting down from an earlier parking is stopped, so only the newest one
    // can fire.
    if (_routineTriggerSpawnCustomer)
    {
        StopRoutine(_routineTriggerSpawnCustomer);
    }
    _routineTriggerSpawnCustomer = StartRoutine(TriggerSpawnCustomer());
}

engine::Routine NormalCar::TriggerSpawnCustomer()
{
    // Dies with the car's object, so a car hidden meanwhile never hands anyone over.
    co_await engine::WaitSeconds{kHandOverSeconds};
    if (VRef_Transform* parked = refCarParked.Get())
    {
        // Published before the event is raised, so a listener that reads the reference finds this
        // car and not an earlier one.
        parked->currentRef(&GetNode());
    }
    VUtils::SafeTrigger(eventParked.Get());
}

engine::Vector3 NormalCar::GetPosCustomer() const
{
    const engine::Node* point = nullptr;
    if (carType == CarEnum::Basement)
    {
        point = _basementSlot ? _basementSlot->spawnCustomerPos.Get() : nullptr;
    }
    else if (m_slot)
    {
        point = m_slot->spawnCustomerPos.Get();
    }
    return point ? point->GetPosition() : GetNode().GetPosition();
}

void NormalCar::Leave()
{
    Car::Leave();
    SlotControl* control = slotControl.Get();
    // A car that only drives around has no branch here, because its single run already ends in
    // Hide.
    if (carType == CarEnum::Basement)
    {
        ShowSkinCar();
        if (onLeaveBasement)
        {
            // The basement is given back as the car sets off, a place only after the reverse has
            // cleared it.
            onLeaveBasement();
        }
        BasementSlot* basement = _basementSlot.Get();
        PlaySpline(basement ? basement->outSpline.Get() : nullptr, [this] {
            SlotControl* lot = slotControl.Get();
            PlaySpline(lot ? lot->moveOutBasementPath.Get() : nullptr, [this] { UpdateStatus(CarStatus::Hide); });
        });
    }
    else if (carType == CarEnum::Slot)
    {
        // The car backs out along the spline it parked on. m_slot must still name the place
        // afterwards, since its outSpline comes next.
        Slot* place = m_slot.Get();
        MoveBackwardSpline(place ? place->spline.Get() : nullptr, [this, control] {
            Slot* left = m_slot.Get();
            if (onLeave)
            {
                onLeave(left);
            }
            PlaySpline(left ? left->outSpline.Get() : nullptr, [this] {
                SlotControl* lot = slotControl.Get();
                PlaySpline(lot ? lot->moveOutPath.Get() : nullptr, [this] { UpdateStatus(CarStatus::Hide); });
            });
            (void)control;
        });
    }
}

void NormalCar::MoveBackwardSpline(engine::Spline* spline, std::function<void()> onMoveFinish)
{
    engine::SplineFollower* follower = m_spineController.Get();
    if (spline == nullptr || follower == nullptr)
    {
        // With nothing to reverse along, the move counts as finished at once, so the caller's
        // chain still gives the place back and drives off.
        if (onMoveFinish)
        {
            onMoveFinish();
        }
        return;
    }
    follower->SetEnabled(true);
    follower->Pause();
    // Listeners of the drive in are dropped before the percent jumps to the end, so they cannot
    // take that for an arrival.
    follower->RemoveAllEndReachedListeners();
    follower->SetSpline(spline);
    follower->SetPercent(1.0);
    const float start = static_cast<float>(follower->GetPercent());
    engine::TweenManager& tweens = engine::TweenManager::Get();
    tweens.Kill(*this);
    engine::Ref<engine::SplineFollower> weak = follower;
    // The tween moves the paused follower itself: linear from 1 to 0 in 2 s, so after 0.5 s it
    // stands at 0.75. A longer spline is driven faster.
    tweens
        .Virtual(
            start,
            0.0f,
            kReverseSeconds,
            [weak](float value) {
                if (engine::SplineFollower* self = weak.Get())
                {
                    self->SetPercent(value);
                }
            })
        .SetEase(engine::Ease::Linear)
        .SetTarget(*this)
        .SetLink(GetNode())
        .OnComplete([weak, onMoveFinish = std::move(onMoveFinish)] {
            if (engine::SplineFollower* self = weak.Get())
            {
                // Disabled before the callback, which may start the next run on the same follower.
                self->SetEnabled(false);
            }
            if (onMoveFinish)
            {
                onMoveFinish();
            }
        });
}

void NormalCar::Hide()
{
    // A hidden car must not go on naming a place.
    m_slot.Reset();
    _basementSlot.Reset();
    Car::Hide();
}

void NormalCar::OnDisable()
{
    engine::TweenManager::Get().Kill(*this);
}

void NormalCar::Describe(engine::TypeBuilder<NormalCar>& type)
{
    type.Base<Car>().Field("eventParked", &NormalCar::eventParked).Field("refCarParked", &NormalCar::refCarParked);
}

} // namespace game
