#pragma once

#include "CustomerPairSteps.h"
#include "DeptManager.h"

namespace game
{

/// Takes the slave out of the room's lists and off the equipment to its waiting place, walking again,
/// with its track unbound.
class CustomerSlaveDetachToolTask : public CustomerPairAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerSlaveDetachToolTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override
    {
        if (DeptManager* depts = Depts())
        {
            depts->SetFreeCus(CustomerId(), deptIDChoose.Get());
        }
        Detach(PairRole::Slave, false);
        return engine::TaskStatus::Success;
    }
};

} // namespace game
