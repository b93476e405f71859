/*
 * Resets the variables the visit's tasks share, so that nothing from a previous visit steers the
 * new one, then counts the visit as started.
 */
#include "CustomerInitBehavior.h"

#include "CusController.h"
#include "VisitRecord.h"

namespace game
{

void CustomerInitBehavior::OnStart()
{
    CustomerAction::OnStart();
    // Without a controller the budget is zero, so any test of ticker against it counts as run out
    // at once.
    timeShopping = Cus() ? Cus()->GetTimeShopping() : 0.0f;
    for (int dept = 1; dept <= CustomerVisit::kDeptCount; ++dept)
    {
        Train(dept) = 0;
    }
    goToCheckIn = 0;
    goToLockerRoom = 0;
    ticker = 0.0f;
    ticketOrdinalNumber = -1;
    deptIDChoose = -1;
    outOfTimeShopping = false;
    beginEnterMarket = false;
    currentNodeInGoToMarketPath = 0;
    beginOutMarket = false;
    currentNodeInGoOutMarketPath = 0;
    getOutLockerRoom = false;
    flagFinishLineUp = false;
    flagFinishExitBuilding = false;
    tagLockerNumber = -1;
    flagFinishReturnTagLocker = false;
    // The zero vector stands for "no safe point": CustomerPrepareGoAnyWhere fails on it instead of
    // walking to the origin.
    safePosition = engine::Vector3(0.0f);
    if (VisitRecord* record = Record())
    {
        ++record->started;
    }
    PlayMood(Mood::Tired, kTiredSeconds, false);
}

} // namespace game
