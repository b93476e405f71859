#pragma once

#include "CustomerPairSteps.h"

namespace game
{

/// Holds the master on its mark until both partners are ready, then puts its gloves and helm on. A
/// master left alone for its whole budget gives up: Failure, its slot free and its visit over.
class CustomerMasterCheckBeginStartTrainTask : public CustomerPairAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerMasterCheckBeginStartTrainTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override { return BeginCheck(PairRole::Master); }
};

} // namespace game
