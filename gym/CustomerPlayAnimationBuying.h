#pragma once

#include "CustomerTask.h"

namespace game
{

/// Starts the look of a service: the room's pose and a clothing burst in a department that serves the
/// customer, the idle at a desk or locker.
class CustomerPlayAnimationBuying : public CustomerAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerPlayAnimationBuying>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override;
};

} // namespace game
