/*
 * Checks the figures shown for the studio, its departments, the check-in counters, the locker room
 * and the parking lot, which are worked out from design tables and the player's saved levels. A
 * test writes levels into the player state, triggers a rebuild through InitValue, OnLoad,
 * RefreshParkingInfo or a full Load, and then reads the UI model. The rebuild has to come after
 * the edit, since it is the step that refreshes the figures. FixtureStudio swaps in small tables
 * for STORE03 so that the expected numbers can be worked out by hand, while the other tests read
 * the authored tables.
 */
#include "FacilityWorld.h"
#include "engine/core/LogCapture.h"
#include "gamedata/CheckInUIInfo.h"
#include "gamedata/DesignParse.h"
#include "gamedata/LockerRoomUIInfo.h"
#include "gamedata/ParkingLotUIInfo.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace game
{
namespace
{

using test::FacilityWorld;

// A small STORE03: ten profit levels, two slot prices, three productivity prices; three products and
// three research levels.
constexpr const char* kFixtureDept =
    "ds_level\tsku_coefficient\tupgradeCost\tprice_hire_slot\tproductivity\tprocessing\tincomePerCustomer\t"
    "max_customer_waiting\tprefab_id\tname\n"
    "0\tsku_store03_01\t100\t50\t40\t10.0\t10\t4\troom_r03_01\tBag Corner\n"
    "1\t\t200\t150\t80\t8.0\t20\t5\t\t\n"
    "2\t\t300\t\t160\t6.0\t30\t6\t\t\n"
    "3\t\t400\t\t\t5.0\t40\t6\t\t\n"
    "4\tsku_store03_02\t500\t\t\t5.0\t50\t7\t\tBag Hall\n"
    "5\t\t600\t\t\t5.0\t60\t7\t\t\n"
    "6\t\t700\t\t\t5.0\t70\t7\t\t\n"
    "7\t\t800\t\t\t5.0\t80\t7\t\t\n"
    "8\tsku_store03_03\t900\t\t\t5.0\t90\t8\t\t\n"
    "9\t\t\t\t\t5.0\t100\t8\t\t\n";
// The levelUnlock values 0, 4 and 8 match the rows of kFixtureDept that carry a sku_coefficient,
// so change the two tables together.
constexpr const char* kFixtureProducts = "index\tskuId\tname\tdescription\tlevelUnlock\tcoefficient\tposeId\ttoolId\n"
                                         "0\tsku_store03_01\tCanvas Bag\tA first bag.\t0\t1\tpose_r03_01\ttool_r03_01\n"
                                         "1\tsku_store03_02\tHeavy Bag\t\t4\t2\tpose_r03_02\t\n"
                                         "2\tsku_store03_03\tWater Bag\t\t8\t3\tpose_r03_03\t\n";
// totalPercentBonus is the whole bonus at a level, not a step added to the earlier ones: level 2
// gives 20 %, not 30 %.
constexpr const char* kFixtureResearch = "ds_level\ttotalPercentBonus\tpriceDiamond\n"
                                         "0\t0\t5\n"
                                         "1\t10\t7\n"
                                         "2\t20\t9\n";

/// The facility world with the fixture STORE03.
struct FixtureStudio : FacilityWorld
{
    // Uses EXPECT and an early return because gtest's fatal ASSERT macros cannot be used in a
    // constructor. A test must therefore check details itself before it calls Rebuild, which
    // dereferences without a check.
    FixtureStudio()
    {
        details = Details("STORE03");
        EXPECT_NE(details, nullptr);
        if (!details)
        {
            return;
        }
        Replace(details->dsDept.Get(), kFixtureDept);
        Replace(details->dsDeptSKU.Get(), kFixtureProducts);
        Replace(details->dsResearchTool.Get(), kFixtureResearch);
        // Runs once, after the three tables are in place, so that the design caches are filled
        // from the fixture rows and not from the authored ones.
        DesignParse::Init();
    }

    // A failed ASSERT leaves only this function, not the test that uses it. The caches are not
    // refreshed here, so the caller has to run DesignParse::Init after its last replacement.
    template <class Table>
    static void Replace(Table* table, const std::string& tsv)
    {
        ASSERT_NE(table, nullptr);
        table->readOnly = false;
        table->FromTSV(tsv);
    }

    /// Saves the levels and rebuilds the studio's figures, as a load does.
    DeptUIInfo& Rebuild(DeptData levels)
    {
        // The new levels take over the saved record's id before they are cloned onto it, so the
        // record still belongs to STORE03 afterwards.
        DeptData& dept = *asset->GetStoreData("STORE03");
        levels.id = dept.id;
        levels.CloneData(dept);
        studio->InitValue();
        // Looked up again because InitValue rebuilds the studio's departments, so a pointer taken
        // before it should not be relied on. For the same reason the tests take a new model
        // reference from each Rebuild.
        details = Details("STORE03");
        return *details->deptUIInfo;
    }

    DeptDetails* details = nullptr;
};

Money Price(double amount)
{
    Money money;
    money.SetValue(amount);
    return money;
}

// Keeps "no price" apart from a price of 0: an empty optional compares unequal to any number, so
// EXPECT_EQ against 300.0 fails cleanly when the price is missing instead of dereferencing
// nothing.
std::optional<double> Amount(const std::optional<Money>& money)
{
    return money ? std::optional<double>(money->numberValue()) : std::nullopt;
}

TEST(FacilityInfoTest, FixtureDepartmentFiguresAtSeveralLevels)
{
    FixtureStudio world;
    ASSERT_NE(world.details, nullptr);
    {
        // The arguments are, in order, the profit, slot, productivity, first research and second
        // research levels.
        const DeptUIInfo& model = world.Rebuild(DeptData(2, 1, 1, 0, 1));
        // Two ways of counting meet here. Profit and research stop at the last row index, 9 for
        // ten rows and 2 for three, while slots and productivity stop at the number of filled
        // prices, 2 and 3, since each price buys one step up from level 0.
        EXPECT_EQ(world.details->maxLevelProfit, 9);
        EXPECT_EQ(world.details->maxLevelSlot, 2);
        EXPECT_EQ(world.details->maxLevelProductivity, 3);
        EXPECT_EQ(world.details->maxLevelResearchTool2, 2);
        EXPECT_EQ(model.lvlDept, 2);
        // Levels are stored from 0 and displayed from 1.
        EXPECT_EQ(model.GetLevelDept(), 3);
        EXPECT_EQ(model.name, "Bag Corner");
        // A price is read from the row of the current level, as the cost of leaving it: profit row
        // 2 gives 300, slot row 1 gives 150 and productivity row 1 gives 80.
        EXPECT_EQ(Amount(model.deptUpgradePrice), 300.0);
        EXPECT_EQ(Amount(model.slotUpgradePrice), 150.0);
        EXPECT_EQ(Amount(model.productivityUpgradePrice), 80.0);
        // Level 2 lies between the unlocks at 0 and 4, so the first product is still the current
        // one.
        EXPECT_EQ(model.nameProduct, "Canvas Bag");
        EXPECT_EQ(model.descriptionProduct, "A first bag.");
        EXPECT_EQ(model.poseId, "pose_r03_01");
        EXPECT_EQ(model.deptPrefabId, "room_r03_01_01");
        EXPECT_EQ(model.lvlUnlockCurrentProduct, 0);
        EXPECT_EQ(model.lvlUnlockNextProduct, 4);
        // The level being worked on counts as done: (2 + 1 - 0) / (4 - 0) = 0.75.
        EXPECT_FLOAT_EQ(model.GetPercentUpgradeDept(), 0.75f);
        // 30 a session, +10 % research, 60 / 8 s sessions a minute, two slots.
        EXPECT_FLOAT_EQ(model.processing, 8.0f);
        EXPECT_FLOAT_EQ(model.customerServed, 15.0f);
        // 30 × 1.1 = 33 a session, and 60 / 8 × 2 slots = 15 sessions a minute, so 33 × 15 = 495.
        EXPECT_NEAR(model.totalProductValue->numberValue(), 495.0, 1e-3);
        EXPECT_NEAR(model.eachProductPerSessionValue->numberValue(), 33.0, 1e-4);
        EXPECT_EQ(Amount(model.incomePerCustomer), 30.0);
        // The gain from the next profit level with the rest unchanged: row 3 earns 40 × 1.1 × 15 =
        // 660, and 660 - 495 = 165.
        EXPECT_NEAR(model.increaseProductPrice, 165.0, 1e-3);
        EXPECT_NEAR(model.baseProductValue->numberValue(), 60.0, 1e-4);
        EXPECT_EQ(model.maxCustomerWait, 6);
        EXPECT_EQ(model.descriptionDept, "Upgrade Punching Bags to earn more from every session.");
        EXPECT_FLOAT_EQ(model.researchPercentReduceTrainingTime, 0.0f);
        EXPECT_FLOAT_EQ(model.researchPercentReduceTrainingTimeNext, 0.25f);
        EXPECT_EQ(model.researchReduceTrainingTimeDiamondPrice, 20);
        // The table's percentages arrive as fractions, 10 as 0.1 and 20 as 0.2. The diamond price
        // is the one in the row of the current research level, row 1.
        EXPECT_FLOAT_EQ(model.researchPercentIncreaseProfit, 0.1f);
        EXPECT_FLOAT_EQ(model.researchPercentIncreaseProfitNext, 0.2f);
        EXPECT_EQ(model.researchIncreaseProfitDiamondPrice, 7);
        EXPECT_EQ(model.GetCountSlot(), 2);
        // One level bought out of three. Unlike the department bar, this one adds nothing for the
        // level in progress.
        EXPECT_FLOAT_EQ(model.GetPercentUpgradeProductivity(), 1.0f / 3.0f);
        EXPECT_FALSE(model.IsMaxLvlDept());
        EXPECT_FALSE(model.IsMaxLvlSlot());
        EXPECT_FALSE(model.IsMaxLvlProductivity());
    }
    {
        // Every level at its top, the coach bought.
        const DeptUIInfo& model = world.Rebuild(DeptData(9, 2, 3, 1, 2));
        EXPECT_TRUE(model.IsMaxLvlDept());
        EXPECT_TRUE(model.IsMaxLvlSlot());
        EXPECT_TRUE(model.IsMaxLvlProductivity());
        // At the top the prices are empty rather than 0, which is how a reader of the model can
        // tell that nothing is left to buy.
        EXPECT_FALSE(model.deptUpgradePrice);
        EXPECT_FALSE(model.slotUpgradePrice);
        EXPECT_FALSE(model.productivityUpgradePrice);
        // A row without a name keeps the last one given above it, so level 9 still shows the name
        // from row 4.
        EXPECT_EQ(model.name, "Bag Hall");
        EXPECT_EQ(model.nameProduct, "Water Bag");
        EXPECT_FLOAT_EQ(model.GetPercentUpgradeDept(), 1.0f);
        // The last productivity row's 6 s, less the coach's 25 %; three slots.
        EXPECT_FLOAT_EQ(model.processing, 4.5f);
        // 30 matches 60 / 6 × 3 slots, that is, the session time before the coach's reduction.
        EXPECT_FLOAT_EQ(model.customerServed, 30.0f);
        // Here the reduced time counts: 60 / 4.5 × 3 = 40 sessions a minute, at 100 × 1.2 = 120
        // each, makes 4800.
        EXPECT_NEAR(model.totalProductValue->numberValue(), 4800.0, 1e-2);
        // With no next row the figure is the gain of the last step taken, from 90 to 100: 10 × 1.2
        // × 40 = 480.
        EXPECT_NEAR(model.increaseProductPrice, 480.0, 1e-2);
        // -1 marks that there is no further research level; 0 would read as a real percentage.
        EXPECT_FLOAT_EQ(model.researchPercentReduceTrainingTimeNext, -1.0f);
        EXPECT_FLOAT_EQ(model.researchPercentIncreaseProfitNext, -1.0f);
        // The diamond price is not cleared at the top: it stays at the 9 of the last row.
        EXPECT_EQ(model.researchIncreaseProfitDiamondPrice, 9);
    }
    {
        // Locked: the name of level 0 and nothing else.
        const DeptUIInfo& model = world.Rebuild(DeptData(-1, 0, 0, 0, 0));
        // A profit level of -1 means the department is locked, whatever the other levels hold.
        EXPECT_EQ(model.lvlDept, -1);
        EXPECT_EQ(model.name, "Bag Corner");
        EXPECT_FALSE(model.deptUpgradePrice);
        EXPECT_FALSE(model.totalProductValue);
        EXPECT_EQ(model.nameProduct, "");
        EXPECT_EQ(model.deptPrefabId, "");
    }
}

// Levels beyond the tables must be cut down in the player state as well as in the model, otherwise
// the next save would store them again. The profit, slot and productivity levels 12, 7 and 5
// exceed the maxima 9, 2 and 3.
TEST(FacilityInfoTest, SavedLevelsPastTheTablesAreCappedAndWrittenBack)
{
    FixtureStudio world;
    ASSERT_NE(world.details, nullptr);
    // Has to exist before Rebuild, because the warning is logged while the figures are being
    // rebuilt.
    engine::LogCapture log;
    const DeptUIInfo& model = world.Rebuild(DeptData(12, 7, 5, 0, 2));
    const DeptData& saved = *world.asset->GetStoreData("STORE03");
    EXPECT_EQ(model.lvlDept, 9);
    EXPECT_EQ(saved.lvlProfit, 9);
    EXPECT_EQ(saved.lvlHireSlot, 2);
    EXPECT_EQ(saved.lvlProductivity, 3);
    // Equal to its maximum: written back unchanged.
    EXPECT_EQ(saved.lvlResearch2, 2);
    EXPECT_TRUE(log.Contains("CMD_LimitLevelDept", engine::LogLevel::Warning));
}

TEST(FacilityInfoTest, ProgressBarsAsATable)
{
    // The bar is (level + 1 - current) / (next - current): 0..10 at level 4 gives 5 / 10, and 4..8
    // at level 4 gives 1 / 4. It is already full on the last level before an unlock, as 0..4 at
    // level 3 shows. When next is not above current there is no further product, and the bar is
    // full too.
    const struct
    {
        int current;
        int next;
        int level;
        float percent;
    } cases[] = {{0, 10, 4, 0.5f}, {5, 5, 7, 1.0f}, {10, 5, 7, 1.0f}, {0, 4, 3, 1.0f}, {4, 8, 4, 0.25f}};

    for (const auto& c : cases)
    {
        DeptUIInfo model(nullptr);
        model.lvlUnlockCurrentProduct = c.current;
        model.lvlUnlockNextProduct = c.next;
        model.lvlDept = c.level;
        EXPECT_FLOAT_EQ(model.GetPercentUpgradeDept(), c.percent) << c.current << ".." << c.next << " at " << c.level;
    }
    // Without a department (or a table without productivity levels) the bar is full, never a division by 0.
    DeptUIInfo orphan(nullptr);
    EXPECT_FLOAT_EQ(orphan.GetPercentUpgradeProductivity(), 1.0f);
    // Without a department the model counts as being at its maximum, so no upgrade is offered.
    EXPECT_TRUE(orphan.IsMaxLvlDept());
}

TEST(FacilityInfoTest, StudioHoldsTheFirstSixListedDepartments)
{
    FacilityWorld world;
    ASSERT_NE(world.studio, nullptr);
    // Fatal, because the loop below indexes the six entries directly.
    ASSERT_EQ(world.studio->Value.size(), 6u);
    for (int i = 0; i < 6; ++i)
    {
        const std::string id = "STORE0" + std::to_string(i + 1);
        EXPECT_EQ(world.studio->Value[static_cast<size_t>(i)]->id, id);
        // Compares addresses: the lookup by id must hand out the studio's own entry, not a copy.
        EXPECT_EQ(world.Details(id), world.studio->Value[static_cast<size_t>(i)].get());
        ASSERT_TRUE(world.Details(id)->deptUIInfo) << id;
    }
    // An empty or unlisted id yields null, so callers have to check the result.
    EXPECT_EQ(world.Details(""), nullptr);
    EXPECT_EQ(world.Details("STORE07"), nullptr);
    // A new player starts in the first studio, so its map configuration is current and the second
    // studio is the next one.
    EXPECT_EQ(world.studio->currentStudioConfig.Get(), world.studio->urbanMapConfig.Get());
    ASSERT_NE(world.studio->m_currentStudioInformation(), nullptr);
    EXPECT_EQ(world.studio->m_currentStudioInformation()->id, "STUDIO_01");
    ASSERT_NE(world.studio->m_nextStudioInformation(), nullptr);
    EXPECT_EQ(world.studio->m_nextStudioInformation()->id, "STUDIO_02");

    // A list shorter than the studio: the departments it has, and a warning naming the asset.
    ListDeptDetailsAsset* list = world.studio->lstDeptDetailsAsset.Get();
    ASSERT_NE(list, nullptr);
    list->GetList()->resize(4);
    engine::LogCapture log;
    // The shortened list takes effect only with this rebuild. STORE05 then drops out of the lookup
    // as well.
    world.studio->InitValue();
    EXPECT_EQ(world.studio->Value.size(), 4u);
    EXPECT_EQ(world.Details("STORE05"), nullptr);
    EXPECT_TRUE(log.ContainsText("info_studio"));
}

// Moving to the second studio resets what belongs to the gym and keeps what belongs to the player.
// The test first moves both kinds of state away from their starting values, so that a reset and a
// kept value can be told apart.
TEST(FacilityInfoTest, StudioSwitchResetsTheGymAndKeepsThePlayersGains)
{
    FacilityWorld world;
    UserInfo& info = world.info();
    for (const auto& dept : info.deptManagerInfo.arrDeptData)
    {
        // None of these levels equals a value the reset writes, so a level left untouched shows
        // up.
        DeptData gym(20, 3, 4, 1, 5);
        gym.id = dept->id;
        gym.CloneData(*dept);
    }
    for (CheckInData& desk : *info.deptManagerInfo.arrCheckInData)
    {
        desk.lvl = 4;
    }
    info.deptManagerInfo.parkingLotData->level = 9;
    info.deptManagerInfo.parkingLotData->levelAdvertising = 7;
    info.deptManagerInfo.lockerRoomData->lvl = 11;
    info.diamond = 77;
    info.moneyFactor = 2.0f;
    info.isRated = true;
    info.checkFinishTutorial = true;
    info.lstMissionDone->push_back(3);
    const int session = info.session;
    // The bonus ignores the earning factor of 2 set above: 500 + 1000 gives the 1500 checked
    // further down.
    ASSERT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_AddUserMoneyBonus, 1000.0));

    // Refusals leave the first gym as it is.
    engine::LogCapture quiet;
    // A negative price is refused, and so is one above the 1500 in hand. The check after the
    // refusals shows that they take no money.
    EXPECT_FALSE(ApiSystem::Execute<bool>(UserInfo::CMD_UnlockStudio2, Price(-10)));
    EXPECT_FALSE(ApiSystem::Execute<bool>(UserInfo::CMD_UnlockStudio2, Price(5000)));
    // Passes an argument that holds no Money at all, which must be refused like a bad price.
    std::vector<Dynamic> none = {Dynamic()};
    EXPECT_FALSE(ApiSystem::Execute(UserInfo::CMD_UnlockStudio2, ArgList(none)).Cast<bool>());
    EXPECT_EQ(info.currentStudioStay, 1);
    EXPECT_EQ(world.Money(), 1500);

    // The 300 left after paying 1200 is not carried over, since the reset sets the money to its
    // starting amount.
    ASSERT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_UnlockStudio2, Price(1200)));
    // Reset: a fresh gym with 500 money in the second studio.
    EXPECT_EQ(world.Money(), 500);
    EXPECT_EQ(info.currentStudioStay, 2);
    for (size_t i = 0; i < info.deptManagerInfo.arrDeptData.size(); ++i)
    {
        const DeptData& dept = *info.deptManagerInfo.arrDeptData[i];
        // Only the first department is open in the new gym; -1 locks the others. The check-in
        // counters follow the same pattern.
        EXPECT_EQ(dept.lvlProfit, i == 0 ? 0 : -1) << dept.id;
        EXPECT_EQ(dept.lvlHireSlot, 0) << dept.id;
        EXPECT_EQ(dept.lvlProductivity, 0) << dept.id;
        // Kept: research bought with diamonds.
        EXPECT_EQ(dept.lvlResearch1, 1) << dept.id;
        EXPECT_EQ(dept.lvlResearch2, 5) << dept.id;
    }
    for (size_t i = 0; i < info.deptManagerInfo.arrCheckInData->size(); ++i)
    {
        EXPECT_EQ((*info.deptManagerInfo.arrCheckInData)[i].lvl, i == 0 ? 0 : -1);
    }
    EXPECT_EQ(info.deptManagerInfo.parkingLotData->level, 0);
    EXPECT_EQ(info.deptManagerInfo.parkingLotData->levelAdvertising, 0);
    EXPECT_EQ(info.deptManagerInfo.lockerRoomData->lvl, 0);
    EXPECT_TRUE(info.lstMissionDone->empty());
    // Kept: diamonds, the earning factor, the rating, the launch count.
    EXPECT_EQ(info.diamond, 77);
    EXPECT_EQ(info.moneyFactor, 2.0f);
    EXPECT_TRUE(info.isRated);
    EXPECT_EQ(info.session, session);

    // The payment's save writes the reset; the next load plays the second studio.
    world.Frame();
    EXPECT_NE(world.ReadSave().find("\"currentStudioStay\":2"), std::string::npos);
    // The map configuration and the department figures are checked after this load, which links
    // the saved studio number to the studio model.
    world.asset->Load();
    EXPECT_EQ(world.studio->currentStudioConfig.Get(), world.studio->beachMapConfig.Get());
    ASSERT_NE(world.studio->m_currentStudioInformation(), nullptr);
    EXPECT_EQ(world.studio->m_currentStudioInformation()->earningMultiplier, 8);
    // The second studio is the last one, so there is no next.
    EXPECT_EQ(world.studio->m_nextStudioInformation(), nullptr);
    EXPECT_EQ(world.Details("STORE01")->deptUIInfo->deptPrefabId, "room_r01_02_01");
    // Every income counts eight times there (and twice by the earning factor).
    ASSERT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_ChangeUserMoney, 10.0));
    // 10 × 8 × 2 = 160 on top of the 500, giving 660.
    EXPECT_EQ(world.Money(), 500 + 10 * 8 * 2);
}

TEST(FacilityInfoTest, CheckInFiguresAndTheServedTotal)
{
    FacilityWorld world;
    // The gap at counter 2 is deliberate: counter 3 has a level but stands behind one that is not
    // hired, which matters for the total at the end.
    const std::vector<int> levels = {3, 0, -1, 2, -1, -1};
    for (size_t i = 0; i < levels.size(); ++i)
    {
        (*world.info().deptManagerInfo.arrCheckInData)[i].lvl = levels[i];
    }
    ListCheckInUIInfoAsset* list = GlobalVA::listCheckInUIInfoAsset();
    ASSERT_NE(list, nullptr);
    int changes = 0;
    // The test supplies its own event so that it can count notifications. The listener refers to a
    // local variable, so the event is detached again straight after the load.
    list->onChange = &world.library.Add<VEvent>("test_check_in_changed");
    list->onChange->AddListener(Action([&changes] { ++changes; }));
    list->OnLoad();
    list->onChange = nullptr;
    EXPECT_EQ(changes, 1);
    const auto& counters = *list->GetList();
    ASSERT_EQ(counters.size(), 6u);
    // ds_check_in row 3: counter 0 pays cost_1 150, serves 9 a minute, fee 5.
    EXPECT_EQ(counters[0].level, 3);
    EXPECT_EQ(Amount(counters[0].cost), 150.0);
    EXPECT_FLOAT_EQ(counters[0].customer_served, 9.0f);
    EXPECT_EQ(Amount(counters[0].fee), 5.0);
    EXPECT_EQ(counters[0].prefab_id, "checkin_counter_01");
    // Counter 1 at level 0 pays cost_2.
    EXPECT_EQ(Amount(counters[1].cost), 48.0);
    // A counter that is not hired keeps its place in the list but shows zeros and an empty prefab,
    // so positions still match the saved data.
    EXPECT_EQ(counters[2].level, -1);
    EXPECT_EQ(Amount(counters[2].cost), 0.0);
    EXPECT_EQ(Amount(counters[2].fee), 0.0);
    EXPECT_FLOAT_EQ(counters[2].customer_served, 0.0f);
    EXPECT_EQ(counters[2].prefab_id, "");
    EXPECT_EQ(counters[3].indexData, 3);
    // Counters 0 and 1; counter 3 lies behind the first one not hired.
    EXPECT_FLOAT_EQ(list->TotalCustomerServed(), 9.0f + 6.0f);
}

TEST(FacilityInfoTest, LockerRoomFiguresAndItsHighestLevel)
{
    FacilityWorld world;
    LockerRoomUIInfoAsset* lockers = GlobalVA::lockerRoomUIInfoAsset();
    ASSERT_NE(lockers, nullptr);
    world.info().deptManagerInfo.lockerRoomData->lvl = 3;
    // Cleared first, so that the 36 below can only come from the load.
    lockers->Value()->onceRowMaxLockers = 0;
    lockers->OnLoad();
    const LockerRoomUIInfo& model = *GlobalVA::lockerRoomUIInfo();
    EXPECT_EQ(model.onceRowMaxLockers, 36);
    EXPECT_EQ(model.level, 3);
    EXPECT_EQ(model.maxLockers, 12);
    EXPECT_EQ(Amount(model.cost), 85.0);
    // The limit comes from the current studio's configuration here.
    EXPECT_EQ(model.indexMaxUpgrade, 29);
    // No limit in the studio: the table's row count.
    world.studio->currentStudioConfig->lockerRoom_levelMaxUpgrade = 0;
    lockers->OnLoad();
    EXPECT_EQ(model.indexMaxUpgrade, 30);
}

TEST(FacilityInfoTest, ParkingFiguresAndTheCarInterval)
{
    FacilityWorld world;
    ParkingLotUIInfoAsset* parking = GlobalVA::parkingLotUIInfoAsset();
    ASSERT_NE(parking, nullptr);
    world.info().deptManagerInfo.parkingLotData->level = 2;
    world.info().deptManagerInfo.parkingLotData->levelAdvertising = 1;
    int changes = 0;
    parking->onChange = &world.library.Add<VEvent>("test_parking_changed");
    parking->onChange->AddListener(Action([&changes] { ++changes; }));
    parking->RefreshParkingInfo();
    parking->onChange = nullptr;
    EXPECT_EQ(changes, 1);
    // Taken by reference: the second refresh below updates the same object, so the later checks
    // read the new figures.
    const ParkingLotUIInfo& model = *parking->Value();
    EXPECT_EQ(model.maxLevelCapacity, 29);
    EXPECT_EQ(model.maxLevelAdvertising, 29);
    EXPECT_EQ(model.lvl, 2);
    EXPECT_EQ(model.spaces, 7);
    EXPECT_EQ(model.spacesNextLevel, 8);
    EXPECT_EQ(Amount(model.priceUpgradeParking), 100.0);
    EXPECT_EQ(Amount(model.priceUpgradeAdvertising), 49.0);
    EXPECT_FLOAT_EQ(model.carsEntryPerMin, 4.25f);
    EXPECT_FLOAT_EQ(model.carsEntryPerMinNextLevel, 5.5f);
    // Despite its name the field holds seconds between two cars, here 60 / 4.25, about 14.1.
    EXPECT_FLOAT_EQ(model.timeSpawnOneCarByMinute, 60.0f / 4.25f);
    EXPECT_FLOAT_EQ(model.vipCarSpawnTime, 120.0f);
    // At the top: no next level.
    world.info().deptManagerInfo.parkingLotData->level = 29;
    parking->RefreshParkingInfo();
    // The missing next level shows as -1 spaces and an empty price.
    EXPECT_EQ(model.spacesNextLevel, -1);
    EXPECT_FALSE(model.priceUpgradeParking);

    // The interval is 60 / cars per minute, so 4 gives 15 s and 3 gives 20 s. A rate of zero or
    // less gives the largest float, in effect no car at all, instead of a division by zero or a
    // negative wait.
    const struct
    {
        float carsPerMinute;
        float seconds;
    } intervals[] = {
        {4.0f, 15.0f},
        {3.0f, 20.0f},
        {0.0f, std::numeric_limits<float>::max()},
        {-1.0f, std::numeric_limits<float>::max()}};

    for (const auto& c : intervals)
    {
        EXPECT_FLOAT_EQ(ParkingLotUIInfoAsset::SecondsBetweenCars(c.carsPerMinute), c.seconds) << c.carsPerMinute;
    }
}

} // namespace
} // namespace game
