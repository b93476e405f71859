#pragma once

#include "CusController.h"
#include "CustomerTask.h"
#include "VisitRecord.h"

namespace game
{

/// Ends the visit: the release callbacks run and the customer goes back to its pool.
class CustomerReleaseTask : public CustomerConditional
{
public:
    static void Describe(engine::TaskBuilder<CustomerReleaseTask>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override
    {
        if (VisitRecord* record = Record())
        {
            ++record->released;
        }
        if (CusController* cus = Cus())
        {
            cus->Release();
        }
        return engine::TaskStatus::Success;
    }
};

} // namespace game
