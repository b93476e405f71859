#pragma once

#include "CustomerTask.h"

namespace game
{

/// Walks the customer straight to the building's door; Failure when there is no door.
class CustomerEnterMarketTask : public CustomerConditional
{
public:
    static void Describe(engine::TaskBuilder<CustomerEnterMarketTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override;
};

} // namespace game
