/*
 * Moves the car in over two chained splines, holds it parked for a limited time and moves it out
 * over two more. The end of the second entry spline sets the status to Parked, and `Parked` starts
 * a timer. When that runs out it raises the leave event, whose listener sets MoveOut; `Leave` then
 * plays the exit splines and finishes at Hide. The stay therefore ends through the event, so
 * `RegistryEventCarLeave` has to supply one before the timer expires.
 */
#include "VipCar.h"

#include "ParkingLot.h"
#include "SlotControl.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/RoutineRunner.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/EasyPool.h"
#include "framework/VUtils.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"

namespace game
{

void VipCar::Active()
{
    Car::Active();
    UpdateStatus(CarStatus::MoveIn);
    SlotControl* control = slotControl.Get();
    // The second path is looked up inside the callback, so it comes from whatever slot the car
    // holds when the first spline finishes. Parked is set, and the arrival counted, only after
    // both.
    PlaySpline(control ? control->moveInPath.Get() : nullptr, [this] {
        SlotControl* lot = slotControl.Get();
        PlaySpline(lot ? lot->moveInVipPath.Get() : nullptr, [this] {
            UpdateStatus(CarStatus::Parked);
            if (ParkingLot* parking = _parkingLot.Get())
            {
                ++parking->stats.vipParked;
            }
        });
    });
    CleanRoutineShowVipCar();
    _routineShowVipCar = StartRoutine(RoutineShowVipCar());
}

engine::Routine VipCar::RoutineShowVipCar()
{
    // The lot hides the body at spawn, before the spline has placed the car.
    co_await engine::NextFrame{};
    ShowSkinCar();
}

void VipCar::Parked()
{
    Car::Parked();
    GlobalApi::AnalyticSystemLogFirebaseUnity("reward_vipcar_show", {});
    CleanRoutineVipCarLeave();
    // The delay is passed by value and lives in the coroutine's frame: changing `timeCarLeave`
    // later affects the next timer, not this one.
    _routineVipCarLeave = StartRoutine(RoutineVipCarLeave(timeCarLeave));
    ApiSystem::Execute<bool>(CMD_BoxingRingManager_VipCarParked);
}

engine::Routine VipCar::RoutineVipCarLeave(float timeDelay)
{
    co_await engine::WaitSeconds{timeDelay};
    ForceFreeVipCar();
}

void VipCar::Leave()
{
    Car::Leave();
    // A car told to leave early may still have its timer pending; left running, it would raise the
    // leave event again during the drive out.
    CleanRoutineVipCarLeave();
    SlotControl* control = slotControl.Get();
    PlaySpline(control ? control->moveOutVipPath.Get() : nullptr, [this] {
        SlotControl* lot = slotControl.Get();
        PlaySpline(lot ? lot->moveOutPath.Get() : nullptr, [this] {
            UpdateStatus(CarStatus::Hide);
            if (ParkingLot* parking = _parkingLot.Get())
            {
                ++parking->stats.vipLeft;
            }
        });
    });
}

void VipCar::HandleShowUI()
{
    if (carStatus != CarStatus::Parked)
    {
        return;
    }
    engine::ui::UiNavigation::Get().SendGameEvent(GEMessageName::GE_VipCar, this);
}

void VipCar::RegistryEventCarLeave(VEvent* eventInput)
{
    // Detaching must come before the assignment below, because `StopListening` works on the stored
    // event. Passing null therefore unhooks the old event and leaves the car with none.
    if (_eventVipCarLetMoveOut && _eventVipCarLetMoveOut.Get() != eventInput)
    {
        StopListening();
    }
    _eventVipCarLetMoveOut = eventInput;
    if (eventInput != nullptr)
    {
        eventInput->AddListener(Action(this, &VipCar::SetStatusVipCarMoveOut));
    }
}

void VipCar::ForceFreeVipCar()
{
    VUtils::SafeTrigger(_eventVipCarLetMoveOut.Get());
}

void VipCar::DestroyNow()
{
    CleanRoutineShowVipCar();
    CleanRoutineVipCarLeave();
    UpdateStatus(CarStatus::Hide);
    StopListening();
    EasyPool::Return(&GetNode());
    GetNode().SetActive(false);
}

void VipCar::CleanRoutineShowVipCar()
{
    if (_routineShowVipCar)
    {
        StopRoutine(_routineShowVipCar);
    }
}

void VipCar::CleanRoutineVipCarLeave()
{
    if (_routineVipCarLeave)
    {
        StopRoutine(_routineVipCarLeave);
    }
}

bool VipCar::IsLeaveTimerRunning() const
{
    // A handle that was set does not show that its routine is still going, so the runner is asked
    // too.
    return _routineVipCarLeave && GetEngine().GetRoutines().IsRunning(_routineVipCarLeave);
}

void VipCar::StopListening()
{
    if (VEvent* leave = _eventVipCarLetMoveOut.Get())
    {
        // Two handlers can be attached: `RegistryEventCarLeave` adds the first, `OnEnable` the
        // second.
        leave->RemoveListener(Action(this, &VipCar::SetStatusVipCarMoveOut));
        leave->RemoveListener(Action(this, &VipCar::Leave));
    }
}

void VipCar::OnEnable()
{
    if (VEvent* leave = _eventVipCarLetMoveOut.Get())
    {
        leave->AddListener(Action(this, &VipCar::Leave));
    }
    // The command can outlive the car, so it captures a `Ref` that can be tested for null instead
    // of a raw `this`.
    engine::Ref<VipCar> self = this;
    ApiSystem::AddCommand(
        CMD_VipCar_StopRoutineVipCarLeave,
        CommandHandler([self](ArgList) -> Dynamic {
            // A car gone or back in its pool has no timer to stop: nothing done answers false.
            VipCar* car = self.Get();
            if (car == nullptr || !car->GetNode().IsActiveInHierarchy())
            {
                return false;
            }
            car->CleanRoutineVipCarLeave();
            return true;
        }),
        true);
}

void VipCar::OnDisable()
{
    // A car back in the pool must not hear the next car's leave event.
    StopListening();
}

void VipCar::OnDestroy()
{
    CleanRoutineShowVipCar();
    CleanRoutineVipCarLeave();
    StopListening();
}

void VipCar::Describe(engine::TypeBuilder<VipCar>& type)
{
    type.Base<Car>().Field("timeCarLeave", &VipCar::timeCarLeave);
}

} // namespace game
