#include "CustomerCleanAfterBuyProductRoom04TaskMaster.h"

#include "CustomerGroup.h"
#include "DeptManager.h"
#include "VisitRecord.h"

namespace game
{

engine::TaskStatus CustomerCleanAfterBuyProductRoom04TaskMaster::OnUpdate()
{
    DeptManager* depts = Depts();
    if (trainR04.Get() != 1 || depts == nullptr)
    {
        return engine::TaskStatus::Running;
    }
    const int master = depts->GetCustomerIdMasterInPair(PairDeptId(), Slot());
    if (master == CustomerId())
    {
        return engine::TaskStatus::Running;
    }
    if (master != CustomerGroup::kFree)
    {
        // A new master took the slot before this ran: this master's training is over all the same.
        if (VisitRecord* record = Record())
        {
            ++record->pairs.displaced;
        }
    }
    CleanPhase();
    return engine::TaskStatus::Success;
}

} // namespace game
