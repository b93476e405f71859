/*
 * Answers lookups in the game's design tables, from prices and levels to products, research,
 * fighters and tutorial steps. Init stores shared handles to the tables used by the check-in,
 * locker room, parking, unlock, text and tutorial queries. Department, product and research tables
 * are passed in by the caller, while misc, fighter and shop tables are fetched from GlobalVA
 * during the call. Missing data is mostly reported as null, none, an empty string or -1, so
 * callers must test before using a result. Returned pointers lead into the tables, and a caller
 * that keeps a value longer should copy it.
 */
#include "DesignParse.h"

#include "DsMiscKey.h"
#include "GlobalVA.h"
#include "engine/core/Log.h"
#include "framework/DiscordLogger.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

namespace game
{

// --- Section: helpers ---

namespace
{

// Turns an out-of-range index into null, negative ones included. Callers rely on this when they
// pass level + 1 past the last row, or count - 1 for an empty table, which is -1. The pointer is
// valid as long as the vector is neither destroyed nor reallocated.
template <class T>
const T* RowAt(const std::shared_ptr<std::vector<T>>& rows, int index)
{
    if (!rows || index < 0 || index >= static_cast<int>(rows->size()))
    {
        return nullptr;
    }
    return &(*rows)[static_cast<size_t>(index)];
}

template <class T>
const T* RowAt(const std::vector<T>& rows, int index)
{
    if (index < 0 || index >= static_cast<int>(rows.size()))
    {
        return nullptr;
    }
    return &rows[static_cast<size_t>(index)];
}

// A table that is not loaded counts as empty, so the last index computed from it is -1 and RowAt
// answers null.
template <class T>
int CountOf(const std::shared_ptr<std::vector<T>>& rows)
{
    return rows ? static_cast<int>(rows->size()) : 0;
}

/// A price that exists: present and not negative.
const Money* Price(const Money* money)
{
    // A negative amount in a table means that there is no such price. Zero passes, so a free
    // upgrade remains distinct from an absent one.
    return money != nullptr && money->numberValue() >= 0.0 ? money : nullptr;
}

const DeptInfo* DeptRow(DsDeptAsset* table, int level)
{
    return table ? RowAt(table->GetList(), level) : nullptr;
}

// Returns a view into the caller's text without copying, so it must not outlive that string. For a
// tab, "AB" and a space, first is 1 and the last non-blank is 2, which gives a length of 2. Text
// made of blanks alone gives an empty view.
std::string_view Trim(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
    {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool EqualsIgnoreCase(std::string_view first, std::string_view second)
{
    // The size test comes first because std::equal reads as many characters from second as first
    // has. The casts matter because std::tolower is undefined for negative char values other than
    // EOF.
    return first.size() == second.size() && std::equal(first.begin(), first.end(), second.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

std::string TwoDigits(int value)
{
    char buffer[16];
    // The sign is handled apart from the digits so that the padding applies to the digits alone: 7
    // gives "07", -7 gives "-07" and 123 stays "123".
    std::snprintf(buffer, sizeof buffer, value < 0 ? "-%02d" : "%02d", value < 0 ? -value : value);
    return buffer;
}

/// Index of the first product whose id matches `skuId` without regard to case; -1 with a developer
/// report when the id is empty or unknown.
int FindSKU(DsSKUAsset* products, const std::string& skuId, const char* query)
{
    if (skuId.empty())
    {
        DiscordLogger::DevLog(std::string("DesignParse.Dept $$ ") + query + " $ skuId IsNullOrEmpty");
        return -1;
    }
    // A null product table skips the search and ends in the same "not found" report as an unknown
    // id.
    if (products)
    {
        const auto& rows = *products->GetList();
        for (size_t i = 0; i < rows.size(); ++i)
        {
            if (EqualsIgnoreCase(rows[i].skuId, skuId))
            {
                return static_cast<int>(i);
            }
        }
    }
    DiscordLogger::DevLog(std::string("DesignParse.Dept $$ ") + query + " $ " + skuId + " not found in info DS SKU");
    return -1;
}

/// The product that the department sells at profit `level`.
const DsSKU* ProductAt(DsDeptAsset* table, DsSKUAsset* products, int level)
{
    const DeptInfo* row = DeptRow(table, level);
    // sku_coefficient holds a product id in text form, not a number; GetSKU looks it up without
    // regard to case.
    return row ? DesignParse::GetSKU(table, products, row->sku_coefficient) : nullptr;
}

// Steps are identified by id and type together, and the first matching row wins. index may be null
// when the position is not needed, and it is left untouched when nothing matches.
const TutorialInfo* FindStep(
    const std::shared_ptr<std::vector<TutorialInfo>>& rows, const std::string& id, const std::string& type, int* index)
{
    if (!rows)
    {
        return nullptr;
    }
    for (size_t i = 0; i < rows->size(); ++i)
    {
        const TutorialInfo& row = (*rows)[i];
        if (row.id == id && row.type == type)
        {
            if (index)
            {
                *index = static_cast<int>(i);
            }
            return &row;
        }
    }
    return nullptr;
}

} // namespace

std::shared_ptr<std::vector<CheckInInfo>> DesignParse::_dsCheckIn;
std::shared_ptr<std::vector<CheckInUnlockInfo>> DesignParse::_dsCheckInUnlock;
std::shared_ptr<std::vector<DeptInformation>> DesignParse::_dsDeptInformation;
std::shared_ptr<std::vector<LockerRoomInfo>> DesignParse::_dsLockerRoom;
std::shared_ptr<std::vector<ParkingLotInfo>> DesignParse::dsParkingLot;
std::shared_ptr<std::vector<StoreUnlockInfo>> DesignParse::dsStoreUnlock;
std::shared_ptr<std::vector<StudioInformation>> DesignParse::_dsStudioInformation;
std::shared_ptr<std::vector<TutorialInfo>> DesignParse::dsTutorial;
// Until SetCurrentStudioConfig is called, model ids use map 1 and the locker room is limited by
// its table alone, since INT_MAX is above any row index.
int DesignParse::_mapNum = 1;
int DesignParse::_lockerRoomLevelMaxUpgrade = INT_MAX;

// --- Section: set-up ---

void DesignParse::Init()
{
    // These calls take shared handles, not copies of the rows. Before they run the handles are
    // null and the queries report missing data. If GlobalVA later hands out a different list, Init
    // has to run again for it to be used here.
    InitCheckInInfo();
    InitParkingLotInfo();
    InitStoreUnlockInfo();
    InitTutorialInfo();
    InitLockerRoomInfo();
    InitDeptInformation();
    InitStudioInformation();
}

void DesignParse::InitCheckInInfo()
{
    _dsCheckIn = GlobalVA::dsCheckIn();
    DsCheckInUnlockAsset* unlock = GlobalVA::dsCheckInUnlockAsset();
    _dsCheckInUnlock = unlock ? unlock->GetList() : nullptr;
}

void DesignParse::InitParkingLotInfo()
{
    dsParkingLot = GlobalVA::dsParkingLot();
}

void DesignParse::InitStoreUnlockInfo()
{
    dsStoreUnlock = GlobalVA::dsStoreUnlock();
}

void DesignParse::InitTutorialInfo()
{
    dsTutorial = GlobalVA::dsTutorial();
}

void DesignParse::InitLockerRoomInfo()
{
    _dsLockerRoom = GlobalVA::dsLockerRoom();
}

void DesignParse::InitDeptInformation()
{
    _dsDeptInformation = GlobalVA::dsDeptInformation();
}

void DesignParse::InitStudioInformation()
{
    _dsStudioInformation = GlobalVA::dsStudioInformation();
}

// Affects later calls to GetPrefabId and LockerRoomIsMaxUpgrade. Model ids already stored in a
// DeptUIInfo keep the old map number until its ResetDeptInfo runs again.
void DesignParse::SetCurrentStudioConfig(int mapNum, int lockerRoomLevelMaxUpgrade)
{
    _mapNum = mapNum;
    _lockerRoomLevelMaxUpgrade = lockerRoomLevelMaxUpgrade;
}

// --- Section: check-in ---

bool DesignParse::CheckInSlotIsMax(int level)
{
    // With 10 rows level 9 is the maximum and level 8 is not. Without a table, levels from -1
    // upwards count as maxed.
    return level + 1 >= CountOf(_dsCheckIn);
}

const Money* DesignParse::CheckInGetCostUpgrade(int level, int slot)
{
    const CheckInInfo* row = RowAt(_dsCheckIn, level);
    if (!row)
    {
        return nullptr;
    }
    // The level picks the row and the counter picks the column, so the same upgrade can cost a
    // different amount at each counter. Slot 0 reads cost_1, slot 1 reads cost_2 and slot 5 reads
    // cost_6; any other slot falls back to cost_1.
    switch (slot)
    {
    case 1:
        return Price(&row->cost_2);
    case 2:
        return Price(&row->cost_3);
    case 3:
        return Price(&row->cost_4);
    case 4:
        return Price(&row->cost_5);
    case 5:
        return Price(&row->cost_6);
    default:
        return Price(&row->cost_1);
    }
}

const CheckInUnlockInfo* DesignParse::GetCheckInUnlockInfo(int index)
{
    return RowAt(_dsCheckInUnlock, index);
}

const Money* DesignParse::CheckInGetCostUnlock(int index)
{
    const CheckInUnlockInfo* row = GetCheckInUnlockInfo(index);
    // Returned as stored, without the negative check in Price, so null here means only that the
    // row is missing.
    return row ? &row->costUnlock : nullptr;
}

const Money* DesignParse::CheckInGetFee(int level)
{
    const CheckInInfo* row = RowAt(_dsCheckIn, level);
    return row ? Price(&row->fee) : nullptr;
}

// A level outside the table, below 0 as well as past the end, uses the last row: with 10 rows both
// 12 and -1 read row 9. The fee and cost queries return null for such levels instead. An empty
// table gives -1.
float DesignParse::CheckInGetCustomerServed(int level)
{
    const CheckInInfo* row = RowAt(_dsCheckIn, level);
    if (!row)
    {
        row = RowAt(_dsCheckIn, CountOf(_dsCheckIn) - 1);
    }
    return row ? row->customer_served : -1.0f;
}

std::string DesignParse::CheckInGetPrefabId(int level)
{
    const CheckInInfo* row = RowAt(_dsCheckIn, level);
    if (!row)
    {
        row = RowAt(_dsCheckIn, CountOf(_dsCheckIn) - 1);
    }
    return row ? row->prefab_id : std::string();
}

// --- Section: department levels ---

const Money* DesignParse::GetUpgradeProfitPrice(DsDeptAsset* table, int level)
{
    const DeptInfo* row = DeptRow(table, level);
    return row ? Price(&row->upgradeCost) : nullptr;
}

const Money* DesignParse::GetUpgradeSlotPrice(DsDeptAsset* table, int level)
{
    const DeptInfo* row = DeptRow(table, level);
    return row ? Price(&row->price_hire_slot) : nullptr;
}

// Row n holds the price for going from level n to n + 1, so the number of priced rows from the top
// is the highest level. With prices in rows 0 to 4 and a negative one in row 5 the result is 5.
// Counting stops at the first gap, even if later rows have prices, and the end of the table stops
// it as well.
int DesignParse::SetMaxLevelSlot(DsDeptAsset* table)
{
    int count = 0;
    while (GetUpgradeSlotPrice(table, count) != nullptr)
    {
        ++count;
    }
    return count;
}

const Money* DesignParse::GetUpgradeProductivityPrice(DsDeptAsset* table, int level)
{
    const DeptInfo* row = DeptRow(table, level);
    return row ? Price(&row->productivity) : nullptr;
}

// Counts the productivity column the same way as SetMaxLevelSlot. The two maxima can differ within
// one table, because each column ends at its own first negative price.
int DesignParse::SetMaxLevelProductivity(DsDeptAsset* table)
{
    int count = 0;
    while (GetUpgradeProductivityPrice(table, count) != nullptr)
    {
        ++count;
    }
    return count;
}

const Money* DesignParse::GetIncomePerCustomer(DsDeptAsset* table, int level)
{
    const DeptInfo* row = DeptRow(table, level);
    return row ? &row->incomePerCustomer : nullptr;
}

int DesignParse::GetMaxCusWaiting(DsDeptAsset* table, int level)
{
    const DeptInfo* row = DeptRow(table, level);
    return row ? row->max_customer_waiting : -1;
}

std::string DesignParse::GetName(DsDeptAsset* table, int level)
{
    const DeptInfo* row = DeptRow(table, level);
    return row ? row->name : std::string();
}

std::string DesignParse::GetPrefabId(DsDeptAsset* table, int level)
{
    const DeptInfo* row = DeptRow(table, level);
    if (!row)
    {
        return {};
    }
    const std::string& stored = row->prefab_id;
    const size_t underscore = stored.rfind('_');
    // A model id without "_" and two characters after it has no place for the map number.
    if (underscore == std::string::npos || stored.size() < underscore + 3)
    {
        return {};
    }
    // Inserts the map number before the last underscore and keeps two characters after it. On map
    // 2 "room_03" becomes "room_02_03"; anything beyond those two characters is dropped, so
    // "room_03x" gives the same id.
    return stored.substr(0, underscore) + "_" + TwoDigits(_mapNum) + stored.substr(underscore, 3);
}

// Levels below 0 read row 0, and levels at or past the maximum read row maxLevelProductivity - 1.
// In between, a negative time is replaced by 1 second. The result is -1 when the chosen row is
// missing, which includes a maximum of 0 for levels from 0 upwards.
float DesignParse::GetProcessing(int maxLevelProductivity, DsDeptAsset* table, int level)
{
    if (level < 0)
    {
        const DeptInfo* first = DeptRow(table, 0);
        return first ? first->processing : -1.0f;
    }
    if (level < maxLevelProductivity)
    {
        const DeptInfo* row = DeptRow(table, level);
        if (!row)
        {
            return -1.0f;
        }
        return row->processing < 0.0f ? 1.0f : row->processing;
    }
    const DeptInfo* last = DeptRow(table, maxLevelProductivity - 1);
    return last ? last->processing : -1.0f;
}

float DesignParse::GetCustomerServed(int maxLevelProductivity, DsDeptAsset* table, int level)
{
    const float seconds = GetProcessing(maxLevelProductivity, table, level);
    // A training of 20 seconds gives 3 customers a minute. The test catches both a zero time and
    // the -1 of a missing row, so neither reaches the division.
    return seconds <= 0.0f ? 0.0f : 60.0f / seconds;
}

// Income per minute is pay times research bonus times trainings per minute times slots. With a pay
// of 100, 20 seconds, a coach cut of 0.25, a bonus of 0.5 and slot level 2, a training takes 15
// seconds, so the rate is 4 and the total is 100 * 1.5 * 4 * 3 = 1800.
std::optional<Money> DesignParse::GetTotalProduct(
    DsDeptAsset* table,
    int levelProfit,
    int levelProduct,
    int levelSlot,
    int maxLevelProductivity,
    int levelResearch1,
    int levelResearch2,
    DsResearchToolAsset* research,
    int maxLevelResearchTool2)
{
    const DeptInfo* profitRow = DeptRow(table, levelProfit);
    if (!profitRow)
    {
        return std::nullopt;
    }
    const int product = std::max(levelProduct, 0);
    // Pay comes from the profit level's row but training time from the productivity level's row,
    // so both rows must exist. Levels at or past the maximum use the last productivity row.
    const DeptInfo* processingRow = DeptRow(table, product < maxLevelProductivity ? product : maxLevelProductivity - 1);
    if (!processingRow)
    {
        return std::nullopt;
    }
    const float coach = GetResearchPercentReduceTrainingTime(levelResearch1);
    const float profit = GetResearchPercentIncreaseProfit(maxLevelResearchTool2, research, levelResearch2);
    const double income = profitRow->incomePerCustomer.numberValue();
    const float seconds = processingRow->processing * (1.0f - coach);
    // No training time means no trainings to count, not an infinite number of them.
    if (seconds <= 0.0f)
    {
        return std::nullopt;
    }
    const float rate = 60.0f / seconds;
    const float bonus = profit + 1.0f;
    Money total;
    total.SetValue(income * static_cast<double>(bonus) * static_cast<double>(rate) * (levelSlot + 1));
    return total;
}

double DesignParse::GetIncreaseProductPrice(
    int maxLevelProfit,
    DsDeptAsset* table,
    int levelProfit,
    int levelProduct,
    int levelSlot,
    int maxLevelProduct,
    int levelResearch1,
    int levelResearch2,
    DsResearchToolAsset* research,
    int maxLevelResearchTool2)
{
    // At the maximum there is no next level to compare with, so the last step is used: with a
    // maximum of 50, level 50 yields the gain from 49 to 50.
    const int level = levelProfit >= maxLevelProfit ? maxLevelProfit - 1 : levelProfit;
    auto total = [&](int profitLevel) {
        return GetTotalProduct(
            table,
            profitLevel,
            levelProduct,
            levelSlot,
            maxLevelProduct,
            levelResearch1,
            levelResearch2,
            research,
            maxLevelResearchTool2);
    };
    const std::optional<Money> now = total(level);
    const std::optional<Money> next = total(level + 1);
    if (!now || !next)
    {
        return -1.0;
    }
    // A drop in income is reported as 0, which keeps negative results free to mean that one of the
    // totals is missing.
    return std::max(next->numberValue() - now->numberValue(), 0.0);
}

std::optional<Money> DesignParse::GetEachProductPerSession(
    DsDeptAsset* table, int levelProfit, int levelResearch2, DsResearchToolAsset* research, int maxLevelResearchTool2)
{
    const DeptInfo* row = DeptRow(table, levelProfit);
    if (!row)
    {
        return std::nullopt;
    }
    // This is the pay of a single training, so neither training time nor slots enter it: a pay of
    // 200 with a bonus of 0.25 gives 250.
    const float profit = GetResearchPercentIncreaseProfit(maxLevelResearchTool2, research, levelResearch2);
    Money each;
    each.SetValue(row->incomePerCustomer.numberValue() * (1.0 + static_cast<double>(profit)));
    return each;
}

// --- Section: products ---

const DsSKU* DesignParse::GetSKU(DsDeptAsset* /*table*/, DsSKUAsset* products, const std::string& skuId)
{
    const int index = FindSKU(products, skuId, "GetSKU");
    // FindSKU gives an index of 0 or more only when products is not null, so the index test also
    // guards the dereference.
    return index < 0 ? nullptr : RowAt(products->GetList(), index);
}

const DsSKU* DesignParse::GetNextSKU(DsDeptAsset* /*table*/, DsSKUAsset* products, const std::string& skuId)
{
    const int index = FindSKU(products, skuId, "GetNextSKU");
    // Gives null for the last product, without a report, since its id was found; an unknown id
    // gives null with a report.
    return index < 0 ? nullptr : RowAt(products->GetList(), index + 1);
}

std::string DesignParse::GetNameProduct(DsDeptAsset* table, DsSKUAsset* products, int level)
{
    const DsSKU* product = ProductAt(table, products, level);
    return product ? product->name : std::string();
}

std::string DesignParse::GetDescriptionProduct(DsDeptAsset* table, DsSKUAsset* products, int level)
{
    const DsSKU* product = ProductAt(table, products, level);
    return product ? product->description : std::string();
}

std::string DesignParse::GetPoseId(DsDeptAsset* table, DsSKUAsset* products, int level)
{
    const DsSKU* product = ProductAt(table, products, level);
    return product ? product->poseId : std::string();
}

int DesignParse::GetLevelUnlockCurrentProduct(DsDeptAsset* table, DsSKUAsset* products, int level)
{
    const DsSKU* product = ProductAt(table, products, level);
    return product ? product->levelUnlock : -1;
}

int DesignParse::GetLevelUnlockNextProduct(DsDeptAsset* table, DsSKUAsset* products, int level)
{
    const DsSKU* product = ProductAt(table, products, level);
    if (!product)
    {
        return -1;
    }
    const auto& rows = products->GetList();
    // Uses the product's own index field rather than searching again, so that field must match the
    // row's position in the table.
    const int next = product->index + 1;
    const DsSKU* following = RowAt(rows, next);
    if (!following)
    {
        // The last product has no successor and falls back to the last row, which is itself. Both
        // unlock levels are then equal, and GetPercentUpgradeDept reports full progress.
        following = RowAt(rows, CountOf(rows) - 1);
    }
    return following ? following->levelUnlock : -1;
}

int DesignParse::GetCoefficient(DsDeptAsset* table, DsSKUAsset* products, int level)
{
    if (!table || level >= static_cast<int>(table->GetList()->size()))
    {
        return -1;
    }
    const DsSKU* product = ProductAt(table, products, level);
    return product ? product->coefficient : -1;
}

int DesignParse::GetNextCoefficient(DsDeptAsset* table, DsSKUAsset* products, int level)
{
    if (!table)
    {
        return -1;
    }
    const int count = static_cast<int>(table->GetList()->size());
    // Past the end of the table the last row is used, so a next product can still be reported
    // there. GetNextLevelCoefficient does not clamp and gives -1 for such a level.
    const DeptInfo* row = DeptRow(table, level >= count ? count - 1 : level);
    if (!row)
    {
        return -1;
    }
    const DsSKU* next = GetNextSKU(table, products, row->sku_coefficient);
    return next ? next->coefficient : -1;
}

int DesignParse::GetNextLevelCoefficient(DsDeptAsset* table, DsSKUAsset* products, int level)
{
    const DeptInfo* row = DeptRow(table, level);
    if (!row)
    {
        return -1;
    }
    const DsSKU* next = GetNextSKU(table, products, row->sku_coefficient);
    // Gives the level just before the next product unlocks, but at least 1: an unlock level of 25
    // gives 24, and an unlock level of 1 gives 1.
    return next ? std::max(next->levelUnlock - 1, 1) : -1;
}

// --- Section: research ---

float DesignParse::GetResearchPercentIncreaseProfit(
    int maxLevelResearchTool2, DsResearchToolAsset* research, int levelResearch2)
{
    // The maximum itself is allowed, because it is the index of the last row. Asking for the level
    // after it gives -1, which tells callers that no further level exists, as opposed to a bonus
    // of 0.
    if (levelResearch2 < 0 || levelResearch2 > maxLevelResearchTool2 || !research)
    {
        return -1.0f;
    }
    const ResearchToolInfo* row = RowAt(research->GetList(), levelResearch2);
    // The table stores whole percents and callers work with fractions, so 25 becomes 0.25.
    return row ? static_cast<float>(row->totalPercentBonus) * 0.01f : -1.0f;
}

int DesignParse::GetResearchIncreaseProfitDiamondPrice(
    int maxLevelResearchTool2, DsResearchToolAsset* research, int levelResearch2)
{
    if (levelResearch2 < 0 || levelResearch2 > maxLevelResearchTool2 || !research)
    {
        return -1;
    }
    const ResearchToolInfo* row = RowAt(research->GetList(), levelResearch2);
    return row ? row->priceDiamond : -1;
}

// Coaching has one level, whose percentage is a misc setting: a value of 30 gives 0.3. Level 0 and
// below give no cut, level 2 and above do not exist and give -1. Without the misc table level 1
// gives 0.
float DesignParse::GetResearchPercentReduceTrainingTime(int levelResearch1)
{
    if (levelResearch1 <= 0)
    {
        return 0.0f;
    }
    if (levelResearch1 == 1)
    {
        const DsMiscAsset* misc = GlobalVA::dsMiscAsset();
        return static_cast<float>(misc ? misc->GetValueInt(DsMiscKey::RoomCoach, 0) : 0) / 100.0f;
    }
    return -1.0f;
}

// --- Section: locker room ---

const Money* DesignParse::LockerRoomGetUpgradeCost(int lvl)
{
    const LockerRoomInfo* row = RowAt(_dsLockerRoom, lvl);
    return row ? &row->upgradeCost : nullptr;
}

int DesignParse::LockerRoomGetAmount(int lvl)
{
    const LockerRoomInfo* row = RowAt(_dsLockerRoom, lvl);
    return row ? row->lockerAmount : -1;
}

bool DesignParse::LockerRoomIsMaxUpgrade(int lvlCurrent)
{
    const int next = lvlCurrent + 1;
    // Both the table and the studio can end the upgrades, whichever comes first. The studio value
    // is an exclusive bound: with 10 rows and a value of 5, level 4 is already the maximum.
    return next < 0 || next >= CountOf(_dsLockerRoom) || next >= _lockerRoomLevelMaxUpgrade;
}

// --- Section: parking lot ---

const Money* DesignParse::GetParkingLotPriceUpgrade(int lvl)
{
    const ParkingLotInfo* row = RowAt(dsParkingLot, lvl);
    return row ? Price(&row->parking_cost) : nullptr;
}

const Money* DesignParse::GetParkingLotAdvertisingPriceUpgrade(int lvlAdvertising)
{
    const ParkingLotInfo* row = RowAt(dsParkingLot, lvlAdvertising);
    // The advertising cost skips the negative check that the parking cost above goes through, so a
    // non-null result can hold a negative amount.
    return row ? &row->advertising_cost : nullptr;
}

int DesignParse::GetParkingLotSpaces(int lvl)
{
    const ParkingLotInfo* row = RowAt(dsParkingLot, lvl);
    return row ? row->parking_space : -1;
}

float DesignParse::GetParkingLotCarsEntryPerMin(int lvl)
{
    const ParkingLotInfo* row = RowAt(dsParkingLot, lvl);
    return row ? row->cars_entry_per_min : -1.0f;
}

// Capacity ends at the first row whose parking cost is negative, and the result is taken from that
// row's level field, not its position: a level field of 8 gives 7. If no cost is negative, the
// last row index is the maximum; without a table that is -1.
int DesignParse::GetLevelMaxCapacity()
{
    if (dsParkingLot)
    {
        for (const ParkingLotInfo& row : *dsParkingLot)
        {
            if (row.parking_cost.numberValue() < 0.0)
            {
                return row.level - 1;
            }
        }
    }
    return CountOf(dsParkingLot) - 1;
}

int DesignParse::GetLevelMaxAdvertising()
{
    // Advertising has no end marker in its column, so it runs to the last row even where capacity
    // upgrades stop earlier.
    return CountOf(dsParkingLot) - 1;
}

namespace
{

// Reads the misc table at the time of the call, so nothing here needs Init. A missing table gives
// 0, and 0 is also the default passed for the key.
float MiscFloat(const char* key)
{
    const DsMiscAsset* misc = GlobalVA::dsMiscAsset();
    return misc ? misc->GetValueFloat(key, 0.0f) : 0.0f;
}

int MiscInt(const char* key)
{
    const DsMiscAsset* misc = GlobalVA::dsMiscAsset();
    return misc ? misc->GetValueInt(key, 0) : 0;
}

} // namespace

float DesignParse::GetParkingLotTimeVipAppear()
{
    return MiscFloat(DsMiscKey::VipCarTimeAppear);
}

float DesignParse::GetParkingLotTimeVipDisappear()
{
    return MiscFloat(DsMiscKey::VipCarTimeDisappear);
}

int DesignParse::GetParkingLotMultiplyRewardVipTimes1()
{
    return MiscInt(DsMiscKey::MultiplyRewardVipCarTimes1);
}

int DesignParse::GetParkingLotMultiplyRewardVipTimes2()
{
    return MiscInt(DsMiscKey::MultiplyRewardVipCarTimes2);
}

int DesignParse::GetParkingLotMultiplyRewardVipTimes3()
{
    return MiscInt(DsMiscKey::MultiplyRewardVipCarTimes3);
}

// --- Section: fighters ---

const DsBossHpAndPower* DesignParse::GetCurrentBossInfo(int bossId)
{
    DsBossHpAndPowerAsset* table = GlobalVA::dsBossHpAndPowerAsset();
    if (!table || table->GetList()->empty())
    {
        return nullptr;
    }
    const auto& rows = *table->GetList();
    // The first and last rows are taken as the lowest and highest boss ids, so the table must be
    // sorted by id. With ids 1 to 10, boss 11 gives null while boss 0 is raised to 1 below.
    if (bossId > rows.back().bossId)
    {
        return nullptr;
    }
    const int wanted = std::max(bossId, rows.front().bossId);
    for (const DsBossHpAndPower& row : rows)
    {
        if (row.bossId == wanted)
        {
            return &row;
        }
    }
    // Reached when the wanted id lies within the range but has no row of its own.
    return nullptr;
}

const DsMainCharHpAndPower* DesignParse::GetMainInfo(int index)
{
    DsMainCharHpAndPowerAsset* table = GlobalVA::dsMainCharHpAndPowerAsset();
    // The empty table must be ruled out before the clamp, because std::clamp is undefined when its
    // upper bound, here -1, is below the lower one.
    if (!table || table->GetList()->empty())
    {
        return nullptr;
    }
    const int count = static_cast<int>(table->GetList()->size());
    // An index outside the table gives the nearest end, so -3 reads the first row and anything
    // past the end reads the last.
    return RowAt(table->GetList(), std::clamp(index, 0, count - 1));
}

// --- Section: shop ---

const DsShopMoneyPrinter* DesignParse::GetInfoMoneyPack(const char* id)
{
    const DsShopMoneyPrinterAsset* table = GlobalVA::dsShopMoneyPrinterAsset();
    const DsShopMoneyPrinter* pack = table ? table->GetValueInfo(id, nullptr) : nullptr;
    if (!pack)
    {
        engine::Log::Warning(std::string("Id: ") + id + " not find");
    }
    return pack;
}

const DsShopMoneyPrinter* DesignParse::GetInfoMoneyPack1()
{
    return GetInfoMoneyPack(moneyPack1Id);
}

const DsShopMoneyPrinter* DesignParse::GetInfoMoneyPack2()
{
    return GetInfoMoneyPack(moneyPack2Id);
}

const DsShopMoneyPrinter* DesignParse::GetInfoMoneyPack3()
{
    return GetInfoMoneyPack(moneyPack3Id);
}

// --- Section: unlock prices, texts and studios ---

const Money* DesignParse::GetPriceUnlockForDept(const std::string& storeID)
{
    // Both an empty id and an unloaded table end here. Otherwise the matching amount is returned
    // as stored, without the negative check in Price.
    if (storeID.empty() || !dsStoreUnlock)
    {
        return nullptr;
    }
    const std::string_view wanted = Trim(storeID);
    for (const StoreUnlockInfo& row : *dsStoreUnlock)
    {
        if (row.id == wanted)
        {
            return &row.money;
        }
    }
    return nullptr;
}

const DeptInformation* DesignParse::GetDeptInformation(const std::string& deptId)
{
    if (!_dsDeptInformation)
    {
        return nullptr;
    }
    // Blanks around the id are ignored on both sides, but case counts, unlike in the product
    // lookup. The studio lookups below compare in the same way.
    const std::string_view wanted = Trim(deptId);
    for (const DeptInformation& row : *_dsDeptInformation)
    {
        if (Trim(row.id) == wanted)
        {
            return &row;
        }
    }
    return nullptr;
}

const StudioInformation* DesignParse::GetStudioInformation(const std::string& studioId)
{
    if (!_dsStudioInformation)
    {
        return nullptr;
    }
    const std::string_view wanted = Trim(studioId);
    for (const StudioInformation& row : *_dsStudioInformation)
    {
        if (Trim(row.id) == wanted)
        {
            return &row;
        }
    }
    return nullptr;
}

const StudioInformation* DesignParse::GetStudioInformationNext(const std::string& currentStudioId)
{
    if (!_dsStudioInformation)
    {
        return nullptr;
    }
    const std::string_view wanted = Trim(currentStudioId);
    const auto& rows = *_dsStudioInformation;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (Trim(rows[i].id) == wanted)
        {
            // The order of the rows decides which studio comes next. The last studio gives null
            // just like an unknown id, so callers cannot tell the two apart from the result.
            return RowAt(rows, static_cast<int>(i) + 1);
        }
    }
    return nullptr;
}

// --- Section: tutorial ---

std::string DesignParse::GetFirstTutorialId()
{
    const TutorialInfo* first = RowAt(dsTutorial, 0);
    return first ? first->id : std::string();
}

std::string DesignParse::GetFirstTutorialTypeByID(const std::string& id)
{
    if (id.empty() || !dsTutorial)
    {
        return {};
    }
    // A tutorial's steps are rows that share an id, so the first match in table order is the step
    // it starts with.
    for (const TutorialInfo& row : *dsTutorial)
    {
        if (row.id == id)
        {
            return row.type;
        }
    }
    return {};
}

const TutorialInfo* DesignParse::GetNextTutorialInfo(const std::string& id, const std::string& type)
{
    if (id.empty() || type.empty())
    {
        return nullptr;
    }
    int index = -1;
    if (!FindStep(dsTutorial, id, type, &index))
    {
        return nullptr;
    }
    // The next row may belong to another tutorial, so callers that must stay within one have to
    // compare ids. After the last row the result is null.
    return RowAt(dsTutorial, index + 1);
}

bool DesignParse::TutorialStepIsMessage(const std::string& id, const std::string& type)
{
    if (id.empty() || type.empty())
    {
        return false;
    }
    const TutorialInfo* step = FindStep(dsTutorial, id, type, nullptr);
    return step && step->IsMessage();
}

std::optional<std::vector<TutorialInfo>>
DesignParse::GetListTutorialMessageInfo(const std::string& id, const std::string& type)
{
    // Once this test passes, the step is known to exist, so the FindStep below sets index and the
    // returned list has at least one entry.
    if (id.empty() || !TutorialStepIsMessage(id, type))
    {
        return std::nullopt;
    }
    int index = -1;
    FindStep(dsTutorial, id, type, &index);
    std::vector<TutorialInfo> messages;
    for (int i = index; i < CountOf(dsTutorial); ++i)
    {
        const TutorialInfo& row = (*dsTutorial)[static_cast<size_t>(i)];
        // The run ends at another tutorial's row or at a step that is not a message. If rows 4 to
        // 6 are messages of one tutorial and row 7 is not, starting at row 5 returns copies of
        // rows 5 and 6.
        if (i > index && (row.id != id || !row.IsMessage()))
        {
            break;
        }
        messages.push_back(row);
    }
    return messages;
}

std::string DesignParse::GetNextTutorialId(const std::string& id)
{
    // The scan goes on after a match because a tutorial spans several rows. For the ids A, A, B,
    // asking for A leaves last at 1, and row 2 gives B. An unknown id or the final tutorial gives
    // an empty string.
    int last = -1;
    for (int i = 0; i < CountOf(dsTutorial); ++i)
    {
        if ((*dsTutorial)[static_cast<size_t>(i)].id == id)
        {
            last = i;
        }
    }
    const TutorialInfo* next = last < 0 ? nullptr : RowAt(dsTutorial, last + 1);
    return next ? next->id : std::string();
}

std::string DesignParse::GetLastTutorialId()
{
    const TutorialInfo* last = RowAt(dsTutorial, CountOf(dsTutorial) - 1);
    return last ? last->id : std::string();
}

std::string DesignParse::GetEmojiString(const std::string& id, const std::string& type)
{
    const TutorialInfo* step = FindStep(dsTutorial, id, type, nullptr);
    // The emoji number is padded to two digits to form the picture name, so 3 gives "Avatar_03".
    // An unknown step gives an empty string here and -1 in GetEmojiId.
    return step ? "Avatar_" + TwoDigits(step->emojiId) : std::string();
}

int DesignParse::GetEmojiId(const std::string& id, const std::string& type)
{
    const TutorialInfo* step = FindStep(dsTutorial, id, type, nullptr);
    return step ? step->emojiId : -1;
}

} // namespace game
