#pragma once

#include "CustomerTask.h"

namespace game
{

/// Switches the customer's object off. Its tree stops with it, so a graph releases before this.
class CustomerDeactivateTask : public CustomerAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerDeactivateTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override
    {
        GetNode().SetActive(false);
        return engine::TaskStatus::Success;
    }
};

} // namespace game
