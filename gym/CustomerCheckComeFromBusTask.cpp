/*
 * Takes a remaining way-out path as the mark of a bus customer. Each Success lowers the shopping
 * count again, so it should succeed once per visit.
 */
#include "CustomerCheckComeFromBusTask.h"

#include "CusController.h"
#include "CusManager.h"
#include "VisitRecord.h"

namespace game
{

engine::TaskStatus CustomerCheckComeFromBusTask::OnUpdate()
{
    if (Cus() == nullptr || Cus()->m_goOutMarketPath.empty())
    {
        return engine::TaskStatus::Failure;
    }
    if (CusManager* customers = Customers())
    {
        customers->DecreaseNumberCusShopping();
    }
    if (VisitRecord* record = Record())
    {
        ++record->leftByBus;
    }
    return engine::TaskStatus::Success;
}

} // namespace game
