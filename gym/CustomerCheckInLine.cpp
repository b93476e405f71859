/*
 * Asks the customer's station on each update whether a service place is ready, and if so moves the
 * customer there under a new ticket. The pair department goes through PairLine, which either joins
 * a waiting master or makes the customer a master itself. Success means stay in line, so both a
 * refusal and an unchanged ticket return it.
 */
#include "CustomerCheckInLine.h"

#include "CusController.h"
#include "DeptManager.h"
#include "VisitRecord.h"

namespace game
{

engine::TaskStatus CustomerCheckInLine::OnUpdate()
{
    Idle();
    const CustomerVisit::Active station = Active();
    if (station.station == CustomerVisit::Station::None)
    {
        return engine::TaskStatus::Failure;
    }
    if (station.station == CustomerVisit::Station::Dept && station.dept == CustomerVisit::kPairDept)
    {
        return PairLine();
    }
    int ticket = ticketOrdinalNumber.Get();
    _lastTicket = ticket;
    int tag = -1;
    engine::Vector3 position(0.0f);
    if (!ToService(station, ticket, tag, position) || ticket == _lastTicket)
    {
        return engine::TaskStatus::Success;
    }
    // A zero position stands for no place; the customer's stored ticket and tag are still
    // untouched here.
    if (position == engine::Vector3(0.0f))
    {
        return engine::TaskStatus::Failure;
    }
    if (station.station == CustomerVisit::Station::Locker)
    {
        tagLockerNumber = tag;
    }
    ChangeTicket(ticket, position);
    flagFinishLineUp = true;
    return engine::TaskStatus::Failure;
}

engine::TaskStatus CustomerCheckInLine::PairLine()
{
    DeptManager* depts = Depts();
    if (depts == nullptr)
    {
        return engine::TaskStatus::Success;
    }
    const std::string deptId = CustomerVisit::DeptId(CustomerVisit::kPairDept);
    const int waiting = depts->DeptGetCurrentCustomerWaitForPair(deptId);
    // -1 means no master is waiting, so this customer may try to become one below.
    if (waiting != -1)
    {
        engine::Vector3 seat(0.0f);
        const int slot = depts->GetTicketCustomerIsBuying(deptId, waiting, seat);
        // The master has no slot yet; nothing has been changed, so the next update can simply ask
        // again.
        if (slot == -1)
        {
            return engine::TaskStatus::Running;
        }
        // The partner joins the waiting master at once and gives its own place in the line up.
        Walk(depts->DeptGetPositionWaitSlaveInPair(deptId, slot), true);
        flagFinishLineUp = true;
        depts->DeptCustomerAddToPairGroup(deptId, CustomerId());
        depts->SetFreeServe(deptId, CustomerId());
        // The slave takes the master's slot as its ticket, so both share one number: with the
        // master in slot 2, the slave's ticket becomes 2 too.
        ticketOrdinalNumber = slot;
        if (Cus() != nullptr)
        {
            Cus()->SetDebugTicket(slot);
        }
        if (VisitRecord* record = Record())
        {
            ++record->pairs.joined;
        }
        return engine::TaskStatus::Failure;
    }
    int ticket = ticketOrdinalNumber.Get();
    _lastTicket = ticket;
    engine::Vector3 position(0.0f);
    if (!depts->CheckCanMakingProduct(deptId, ticket, position) || ticket == _lastTicket)
    {
        return engine::TaskStatus::Success;
    }
    // Replaces the position from the check above, since a master waits for its partner at a spot
    // of its own.
    position = depts->DeptGetPositionWaitMasterInPair(deptId, ticket);
    if (position == engine::Vector3(0.0f))
    {
        return engine::TaskStatus::Failure;
    }
    ChangeTicket(ticket, position);
    flagFinishLineUp = true;
    depts->DeptRegisterThisCustomerWaitForPair(deptId, CustomerId());
    if (VisitRecord* record = Record())
    {
        ++record->pairs.formed;
    }
    return engine::TaskStatus::Failure;
}

} // namespace game
