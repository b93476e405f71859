#pragma once

#include "CustomerPairSteps.h"

namespace game
{

/// Takes the master off the equipment to its waiting place, walking again, and unbinds the whole
/// timeline.
class CustomerMasterDetachToolTask : public CustomerPairAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerMasterDetachToolTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override
    {
        Detach(PairRole::Master, true);
        return engine::TaskStatus::Success;
    }
};

} // namespace game
