/*
 * Checks the scan that picks the cheapest thing to buy, using inputs built by hand. Small builders
 * fill in rooms, counters and parking; the table passes them to Scan and compares kind, cost and
 * id, while the plain tests call the helpers for a single room, the locker room and the parking
 * lot. The helpers answer -1 when nothing is left to buy, whereas Scan answers Kind::None with
 * kNothing.
 */
#include "screens/main/SuggestScan.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

using Kind = SuggestInfo::DeptSuggest;

// An unlocked room at level 0. The price and maximum arrays share one order: 0 is level, 1 is
// slots, 2 is productivity.
SuggestScan::Room Open(
    const std::string& id,
    std::optional<double> level,
    std::optional<double> slots,
    std::optional<double> productivity,
    bool levelMax = false,
    bool slotsMax = false,
    bool productivityMax = false)
{
    SuggestScan::Room room;
    room.id = id;
    room.level = 0;
    room.prices[0] = level;
    room.prices[1] = slots;
    room.prices[2] = productivity;
    room.isMax[0] = levelMax;
    room.isMax[1] = slotsMax;
    room.isMax[2] = productivityMax;
    return room;
}

// Level -1 marks the room as locked, so its unlock price counts and the track prices stay unset.
// Passing nullopt stands for a room without a price row.
SuggestScan::Room Locked(const std::string& id, std::optional<double> unlock)
{
    SuggestScan::Room room;
    room.id = id;
    room.level = -1;
    room.unlockPrice = unlock;
    return room;
}

TEST(SuggestScanTest, ARoomsCheapestOpenTrack)
{
    EXPECT_EQ(SuggestScan::CostUpgradeStoreLeast(Open("A", 100, 80, 5, false, false, true)), 80);
    EXPECT_EQ(SuggestScan::CostUpgradeStoreLeast(Open("A", 10, 50, 40, true, false, false)), 40);
    EXPECT_EQ(SuggestScan::CostUpgradeStoreLeast(Open("A", 10, 50, 40, true, true, true)), -1);
}

struct ScanCase
{
    const char* what;
    SuggestScan::Inputs inputs;
    Kind kind;
    // Holds kNothing when the expected kind is None.
    double cost;
    // Can be filled in when the kind is not Dept, since the scan keeps the last room candidate
    // even if something else wins.
    const char* deptId;
};

class SuggestScanTableTest : public ::testing::TestWithParam<ScanCase>
{};

TEST_P(SuggestScanTableTest, FindsTheCheapestCandidate)
{
    const ScanCase& c = GetParam();
    const SuggestScan::Result found = SuggestScan::Scan(c.inputs);
    // These are EXPECT checks, so a failing case reports kind, cost and id together, with its
    // description.
    EXPECT_EQ(found.kind, c.kind) << c.what;
    EXPECT_DOUBLE_EQ(found.cost, c.cost) << c.what;
    EXPECT_EQ(found.deptId, c.deptId) << c.what;
}

// The other inputs keep their defaults, which offer no candidate: the case with one fully maxed
// room ends in None.
SuggestScan::Inputs Rooms(std::vector<SuggestScan::Room> rooms)
{
    SuggestScan::Inputs inputs;
    inputs.rooms = std::move(rooms);
    return inputs;
}

// Takes the inputs by value and returns the changed copy, so it can wrap another builder.
SuggestScan::Inputs WithParking(SuggestScan::Inputs inputs, double capacity)
{
    inputs.parkingCapacityPrice = capacity;
    return inputs;
}

// In the cases below a counter's first value is its level, with -1 for not hired, followed by its
// maximum flag and its price.
SuggestScan::Inputs WithCounters(std::vector<SuggestScan::Counter> counters)
{
    SuggestScan::Inputs inputs;
    inputs.counters = std::move(counters);
    return inputs;
}

// A later candidate must be strictly cheaper to win: parking at 100 loses to the first room at
// 100, but 99.99 beats it. An unlock price of 0 would win any comparison, so it has to be left out
// first. Among the counters 400 and 300 compete, and the 10 is ignored because the second counter
// must be hired before the third.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    SuggestScanTableTest,
    ::testing::Values(
        ScanCase{
            "100/80/max -> 80", Rooms({Open("STORE01", 100, 80, 5, false, false, true)}), Kind::Dept, 80, "STORE01"},
        ScanCase{"max/50/40 -> 40", Rooms({Open("STORE01", 10, 50, 40, true)}), Kind::Dept, 40, "STORE01"},
        ScanCase{
            "all max -> none",
            Rooms({Open("STORE01", 1, 1, 1, true, true, true)}),
            Kind::None,
            SuggestScan::kNothing,
            ""},
        ScanCase{
            "two rooms and parking at 100 -> the first room",
            WithParking(Rooms({Open("STORE01", 100, 200, 300), Open("STORE02", 100, 200, 300)}), 100),
            Kind::Dept,
            100,
            "STORE01"},
        ScanCase{
            // The room stays the last room candidate when the parking lot wins.
            "parking at 99.99 wins",
            WithParking(Rooms({Open("STORE01", 100, 200, 300)}), 99.99),
            Kind::ParkingLot,
            99.99,
            "STORE01"},
        ScanCase{
            "unlock price 0 is no candidate",
            Rooms({Locked("STORE02", 0.0), Open("STORE01", 500, 600, 700)}),
            Kind::Dept,
            500,
            "STORE01"},
        ScanCase{
            "a locked room without a row is left out",
            Rooms({Locked("STORE09", std::nullopt)}),
            Kind::None,
            SuggestScan::kNothing,
            ""},
        ScanCase{
            "a locked room's unlock price",
            Rooms({Open("STORE01", 900, 900, 900), Locked("STORE02", 150)}),
            Kind::Dept,
            150,
            "STORE02"},
        ScanCase{
            "only the next counter to hire is priced",
            WithCounters({{0, false, 400.0}, {-1, false, 300.0}, {-1, false, 10.0}}),
            Kind::CheckIn,
            300,
            ""},
        ScanCase{
            "a counter at its maximum is skipped",
            WithCounters({{5, true, 1.0}, {2, false, 60.0}}),
            Kind::CheckIn,
            60,
            ""}));

// With no capacity price, parking costs its advertising price of 90, and the locker room wins at
// 70. Once the locker room is at its maximum its helper gives -1, which must not be taken for a
// low price, so parking wins.
TEST(SuggestScanTest, TheLockerRoomAndParkingTracks)
{
    SuggestScan::Inputs inputs;
    inputs.lockerRoomAtMax = false;
    inputs.lockerRoomPrice = 70;
    inputs.parkingCapacityPrice = std::nullopt;
    inputs.parkingAdvertisingPrice = 90;
    EXPECT_EQ(SuggestScan::CostUpgradeParkingLotLeast(inputs), 90);
    EXPECT_EQ(SuggestScan::Scan(inputs).kind, Kind::LockerRoom);
    inputs.lockerRoomAtMax = true;
    EXPECT_EQ(SuggestScan::CostUpgradeLockerRoomLeast(inputs), -1);
    EXPECT_EQ(SuggestScan::Scan(inputs).kind, Kind::ParkingLot);
}

} // namespace
} // namespace game::test
