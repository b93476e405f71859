/*
 * Picks the look a customer takes on when a service begins. A department takes precedence, then
 * the check-in desk, then the locker room, and each changes the pose just when that station
 * confirms it is serving this customer. The task succeeds in every case, so an unconfirmed service
 * leaves the animation as it was and does not hold up the visit.
 */
#include "CustomerPlayAnimationBuying.h"

#include "CheckInManager.h"
#include "CusController.h"
#include "DeptManager.h"
#include "LockerRoom.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/DeptUIInfo.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/InfoStudioAsset.h"
#include "gamedata/UserInfo.h"

namespace game
{

engine::TaskStatus CustomerPlayAnimationBuying::OnUpdate()
{
    CusController* cus = Cus();
    if (cus == nullptr)
    {
        return engine::TaskStatus::Success;
    }
    // Local offsets left on the animator are cleared before a new pose is chosen, so the pose
    // starts from the customer's own position and facing.
    cus->CustomerAnimatorResetPositionTransform();
    cus->CustomerAnimatorResetRotateTransform();
    const CustomerVisit::Active station = Active(false);
    if (station.station == CustomerVisit::Station::Dept)
    {
        const std::string deptId = CustomerVisit::DeptId(station.dept);
        DeptManager* depts = Depts();
        if (depts != nullptr && depts->DeptIsMakingProductForThisCustomer(deptId, CustomerId()))
        {
            cus->SetPlayPose(station.dept, RoomPoseId(station.dept));
            // In department 1 the burst is held back until the tutorial is finished; the pose is
            // set either way.
            if (station.dept != 1 || TutorialFinished())
            {
                ShowClothingBurst();
            }
        }
        return engine::TaskStatus::Success;
    }
    if (goToCheckIn.Get() == 1)
    {
        CheckInData desk;
        if (Desks() != nullptr && Desks()->CheckInIsCheckingBillForThisCustomer(CustomerId(), desk))
        {
            Idle();
        }
    }
    else if (goToLockerRoom.Get() == 1)
    {
        if (Lockers() != nullptr && Lockers()->CheckCustomerHasTagInLocker(CustomerId()))
        {
            Idle();
        }
    }
    return engine::TaskStatus::Success;
}

} // namespace game
