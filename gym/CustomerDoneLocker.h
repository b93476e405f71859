#pragma once

#include "CustomerTask.h"

namespace game
{

/// Marks the customer done with the locker room.
class CustomerDoneLocker : public CustomerAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerDoneLocker>& type)
    {
        DescribeVisit(type, "goToCheckIn", "gotoLockerRoom");
    }

    engine::TaskStatus OnUpdate() override
    {
        getOutLockerRoom = true;
        goToLockerRoom = 2;
        return engine::TaskStatus::Success;
    }
};

} // namespace game
