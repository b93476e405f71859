/*
 * Hides the customer through its controller and succeeds within the same update, even when there
 * is no controller to hide.
 */
#pragma once

#include "CusController.h"
#include "CustomerTask.h"

namespace game
{

/// Shrinks the customer out of sight.
class CustomerHideModelTask : public CustomerAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerHideModelTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override
    {
        if (CusController* cus = Cus())
        {
            cus->HideCus();
        }
        return engine::TaskStatus::Success;
    }
};

} // namespace game
