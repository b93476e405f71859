#pragma once

#include "CustomerPairSteps.h"

namespace game
{

/// Ends a master's pair training once its slot was freed (or taken by a new master before this ran):
/// the room is trained and the safe point beside it is next. Also ends a pair that broke up.
class CustomerCleanAfterBuyProductRoom04TaskMaster : public CustomerPairAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerCleanAfterBuyProductRoom04TaskMaster>& type)
    {
        DescribeVisit(type);
    }

    engine::TaskStatus OnUpdate() override;
};

} // namespace game
