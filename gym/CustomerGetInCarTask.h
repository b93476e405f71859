#pragma once

#include "CustomerTask.h"

namespace game
{

/// The customer is back at its car: the car is told to leave. A customer without a car does nothing.
class CustomerGetInCarTask : public CustomerConditional
{
public:
    static void Describe(engine::TaskBuilder<CustomerGetInCarTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override;
};

} // namespace game
