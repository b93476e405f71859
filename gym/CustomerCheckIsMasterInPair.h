#pragma once

#include "CustomerPairSteps.h"

namespace game
{

/// Success when the customer is the master of its slot's group.
class CustomerCheckIsMasterInPair : public CustomerPairConditional
{
public:
    static void Describe(engine::TaskBuilder<CustomerCheckIsMasterInPair>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override
    {
        return HasRole(PairRole::Master) ? engine::TaskStatus::Success : engine::TaskStatus::Failure;
    }
};

} // namespace game
