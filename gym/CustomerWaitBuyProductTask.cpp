/*
 * Runs the service at whichever station is active for the customer. OnStart resets the counters,
 * and OnUpdate picks department, check-in or locker on each tick and returns what its method
 * reports. Department and check-in add up time only while the customer is being served, draw the
 * progress, and on the last tick mark the step with 2, free the place and pay. The locker counts
 * ticks instead of seconds. The two timed services share timeCounter and percent, so OnStart has
 * to run before each new service.
 */
#include "CustomerWaitBuyProductTask.h"

#include "CheckInManager.h"
#include "CusController.h"
#include "DeptManager.h"
#include "LockerRoom.h"
#include "MapManager.h"
#include "VisitRecord.h"
#include "engine/bt/BehaviorManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "framework/ApiSystem.h"
#include "framework/BoolAsset.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/DeptUIInfo.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/InfoStudioAsset.h"
#include "gamedata/UserInfo.h"

#include <string>

namespace game
{

void CustomerWaitBuyProductTask::OnStart()
{
    CustomerAction::OnStart();
    timeCounter = 0.0f;
    counterPassLockerRoom = 0;
    // Only the tutorial customer moves the tutorial on, and only from one of these three steps;
    // the pause flag is then set to true.
    if (Cus() != nullptr && Cus()->isCustomerTutorial &&
        (TutorialAt("CHECK_IN", "A1") || TutorialAt("CHECK_IN", "A2") || TutorialAt("LOCKER_ROOM", "A1")))
    {
        ApiSystem::Execute<bool>(GlobalApi::CMD_NextTutorialStep);
        if (BoolAsset* pause = GlobalVA::togglePauseBehaviorManagerUpdate())
        {
            pause->SetValue(true);
        }
    }
}

engine::TaskStatus CustomerWaitBuyProductTask::OnUpdate()
{
    if (Cus() != nullptr)
    {
        Cus()->GetNode().SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    }
    const CustomerVisit::Active station = Active(false);
    switch (station.station)
    {
    case CustomerVisit::Station::Dept:
        return TrainDept(station.dept);
    case CustomerVisit::Station::CheckIn:
        return CheckIn();
    case CustomerVisit::Station::Locker:
        return ChangeAtLocker();
    case CustomerVisit::Station::None:
        break;
    }
    return engine::TaskStatus::Failure;
}

engine::TaskStatus CustomerWaitBuyProductTask::TrainDept(int dept)
{
    DeptManager* depts = Depts();
    const std::string deptId = CustomerVisit::DeptId(dept);
    // Ticks before the service begins return here, so waiting time is not counted as training
    // time.
    if (depts == nullptr || Cus() == nullptr || !depts->DeptIsMakingProductForThisCustomer(deptId, CustomerId()))
    {
        return engine::TaskStatus::Running;
    }
    timeCounter = timeCounter.Get() + DeltaTime();
    const float t = timeCounter.Get();
    const float seconds = RoomSeconds(dept);
    const bool lane = ExpressLane();
    // A room without a time trains at once.
    bool done = seconds <= 0.0f || t >= seconds || lane;
    // 10 of 40 seconds gives 0.25. A room without a time shows 1, which also avoids dividing by
    // zero.
    percent = seconds > 0.0f ? t / seconds : 1.0f;
    // Until the tutorial is finished, department 1 ignores its room time, even a time of zero. As
    // kTutorialSeconds is 1, the elapsed seconds serve directly as the fraction: 0.4 seconds draws
    // 0.4.
    if (dept == 1 && !TutorialFinished())
    {
        done = t >= kTutorialSeconds || lane;
        percent = t;
    }
    depts->RenderTimeCooldownDept(deptId, percent.Get(), CustomerId());
    if (done)
    {
        depts->HideTimeCooldownDept(deptId, CustomerId());
        Train(dept) = 2;
        // Without a safe point for the department, safePosition keeps its earlier value.
        if (engine::Node* safe = SafePoint(dept))
        {
            safePosition = safe->GetPosition();
        }
        depts->SetFreeCus(CustomerId(), deptIDChoose.Get());
        if (VisitRecord* record = Record())
        {
            record->CountTraining(dept);
        }
        RewardMoneyAfterTraining(dept);
        Cus()->CleanHashId();
        ShowClothingBurst();
        if (dept == 1 && TutorialAt("INTRO_GAMEPLAY", "A1"))
        {
            ApiSystem::Execute<bool>(GlobalApi::CMD_NextTutorialStep);
        }
        return engine::TaskStatus::Success;
    }
    // Reached only while training goes on, so the pose is applied again on every such tick.
    const std::string poseId = RoomPoseId(dept);
    // The two calls run in opposite order by department: department 1 resets the transform before
    // the pose is set, the others after it.
    if (dept == 1)
    {
        Cus()->CustomerAnimatorResetPositionTransform();
        Cus()->SetPlayPose(dept, poseId);
    }
    else
    {
        Cus()->SetPlayPose(dept, poseId);
        Cus()->CustomerAnimatorResetPositionTransform();
    }
    return engine::TaskStatus::Running;
}

engine::TaskStatus CustomerWaitBuyProductTask::CheckIn()
{
    CheckInManager* desks = Desks();
    CheckInData desk;
    // The call also fills desk, whose level decides both the service time and the fee below.
    if (desks == nullptr || Cus() == nullptr || !desks->CheckInIsCheckingBillForThisCustomer(CustomerId(), desk))
    {
        return engine::TaskStatus::Running;
    }
    timeCounter = timeCounter.Get() + DeltaTime();
    const float t = timeCounter.Get();
    const int seconds = CustomerVisit::CheckInSeconds(DesignParse::CheckInGetCustomerServed(desk.lvl));
    const bool line = ExpressLine();
    bool done = seconds <= 0 || t >= static_cast<float>(seconds) || line;
    percent = seconds > 0 ? t / static_cast<float>(seconds) : 1.0f;
    // The tutorial replaces the desk's own time with one second, so a desk with no time still
    // takes that second unless the express line ends it.
    if (!TutorialFinished())
    {
        done = t >= kTutorialSeconds || line;
        percent = t;
    }
    desks->RenderTimeCooldown(percent.Get(), CustomerId(), deptIDChoose.Get());
    if (!done)
    {
        return engine::TaskStatus::Running;
    }
    desks->HideTimeCooldown(CustomerId(), deptIDChoose.Get());
    goToCheckIn = 2;
    VisitRecord* record = Record();
    if (record != nullptr)
    {
        ++record->checkedIn;
    }
    // A level without a fee skips the payment, but the customer is still freed and the task
    // succeeds.
    if (const Money* fee = DesignParse::CheckInGetFee(desk.lvl))
    {
        const double amount = fee->numberValue();
        // A fee of 10 with a multiplier of 2 and a reward factor of 1.5 gives 30 as the shown
        // amount. Pay receives the plain fee as well, and the record adds what Pay reports as
        // credited, not this product.
        const double shown = amount * static_cast<double>(EarningMultiplier()) *
                             static_cast<double>(ApiSystem::Execute<float>(UserInfo::CMD_GetFactorRewardMoney));
        if (const std::optional<double> credited = Pay(amount, shown))
        {
            desks->AnimFinishCheckInCounter(CustomerId());
            if (record != nullptr)
            {
                record->fees += *credited;
            }
        }
    }
    desks->SetFreeCus(CustomerId(), deptIDChoose.Get());
    Cus()->CleanHashId();
    return engine::TaskStatus::Success;
}

engine::TaskStatus CustomerWaitBuyProductTask::ChangeAtLocker()
{
    ++counterPassLockerRoom;
    // The first tick only raises the counter to 1 and returns; the change happens on the second.
    if (counterPassLockerRoom < 2)
    {
        return engine::TaskStatus::Running;
    }
    LockerRoom* lockers = Lockers();
    // Without a tag the customer gets no training skin and no new safe point, yet the steps after
    // this block still run and the task succeeds.
    if (lockers != nullptr && Cus() != nullptr && lockers->CheckCustomerHasTagInLocker(CustomerId()))
    {
        goToLockerRoom = 2;
        const MapManager* map = Map();
        if (map != nullptr && map->m_safeTransLocker)
        {
            safePosition = map->m_safeTransLocker->GetPosition();
        }
        lockers->PlayAnimLockerClose(tagLockerNumber.Get());
        Cus()->SetSkinTraining();
        ShowClothingBurst();
        if (VisitRecord* record = Record())
        {
            ++record->tags;
        }
    }
    if (lockers != nullptr)
    {
        lockers->SetRejectCusEnterDept(CustomerId());
    }
    if (Cus() != nullptr)
    {
        Cus()->CleanHashId();
    }
    return engine::TaskStatus::Success;
}

} // namespace game
