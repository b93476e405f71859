/*
 * Holds a customer idle for a moment while looking for a reason to cut the pause short. OnStart
 * books the pause against the visit's ticker, and each OnUpdate first tests the elapsed time, then
 * the early departure, then the next department. Both early exits return Failure, and
 * outOfTimeShopping tells them apart.
 */
#include "CustomerIdleTask.h"

#include "DeptManager.h"
#include "engine/core/Random.h"
#include "framework/ApiSystem.h"
#include "gamedata/UserInfo.h"

namespace game
{

void CustomerIdleTask::OnStart()
{
    CustomerAction::OnStart();
    Idle();
    timeIdle = kIdleSeconds;
    // The whole pause is charged up front, so a customer that leaves it early has still spent the
    // full 0.5 seconds.
    ticker = ticker.Get() + timeIdle.Get();
    _counter = 0.0f;
}

engine::TaskStatus CustomerIdleTask::OnUpdate()
{
    _counter += DeltaTime();
    if (_counter >= timeIdle.Get())
    {
        return engine::TaskStatus::Success;
    }
    if (trainR01.Get() != 0 && trainR02.Get() != 0 && engine::Random::Get().Value() > kStayChance)
    {
        outOfTimeShopping = true;
        return engine::TaskStatus::Failure;
    }
    for (int dept = 1; dept <= CustomerVisit::kDeptCount; ++dept)
    {
        const std::string id = CustomerVisit::DeptId(dept);
        if (Train(dept).Get() != 0 || !ApiSystem::Execute<bool>(UserInfo::CMD_CheckUnlockDept, id))
        {
            continue;
        }
        DeptManager* depts = Depts();
        if (depts != nullptr && depts->CheckServeDept(id, CustomerId()))
        {
            return engine::TaskStatus::Failure;
        }
        // The first unlocked department still untrained is the sole one asked per update; later
        // ones wait their turn.
        break;
    }
    return engine::TaskStatus::Running;
}

} // namespace game
