/*
 * Parses short tab-separated texts into row types and checks the cell rules behind them: what a
 * blank cell becomes, how money text is read, and what is written back. Carried cells depend on
 * static state in Vexa_Static, so the outcome of one parse can depend on the table parsed before
 * it.
 */
#include "gamedata/DesignRows.h"

#include "TableFiles.h"
#include "gamedata/Vexa_Static.h"

#include <gtest/gtest.h>

namespace game
{
namespace
{

using test::ParseRows;

constexpr const char* kDeptHeader = "ds_level\tsku\tup\tslot\tprod\tproc\tincome\twait\tprefab\tname\n";

TEST(DesignRowsTest, CarriedCellsTakeTheLastValueAcrossTables)
{
    // The last name seen lives in a static that outlasts a table, so it is cleared to keep names
    // from earlier parses out of this test.
    Vexa_Static::current_name.clear();
    const auto first = ParseRows<DeptInfo>(
        std::string(kDeptHeader) + "0\tsku_store01_01\t1\t1\t1\t5\t1\t4\troom_r01_01\tA\n" +
        "1\t\t1\t1\t1\t5\t1\t4\t\t\n2\t\t1\t1\t1\t5\t1\t4\t\t\n3\t\t1\t1\t1\t5\t1\t4\t\tB\n");
    ASSERT_EQ(first.size(), 4u);
    const char* expected[] = {"A", "A", "A", "B"};
    for (size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_EQ(first[i].name, expected[i]);
        EXPECT_EQ(first[i].sku_coefficient, "sku_store01_01");
        EXPECT_EQ(first[i].prefab_id, "room_r01_01");
    }
    // A blank first row inherits what the table read before it left.
    const auto second = ParseRows<DeptInfo>(std::string(kDeptHeader) + "0\t\t1\t1\t1\t5\t1\t4\t\t\n");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].name, "B");
    EXPECT_EQ(second[0].prefab_id, "room_r01_01");
}

TEST(DesignRowsTest, EmptyMoneyCellIsMinusOneButEmptyLockerCostIsZero)
{
    // The three blank cells still count as columns, so the 5 lands in processing and not in a
    // price.
    const auto dept = ParseRows<DeptInfo>(std::string(kDeptHeader) + "0\tsku_a_b\t\t\t\t5\t1\t4\tx_01\tA\n");
    ASSERT_EQ(dept.size(), 1u);
    EXPECT_EQ(dept[0].upgradeCost.numberValue(), -1.0);
    EXPECT_EQ(dept[0].processing, 5.0f);

    // The grouped text 1,500 is read as 1500 while its spelling is kept, and text that is no
    // number gives 0, like a blank cell.
    const auto lockers = ParseRows<LockerRoomInfo>("level\tcost\tamount\n0\t\t6\n1\t1,500\t8\n2\tabc\t10\n");
    ASSERT_EQ(lockers.size(), 3u);
    EXPECT_EQ(lockers[0].upgradeCost.numberValue(), 0.0);
    EXPECT_EQ(lockers[1].upgradeCost.numberValue(), 1500.0);
    EXPECT_EQ(lockers[1].upgradeCost.textValue(), "1,500");
    EXPECT_EQ(lockers[2].upgradeCost.numberValue(), 0.0);
    EXPECT_EQ(lockers[2].lockerAmount, 10);
}

TEST(DesignRowsTest, RowsWriteBackTheCellsTheyRead)
{
    const std::string line = "3\t0\t50\t6\t2.5";
    const auto rows = ParseRows<ParkingLotInfo>("header\n" + line + "\n");
    ASSERT_EQ(rows.size(), 1u);
    // A tab follows the last cell too; parsing the written line again shows that this extra tab
    // changes none of the values checked.
    EXPECT_EQ(rows[0].ToTSV(), line + "\t");
    const auto again = ParseRows<ParkingLotInfo>("header\n" + rows[0].ToTSV() + "\n");
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].cars_entry_per_min, 2.5f);
    EXPECT_EQ(again[0].advertising_cost.numberValue(), 50.0);
}

TEST(DesignRowsTest, TutorialMessageStepsStartWithM)
{
    TutorialInfo step;
    EXPECT_FALSE(step.IsMessage());
    step.type = "M1";
    EXPECT_TRUE(step.IsMessage());
    step.type = "A1";
    EXPECT_FALSE(step.IsMessage());
}

} // namespace
} // namespace game
