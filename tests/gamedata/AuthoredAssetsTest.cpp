/*
 * Checks the authored design tables the way the game reads them. One test loads the whole registry
 * and demands a silent log, one walks the raw tab-separated text cell by cell, and two ask the
 * typed assets and the DesignParse and GlobalVA queries for the values they must hold. Those that
 * go through the queries build a GameDataWorld first and keep it alive while they ask, because the
 * static queries take no library argument. The raw text test needs no world.
 */
#include "GameDataWorld.h"
#include "TableFiles.h"
#include "engine/core/LogCapture.h"
#include "framework/NumberStyle.h"
#include "gamedata/AnimHash.h"
#include "gamedata/DsMiscKey.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

namespace game
{
namespace
{

using test::GameDataWorld;

// The order matters: entry i is compared with the id of table "ds_dept_store0" plus i + 1, so
// entry 0 belongs to ds_dept_store01.
constexpr const char* kDepts[] = {"STORE01", "STORE02", "STORE03", "STORE04", "STORE05", "STORE06"};

TEST(AuthoredAssetsTest, RegistryAndEveryTableLoadWithoutAWord)
{
    // The capture is created before the world so that messages logged while the registry and
    // tables load are caught too.
    engine::LogCapture log;
    GameDataWorld world;
    ASSERT_NE(world.registry, nullptr);
    VAssetLibrary& library = world.library;
    for (int i = 1; i <= 6; ++i)
    {
        // Fetched by id inside the captured span, so a complaint raised on this access also counts
        // as a failure below.
        ASSERT_NE(library.Get<DsDeptAsset>("ds_dept_store0" + std::to_string(i)), nullptr);
        ASSERT_NE(library.Get<DsResearchToolAsset>("ds_research_tool_store0" + std::to_string(i)), nullptr);
    }
    // No severity is filtered out: a single entry of whatever level fails the test, and its text
    // is shown.
    for (const auto& entry : log.Entries())
    {
        ADD_FAILURE() << "logged: " << entry.message;
    }
    EXPECT_TRUE(GlobalVA::isInited());
    for (auto rows :
         {GlobalVA::dsSKUR01(),
          GlobalVA::dsSKUR02(),
          GlobalVA::dsSKUR03(),
          GlobalVA::dsSKUR04(),
          GlobalVA::dsSKUR05(),
          GlobalVA::dsSKUR06()})
    {
        // The assertion guards the dereference on the next line; each store's product table must
        // then hold exactly ten rows.
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->size(), 10u);
    }
}

// Every non-empty cell of a number column must read as a number: an unreadable one would silently
// read -1 and end a level list early.
TEST(AuthoredAssetsTest, EveryNumberCellParses)
{
    // Text columns by table; every other column holds numbers.
    const std::map<std::string, std::set<int>> textColumns = {
        {"ds_check_in", {11}},
        {"ds_check_in_unlock", {}},
        {"ds_coach", {0}},
        {"ds_dept_information", {0, 1, 2}},
        {"ds_store_unlock", {0, 1}},
        {"ds_locker_room", {}},
        {"ds_parking_lot", {}},
        {"ds_studio_information", {0, 1, 2}},
        {"ds_tutorial", {0, 1, 2}},
        {"ds_shop_money_printer", {0}},
        {"ds_main_char_hp_and_power", {}},
        {"ds_boss_hp_and_power", {}},
        {"ds_misc", {0, 1}},
        {"ds_offline_notify", {0, 1}}};
    // Starts from the single tables and adds the three families that exist once per store, whose
    // text columns are the same for all six.
    std::map<std::string, std::set<int>> all = textColumns;
    for (int i = 1; i <= 6; ++i)
    {
        // Column numbers count from 0, so {1, 8, 9} exempts the second, ninth and tenth columns of
        // a department table.
        all["ds_dept_store0" + std::to_string(i)] = {1, 8, 9};
        all["ds_sku_r0" + std::to_string(i)] = {1, 2, 3, 6, 7};
        all["ds_research_tool_store0" + std::to_string(i)] = {};
    }
    for (const auto& [id, texts] : all)
    {
        std::istringstream lines(test::ReadTableText(id));
        std::string line;
        std::getline(lines, line); // header
        int lineNumber = 1;
        while (std::getline(lines, line))
        {
            ++lineNumber;
            std::istringstream cells(line);
            std::string cell;
            // An empty cell between two tabs still advances the column, so later cells keep their
            // index. An empty last cell is not returned by getline, which changes nothing because
            // empty cells are exempt.
            for (int column = 0; std::getline(cells, cell, '\t'); ++column)
            {
                double value = 0;
                if (!texts.contains(column) && !cell.empty())
                {
                    EXPECT_TRUE(NumberStyle::FloatThousands().Parse(cell, value))
                        << "tables/" << id << ".tsv line " << lineNumber << " column " << column << ": " << cell;
                }
            }
        }
    }
}

// Walks the six stores, each with its department, product and research tables, and checks the
// links between them as well as their values. A broken link, such as a pose or product coefficient
// that resolves to nothing, shows up here instead of in a query during play.
TEST(AuthoredAssetsTest, DepartmentTablesKeepTheRulesTheQueriesRelyOn)
{
    GameDataWorld world;
    std::set<std::string> poses;
    // Collects the known pose names once, so that each product's poseId can be looked up by exact
    // text.
    for (const auto& entry : AnimHash::kAll)
    {
        poses.insert(std::string(entry.field));
    }
    for (int i = 0; i < 6; ++i)
    {
        const std::string number = std::to_string(i + 1);
        DsDeptAsset* dept = world.library.Get<DsDeptAsset>("ds_dept_store0" + number);
        DsSKUAsset* products = world.library.Get<DsSKUAsset>("ds_sku_r0" + number);
        ASSERT_TRUE(dept && products);
        dept->ReCacheIDDepartment();
        EXPECT_EQ(dept->ID(), kDepts[i]);
        const auto& rows = *dept->GetList();
        // An assertion, because the code below relies on it: rows.back() needs a row, and level 99
        // passed to GetTotalProduct is the last index of 100 rows.
        ASSERT_EQ(rows.size(), 100u);
        EXPECT_EQ(rows.back().upgradeCost.numberValue(), -1.0) << "the top level has no price";
        // The maximum is also the number of priced steps: with 5 slot levels, rows 0 to 4 carry a
        // hire price and row 5 onwards a negative one. The row loop checks this for slots and,
        // with 12, for productivity.
        const int slots = DesignParse::SetMaxLevelSlot(dept);
        const int productivity = DesignParse::SetMaxLevelProductivity(dept);
        EXPECT_EQ(slots, 5);
        EXPECT_EQ(productivity, 12);
        // Starting at -1 lets the first product unlock at level 0, while the strict comparison
        // rejects two products with the same unlock level or out of order.
        int previousUnlock = -1;
        for (const DsSKU& product : *products->GetList())
        {
            EXPECT_GT(product.levelUnlock, previousUnlock);
            previousUnlock = product.levelUnlock;
            EXPECT_TRUE(poses.contains(product.poseId)) << product.poseId;
            EXPECT_FALSE(product.toolId.empty());
            EXPECT_FALSE(product.description.empty());
        }
        for (int level = 0; level < static_cast<int>(rows.size()); ++level)
        {
            const DeptInfo& row = rows[static_cast<size_t>(level)];
            // Carried cells are filled on every row.
            EXPECT_FALSE(row.name.empty());
            EXPECT_FALSE(DesignParse::GetPrefabId(dept, level).empty()) << row.prefab_id;
            // Each level's coefficient must lead to a product in this store's own product table,
            // so the pairing of the two tables is tested on all 100 rows.
            EXPECT_NE(DesignParse::GetSKU(dept, products, row.sku_coefficient), nullptr) << row.sku_coefficient;
            EXPECT_GT(row.processing, 0.0f);
            EXPECT_GT(row.incomePerCustomer.numberValue(), 0.0);
            EXPECT_LT(row.incomePerCustomer.numberValue(), 1e30);
            EXPECT_LT(row.upgradeCost.numberValue(), 1e30);
            // Compares two truth values, so a price missing below the maximum fails just as a
            // stray price at or above it does.
            EXPECT_EQ(row.price_hire_slot.numberValue() >= 0, level < slots);
            EXPECT_EQ(row.productivity.numberValue() >= 0, level < productivity);
        }
        // The top of every curve stays finite.
        auto top = DesignParse::GetTotalProduct(
            dept,
            99,
            productivity - 1,
            slots,
            productivity,
            1,
            10,
            world.library.Get<DsResearchToolAsset>("ds_research_tool_store0" + number),
            10);
        // The result is tested before it is dereferenced, so a missing total stops the test with a
        // clear failure.
        ASSERT_TRUE(top);
        EXPECT_TRUE(std::isfinite(top->numberValue()));
        EXPECT_LT(top->numberValue(), 1e25);
    }
}

// Asks for rows and keys by the names used in code, so that a renamed or deleted row fails here.
// The fallback passed to each keyed read is a value the expectation rejects, which makes a missing
// key fail like a bad value.
TEST(AuthoredAssetsTest, SharedTablesHoldWhatTheGameAsksFor)
{
    GameDataWorld world;
    for (const char* dept : kDepts)
    {
        EXPECT_GT(GlobalVA::dsCoachAsset()->GetDiamondUpgrade(dept, -1), 0) << dept;
        EXPECT_NE(DesignParse::GetDeptInformation(dept), nullptr) << dept;
        // The first store needs no unlock price: the balance model's player, too, starts with it
        // open at level 0 and the other five locked at -1.
        if (std::string(dept) != "STORE01")
        {
            ASSERT_NE(DesignParse::GetPriceUnlockForDept(dept), nullptr) << dept;
            EXPECT_GT(DesignParse::GetPriceUnlockForDept(dept)->numberValue(), 0.0);
        }
    }
    for (const char* facility : {"ENTRANCE", "LOCKER_ROOM", "PARKING_LOT"})
    {
        EXPECT_NE(DesignParse::GetDeptInformation(facility), nullptr) << facility;
    }
    ASSERT_NE(DesignParse::GetStudioInformation("STUDIO_01"), nullptr);
    // Follows the chain of studios: STUDIO_01 has a successor that earns more, and that successor
    // has none, so the chain has exactly two links.
    const StudioInformation* second = DesignParse::GetStudioInformationNext("STUDIO_01");
    ASSERT_NE(second, nullptr);
    EXPECT_GT(second->earningMultiplier, 1);
    EXPECT_EQ(DesignParse::GetStudioInformationNext(second->id), nullptr);

    // Each pair is an id and a type that must be found together; INTRO appears with several types,
    // so the id alone does not pick the row.
    for (const auto& [id, type] : std::vector<std::pair<std::string, std::string>>{
             {"INTRO", "A100"}, {"INTRO", "M1"}, {"END", "M2"}, {"INTRO", "A96"}, {"UPGRADE_PARKING_LOT", "A5"}})
    {
        EXPECT_TRUE(DesignParse::GetEmojiId(id, type) >= 0) << id << "/" << type;
    }
    EXPECT_NE(DesignParse::GetInfoMoneyPack1(), nullptr);
    EXPECT_NE(DesignParse::GetInfoMoneyPack2(), nullptr);
    EXPECT_NE(DesignParse::GetInfoMoneyPack3(), nullptr);
    // Bosses are numbered from 1. Comparing bossId with the number asked for catches a lookup that
    // is off by one row, which a null check would miss.
    for (int boss = 1; boss <= 5; ++boss)
    {
        ASSERT_NE(DesignParse::GetCurrentBossInfo(boss), nullptr);
        EXPECT_EQ(DesignParse::GetCurrentBossInfo(boss)->bossId, boss);
    }
    EXPECT_NE(DesignParse::GetMainInfo(0), nullptr);
    // 29 is the highest level that can be reached, not a count: the balance model still buys the
    // step from 28 to 29 and refuses the one to 30.
    EXPECT_EQ(DesignParse::GetLevelMaxCapacity(), 29);
    EXPECT_EQ(DesignParse::GetLevelMaxAdvertising(), 29);

    const DsMiscAsset* misc = GlobalVA::dsMiscAsset();
    EXPECT_GE(misc->GetValueFloat(DsMiscKey::RewardMultiplyProfitFactor, 0), 1.0f);
    // The value is pinned exactly, so changing it in the table means changing this line as well.
    EXPECT_EQ(misc->GetValueInt(DsMiscKey::RoomCoach, -1), 25);
    for (const char* key :
         {DsMiscKey::CustomerBonusMaxInBus,
          DsMiscKey::ExpressLaneMaxCustomerWait,
          DsMiscKey::MultiplyMoneyRewardAd,
          DsMiscKey::MultiplyRewardVipCarTimes1,
          DsMiscKey::MultiplyRewardVipCarTimes2,
          DsMiscKey::MultiplyRewardVipCarTimes3})
    {
        EXPECT_GT(misc->GetValueInt(key, -1), 0) << key;
    }
    for (const char* key :
         {DsMiscKey::CustomerConfigDivideValue,
          DsMiscKey::ExpressLaneMinuteAffect,
          DsMiscKey::ExpressLineMinuteAffect,
          DsMiscKey::MaxTimeCountOfflineEarningIap,
          DsMiscKey::MaxTimeCountOfflineEarning,
          DsMiscKey::MinTimeCountOfflineEarning,
          DsMiscKey::RewardMultiplyProfitBack,
          DsMiscKey::RewardRandomMoneyBack,
          DsMiscKey::TimeHideExtraBus,
          DsMiscKey::TimeShowExtraBus,
          DsMiscKey::TimeShowSuggestButton,
          DsMiscKey::VipCarTimeAppear,
          DsMiscKey::VipCarTimeDisappear,
          DsMiscKey::ExpressAllMinuteAffect,
          DsMiscKey::CustomerSpeedMove,
          DsMiscKey::OfflineRewardFactor,
          DsMiscKey::RewardMultiplyProfitTime})
    {
        EXPECT_GT(misc->GetValueFloat(key, -1), 0.0f) << key;
    }
    for (const char* key :
         {DsMiscKey::R02UnderConstruction,
          DsMiscKey::R03UnderConstruction,
          DsMiscKey::R04UnderConstruction,
          DsMiscKey::R05UnderConstruction,
          DsMiscKey::R06UnderConstruction})
    {
        EXPECT_FALSE(misc->GetValueString(key, "").empty()) << key;
    }
    EXPECT_TRUE(misc->GetValueBool(DsMiscKey::EnableUseSuggestButton, false));
    DsOfflineNotifyAsset* notify = GlobalVA::dsOfflineNotifyAsset();
    EXPECT_FALSE(notify->GetValueString(DsOfflineNotifyKey::NotifyComebackContent, "").empty());
    for (const char* key :
         {DsOfflineNotifyKey::NotifyComebackContentNo1,
          DsOfflineNotifyKey::NotifyComebackContentNo2,
          DsOfflineNotifyKey::NotifyComebackContentNo3})
    {
        // These values are read as numbers and must lie above 0 and at most 1; the fallback of -1
        // makes a missing key fail the first check.
        const float fraction = notify->GetValueFloat(key, -1);
        EXPECT_GT(fraction, 0.0f) << key;
        EXPECT_LE(fraction, 1.0f) << key;
    }
}

} // namespace
} // namespace game
