#pragma once

#include "CustomerPairSteps.h"

namespace game
{

/// Holds the slave on its mark until its master has paid and freed the slot (or is gone), then ends its
/// pair training: the room is trained and the safe point beside it is next.
class CustomerCleanAfterBuyProductRoom04TaskSlave : public CustomerPairAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerCleanAfterBuyProductRoom04TaskSlave>& type)
    {
        DescribeVisit(type);
    }

    void OnStart() override;
    engine::TaskStatus OnUpdate() override;

private:
    int customerMasterId = -1;
};

} // namespace game
