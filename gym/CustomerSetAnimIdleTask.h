#pragma once

#include "CusController.h"
#include "CustomerTask.h"

namespace game
{

/// The customer stands idle, its animator back at rest.
class CustomerSetAnimIdleTask : public CustomerAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerSetAnimIdleTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override
    {
        if (CusController* cus = Cus())
        {
            cus->CustomerAnimatorResetPositionTransform();
            cus->CustomerAnimatorResetRotateTransform();
        }
        Idle();
        return engine::TaskStatus::Success;
    }
};

} // namespace game
