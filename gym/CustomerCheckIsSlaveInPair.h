#pragma once

#include "CustomerPairSteps.h"

namespace game
{

/// Success when the customer is the slave (the partner) of its slot's group.
class CustomerCheckIsSlaveInPair : public CustomerPairConditional
{
public:
    static void Describe(engine::TaskBuilder<CustomerCheckIsSlaveInPair>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override
    {
        return HasRole(PairRole::Slave) ? engine::TaskStatus::Success : engine::TaskStatus::Failure;
    }
};

} // namespace game
