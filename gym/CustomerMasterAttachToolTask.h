#pragma once

#include "CustomerPairSteps.h"

namespace game
{

/// Puts the master on its mark, bound to track 0 of the slot's timeline.
class CustomerMasterAttachToolTask : public CustomerPairAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerMasterAttachToolTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override { return Attach(PairRole::Master); }
};

} // namespace game
