#pragma once

#include "Car.h"
#include "engine/core/Routine.h"
#include "framework/VEvent.h"
#include "presentation/IVipCarTapTarget.h"

namespace game
{

/// The gold car that parks on its own spot now and then, or as the boss's car of a ring battle. While
/// parked a tap opens the VIP-car screen; its leave event (the timer, the screen closing, the ring)
/// sends it away, and once it has gone the lot schedules the next one.
///
///     car.RegistryEventCarLeave(leave);   // each spawn; the tree then drives Active .. Hide
///     car.DummyThisCar();                 // stays until the leave event is raised
class VipCar : public Car, public IVipCarTapTarget
{
public:
    static constexpr const char* CMD_VipCar_StopRoutineVipCarLeave = "CMD_VipCar_StopRoutineVipCarLeave";
    static constexpr const char* CMD_BoxingRingManager_VipCarParked = "CMD_BoxingRingManager_VipCarParked";

    engine::Ref<VEvent> _eventVipCarLetMoveOut;
    /// Seconds the parked car waits before leaving on its own.
    float timeCarLeave = 0.0f;

    void Active() override;
    void Parked() override;
    void Leave() override;
    /// Only while parked: "GE_VipCar" with the car.
    void HandleShowUI() override;

    /// Listens on `eventInput` for the order to leave (status MoveOut).
    void RegistryEventCarLeave(VEvent* eventInput);

    void SetStatusVipCarMoveOut() { UpdateStatus(CarStatus::MoveOut); }

    /// Stops the leave timer: the car stays until its leave event comes.
    void DummyThisCar() { CleanRoutineVipCarLeave(); }

    /// Raises the leave event.
    void ForceFreeVipCar();
    /// Gone at once: routines stopped, hidden, back in the pool and deaf to the leave event; the hide
    /// callback does not run.
    void DestroyNow();

    void CleanRoutineShowVipCar();
    void CleanRoutineVipCarLeave();

    bool IsLeaveTimerRunning() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<VipCar>& type);

private:
    engine::Routine RoutineShowVipCar();
    engine::Routine RoutineVipCarLeave(float timeDelay);
    void StopListening();

    engine::RoutineHandle _routineShowVipCar;
    engine::RoutineHandle _routineVipCarLeave;
};

} // namespace game
