#include "CustomerCleanAfterBuyProductRoom04TaskSlave.h"

#include "CustomerGroup.h"
#include "DeptManager.h"

namespace game
{

void CustomerCleanAfterBuyProductRoom04TaskSlave::OnStart()
{
    CustomerPairAction::OnStart();
    DeptManager* depts = Depts();
    customerMasterId = depts ? depts->GetCustomerIdMasterInPair(PairDeptId(), Slot()) : CustomerGroup::kFree;
}

engine::TaskStatus CustomerCleanAfterBuyProductRoom04TaskSlave::OnUpdate()
{
    DeptManager* depts = Depts();
    if (trainR04.Get() != 1 || depts == nullptr)
    {
        return engine::TaskStatus::Running;
    }
    // A slot freed or re-formed without this customer is a pair that is over, whoever holds it now.
    if (customerMasterId == CustomerGroup::kFree ||
        !depts->CheckCustomerIsMasterInPair(PairDeptId(), customerMasterId, Slot()) || !HasRole(PairRole::Slave))
    {
        CleanPhase();
        return engine::TaskStatus::Success;
    }
    HoldOnMark(PairRole::Slave);
    return engine::TaskStatus::Running;
}

} // namespace game
