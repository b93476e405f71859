#pragma once

#include "CarTask.h"
#include "SlotControl.h"

namespace game
{

/// Chooses the car's stay and drives it in; publishes the stay in the shared int `carType` (the
/// `CarEnum` value) so the tree can branch. Once arrived, a slot or basement car counts on the counter.
class CarMoveToSlotTask : public CarTask
{
public:
    engine::SharedInt carType;

    static void Describe(engine::TaskBuilder<CarMoveToSlotTask>& type)
    {
        type.SharedField("carType", &CarMoveToSlotTask::carType);
    }

    void OnStart() override
    {
        CarTask::OnStart();
        if (NormalCar* car = Car())
        {
            car->CheckSlotToMove();
            carType.Set(static_cast<int>(car->carType));
        }
    }

    engine::TaskStatus OnUpdate() override
    {
        NormalCar* car = Car();
        if (car == nullptr)
        {
            return engine::TaskStatus::Failure;
        }
        if (car->carStatus == CarStatus::MoveIn)
        {
            return engine::TaskStatus::Running;
        }
        if (IsParkingCar() && car->slotControl)
        {
            car->slotControl->IncreaseNumberSlotsUIDraw();
        }
        return engine::TaskStatus::Success;
    }
};

} // namespace game
