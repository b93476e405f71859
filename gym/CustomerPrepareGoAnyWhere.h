#pragma once

#include "CustomerTask.h"

namespace game
{

/// After a service: walks the customer aside to the station's safe point while the visit goes on.
class CustomerPrepareGoAnyWhere : public CustomerConditional
{
public:
    static void Describe(engine::TaskBuilder<CustomerPrepareGoAnyWhere>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override
    {
        const engine::Vector3 safe = safePosition.Get();
        if (outOfTimeShopping.Get() || safe == engine::Vector3(0.0f))
        {
            return engine::TaskStatus::Failure;
        }
        Walk(safe, false);
        return engine::TaskStatus::Success;
    }
};

} // namespace game
