#pragma once

#include "CustomerTask.h"

namespace game
{

/// Success (and the visit over) when every station is done, or when the check-in never happened.
class CustomerCheckListBuyingTask : public CustomerConditional
{
public:
    static constexpr float kAngrySeconds = 4.0f;

    static void Describe(engine::TaskBuilder<CustomerCheckListBuyingTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override;
};

} // namespace game
