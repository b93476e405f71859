/*
 * Decides whether the visit is over, either because check-in never finished or because the
 * training list is complete, with the unlock state of each department looked up on request.
 */
#include "CustomerCheckListBuyingTask.h"

#include "framework/ApiSystem.h"
#include "gamedata/UserInfo.h"

namespace game
{

engine::TaskStatus CustomerCheckListBuyingTask::OnUpdate()
{
    bool complete = false;
    // A value of 1, set when a desk has merely accepted the customer, still counts as not checked
    // in.
    if (goToCheckIn.Get() != 2)
    {
        // Never checked in: never inside, so no walk to the exit.
        flagFinishExitBuilding = true;
        PlayMood(Mood::Angry, kAngrySeconds, true);
        complete = true;
    }
    else
    {
        complete = CustomerVisit::ListComplete(Trains(), [](int dept) {
            return ApiSystem::Execute<bool>(UserInfo::CMD_CheckUnlockDept, CustomerVisit::DeptId(dept));
        });
    }
    if (!complete)
    {
        return engine::TaskStatus::Failure;
    }
    outOfTimeShopping = true;
    return engine::TaskStatus::Success;
}

} // namespace game
