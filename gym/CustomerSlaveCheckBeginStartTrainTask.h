#pragma once

#include "CustomerPairSteps.h"

namespace game
{

/// Holds the slave on its mark until both partners are ready, then puts its gloves and helm on; Failure
/// once its group is gone.
class CustomerSlaveCheckBeginStartTrainTask : public CustomerPairAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerSlaveCheckBeginStartTrainTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override { return BeginCheck(PairRole::Slave); }
};

} // namespace game
