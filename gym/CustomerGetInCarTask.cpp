/*
 * Announces the departure and counts it only for a customer with a car, but returns Success either
 * way.
 */
#include "CustomerGetInCarTask.h"

#include "CusController.h"
#include "VisitRecord.h"

namespace game
{

engine::TaskStatus CustomerGetInCarTask::OnUpdate()
{
    CusController* cus = Cus();
    if (cus != nullptr && cus->_transCar)
    {
        cus->AnnounceCusGoToCar();
        if (VisitRecord* record = Record())
        {
            ++record->leftByCar;
        }
    }
    return engine::TaskStatus::Success;
}

} // namespace game
