/*
 * Each update asks the customer's station whether a place further up has opened and moves the
 * customer there under its new ticket.
 */
#include "CustomerArrangeTask.h"

namespace game
{

engine::TaskStatus CustomerArrangeTask::OnUpdate()
{
    if (Arrived())
    {
        Idle();
    }
    CustomerVisit::Active station = Active();
    if (station.station == CustomerVisit::Station::Locker)
    {
        // A locker is treated like no station at all, so it ends in the Failure below.
        station = {};
    }
    if (station.station == CustomerVisit::Station::None)
    {
        return engine::TaskStatus::Failure;
    }
    int ticket = ticketOrdinalNumber.Get();
    _lastTicket = ticket;
    engine::Vector3 position(0.0f);
    // An unchanged ticket means the customer keeps its place.
    if (!MoveUp(station, ticket, position) || ticket == _lastTicket)
    {
        return engine::TaskStatus::Running;
    }
    if (position == engine::Vector3(0.0f))
    {
        return engine::TaskStatus::Failure;
    }
    ChangeTicket(ticket, position);
    return engine::TaskStatus::Running;
}

} // namespace game
