#pragma once

#include "CarTask.h"
#include "SlotControl.h"

namespace game
{

/// Drives the car out; a slot or basement car stops counting on the counter as it starts to leave.
class CarMoveOutSlotTask : public CarTask
{
public:
    static void Describe(engine::TaskBuilder<CarMoveOutSlotTask>& /*type*/) {}

    void OnStart() override
    {
        CarTask::OnStart();
        NormalCar* car = Car();
        if (car == nullptr)
        {
            return;
        }
        car->Leave();
        if (IsParkingCar() && car->slotControl)
        {
            car->slotControl->DecreaseNumberSlotsUIDraw();
        }
    }

    engine::TaskStatus OnUpdate() override
    {
        if (Car() == nullptr)
        {
            return engine::TaskStatus::Failure;
        }
        return HasStatus(CarStatus::MoveOut) ? engine::TaskStatus::Running : engine::TaskStatus::Success;
    }
};

} // namespace game
