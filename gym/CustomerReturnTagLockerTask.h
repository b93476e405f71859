#pragma once

#include "CustomerTask.h"

namespace game
{

/// Gives the locker tag back and changes into street clothes; a customer with time to spare leaves
/// happy. Ends the visit.
class CustomerReturnTagLockerTask : public CustomerConditional
{
public:
    static constexpr float kHappySeconds = 4.0f;

    static void Describe(engine::TaskBuilder<CustomerReturnTagLockerTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override;
};

} // namespace game
