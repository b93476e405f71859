#pragma once

#include "CustomerTask.h"

namespace game
{

/// Tells the active station that the customer has arrived at its stand.
class CustomerRegisterEnterDeptTask : public CustomerAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerRegisterEnterDeptTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override;
};

} // namespace game
