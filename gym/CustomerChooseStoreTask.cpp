/*
 * Picks the next station from two progress variables, where 0 means not yet registered: first a
 * desk, then a locker, then a department. Each step asks the station's manager for a ticket and a
 * position, stores them, starts the walk and marks the station as 1. A refused desk or department
 * leaves its mark alone, while a refused locker ends the visit.
 */
#include "CustomerChooseStoreTask.h"

#include "CheckInManager.h"
#include "CusController.h"
#include "DeptManager.h"
#include "LockerRoom.h"
#include "framework/ApiSystem.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/DeptUIInfo.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/InfoStudioAsset.h"
#include "gamedata/UserInfo.h"

namespace game
{

engine::TaskStatus CustomerChooseStoreTask::OnUpdate()
{
    if (goToCheckIn.Get() == 0)
    {
        return ChooseCheckIn();
    }
    if (goToLockerRoom.Get() == 0)
    {
        return ChooseLocker();
    }
    return ChooseDept();
}

engine::TaskStatus CustomerChooseStoreTask::ChooseCheckIn()
{
    CheckInManager* desks = Desks();
    if (desks == nullptr || Cus() == nullptr)
    {
        return engine::TaskStatus::Failure;
    }
    engine::Vector3 position(0.0f);
    int ticket = -1;
    int desk = -1;
    const bool accepted = desks->RegisterServeOnCheckIn(position, CustomerId(), ticket, desk);
    // Desk and ticket are stored even on a refusal, which overwrites the previous values;
    // goToCheckIn stays 0, so the next run tries a desk again.
    deptIDChoose = desk;
    ticketOrdinalNumber = ticket;
    if (!accepted)
    {
        return engine::TaskStatus::Failure;
    }
    Walk(position, false);
    goToCheckIn = 1;
    Cus()->SetDebugTicket(ticket);
    return engine::TaskStatus::Success;
}

engine::TaskStatus CustomerChooseStoreTask::ChooseLocker()
{
    LockerRoom* lockers = Lockers();
    int ticket = ticketOrdinalNumber.Get();
    int tag = -1;
    engine::Vector3 position(0.0f);
    // The null checks come first so that the locker room is only asked when the customer can
    // really be sent there.
    const bool accepted =
        lockers != nullptr && Cus() != nullptr &&
        lockers->CheckDeptCanMakingProductForThisCustomer_SkipTicket(ticket, tag, CustomerId(), position);
    // A zero position counts as a refusal too, even if the locker room accepted.
    if (!accepted || position == engine::Vector3(0.0f))
    {
        PlayMood(Mood::Angry, kAngrySeconds, true);
        outOfTimeShopping = true;
        return engine::TaskStatus::Failure;
    }
    tagLockerNumber = tag;
    ticketOrdinalNumber = ticket;
    Walk(position, true);
    // The customer goes directly to its locker without queueing, so its line counts as finished
    // already.
    flagFinishLineUp = true;
    Cus()->CleanTempTicket();
    goToLockerRoom = 1;
    return engine::TaskStatus::Success;
}

int CustomerChooseStoreTask::RandomTaskBuying() const
{
    InfoStudioAsset* studio = GlobalVA::isInited() ? GlobalVA::infoStudioAsset() : nullptr;
    // ChooseDept gets the customer's training marks and two lookups: whether a department is
    // unlocked and how long its line is. Missing studio data, details or UI info gives a length of
    // 0, the same as an empty line.
    return CustomerVisit::ChooseDept(
        Trains(),
        [](int dept) { return ApiSystem::Execute<bool>(UserInfo::CMD_CheckUnlockDept, CustomerVisit::DeptId(dept)); },
        [studio](int dept) {
            DeptDetails* details = studio ? studio->GetDeptDetail(CustomerVisit::DeptId(dept)) : nullptr;
            return details && details->deptUIInfo ? details->deptUIInfo->currentCustomerLineUp : 0;
        });
}

engine::TaskStatus CustomerChooseStoreTask::ChooseDept()
{
    DeptManager* depts = Depts();
    const int dept = RandomTaskBuying();
    if (depts == nullptr || Cus() == nullptr || dept == 0)
    {
        return engine::TaskStatus::Failure;
    }
    engine::Vector3 position(0.0f);
    int ticket = -1;
    int index = -1;
    const bool accepted =
        depts->RegisterServeOnDept(CustomerVisit::DeptId(dept), position, CustomerId(), ticket, index);
    deptIDChoose = index;
    ticketOrdinalNumber = ticket;
    if (!accepted)
    {
        return engine::TaskStatus::Failure;
    }
    Walk(position, false);
    // Marked only after the department accepted, so a refusal does not use up this training.
    Train(dept) = 1;
    Cus()->SetDebugTicket(ticket);
    return engine::TaskStatus::Success;
}

} // namespace game
