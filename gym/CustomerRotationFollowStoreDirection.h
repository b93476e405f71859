#pragma once

#include "CustomerTask.h"

namespace game
{

/// Turns the customer to face its department (the map's bottom mark), desk (top) or locker (left).
class CustomerRotationFollowStoreDirection : public CustomerAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerRotationFollowStoreDirection>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override
    {
        FaceStation(true);
        return engine::TaskStatus::Success;
    }
};

} // namespace game
