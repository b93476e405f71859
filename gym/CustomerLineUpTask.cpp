/*
 * Looks for a better place in the customer's current line. It collects the stations the visit
 * flags point to, then takes a handed-over ticket or asks MoveUp for one, and ChangeTicket applies
 * the result.
 */
#include "CustomerLineUpTask.h"

#include "CusController.h"

#include <vector>

namespace game
{

engine::TaskStatus CustomerLineUpTask::OnUpdate()
{
    using Station = CustomerVisit::Station;
    std::vector<CustomerVisit::Active> stations;
    const CustomerVisit::Active dept = Active();
    if (dept.station == Station::Dept)
    {
        stations.push_back(dept);
    }
    if (goToCheckIn.Get() == 1)
    {
        stations.push_back({Station::CheckIn, 0});
    }
    if (goToLockerRoom.Get() == 1)
    {
        stations.push_back({Station::Locker, 0});
    }
    for (const CustomerVisit::Active& station : stations)
    {
        if (Cus() != nullptr && Cus()->tempTicket())
        {
            const int handed = Cus()->tempTicket()->ticket;
            // A handed ticket is placed in the line of the first station collected, so a
            // department comes before the desk and the locker. It is then cleaned, or the next
            // update would apply it again.
            ChangeTicket(handed, PlaceOf(station, handed));
            Cus()->CleanTempTicket();
            return engine::TaskStatus::Success;
        }
        int ticket = ticketOrdinalNumber.Get();
        _lastTicket = ticket;
        engine::Vector3 position(0.0f);
        if (MoveUp(station, ticket, position) && ticket != _lastTicket)
        {
            // A zero position means the new ticket has no place to stand, so the old ticket is
            // kept.
            if (position == engine::Vector3(0.0f))
            {
                return engine::TaskStatus::Failure;
            }
            ChangeTicket(ticket, position);
            return engine::TaskStatus::Success;
        }
    }
    return engine::TaskStatus::Failure;
}

} // namespace game
