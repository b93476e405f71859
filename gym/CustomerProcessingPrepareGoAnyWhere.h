#pragma once

#include "CustomerTask.h"

namespace game
{

/// Waits until the customer reaches the safe point, which is then used up.
class CustomerProcessingPrepareGoAnyWhere : public CustomerAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerProcessingPrepareGoAnyWhere>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override
    {
        if (!Arrived())
        {
            return engine::TaskStatus::Running;
        }
        safePosition = engine::Vector3(0.0f);
        return engine::TaskStatus::Success;
    }
};

} // namespace game
