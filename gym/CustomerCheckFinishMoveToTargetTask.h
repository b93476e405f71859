#pragma once

#include "CustomerTask.h"

namespace game
{

/// Success once the customer stands at its target.
class CustomerCheckFinishMoveToTargetTask : public CustomerConditional
{
public:
    static void Describe(engine::TaskBuilder<CustomerCheckFinishMoveToTargetTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override
    {
        return Arrived() ? engine::TaskStatus::Success : engine::TaskStatus::Failure;
    }
};

} // namespace game
