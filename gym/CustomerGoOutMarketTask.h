#pragma once

#include "CustomerTask.h"

namespace game
{

/// A bus customer's walk out, one node per Success; Failure once the path is done.
class CustomerGoOutMarketTask : public CustomerConditional
{
public:
    static void Describe(engine::TaskBuilder<CustomerGoOutMarketTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override;
};

} // namespace game
