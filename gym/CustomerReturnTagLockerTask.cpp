/*
 * Returns the tag in a single update, and only while goToLockerRoom is 2; with another value the
 * task succeeds and changes nothing.
 */
#include "CustomerReturnTagLockerTask.h"

#include "CusController.h"
#include "LockerRoom.h"

namespace game
{

engine::TaskStatus CustomerReturnTagLockerTask::OnUpdate()
{
    if (goToLockerRoom.Get() != 2)
    {
        return engine::TaskStatus::Success;
    }
    if (LockerRoom* lockers = Lockers())
    {
        lockers->PlayAnimLockerOpen(tagLockerNumber.Get());
        Idle();
        lockers->CustomerSetFreeLockerTag(CustomerId());
    }
    tagLockerNumber = -1;
    goToLockerRoom = 3;
    flagFinishReturnTagLocker = true;
    if (CusController* cus = Cus())
    {
        cus->SetSkinNormal(false);
    }
    // The test is strict, so a ticker equal to timeShopping gets neither the happy bubble nor the
    // burst.
    if (ticker.Get() < timeShopping.Get())
    {
        PlayMood(Mood::Happy, kHappySeconds, true);
        ShowClothingBurst();
    }
    outOfTimeShopping = true;
    return engine::TaskStatus::Success;
}

} // namespace game
