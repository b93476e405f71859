#include "CustomerCheckInLine.h"

namespace game
{

engine::TaskStatus CustomerCheckInLine::OnUpdate()
{
    Idle();
    // The pair room's steps are not built: its customers are never sent there.
    const CustomerVisit::Active station = Active(false);
    if (station.station == CustomerVisit::Station::None)
    {
        return engine::TaskStatus::Failure;
    }
    int ticket = ticketOrdinalNumber.Get();
    _lastTicket = ticket;
    int tag = -1;
    engine::Vector3 position(0.0f);
    if (!ToService(station, ticket, tag, position) || ticket == _lastTicket)
    {
        return engine::TaskStatus::Success;
    }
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

} // namespace game
