#pragma once

#include "BusTask.h"

namespace game
{

/// Waits until every passenger is out, then drives off.
class BusWaitForCustomerOutTask : public BusTask
{
public:
    static void Describe(engine::TaskBuilder<BusWaitForCustomerOutTask>& /*type*/) {}

    engine::TaskStatus OnUpdate() override
    {
        if (Bus() == nullptr)
        {
            return engine::TaskStatus::Failure;
        }
        if (!HasStatus(BusCarStatus::OutOfTimeParked))
        {
            return engine::TaskStatus::Running;
        }
        Bus()->ClearEvent();
        Bus()->MoveOut();
        return engine::TaskStatus::Success;
    }
};

} // namespace game
