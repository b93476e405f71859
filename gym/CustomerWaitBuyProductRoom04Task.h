#pragma once

#include "CustomerPairSteps.h"

namespace game
{

/// The master's timer in the pair room: it runs once the room serves the master, over the room's
/// training time (at once with the express lane), holding the master on its mark. At the end the
/// timeline stops, the slot is freed and the pair is paid once, by the master.
class CustomerWaitBuyProductRoom04Task : public CustomerPairAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerWaitBuyProductRoom04Task>& type) { DescribeVisit(type); }

    void OnStart() override;
    engine::TaskStatus OnUpdate() override;
};

} // namespace game
