#pragma once

#include "CustomerPairSteps.h"
#include "DeptManager.h"

namespace game
{

/// Marks the master of the slot ready to train.
class CustomerSetMasterReadyInPairTask : public CustomerPairAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerSetMasterReadyInPairTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override
    {
        if (DeptManager* depts = Depts())
        {
            depts->SetCustomerMasterReadyInPair(PairDeptId(), CustomerId(), Slot());
        }
        return engine::TaskStatus::Success;
    }
};

} // namespace game
