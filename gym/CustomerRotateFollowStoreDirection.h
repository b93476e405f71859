#pragma once

#include "CustomerTask.h"

namespace game
{

/// Turns the customer to face its department (the map's bottom mark) or desk (top).
class CustomerRotateFollowStoreDirection : public CustomerAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerRotateFollowStoreDirection>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override
    {
        FaceStation(false);
        return engine::TaskStatus::Success;
    }
};

} // namespace game
