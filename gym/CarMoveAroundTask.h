#pragma once

#include "CarTask.h"

namespace game
{

/// Sends the car once around the lot without parking.
class CarMoveAroundTask : public CarTask
{
public:
    static void Describe(engine::TaskBuilder<CarMoveAroundTask>& /*type*/) {}

    void OnStart() override
    {
        CarTask::OnStart();
        if (NormalCar* car = Car())
        {
            car->ActiveMoveAround();
        }
    }

    /// A car sent around is never parked, so this succeeds at its first tick.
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
