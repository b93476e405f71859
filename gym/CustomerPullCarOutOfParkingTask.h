#pragma once

#include "CustomerTask.h"

namespace game
{

/// A car customer no longer counts among those in the gym and walks back to its car; Failure when it
/// has no car spot.
class CustomerPullCarOutOfParkingTask : public CustomerAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerPullCarOutOfParkingTask>& type) { DescribeVisit(type); }

    void OnStart() override;
    engine::TaskStatus OnUpdate() override;
};

} // namespace game
