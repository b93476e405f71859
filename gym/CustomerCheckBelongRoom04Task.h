#pragma once

#include "CustomerPairSteps.h"

namespace game
{

/// Success while the customer's pair-room training is under way (`trainR04` is 1).
class CustomerCheckBelongRoom04Task : public CustomerPairConditional
{
public:
    static void Describe(engine::TaskBuilder<CustomerCheckBelongRoom04Task>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override
    {
        return trainR04.Get() == 1 ? engine::TaskStatus::Success : engine::TaskStatus::Failure;
    }
};

} // namespace game
