/*
 * Turns the saved check-in counters and the design table into display figures. RefreshData numbers
 * one entry per saved counter, lets RefreshInfo fill it, then publishes the finished list that
 * TotalCustomerServed sums. indexData must be set before RefreshInfo runs, because it selects both
 * the saved counter and the price column.
 */
#include "CheckInUIInfo.h"

#include "DesignParse.h"
#include "UserInfo.h"
#include "framework/ApiSystem.h"

#include <memory>
#include <vector>

namespace game
{

void CheckInUIInfo::RefreshInfo()
{
    if (ApiSystem::Execute<bool>(UserInfo::CMD_CheckUnlockCheckIn, indexData))
    {
        level = ApiSystem::Execute<int>(UserInfo::CMD_GetLevelCheckIn, indexData);
        const Money* next = DesignParse::CheckInGetCostUpgrade(level, indexData);
        cost = next ? std::optional<Money>(*next) : std::nullopt;
        customer_served = DesignParse::CheckInGetCustomerServed(level);
        const Money* pay = DesignParse::CheckInGetFee(level);
        fee = pay ? std::optional<Money>(*pay) : std::nullopt;
        prefab_id = DesignParse::CheckInGetPrefabId(level);
        totalCustomerCheckIn = 0;
        return;
    }
    // The queue count is the check-in manager's and stays as it is.
    level = -1;
    // A counter that is not hired gets default amounts here, not none, so test level rather than
    // cost or fee to tell whether it is hired.
    cost = Money();
    fee = Money();
    customer_served = 0.0f;
    prefab_id.clear();
}

void CheckInUIInfo::Describe(engine::TypeBuilder<CheckInUIInfo>& type)
{
    type.Field("indexData", &CheckInUIInfo::indexData);
    type.Field("level", &CheckInUIInfo::level);
    type.Field("customer_served", &CheckInUIInfo::customer_served);
    type.Field("prefab_id", &CheckInUIInfo::prefab_id);
    type.Field("totalCustomerCheckIn", &CheckInUIInfo::totalCustomerCheckIn);
}

void ListCheckInUIInfoAsset::RefreshData()
{
    auto desks = ApiSystem::Execute<std::shared_ptr<std::vector<CheckInData>>>(UserInfo::CMD_GetAllCheckIn);
    auto list = std::make_shared<List>();
    // A null result from the command gives an empty list.
    const size_t count = desks ? desks->size() : 0;
    list->reserve(count);
    for (size_t i = 0; i < count; ++i)
    {
        CheckInUIInfo info;
        info.indexData = static_cast<int>(i);
        info.RefreshInfo();
        list->push_back(std::move(info));
    }
    // Stored once complete, so a listener never sees a half-built list.
    SetValue(std::move(list));
}

float ListCheckInUIInfoAsset::TotalCustomerServed()
{
    float total = 0.0f;
    for (const CheckInUIInfo& counter : *GetList())
    {
        if (counter.level < 0)
        {
            // Counting ends at the first gap: with levels 3, 0, -1, 2 the first two counters add
            // to the total and the last does not.
            break;
        }
        total += counter.customer_served;
    }
    return total;
}

} // namespace game
