#pragma once

#include "CarTask.h"

namespace game
{

/// Waits until the car is hidden, then puts it back in its pool.
class CarHideTask : public CarTask
{
public:
    static void Describe(engine::TaskBuilder<CarHideTask>& /*type*/) {}

    engine::TaskStatus OnUpdate() override
    {
        NormalCar* car = Car();
        if (car == nullptr)
        {
            return engine::TaskStatus::Failure;
        }
        if (car->carStatus != CarStatus::Hide)
        {
            return engine::TaskStatus::Running;
        }
        car->Hide();
        return engine::TaskStatus::Success;
    }
};

} // namespace game
