#pragma once

#include "CustomerTask.h"

namespace game
{

/// Success while the customer keeps waiting in its line; Failure once the station takes it to a service
/// place (it walks there) or it has nowhere to go. In the pair room the head of the line takes a free slot
/// as its master and waits there for a partner; while a master waits, the next customer whose check runs
/// joins it as the slave (Running while that master is not yet served).
class CustomerCheckInLine : public CustomerConditional
{
public:
    static void Describe(engine::TaskBuilder<CustomerCheckInLine>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override;

private:
    engine::TaskStatus PairLine();

    int _lastTicket = -1;
};

} // namespace game
