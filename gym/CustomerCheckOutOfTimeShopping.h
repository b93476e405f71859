#pragma once

#include "CustomerTask.h"
#include "VisitRecord.h"

namespace game
{

/// Success (and the visit over, with an angry bubble) once the customer has used its time budget.
class CustomerCheckOutOfTimeShopping : public CustomerConditional
{
public:
    static constexpr float kAngrySeconds = 4.0f;

    static void Describe(engine::TaskBuilder<CustomerCheckOutOfTimeShopping>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override
    {
        if (ticker.Get() < timeShopping.Get())
        {
            return engine::TaskStatus::Failure;
        }
        PlayMood(Mood::Angry, kAngrySeconds, true);
        outOfTimeShopping = true;
        if (VisitRecord* record = Record())
        {
            ++record->overBudget;
        }
        return engine::TaskStatus::Success;
    }
};

} // namespace game
