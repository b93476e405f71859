/*
 * Reports the customer to whichever station its visit currently points to, passing its id to the
 * department, the check-in desks or the locker room.
 */
#include "CustomerRegisterEnterDeptTask.h"

#include "CheckInManager.h"
#include "DeptManager.h"
#include "LockerRoom.h"

namespace game
{

engine::TaskStatus CustomerRegisterEnterDeptTask::OnUpdate()
{
    const CustomerVisit::Active active = Active();
    switch (active.station)
    {
    case CustomerVisit::Station::Dept:
        if (DeptManager* depts = Depts())
        {
            depts->SubmitCusEnterDept(CustomerVisit::DeptId(active.dept), CustomerId());
        }
        break;
    case CustomerVisit::Station::CheckIn:
        if (CheckInManager* desks = Desks())
        {
            // The desks also receive the chosen department, which is still -1 if the visit has not
            // picked one.
            desks->SubmitCusEnterDept(CustomerId(), deptIDChoose.Get());
        }
        break;
    case CustomerVisit::Station::Locker:
        if (LockerRoom* lockers = Lockers())
        {
            lockers->SubmitCusToArrIdEnterDept(CustomerId());
        }
        break;
    case CustomerVisit::Station::None:
        break;
    }
    // Success is returned even with no active station or no manager, so it does not prove that the
    // customer was registered.
    return engine::TaskStatus::Success;
}

} // namespace game
