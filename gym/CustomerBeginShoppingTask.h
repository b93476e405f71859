#pragma once

#include "CustomerTask.h"

namespace game
{

/// Counts the customer among those in the gym.
class CustomerBeginShoppingTask : public CustomerAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerBeginShoppingTask>& type) { DescribeVisit(type); }

    void OnStart() override;

    engine::TaskStatus OnUpdate() override { return engine::TaskStatus::Success; }
};

} // namespace game
