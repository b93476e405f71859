#pragma once

#include "CustomerTask.h"

namespace game
{

/// Sends the customer wandering to a random point of the lobby (with the wandering agent, which it
/// waits up to three updates for). Failure once the visit is over or without a point.
class CustomerGoAnywhere : public CustomerAction
{
public:
    static constexpr int kAgentWaits = 3;

    static void Describe(engine::TaskBuilder<CustomerGoAnywhere>& type) { DescribeVisit(type); }

    void OnStart() override;
    engine::TaskStatus OnUpdate() override;

private:
    int _counter = 0;
};

} // namespace game
