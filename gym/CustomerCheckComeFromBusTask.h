#pragma once

#include "CustomerTask.h"

namespace game
{

/// Success for a bus customer (it has a way out): it no longer counts among those in the gym.
class CustomerCheckComeFromBusTask : public CustomerConditional
{
public:
    static void Describe(engine::TaskBuilder<CustomerCheckComeFromBusTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override;
};

} // namespace game
