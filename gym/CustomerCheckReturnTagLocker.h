#pragma once

#include "CustomerTask.h"
#include "LockerRoom.h"

namespace game
{

/// A customer holding a locker tag walks straight to its locker; the others have nothing to return.
class CustomerCheckReturnTagLocker : public CustomerConditional
{
public:
    static void Describe(engine::TaskBuilder<CustomerCheckReturnTagLocker>& type) { DescribeVisit(type); }

    engine::TaskStatus OnUpdate() override
    {
        LockerRoom* lockers = Lockers();
        if (goToLockerRoom.Get() != 2 || lockers == nullptr)
        {
            flagFinishReturnTagLocker = true;
            return engine::TaskStatus::Failure;
        }
        Walk(lockers->GetPositionLocker(tagLockerNumber.Get()), true);
        return engine::TaskStatus::Success;
    }
};

} // namespace game
