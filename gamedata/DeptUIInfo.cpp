/*
 * Computes a department's display figures from its saved levels and design tables, and keeps the
 * saved levels within the tables' limits. The constructor caps the levels first, then runs five
 * resets on the same DeptData. ResetProductivityInfo multiplies by the slot level that
 * ResetSlotInfo stored, so those two must keep their order. Two of the resets call the shared
 * updateGainPerCustomer hook, which can therefore run while other figures are still waiting for
 * their reset.
 */
#include "DeptUIInfo.h"

#include "DeptDetails.h"
#include "DesignParse.h"
#include "GlobalVA.h"
#include "framework/ApiSystem.h"

namespace game
{

namespace
{

// Copies the amount out of the table row, so the figure does not depend on the row staying in
// memory; a null price becomes none.
std::optional<Money> Copy(const Money* price)
{
    return price ? std::optional<Money>(*price) : std::nullopt;
}

void UpdateGainPerCustomer()
{
    if (DeptUIInfo::updateGainPerCustomer)
    {
        DeptUIInfo::updateGainPerCustomer();
    }
}

// Level 3 of 12 gives 0.25. A maximum of 0 or less counts as complete, which also avoids dividing
// by zero.
float Ratio(int level, int max)
{
    return max <= 0 ? 1.0f : static_cast<float>(level) / static_cast<float>(max);
}

} // namespace

std::function<void()> DeptUIInfo::updateGainPerCustomer;

DeptUIInfo::DeptUIInfo(std::shared_ptr<DeptDetails> details) : m_deptDetails(details)
{
    if (!details)
    {
        return;
    }
    // All five level arguments are 0, and no reset recalculates this, so it stays a fixed base
    // while totalProductValue follows the upgrades.
    baseProductValue = DesignParse::GetTotalProduct(
        details->dsDept.Get(),
        0,
        0,
        0,
        details->maxLevelProductivity,
        0,
        0,
        details->dsResearchTool.Get(),
        details->maxLevelResearchTool2);
    auto live = ApiSystem::Execute<std::shared_ptr<DeptData>>(UserInfo::CMD_GetDeptInfo, details->id);
    // A department the save does not have counts as locked; nothing is written back for it.
    DeptData missing(-1, 0, 0, 0, 0);
    DeptData& data = live ? *live : missing;
    // The cap must precede the resets, so that prices and income are computed from the capped
    // levels.
    if (live)
    {
        VerifyData(data);
    }
    ResetDeptInfo(data);
    ResetSlotInfo(data);
    ResetProductivityInfo(data);
    ResetResearch1Info(data);
    ResetResearch2Info(data);
}

std::string DeptUIInfo::DeptId() const
{
    std::shared_ptr<DeptDetails> details = m_deptDetails.lock();
    return details ? details->id : std::string();
}

void DeptUIInfo::VerifyData(DeptData& data)
{
    std::shared_ptr<DeptDetails> details = m_deptDetails.lock();
    if (!details)
    {
        return;
    }
    const std::string& id = details->id;
    // Equality enters these branches too. With a slot maximum of 5, a saved 7 becomes 5 in data
    // and in the command, and a saved 5 is sent again unchanged.
    if (data.lvlProfit >= details->maxLevelProfit)
    {
        data.lvlProfit = details->maxLevelProfit;
        ApiSystem::Execute<bool>(UserInfo::CMD_LimitLevelDept, id, data.lvlProfit);
    }
    if (data.lvlHireSlot >= details->maxLevelSlot)
    {
        data.lvlHireSlot = details->maxLevelSlot;
        ApiSystem::Execute<bool>(UserInfo::CMD_LimitLevelSlot, id, data.lvlHireSlot);
    }
    if (data.lvlProductivity >= details->maxLevelProductivity)
    {
        data.lvlProductivity = details->maxLevelProductivity;
        ApiSystem::Execute<bool>(UserInfo::CMD_LimitLevelProductivity, id, data.lvlProductivity);
    }
    if (data.lvlResearch2 >= details->maxLevelResearchTool2)
    {
        data.lvlResearch2 = details->maxLevelResearchTool2;
        ApiSystem::Execute<bool>(UserInfo::CMD_LimitLevelResearch2, id, data.lvlResearch2);
    }
}

// Total income depends on the slot, productivity and research levels as well as the profit level,
// so this reset is needed after those upgrades too. It also clears both live customer counts.
void DeptUIInfo::ResetDeptInfo(const DeptData& data)
{
    std::shared_ptr<DeptDetails> details = m_deptDetails.lock();
    if (!details)
    {
        return;
    }
    DsDeptAsset* table = details->dsDept.Get();
    DsSKUAsset* products = details->dsDeptSKU.Get();
    DsResearchToolAsset* research = details->dsResearchTool.Get();
    const int level = data.lvlProfit;
    currentCustomerWait = 0;
    currentCustomerLineUp = 0;
    lvlDept = level;
    const bool unlocked = ApiSystem::Execute<bool>(UserInfo::CMD_CheckUnlockDept, details->id);
    // A locked department still shows a name, taken from row 0, because its level of -1 has no
    // row.
    name = DesignParse::GetName(table, unlocked ? level : 0);
    if (level < 0)
    {
        // The remaining figures keep what they held before, which for a new object is their
        // defaults.
        return;
    }
    deptUpgradePrice = Copy(DesignParse::GetUpgradeProfitPrice(table, level));
    nameProduct = DesignParse::GetNameProduct(table, products, level);
    descriptionProduct = DesignParse::GetDescriptionProduct(table, products, level);
    lvlUnlockCurrentProduct = DesignParse::GetLevelUnlockCurrentProduct(table, products, level);
    lvlUnlockNextProduct = DesignParse::GetLevelUnlockNextProduct(table, products, level);
    coefficient = DesignParse::GetCoefficient(table, products, level);
    nextCoefficient = DesignParse::GetNextCoefficient(table, products, level);
    nextLevelCoefficient = DesignParse::GetNextLevelCoefficient(table, products, level);
    totalProductValue = DesignParse::GetTotalProduct(
        table,
        level,
        data.lvlProductivity,
        data.lvlHireSlot,
        details->maxLevelProductivity,
        data.lvlResearch1,
        data.lvlResearch2,
        research,
        details->maxLevelResearchTool2);
    eachProductPerSessionValue = DesignParse::GetEachProductPerSession(
        table, level, data.lvlResearch2, research, details->maxLevelResearchTool2);
    incomePerCustomer = Copy(DesignParse::GetIncomePerCustomer(table, level));
    deptPrefabId = DesignParse::GetPrefabId(table, level);
    increaseProductPrice = DesignParse::GetIncreaseProductPrice(
        details->maxLevelProfit,
        table,
        level,
        data.lvlProductivity,
        data.lvlHireSlot,
        details->maxLevelProductivity,
        data.lvlResearch1,
        data.lvlResearch2,
        research,
        details->maxLevelResearchTool2);
    const DeptInformation* text = DesignParse::GetDeptInformation(details->id);
    descriptionDept = text ? text->description : std::string();
    maxCustomerWait = DesignParse::GetMaxCusWaiting(table, level);
    // Runs after the income figures are set. While InitDept is constructing this object, the
    // department's deptUIInfo does not point to it yet.
    UpdateGainPerCustomer();
    poseId = DesignParse::GetPoseId(table, products, level);
}

void DeptUIInfo::ResetSlotInfo(const DeptData& data)
{
    std::shared_ptr<DeptDetails> details = m_deptDetails.lock();
    lvlHireSlot = data.lvlHireSlot;
    slotUpgradePrice =
        details ? Copy(DesignParse::GetUpgradeSlotPrice(details->dsDept.Get(), lvlHireSlot)) : std::nullopt;
}

void DeptUIInfo::ResetProductivityInfo(const DeptData& data)
{
    std::shared_ptr<DeptDetails> details = m_deptDetails.lock();
    if (!details)
    {
        return;
    }
    DsDeptAsset* table = details->dsDept.Get();
    lvlProductivity = data.lvlProductivity;
    productivityUpgradePrice = Copy(DesignParse::GetUpgradeProductivityPrice(table, lvlProductivity));
    const float seconds = DesignParse::GetProcessing(details->maxLevelProductivity, table, lvlProductivity);
    const float cut = DesignParse::GetResearchPercentReduceTrainingTime(data.lvlResearch1);
    // The coach cut shortens the shown training time: 20 seconds with a cut of 0.25 give 15.
    processing = seconds - seconds * cut;
    // Reads the stored lvlHireSlot, not the one in data, so ResetSlotInfo must have run for the
    // same levels. At 20 seconds one slot serves 3 customers a minute, so slot level 2, which
    // means 3 slots, gives 9.
    customerServed = DesignParse::GetCustomerServed(details->maxLevelProductivity, table, lvlProductivity) *
                     static_cast<float>(lvlHireSlot + 1);
    UpdateGainPerCustomer();
}

void DeptUIInfo::ResetResearch1Info(const DeptData& data)
{
    researchPercentReduceTrainingTime = DesignParse::GetResearchPercentReduceTrainingTime(data.lvlResearch1);
    researchPercentReduceTrainingTimeNext = DesignParse::GetResearchPercentReduceTrainingTime(data.lvlResearch1 + 1);
    // The coach table is requested only once GlobalVA is initialised; without it the price is 0.
    const DsCoachAsset* coach = GlobalVA::isInited() ? GlobalVA::dsCoachAsset() : nullptr;
    researchReduceTrainingTimeDiamondPrice = coach ? coach->GetDiamondUpgrade(DeptId(), 0) : 0;
}

void DeptUIInfo::ResetResearch2Info(const DeptData& data)
{
    std::shared_ptr<DeptDetails> details = m_deptDetails.lock();
    if (!details)
    {
        return;
    }
    DsResearchToolAsset* research = details->dsResearchTool.Get();
    const int max = details->maxLevelResearchTool2;
    researchPercentIncreaseProfit = DesignParse::GetResearchPercentIncreaseProfit(max, research, data.lvlResearch2);
    researchPercentIncreaseProfitNext =
        DesignParse::GetResearchPercentIncreaseProfit(max, research, data.lvlResearch2 + 1);
    // The price comes from the current level's row, while the next bonus above comes from the row
    // after it.
    researchIncreaseProfitDiamondPrice =
        DesignParse::GetResearchIncreaseProfitDiamondPrice(max, research, data.lvlResearch2);
}

bool DeptUIInfo::IsMaxLvlDept() const
{
    std::shared_ptr<DeptDetails> details = m_deptDetails.lock();
    // With the department gone the level counts as maxed; the slot and productivity checks answer
    // the same way.
    return !details || lvlDept >= details->maxLevelProfit;
}

bool DeptUIInfo::IsMaxLvlSlot() const
{
    std::shared_ptr<DeptDetails> details = m_deptDetails.lock();
    return !details || lvlHireSlot >= details->maxLevelSlot;
}

bool DeptUIInfo::IsMaxLvlProductivity() const
{
    std::shared_ptr<DeptDetails> details = m_deptDetails.lock();
    return !details || lvlProductivity >= details->maxLevelProductivity;
}

int DeptUIInfo::GetCountMaxSlot() const
{
    std::shared_ptr<DeptDetails> details = m_deptDetails.lock();
    return details ? details->maxLevelSlot + 1 : 0;
}

float DeptUIInfo::GetPercentUpgradeDept() const
{
    const int span = lvlUnlockNextProduct - lvlUnlockCurrentProduct;
    if (span <= 0)
    {
        return 1.0f;
    }
    // With unlock levels 10 and 25, level 12 gives (12 - 10 + 1) / 15 = 0.2 and level 24 gives 1.
    // The result is not clamped.
    return static_cast<float>(lvlDept - lvlUnlockCurrentProduct + 1) / static_cast<float>(span);
}

float DeptUIInfo::GetPercentUpgradeProductivity() const
{
    std::shared_ptr<DeptDetails> details = m_deptDetails.lock();
    return Ratio(lvlProductivity, details ? details->maxLevelProductivity : 0);
}

float DeptUIInfo::GetPercentUpgradeSlot() const
{
    std::shared_ptr<DeptDetails> details = m_deptDetails.lock();
    return Ratio(lvlHireSlot, details ? details->maxLevelSlot : 0);
}

void DeptUIInfo::ResetDefaultValue()
{
    currentCustomerWait = 0;
    currentCustomerLineUp = 0;
}

} // namespace game
