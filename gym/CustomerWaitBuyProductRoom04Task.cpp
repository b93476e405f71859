/*
 * Counts the training time of a room used by two customers and closes the session for both.
 * OnStart zeroes the timer; after that OnUpdate returns Running until the department serves this
 * customer and the time is up. The last tick stops the tool's timeline, hides the timer, frees the
 * slot and pays, and only then clears the hash ids of the customer and its partner.
 */
#include "CustomerWaitBuyProductRoom04Task.h"

#include "CusController.h"
#include "CusManager.h"
#include "CustomerGroup.h"
#include "DeptManager.h"
#include "SlotInterface.h"
#include "VisitRecord.h"
#include "engine/anim/PlayableDirector.h"

namespace game
{

void CustomerWaitBuyProductRoom04Task::OnStart()
{
    CustomerPairAction::OnStart();
    timeCounter = 0.0f;
}

engine::TaskStatus CustomerWaitBuyProductRoom04Task::OnUpdate()
{
    if (trainR04.Get() != 1)
    {
        return engine::TaskStatus::Failure;
    }
    DeptManager* depts = Depts();
    const std::string deptId = PairDeptId();
    if (depts == nullptr || Cus() == nullptr || !depts->DeptIsMakingProductForThisCustomer(deptId, CustomerId()))
    {
        return engine::TaskStatus::Running;
    }
    timeCounter = timeCounter.Get() + DeltaTime();
    const float seconds = RoomSeconds(CustomerVisit::kPairDept);
    percent = seconds > 0.0f ? timeCounter.Get() / seconds : 1.0f;
    depts->RenderTimeCooldownDept(deptId, percent.Get(), CustomerId());
    // With 20 seconds and 5 counted, percent is 0.25 and the wait goes on. A room time of zero or
    // less falls through on the first served tick.
    if (seconds > 0.0f && timeCounter.Get() < seconds && !ExpressLane())
    {
        HoldOnMark(PairRole::Master);
        return engine::TaskStatus::Running;
    }
    SlotInterface* tool = Tool();
    if (engine::PlayableDirector* director = tool ? tool->m_playableDirector.Get() : nullptr)
    {
        director->SetTime(0.0);
        director->Stop();
        director->SetEnabled(false);
    }
    depts->HideTimeCooldownDept(deptId, CustomerId());
    const CustomerGroup* group = Group();
    // -1 stands for no partner and skips the second CleanHashId below.
    const int slave = group ? group->idSlave : -1;
    depts->SetFreeCus(CustomerId(), deptIDChoose.Get());
    VisitRecord* record = Record();
    // Kept to compare after the reward call: pairs.paid rises only if the record's payments grew
    // in between.
    const int paymentsBefore = record ? record->payments : 0;
    if (record != nullptr)
    {
        record->CountTraining(CustomerVisit::kPairDept);
        ++record->pairs.trained;
    }
    RewardMoneyAfterTraining(CustomerVisit::kPairDept);
    if (record != nullptr && record->payments > paymentsBefore)
    {
        ++record->pairs.paid;
    }
    Cus()->CleanHashId();
    CusManager* customers = Customers();
    if (CusController* partner = customers && slave != -1 ? customers->FindCus(slave) : nullptr)
    {
        partner->CleanHashId();
    }
    return engine::TaskStatus::Success;
}

} // namespace game
