/*
 * Checks the static lookups of DesignParse against small tables written out in the tests, so that
 * an expected number can be worked out by hand. Tables that DesignParse reaches through global
 * state are swapped inside the fixture's GameDataWorld with Replace; department, product and
 * research tables are built locally and passed by pointer. A table with a dictionary needs
 * GenerateData after a swap before lookups see the new rows. Many expectations pin the edges:
 * indexes outside the table, empty cells, and whether the answer is null, -1, 0 or an empty
 * string.
 */
#include "GameDataWorld.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace game
{
namespace
{

using test::GameDataWorld;

// A department table from (hire price, productivity price, processing, income) rows.
std::unique_ptr<DsDeptAsset> MakeDept(const std::vector<std::array<const char*, 4>>& rows)
{
    std::string text = "ds_level\tsku\tup\tslot\tprod\tproc\tincome\twait\tprefab\tname\n";
    int level = 0;
    for (const auto& row : rows)
    {
        // The row's place gives its level, and the four given cells land in the slot, prod, proc
        // and income columns. The rest is constant, so {"100", "", "5", "1"} as first row becomes
        // level 0 with upgrade price 10, slot price 100, an empty productivity price, time 5,
        // income 1 and wait 4.
        text += std::to_string(level++) + "\tsku_store01_01\t10\t" + row[0] + "\t" + row[1] + "\t" + row[2] + "\t" +
                row[3] + "\t4\troom_r01_05\tA\n";
    }
    auto dept = std::make_unique<DsDeptAsset>();
    dept->FromTSV(text);
    return dept;
}

std::unique_ptr<DsResearchToolAsset> MakeResearch()
{
    auto research = std::make_unique<DsResearchToolAsset>();
    research->FromTSV("ds_level\tbonus\tprice\n0\t0\t5\n1\t50\t8\n2\t100\t12\n");
    return research;
}

class DesignParseTest : public testing::Test
{
protected:
    GameDataWorld world;
};

TEST_F(DesignParseTest, CheckInUpgradePriceFollowsTheCounterIndex)
{
    // Row 1 leaves its prices, fee and prefab blank. This shows which blanks are carried down from
    // row 0 (the prefab) and which are not (the fee).
    GameDataWorld::Replace(
        world.library.Get<DsCheckInAsset>("ds_check_in"),
        "level\tc1\tc2\tc3\tc4\tc5\tc6\tc7\tc8\tserved\tfee\tprefab\n"
        "0\t1\t2\t3\t4\t5\t6\t7\t8\t6\t2\tdesk_01\n"
        "1\t\t\t\t\t\t\t\t\t7\t\t\n");

    // Slots 1 to 5 pick columns c2 to c6; the other slots tried, 6, 7 and -1 among them, fall back
    // to c1. So slot 3 costs 4, but slot 6 costs 1 and not the 7 in column c7.
    const struct
    {
        int level;
        int slot;
        double price;
    } cases[] = {
        {0, 0, 1},
        {0, 7, 1},
        {0, -1, 1},
        {0, 1, 2},
        {0, 3, 4},
        {0, 5, 6},
        {0, 6, 1},
        {1, 0, -1},
        {2, 0, -1},
        {-1, 0, -1}};

    for (const auto& c : cases)
    {
        const Money* price = DesignParse::CheckInGetCostUpgrade(c.level, c.slot);
        EXPECT_EQ(price ? price->numberValue() : -1.0, c.price) << c.level << "/" << c.slot;
    }
    EXPECT_FALSE(DesignParse::CheckInSlotIsMax(0));
    EXPECT_TRUE(DesignParse::CheckInSlotIsMax(1));
    EXPECT_EQ(DesignParse::CheckInGetFee(1), nullptr) << "an empty fee is no fee";
    EXPECT_EQ(DesignParse::CheckInGetCustomerServed(9), 7.0f) << "past the table: the last row";
    EXPECT_EQ(DesignParse::CheckInGetPrefabId(1), "desk_01") << "carried";
    EXPECT_EQ(DesignParse::CheckInGetCostUnlock(99), nullptr) << "guarded";
    EXPECT_EQ(DesignParse::GetCheckInUnlockInfo(-1), nullptr);
}

TEST_F(DesignParseTest, HiredSlotMaximumStopsAtTheFirstMissingPrice)
{
    // Slot prices are 100, 200, empty, 300. The maximum is the index of the first empty price, 2,
    // although the price in row 3 can still be read directly afterwards.
    auto deptOwner =
        MakeDept({{"100", "", "5", "1"}, {"200", "", "5", "1"}, {"", "", "5", "1"}, {"300", "", "5", "1"}});
    DsDeptAsset& dept = *deptOwner;
    EXPECT_EQ(DesignParse::SetMaxLevelSlot(&dept), 2);
    ASSERT_NE(DesignParse::GetUpgradeSlotPrice(&dept, 3), nullptr);
    EXPECT_EQ(DesignParse::GetUpgradeSlotPrice(&dept, 3)->numberValue(), 300.0);
    EXPECT_EQ(DesignParse::SetMaxLevelProductivity(&dept), 0);
    EXPECT_EQ(DesignParse::GetUpgradeProfitPrice(&dept, 4), nullptr);
    EXPECT_EQ(DesignParse::GetMaxCusWaiting(&dept, 4), -1);
    EXPECT_EQ(DesignParse::GetName(&dept, -1), "");
    EXPECT_EQ(DesignParse::GetUpgradeProfitPrice(nullptr, 0), nullptr);
}

TEST_F(DesignParseTest, ProcessingTimeByProductivityLevel)
{
    // Only the first three rows carry a productivity price, so the maximum passed as first
    // argument is 3 and the times in reach are 6, -5 and 4.
    auto deptOwner = MakeDept({{"1", "1", "6", "1"}, {"1", "1", "-5", "1"}, {"1", "1", "4", "1"}, {"1", "", "3", "1"}});
    DsDeptAsset& dept = *deptOwner;
    EXPECT_EQ(DesignParse::GetProcessing(3, &dept, 1), 1.0f) << "a negative time below the maximum reads 1";
    EXPECT_EQ(DesignParse::GetProcessing(3, &dept, 7), 4.0f) << "past the maximum: the last priced row";
    EXPECT_EQ(DesignParse::GetProcessing(3, &dept, -1), 6.0f);
    // Customers per minute are 60 divided by the training time: 60 / 6 = 10.
    EXPECT_EQ(DesignParse::GetCustomerServed(3, &dept, 0), 10.0f);
    // With a maximum of 0 the last priced row would be row -1, so the time becomes -1 and the
    // customer count 0, not the -60 a plain division would give.
    EXPECT_EQ(DesignParse::GetProcessing(0, &dept, 0), -1.0f) << "no productivity rows: no such row";
    EXPECT_EQ(DesignParse::GetCustomerServed(0, &dept, 0), 0.0f);
}

TEST_F(DesignParseTest, IncomePerMinute)
{
    GameDataWorld::Replace(world.library.Get<DsMiscAsset>("ds_misc"), "key\tvalue\nroom_coach\t25\n");
    GlobalVA::dsMiscAsset()->GenerateData();
    auto deptOwner = MakeDept({{"1", "1", "6", "10"}, {"1", "1", "6", "20"}, {"1", "", "0", "30"}});
    DsDeptAsset& dept = *deptOwner;
    auto researchOwner = MakeResearch();
    DsResearchToolAsset& research = *researchOwner;
    auto total = [&](int profit, int product, int slot, int coach, int bonus) {
        // The literal 2 after the slot is the productivity maximum (two priced rows), the last one
        // the research maximum. A result without a value becomes -1.0, which keeps it apart from
        // an income of 0.
        std::optional<Money> value =
            DesignParse::GetTotalProduct(&dept, profit, product, slot, 2, coach, bonus, &research, 2);
        return value ? value->numberValue() : -1.0;
    };
    EXPECT_DOUBLE_EQ(total(0, 0, 1, 0, 0), 200.0);              // 10 x 1 x 10 per minute x 2 slots
    EXPECT_DOUBLE_EQ(total(0, 0, 0, 0, 1), 150.0);              // research bonus 50 %
    EXPECT_NEAR(total(0, 0, 0, 1, 0), 10.0 * 60.0 / 4.5, 1e-4); // the coach cuts 25 % of the time
    // The reduction for coach level 2 is reported as -1, so the time is multiplied by 1 - (-1) =
    // 2: 6 becomes 12 seconds, which gives 5 trainings a minute and 5 x 10 = 50.
    EXPECT_DOUBLE_EQ(total(0, 0, 0, 2, 0), 50.0) << "a coach level above 1 doubles the time";
    EXPECT_DOUBLE_EQ(total(0, 0, 0, 0, 3), 0.0) << "research past its maximum pays nothing";
    EXPECT_EQ(total(3, 0, 0, 0, 0), -1.0) << "no such profit level";
    // The productivity maximum is raised to 3 here so that level 2 is not moved back to row 1;
    // only then is the row with time 0 read.
    EXPECT_EQ(DesignParse::GetTotalProduct(&dept, 0, 2, 0, 3, 0, 0, &research, 2), std::nullopt)
        << "a training time of 0 counts no trainings";

    // The gain of the next profit level; at the top it compares the last two levels.
    EXPECT_DOUBLE_EQ(DesignParse::GetIncreaseProductPrice(3, &dept, 0, 0, 0, 2, 0, 0, &research, 2), 100.0);
    // Level 5 lies past the maximum of 2, so rows 0 and 1 are compared: (20 - 10) x 10 trainings a
    // minute = 100.
    EXPECT_DOUBLE_EQ(DesignParse::GetIncreaseProductPrice(2, &dept, 5, 0, 0, 2, 0, 0, &research, 2), 100.0);
    EXPECT_DOUBLE_EQ(DesignParse::GetIncreaseProductPrice(4, &dept, 3, 0, 0, 2, 0, 0, &research, 2), -1.0);

    auto each = DesignParse::GetEachProductPerSession(&dept, 1, 2, &research, 2);
    ASSERT_TRUE(each);
    EXPECT_DOUBLE_EQ(each->numberValue(), 40.0);
}

TEST_F(DesignParseTest, CoachCutOfTheTrainingTime)
{
    GameDataWorld::Replace(world.library.Get<DsMiscAsset>("ds_misc"), "key\tvalue\nroom_coach\t25\n");
    GlobalVA::dsMiscAsset()->GenerateData();
    EXPECT_EQ(DesignParse::GetResearchPercentReduceTrainingTime(-1), 0.0f);
    EXPECT_EQ(DesignParse::GetResearchPercentReduceTrainingTime(0), 0.0f);
    // The cell holds whole percent, 25, and comes back as a fraction. Coach levels up to 0 mean no
    // cut, and level 2 gives the -1 that doubles the time in the income test.
    EXPECT_EQ(DesignParse::GetResearchPercentReduceTrainingTime(1), 0.25f);
    EXPECT_EQ(DesignParse::GetResearchPercentReduceTrainingTime(2), -1.0f);
    auto researchOwner = MakeResearch();
    DsResearchToolAsset& research = *researchOwner;
    EXPECT_EQ(DesignParse::GetResearchPercentIncreaseProfit(2, &research, 1), 0.5f);
    EXPECT_EQ(DesignParse::GetResearchIncreaseProfitDiamondPrice(2, &research, 2), 12);
    EXPECT_EQ(DesignParse::GetResearchIncreaseProfitDiamondPrice(2, &research, 3), -1);
    EXPECT_EQ(DesignParse::GetResearchPercentIncreaseProfit(9, &research, 5), -1.0f) << "guarded past the table";
}

TEST_F(DesignParseTest, ModelIdGetsTheMapNumber)
{
    auto deptOwner = MakeDept({{"1", "1", "6", "1"}});
    DsDeptAsset& dept = *deptOwner;
    // The first argument is the map number. It is written with two digits before the last part of
    // the prefab id, so room_r01_05 becomes room_r01_02_05.
    DesignParse::SetCurrentStudioConfig(2, 1000);
    EXPECT_EQ(DesignParse::GetPrefabId(&dept, 0), "room_r01_02_05");
    EXPECT_EQ(DesignParse::GetPrefabId(&dept, 1), "");
    DsDeptAsset bad;
    bad.FromTSV("h\n0\tsku_a_b\t1\t1\t1\t5\t1\t4\troom5\tA\n");
    EXPECT_EQ(DesignParse::GetPrefabId(&bad, 0), "") << "no place for the map number";
}

TEST_F(DesignParseTest, ProductsFollowTheProfitLevel)
{
    DsDeptAsset dept;
    // Row 1 has a blank product and keeps the one of row 0, row 2 switches to the second product
    // in capitals, and row 3 names a product that the product table does not have.
    dept.FromTSV("h\n0\tsku_store01_01\t1\t1\t1\t5\t1\t4\troom_r01_01\tA\n1\t\t1\t1\t1\t5\t1\t4\t\t\n"
                 "2\tSKU_STORE01_02\t1\t1\t1\t5\t1\t4\t\t\n3\tsku_missing_x\t\t1\t1\t5\t1\t4\t\t\n");
    DsSKUAsset products;
    products.FromTSV("h\n0\tsku_store01_01\tRope\tFirst\t0\t1\tpose_r01_01\ttool_a\n"
                     "1\tsku_store01_02\tSpeed Rope\t\t2\t2\tpose_r01_02\t\n");
    EXPECT_EQ(DesignParse::GetNameProduct(&dept, &products, 1), "Rope");
    EXPECT_EQ(DesignParse::GetNameProduct(&dept, &products, 2), "Speed Rope") << "ids match without regard to case";
    EXPECT_EQ(DesignParse::GetDescriptionProduct(&dept, &products, 2), "First") << "carried";
    EXPECT_EQ(DesignParse::GetPoseId(&dept, &products, 0), "pose_r01_01");
    EXPECT_EQ(DesignParse::GetLevelUnlockCurrentProduct(&dept, &products, 2), 2);
    EXPECT_EQ(DesignParse::GetLevelUnlockNextProduct(&dept, &products, 0), 2);
    EXPECT_EQ(DesignParse::GetLevelUnlockNextProduct(&dept, &products, 2), 2) << "after the last: the last";
    EXPECT_EQ(DesignParse::GetCoefficient(&dept, &products, 0), 1);
    EXPECT_EQ(DesignParse::GetCoefficient(&dept, &products, 4), -1);
    EXPECT_EQ(DesignParse::GetNextCoefficient(&dept, &products, 0), 2);
    // GetNextCoefficient looks at the following product (2 for Speed Rope),
    // GetNextLevelCoefficient at the product of the following department level: level 1 still has
    // Rope, hence 1.
    EXPECT_EQ(DesignParse::GetNextLevelCoefficient(&dept, &products, 0), 1);
    EXPECT_EQ(DesignParse::GetNextLevelCoefficient(&dept, &products, 2), -1);
    EXPECT_EQ(DesignParse::GetNameProduct(&dept, &products, 9), "") << "guarded";
    EXPECT_EQ(DesignParse::GetPoseId(&dept, &products, 3), "");
    EXPECT_EQ(DesignParse::GetSKU(&dept, &products, ""), nullptr);
    EXPECT_EQ(DesignParse::GetNextSKU(&dept, &products, "nope"), nullptr);
}

TEST_F(DesignParseTest, LockerRoomAndParkingLot)
{
    GameDataWorld::Replace(
        world.library.Get<DsLockerRoomAsset>("ds_locker_room"), "l\tc\ta\n0\t20\t6\n1\t30\t8\n2\t\t10\n");
    EXPECT_EQ(DesignParse::LockerRoomGetUpgradeCost(1)->numberValue(), 30.0);
    EXPECT_EQ(DesignParse::LockerRoomGetUpgradeCost(3), nullptr) << "guarded";
    EXPECT_EQ(DesignParse::LockerRoomGetAmount(-1), -1) << "guarded";
    // The second argument caps the number of locker levels in the studio and stays in force for
    // the calls that follow. With a limit of 2 only levels 0 and 1 exist, so level 1 is already
    // the highest.
    DesignParse::SetCurrentStudioConfig(1, 2);
    EXPECT_FALSE(DesignParse::LockerRoomIsMaxUpgrade(0));
    EXPECT_TRUE(DesignParse::LockerRoomIsMaxUpgrade(1)) << "the studio's limit";
    DesignParse::SetCurrentStudioConfig(1, 1000);
    EXPECT_FALSE(DesignParse::LockerRoomIsMaxUpgrade(1));
    EXPECT_TRUE(DesignParse::LockerRoomIsMaxUpgrade(2)) << "the table's end";
    EXPECT_TRUE(DesignParse::LockerRoomIsMaxUpgrade(-2));

    DsParkingLotAsset* parking = world.library.Get<DsParkingLotAsset>("ds_parking_lot");
    GameDataWorld::Replace(parking, "l\tp\ta\ts\tc\n0\t0\t0\t4\t3\n1\t50\t30\t6\t4\n2\t90\t\t8\t5\n3\t\t40\t9\t6\n");
    // The capacity maximum is the row before the first negative price, 3 - 1 = 2, whereas
    // SetMaxLevelSlot returns the index of the unpriced row itself. The advertising maximum is 3
    // in spite of the empty cell in row 2.
    EXPECT_EQ(DesignParse::GetLevelMaxCapacity(), 2);
    EXPECT_EQ(DesignParse::GetLevelMaxAdvertising(), 3);
    EXPECT_EQ(DesignParse::GetParkingLotPriceUpgrade(3), nullptr);
    EXPECT_EQ(DesignParse::GetParkingLotAdvertisingPriceUpgrade(2)->numberValue(), -1.0) << "no negative test";
    EXPECT_EQ(DesignParse::GetParkingLotSpaces(4), -1);
    EXPECT_EQ(DesignParse::GetParkingLotCarsEntryPerMin(1), 4.0f);
    GameDataWorld::Replace(parking, "l\tp\ta\ts\tc\n0\t0\t0\t4\t3\n1\t50\t30\t6\t4\n");
    EXPECT_EQ(DesignParse::GetLevelMaxCapacity(), 1) << "no negative price: the last row";
}

TEST_F(DesignParseTest, FightersShopAndStudios)
{
    GameDataWorld::Replace(
        world.library.Get<DsBossHpAndPowerAsset>("ds_boss_hp_and_power"),
        "id\thp\tj\tc\th\tr\n1\t10\t1\t1\t1\t5\n2\t20\t1\t1\t1\t5\n3\t30\t1\t1\t1\t5\n4\t40\t1\t1\t1\t5\n5\t50\t1\t1\t1"
        "\t5\n");
    EXPECT_EQ(DesignParse::GetCurrentBossInfo(0)->bossId, 1);
    EXPECT_EQ(DesignParse::GetCurrentBossInfo(5)->bossId, 5);
    EXPECT_EQ(DesignParse::GetCurrentBossInfo(6), nullptr);
    EXPECT_EQ(DesignParse::GetMainInfo(-3), DesignParse::GetMainInfo(0));
    EXPECT_EQ(DesignParse::GetMainInfo(99), DesignParse::GetMainInfo(4));

    DsShopMoneyPrinterAsset* packs = world.library.Get<DsShopMoneyPrinterAsset>("ds_shop_money_printer");
    GameDataWorld::Replace(packs, "id\tp\th\nMONEY_PACK_1\t20\t1\n");
    packs->GenerateData();
    engine::LogCapture log;
    EXPECT_NE(DesignParse::GetInfoMoneyPack1(), nullptr);
    EXPECT_EQ(DesignParse::GetInfoMoneyPack2(), nullptr);
    EXPECT_TRUE(log.Contains("Id: MONEY_PACK_2 not find", engine::LogLevel::Warning));

    GameDataWorld::Replace(
        world.library.Get<DsStudioInformationAsset>("ds_studio_information"),
        "id\tt\td\tm\te\n STUDIO_01 \tA\ta\t0\t1\nSTUDIO_02\tB\tb\t100\t8\n");
    EXPECT_EQ(DesignParse::GetStudioInformation("STUDIO_01")->title, "A") << "both sides trimmed";
    EXPECT_EQ(DesignParse::GetStudioInformationNext("STUDIO_01 ")->id, "STUDIO_02");
    EXPECT_EQ(DesignParse::GetStudioInformationNext("STUDIO_02"), nullptr);
    EXPECT_EQ(DesignParse::GetStudioInformationNext("STUDIO_09"), nullptr);

    GameDataWorld::Replace(world.library.Get<DsStoreUnlockAsset>("ds_store_unlock"), "n\tid\tm\nB\tSTORE02\t300\n");
    EXPECT_EQ(DesignParse::GetPriceUnlockForDept(" STORE02 ")->numberValue(), 300.0);
    EXPECT_EQ(DesignParse::GetPriceUnlockForDept(""), nullptr);
}

TEST_F(DesignParseTest, TutorialMessagesStopAtTheFirstOtherRow)
{
    // The rows of A run M1, M2, T1, M3. The T1 row splits the messages, so a list begun at M1 ends
    // after two entries and M3 is left out although it has the same id.
    GameDataWorld::Replace(
        world.library.Get<DsTutorialAsset>("ds_tutorial"),
        "id\ttype\tmessage\temoji\nA\tM1\tone\t3\nA\tM2\ttwo\t3\nA\tT1\t\t0\nA\tM3\tthree\t7\nB\tA1\t\t0\n");
    auto messages = DesignParse::GetListTutorialMessageInfo("A", "M1");
    ASSERT_TRUE(messages);
    ASSERT_EQ(messages->size(), 2u);
    EXPECT_EQ((*messages)[1].message, "two");
    EXPECT_FALSE(DesignParse::GetListTutorialMessageInfo("A", "T1"));
    EXPECT_EQ(DesignParse::GetFirstTutorialId(), "A");
    EXPECT_EQ(DesignParse::GetFirstTutorialTypeByID("B"), "A1");
    EXPECT_EQ(DesignParse::GetNextTutorialInfo("A", "M3")->id, "B");
    EXPECT_EQ(DesignParse::GetNextTutorialInfo("B", "A1"), nullptr);
    EXPECT_EQ(DesignParse::GetNextTutorialInfo("", "M1"), nullptr);
    EXPECT_EQ(DesignParse::GetNextTutorialId("A"), "B");
    EXPECT_EQ(DesignParse::GetLastTutorialId(), "B");
    EXPECT_EQ(DesignParse::GetEmojiString("A", "M3"), "Avatar_07");
    EXPECT_EQ(DesignParse::GetEmojiId("C", "M1"), -1);
}

} // namespace
} // namespace game
