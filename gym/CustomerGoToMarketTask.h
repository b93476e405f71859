#pragma once

#include "CustomerTask.h"

namespace game
{

/// A bus customer's walk in, one node per Success; Failure once the path is done (at once for a car
/// customer, who has none).
class CustomerGoToMarketTask : public CustomerConditional
{
public:
    static void Describe(engine::TaskBuilder<CustomerGoToMarketTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override;
};

} // namespace game
