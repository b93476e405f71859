#pragma once

#include "CustomerTask.h"

namespace game
{

/// Success once the customer has been sent from a line to a service place. The flag stays set for the
/// rest of the visit, so graphs leave a line on the line check's Failure instead.
class CustomerCheckFinishLineUpTask : public CustomerConditional
{
public:
    static void Describe(engine::TaskBuilder<CustomerCheckFinishLineUpTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override
    {
        return flagFinishLineUp.Get() ? engine::TaskStatus::Success : engine::TaskStatus::Failure;
    }
};

} // namespace game
