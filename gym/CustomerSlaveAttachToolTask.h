#pragma once

#include "CustomerPairSteps.h"

namespace game
{

/// Puts the slave on its mark, bound to track 1 of the slot's timeline.
class CustomerSlaveAttachToolTask : public CustomerPairAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerSlaveAttachToolTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override { return Attach(PairRole::Slave); }
};

} // namespace game
