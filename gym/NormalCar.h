#pragma once

#include "Car.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "framework/VEvent.h"
#include "framework/VRefT.h"

namespace game
{

class BasementSlot;

/// A car that brings one customer: it drives to a free place (or into the basement, or once around
/// the lot when it is full), waits while its driver is in the gym, reverses out and drives off.
///
/// The driver seam: one second after parking the car publishes itself in `refCarParked` and raises
/// `eventParked` (the customer spawner puts the driver at `GetPosCustomer()`); when the driver is back
/// it publishes the car in the lot's leave reference and raises the lot's leave event, which sets the
/// car's status to MoveOut. Nothing else tells a car to leave.
class NormalCar : public Car
{
public:
    static constexpr float kHandOverSeconds = 1.0f;
    static constexpr float kReverseSeconds = 2.0f;

    engine::Ref<VEvent> eventParked;
    CarEnum carType = CarEnum::MoveAround;
    engine::Ref<Slot> m_slot;
    engine::Ref<VRef_Transform> refCarParked;
    engine::Ref<BasementSlot> _basementSlot;

    void Active() override;
    /// Chooses the stay: a free place, else a basement place, else once around the lot.
    void CheckSlotToMove();
    void ActiveSlot(Slot* slot);
    void ActiveBasementSlot(BasementSlot* basementSlot);
    void ActiveMoveAround();
    void Parked() override;
    /// Where the driver steps out: the basement's or the place's point; the car's own position without one.
    engine::Vector3 GetPosCustomer() const;
    void Leave() override;
    void Hide() override;
    /// Reverses along `spline` from its end to its start in 2 s, then runs `onMoveFinish`.
    void MoveBackwardSpline(engine::Spline* spline, std::function<void()> onMoveFinish);

    void OnDisable() override;

    static void Describe(engine::TypeBuilder<NormalCar>& type);

private:
    engine::Routine TriggerSpawnCustomer();
    void ReachParked(bool hideBody);

    engine::RoutineHandle _routineTriggerSpawnCustomer;
};

} // namespace game
