/*
 * Checks how the income model turns parking, lockers, counters and departments into a customer
 * rate, an income per minute and display totals. Most tests fill a ManagementInputs by hand and
 * pass it to the static Compute, which needs no engine. The last one builds a FacilityWorld, sets
 * the source models and lets UpdateInfo collect the inputs through the registry. Expected figures
 * are small enough to work out by hand.
 */
#include "gamedata/ManagementUIInfo.h"

#include "FacilityWorld.h"
#include "gamedata/CheckInUIInfo.h"
#include "gamedata/LockerRoomUIInfo.h"
#include "gamedata/ParkingLotUIInfo.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace game
{
namespace
{

using test::FacilityWorld;

Money Cash(double amount)
{
    Money money;
    money.SetValue(amount);
    return money;
}

// Level -1 stands for a counter that is not bought; 0 is already a bought one.
CheckInUIInfo Counter(int level, float served, double fee = 0.0, int queue = 0)
{
    CheckInUIInfo counter;
    counter.level = level;
    counter.customer_served = served;
    counter.fee = Cash(fee);
    counter.totalCustomerCheckIn = queue;
    return counter;
}

TEST(ManagementUIInfoTest, RateIsTheSlowestInputAndIncomeFollowsFromTheUnlockedDepartments)
{
    ManagementInputs inputs;
    inputs.carsEntryPerMin = 6.0f;
    inputs.maxLockers = 10;
    inputs.counters = {Counter(0, 4.0f)};
    // The rate is min(6, 10, 4) = 4, and the income is 4 * (5 + 7) = 48. Capacities add up to 3 +
    // 2 = 5 and fees to 100 + 50 = 150. The studio capacity counts level + 1 for both rooms, (1 +
    // 1) + (0 + 1) = 3, so a level 0 room still adds one.
    inputs.unlockedDepts = {{3.0f, 100.0, 5.0, 1}, {2.0f, 50.0, 7.0, 0}};
    ManagementUIInfo info;
    // Compute must leave these two fields alone, so they get values that none of the inputs would
    // produce.
    info.customerBuying = 9;
    info.perParkingUsage = 40.0f;
    ManagementUIInfoAsset::Compute(info, inputs);
    EXPECT_DOUBLE_EQ(info.actualCustomerRate, 4.0);
    EXPECT_DOUBLE_EQ(info.actualIncomePerMin, 48.0);
    EXPECT_FLOAT_EQ(info.customerCapacity, 5.0f);
    EXPECT_DOUBLE_EQ(info.studioFeeValue, 150.0);
    EXPECT_EQ(info.studioCapacityValue, 3);
    // The managers' live counts are theirs.
    EXPECT_EQ(info.customerBuying, 9);
    EXPECT_FLOAT_EQ(info.perParkingUsage, 40.0f);
    // Recomputing starts the sums over.
    ManagementUIInfoAsset::Compute(info, inputs);
    EXPECT_DOUBLE_EQ(info.actualIncomePerMin, 48.0);
    EXPECT_EQ(info.studioCapacityValue, 3);
}

TEST(ManagementUIInfoTest, LockerCountCanBeTheSmallest)
{
    ManagementInputs inputs;
    inputs.carsEntryPerMin = 6.0f;
    // Two lockers hold the rate at 2, below the 4 of the counter and the 6 of the cars.
    inputs.maxLockers = 2;
    inputs.counters = {Counter(0, 4.0f)};
    ManagementUIInfo info;
    ManagementUIInfoAsset::Compute(info, inputs);
    EXPECT_DOUBLE_EQ(info.actualCustomerRate, 2.0);
}

TEST(ManagementUIInfoTest, BusBonusAsATable)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();

    struct Case
    {
        float capacity;
        float divisor;
        int max;
        int bonus;
    };

    // Halves round to the even neighbour. A finite quotient above max gives max, but an infinite
    // one gives 0, so clamping alone would not satisfy the last row.
    const Case cases[] = {
        {5.0f, 2.0f, 10, 2},    // 2.5 goes to the even 2
        {7.0f, 2.0f, 10, 4},    // 3.5 goes to the even 4
        {7.0f, 2.0f, 3, 3},     // limited to max
        {5.0f, 0.0f, 10, 0},    // divisor 0
        {0.0f, 0.0f, 10, 0},    // 0 / 0
        {nan, 2.0f, 10, 0},     // undefined
        {-9.0f, 2.0f, 10, 0},   // never below 0
        {5.0f, 2.0f, 0, 0},     // no max authored
        {1e20f, 1.0f, 10, 10},  // far above max
        {1e30f, 1e-30f, 10, 0}, // overflows to infinity
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ManagementUIInfoAsset::BusCustomerBonus(c.capacity, c.divisor, c.max), c.bonus)
            << c.capacity << " / " << c.divisor << " max " << c.max;
    }
}

TEST(ManagementUIInfoTest, EntranceFeeAndQueuesOverTheCounters)
{
    struct Case
    {
        std::vector<CheckInUIInfo> counters;
        double fee;
        int queues;
    };

    // The fee is the sum served times the first counter's fee: (2 + 3) * 3 = 15, and the second
    // counter's 9 is not used. In the next row the sum stops at the unbought counter, giving 2 * 3
    // = 6, while the queues still add 1 + 2 = 3.
    const Case cases[] = {
        {{Counter(0, 2.0f, 3.0, 1), Counter(1, 3.0f, 9.0, 2)}, 15.0, 3},
        // A counter not bought ends the served sum; the queue count skips it only.
        {{Counter(0, 2.0f, 3.0, 1), Counter(-1, 5.0f, 9.0, 4), Counter(2, 3.0f, 9.0, 2)}, 6.0, 3},
        {{Counter(-1, 2.0f, 3.0, 1)}, 0.0, 0},
        {{}, 0.0, 0},
    };
    for (const Case& c : cases)
    {
        ManagementInputs inputs;
        inputs.counters = c.counters;
        ManagementUIInfo info;
        ManagementUIInfoAsset::Compute(info, inputs);
        EXPECT_DOUBLE_EQ(info.entranceFeeValue, c.fee) << c.counters.size() << " counters";
        EXPECT_EQ(info.entranceQueuesValue, c.queues) << c.counters.size() << " counters";
    }
}

TEST(ManagementUIInfoTest, RegistryModelReadsTheFacilityModelsQuietly)
{
    FacilityWorld world;
    ManagementUIInfoAsset* income = GlobalVA::managementUIInfoAsset();
    ASSERT_NE(income, nullptr) << "the registry names the authored income model";
    ParkingLotUIInfoAsset* parking = GlobalVA::parkingLotUIInfoAsset();
    ListCheckInUIInfoAsset* counters = GlobalVA::listCheckInUIInfoAsset();
    LockerRoomUIInfo* lockers = GlobalVA::lockerRoomUIInfo();
    ASSERT_TRUE(parking && counters && lockers);
    // The list has to be filled before its first entry can be replaced below.
    counters->OnLoad();
    parking->Value()->carsEntryPerMin = 6.0f;
    parking->Value()->spaces = 7;
    lockers->maxLockers = 10;
    lockers->totalCustomerUsing = 3;
    ASSERT_FALSE(counters->GetList()->empty());
    (*counters->GetList())[0] = Counter(0, 4.0f, 2.0, 5);

    // Only STORE01 is open; the locked rooms hold figures that must not count.
    DeptDetails* open = world.Details("STORE01");
    ASSERT_TRUE(open && open->deptUIInfo);
    open->deptUIInfo->eachProductPerSessionValue = Cash(5.0);
    open->deptUIInfo->lvlHireSlot = 1;
    for (const auto& dept : world.studio->Value)
    {
        if (dept && dept->deptUIInfo && dept->id != "STORE01")
        {
            // One locked room counted by mistake would add 4 * 1000 to the income, which the check
            // for 20 could not miss.
            dept->deptUIInfo->eachProductPerSessionValue = Cash(1000.0);
        }
    }

    int changes = 0;
    income->onChange = &world.library.Add<VEvent>("test_income_changed");
    // The listener holds a reference to a local, so the event is detached again before the test
    // ends.
    income->onChange->AddListener(Action([&changes] { ++changes; }));
    income->OnLoad();
    income->UpdateInfo();
    income->onChange = nullptr;
    EXPECT_EQ(changes, 0);

    const ManagementUIInfo& info = *income->Value();
    EXPECT_DOUBLE_EQ(info.actualCustomerRate, 4.0);
    // 4 customers a minute * 5 per product = 20. The entrance fee, 4 * 2 = 8, is reported apart
    // and is not part of this income.
    EXPECT_DOUBLE_EQ(info.actualIncomePerMin, 20.0);
    EXPECT_EQ(info.studioCapacityValue, 2);
    EXPECT_FLOAT_EQ(info.numberParkingSpaceValue, 7.0f);
    EXPECT_EQ(info.numberLockerMaxValue, 10);
    EXPECT_EQ(info.availableLockersValue, 3);
    EXPECT_EQ(info.entranceQueuesValue, 5);
    EXPECT_DOUBLE_EQ(info.entranceFeeValue, 8.0);
}

} // namespace
} // namespace game
