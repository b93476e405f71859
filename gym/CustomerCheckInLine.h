#pragma once

#include "CustomerTask.h"

namespace game
{

/// Success while the customer keeps waiting in its line; Failure once the station takes it to a service
/// place (it walks there) or it has nowhere to go.
class CustomerCheckInLine : public CustomerConditional
{
public:
    static void Describe(engine::TaskBuilder<CustomerCheckInLine>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override;

private:
    int _lastTicket = -1;
};

} // namespace game
