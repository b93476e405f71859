#pragma once

#include "CusController.h"
#include "CustomerTask.h"

namespace game
{

/// Waits for the wandering customer to arrive (the walk counts against its budget), then gives it the
/// store agent back.
class CustomerProcessingMoveToRandomTargetTask : public CustomerAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerProcessingMoveToRandomTargetTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override
    {
        if (Arrived())
        {
            if (CusController* cus = Cus())
            {
                cus->SetAgentTypeCustomer();
            }
            return engine::TaskStatus::Success;
        }
        ticker = ticker.Get() + DeltaTime();
        return engine::TaskStatus::Running;
    }
};

} // namespace game
