#pragma once

#include "CustomerTask.h"

namespace game
{

/// Success once the customer stands at its target.
class CustomerMoveToTargetTask : public CustomerConditional
{
public:
    static void Describe(engine::TaskBuilder<CustomerMoveToTargetTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override
    {
        return Arrived() ? engine::TaskStatus::Success : engine::TaskStatus::Failure;
    }
};

} // namespace game
