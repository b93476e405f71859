#pragma once

#include "CustomerPairSteps.h"

namespace game
{

/// Starts the slot's two-person timeline from its beginning while the pair room's training is under way.
class CustomerPlayAnimationBuyingRoom04 : public CustomerPairAction
{
public:
    static void Describe(engine::TaskBuilder<CustomerPlayAnimationBuyingRoom04>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override;
};

} // namespace game
