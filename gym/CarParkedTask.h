#pragma once

#include "CarTask.h"

namespace game
{

/// Parks the car and holds while it waits for its driver.
class CarParkedTask : public CarTask
{
public:
    static void Describe(engine::TaskBuilder<CarParkedTask>& /*type*/) {}

    void OnStart() override
    {
        CarTask::OnStart();
        if (NormalCar* car = Car())
        {
            car->Parked();
        }
    }

    engine::TaskStatus OnUpdate() override
    {
        if (Car() == nullptr)
        {
            return engine::TaskStatus::Failure;
        }
        return HasStatus(CarStatus::Parked) ? engine::TaskStatus::Running : engine::TaskStatus::Success;
    }
};

} // namespace game
