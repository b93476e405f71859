#pragma once

#include "CustomerTask.h"

namespace game
{

/// Keeps a waiting customer shuffling forward at a department or desk. It never succeeds: the tree
/// ends it; Failure only without such a station or for a place with no position.
class CustomerArrangeTask : public CustomerAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerArrangeTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override;

private:
    int _lastTicket = -1;
};

} // namespace game
