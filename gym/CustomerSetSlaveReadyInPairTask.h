#pragma once

#include "CustomerPairSteps.h"
#include "DeptManager.h"

namespace game
{

/// Marks the slave of the slot ready to train.
class CustomerSetSlaveReadyInPairTask : public CustomerPairAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerSetSlaveReadyInPairTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override
    {
        if (DeptManager* depts = Depts())
        {
            depts->SetCustomerSlaveReadyInPair(PairDeptId(), CustomerId(), Slot());
        }
        return engine::TaskStatus::Success;
    }
};

} // namespace game
