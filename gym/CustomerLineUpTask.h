#pragma once

#include "CustomerTask.h"

namespace game
{

/// Moves the customer one place up its line: Success while it walks to a better place (a handed-over
/// ticket first), Failure when it stays.
class CustomerLineUpTask : public CustomerAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerLineUpTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override;

private:
    int _lastTicket = -1;
};

} // namespace game
