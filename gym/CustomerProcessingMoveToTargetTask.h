#pragma once

#include "CustomerTask.h"

namespace game
{

/// Waits for the customer to arrive; the walk counts against its time budget.
class CustomerProcessingMoveToTargetTask : public CustomerAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerProcessingMoveToTargetTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override
    {
        if (Arrived())
        {
            return engine::TaskStatus::Success;
        }
        ticker = ticker.Get() + DeltaTime();
        return engine::TaskStatus::Running;
    }
};

} // namespace game
