#pragma once

#include "CustomerTask.h"

namespace game
{

/// Waits for the customer to reach the exit.
class CustomerProcessingMoveToExitTask : public CustomerAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerProcessingMoveToExitTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override
    {
        if (!Arrived())
        {
            return engine::TaskStatus::Running;
        }
        flagFinishExitBuilding = true;
        return engine::TaskStatus::Success;
    }
};

} // namespace game
