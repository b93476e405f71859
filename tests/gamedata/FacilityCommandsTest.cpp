/*
 * Sends facility upgrade, unlock, limit and query commands through ApiSystem to a fresh
 * FacilityWorld and checks what they leave in the player's records. Two tests hold tables of
 * CommandCase rows, which RunCases plays one by one: prepare the player, clear the recorders, run
 * the command, then compare the answer, the balances, a level read back by a query, and the
 * recorded events. The other tests drive the commands directly, for things a row cannot express,
 * such as listeners, shared records, behavior tree globals and captured warnings. The expected
 * balances rest on the 500 money a new FacilityWorld starts with, so a change to that amount
 * shifts nearly all of them.
 */
#include "FacilityWorld.h"
#include "engine/bt/BehaviorManager.h"
#include "engine/core/LogCapture.h"
#include "framework/VAssetLibrary.h"
#include "gamedata/DesignParse.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace game
{
namespace
{

using test::FacilityWorld;

// Wraps an amount as Money, the type in which the commands take a price. A bare double is refused,
// as the row "a boxed double is no price" checks with 8.0.
Money Price(double amount)
{
    Money money;
    money.SetValue(amount);
    return money;
}

// An empty Dynamic, passed where a price belongs to stand for an argument that was not given.
const Dynamic kNone;

/// One command on a prepared player and what it leaves: the answer, the money and diamonds, one level
/// (read back through its query command) and the analytics events it sent.
struct CommandCase
{
    const char* name;
    // Edits the player's records directly before the command runs; nullptr leaves the new world as
    // it is.
    std::function<void(UserInfo&)> prepare;
    const char* command;
    std::vector<Dynamic> args;
    // The command's own answer: true when it went through, false when it refused.
    bool result;
    // The balance left afterwards, not the amount paid: 500 less a price of 8 gives 492, and a
    // refusal leaves 500.
    double money;
    // Diamonds left out of the 30 that RunCases hands out.
    int diamonds;
    const char* levelQuery;
    std::vector<Dynamic> levelArgs;
    // Counted from 0. In the profit and desk queries -1 stands for locked, not hired or not found.
    int level;
    // Compared as a whole list, so order and number matter, and an empty list demands that nothing
    // was sent.
    std::vector<std::string> events;
    // Counted from after the preparation, so it covers the command and the level query that
    // follows it.
    int missionRefreshes;
};

// Plays the rows independently: money spent or levels raised in one row cannot reach the next,
// because the world is rebuilt inside the loop. The checks are EXPECT, not ASSERT, so a failing
// row does not hide the ones after it.
void RunCases(const std::vector<CommandCase>& cases)
{
    for (const CommandCase& c : cases)
    {
        FacilityWorld world;
        // Set before prepare runs, so a row could still override it.
        world.info().diamond = 30;
        if (c.prepare)
        {
            c.prepare(world.info());
        }
        // Both recorders are emptied after the preparation, so what happened while the world was
        // built or prepared is not charged to the command.
        world.analytics.clear();
        world.missionRefreshes = 0;
        // The table is const, so ArgList is given a local copy that may be modified.
        std::vector<Dynamic> args = c.args;
        // Captures the log until the end of the iteration, which covers the refusals and the level
        // query as well.
        engine::LogCapture quiet;
        EXPECT_EQ(ApiSystem::Execute(c.command, ArgList(args)).Cast<bool>(), c.result) << c.name;
        // An exact comparison of doubles is good enough here because the prices and balances in
        // the tables are whole numbers.
        EXPECT_EQ(world.Money(), c.money) << c.name;
        EXPECT_EQ(world.info().diamond, c.diamonds) << c.name;
        std::vector<Dynamic> levelArgs = c.levelArgs;
        // Reads the level through the public query instead of the record, so a row tests the pair
        // of commands together. It runs before the analytics check, so an event sent by the query
        // would fail the row too.
        EXPECT_EQ(ApiSystem::Execute(c.levelQuery, ArgList(levelArgs)).Cast<int>(), c.level) << c.name;
        EXPECT_EQ(world.analytics, c.events) << c.name;
        EXPECT_EQ(world.missionRefreshes, c.missionRefreshes) << c.name;
    }
}

// Edits the record of the department with the given id in place, without payment, events or
// refreshes. An id that matches nothing is skipped silently, so a mistyped id leaves a case
// unprepared and shows up only as a wrong result later.
void Set(UserInfo& info, const std::string& deptId, std::function<void(DeptData&)> edit)
{
    // The const covers the handle, not the record behind it, which is why edit can change the
    // department.
    for (const auto& dept : info.deptManagerInfo.arrDeptData)
    {
        if (dept->id == deptId)
        {
            edit(*dept);
        }
    }
}

// Covers profit, slot, productivity, coach, research and unlock. Stored levels count from 0 while
// the event text counts from 1, so a first upgrade reads back as 1 and is sent as "level=2". The
// last argument is the department's index, which picks the event name: index 0 gives "shop_1" and
// index 1 "shop_2". Index 8 has no name, and the command must refuse it before taking money.
TEST(FacilityCommandsTest, DepartmentUpgradesAsATable)
{
    const std::string r1 = "STORE01";
    const std::string r2 = "STORE02";
    // The preparations capture r1 by reference and are stored in the table, so r1 has to outlive
    // the RunCases call below. Each of these puts STORE01 on the last level of one track, 99 for
    // profit, so that the next upgrade must be refused.
    const auto maxProfit = [&](UserInfo& info) { Set(info, r1, [](DeptData& d) { d.lvlProfit = 99; }); };
    const auto maxSlot = [&](UserInfo& info) { Set(info, r1, [](DeptData& d) { d.lvlHireSlot = 5; }); };
    const auto maxProductivity = [&](UserInfo& info) { Set(info, r1, [](DeptData& d) { d.lvlProductivity = 12; }); };
    // The coach has a single level, so 1 is already the top.
    const auto coachBought = [&](UserInfo& info) { Set(info, r1, [](DeptData& d) { d.lvlResearch1 = 1; }); };
    // Research2 ends at 10; unlike the other tracks with several levels, it is paid in diamonds.
    const auto researchDone = [&](UserInfo& info) { Set(info, r1, [](DeptData& d) { d.lvlResearch2 = 10; }); };
    // Arguments for the level queries, which take just the department id.
    const std::vector<Dynamic> one = {Dynamic(r1)};
    const std::vector<Dynamic> two = {Dynamic(r2)};
    // In these rows a refusal must leave balances, level, events and refreshes untouched, so a
    // partly applied upgrade fails. STORE01 starts open at profit level 0 and STORE02 locked at
    // -1; unlocking STORE02 for 300 leaves 200 and brings it to 0. Unlocking STORE01 again answers
    // true yet costs nothing, even at 900, which is more than the player has. Profit upgrades and
    // real unlocks refresh the missions once, the other tracks do not. A locked department still
    // reads 0 for research, so only the profit level shows the lock.
    const std::vector<CommandCase> cases = {
        {"profit level",
         nullptr,
         UserInfo::CMD_IncreaseLevelDept,
         {r1, Price(8), 0},
         true,
         492,
         30,
         UserInfo::CMD_GetLevelDept,
         one,
         1,
         {"upgrade_shop_1 type=profit level=2"},
         1},
        {"a price of 0 is refused by the payment",
         nullptr,
         UserInfo::CMD_IncreaseLevelDept,
         {r1, Price(0), 0},
         false,
         500,
         30,
         UserInfo::CMD_GetLevelDept,
         one,
         0,
         {},
         0},
        {"a negative price is no income",
         nullptr,
         UserInfo::CMD_IncreaseLevelDept,
         {r1, Price(-50), 0},
         false,
         500,
         30,
         UserInfo::CMD_GetLevelDept,
         one,
         0,
         {},
         0},
        {"short of money",
         nullptr,
         UserInfo::CMD_IncreaseLevelDept,
         {r1, Price(600), 0},
         false,
         500,
         30,
         UserInfo::CMD_GetLevelDept,
         one,
         0,
         {},
         0},
        {"no price",
         nullptr,
         UserInfo::CMD_IncreaseLevelDept,
         {r1, kNone, 0},
         false,
         500,
         30,
         UserInfo::CMD_GetLevelDept,
         one,
         0,
         {},
         0},
        {"a locked department is not raised",
         nullptr,
         UserInfo::CMD_IncreaseLevelDept,
         {r2, Price(10), 1},
         false,
         500,
         30,
         UserInfo::CMD_GetLevelDept,
         two,
         -1,
         {},
         0},
        {"a missing department",
         nullptr,
         UserInfo::CMD_IncreaseLevelDept,
         {std::string("STORE09"), Price(10), 0},
         false,
         500,
         30,
         UserInfo::CMD_GetLevelDept,
         {Dynamic(std::string("STORE09"))},
         -1,
         {},
         0},
        {"the top profit level",
         maxProfit,
         UserInfo::CMD_IncreaseLevelDept,
         {r1, Price(8), 0},
         false,
         500,
         30,
         UserInfo::CMD_GetLevelDept,
         one,
         99,
         {},
         0},
        {"a department index without an event name",
         nullptr,
         UserInfo::CMD_IncreaseLevelDept,
         {r1, Price(8), 8},
         false,
         500,
         30,
         UserInfo::CMD_GetLevelDept,
         one,
         0,
         {},
         0},
        {"a boxed double is no price",
         nullptr,
         UserInfo::CMD_IncreaseLevelDept,
         {r1, 8.0, 0},
         false,
         500,
         30,
         UserInfo::CMD_GetLevelDept,
         one,
         0,
         {},
         0},
        {"slot level",
         nullptr,
         UserInfo::CMD_IncreaseLevelSlot,
         {r1, Price(48), 0},
         true,
         452,
         30,
         UserInfo::CMD_GetLevelSlot,
         one,
         1,
         {"upgrade_shop_1 type=employee level=2"},
         0},
        {"the top slot level",
         maxSlot,
         UserInfo::CMD_IncreaseLevelSlot,
         {r1, Price(48), 0},
         false,
         500,
         30,
         UserInfo::CMD_GetLevelSlot,
         one,
         5,
         {},
         0},
        {"productivity level",
         nullptr,
         UserInfo::CMD_IncreaseLevelProductivity,
         {r1, Price(24), 0},
         true,
         476,
         30,
         UserInfo::CMD_GetLevelProductivity,
         one,
         1,
         {"upgrade_shop_1 type=productivity level=2"},
         0},
        {"the top productivity level",
         maxProductivity,
         UserInfo::CMD_IncreaseLevelProductivity,
         {r1, Price(24), 0},
         false,
         500,
         30,
         UserInfo::CMD_GetLevelProductivity,
         one,
         12,
         {},
         0},
        {"unlock",
         nullptr,
         UserInfo::CMD_UnlockDept,
         {r2, Price(300), 1},
         true,
         200,
         30,
         UserInfo::CMD_GetLevelDept,
         two,
         0,
         {"unlock_shop_2"},
         1},
        {"unlocking an unlocked department pays nothing",
         nullptr,
         UserInfo::CMD_UnlockDept,
         {r1, Price(900), 0},
         true,
         500,
         30,
         UserInfo::CMD_GetLevelDept,
         one,
         0,
         {},
         0},
        {"an unlock short of money",
         nullptr,
         UserInfo::CMD_UnlockDept,
         {r2, Price(600), 1},
         false,
         500,
         30,
         UserInfo::CMD_GetLevelDept,
         two,
         -1,
         {},
         0},
        {"a negative unlock price",
         nullptr,
         UserInfo::CMD_UnlockDept,
         {r2, Price(-300), 1},
         false,
         500,
         30,
         UserInfo::CMD_GetLevelDept,
         two,
         -1,
         {},
         0},
        {"coach",
         nullptr,
         UserInfo::CMD_IncreaseLevelResearch1,
         {r1, 10, 0},
         true,
         500,
         20,
         UserInfo::CMD_GetLevelResearch1,
         one,
         1,
         {"upgrade_shop_1 type=research1 level=2"},
         0},
        {"a second coach",
         coachBought,
         UserInfo::CMD_IncreaseLevelResearch1,
         {r1, 10, 0},
         false,
         500,
         30,
         UserInfo::CMD_GetLevelResearch1,
         one,
         1,
         {},
         0},
        {"research",
         nullptr,
         UserInfo::CMD_IncreaseLevelResearch2,
         {r1, 9, 0},
         true,
         500,
         21,
         UserInfo::CMD_GetLevelResearch2,
         one,
         1,
         {"upgrade_shop_1 type=research2 level=2"},
         0},
        {"a negative diamond price",
         nullptr,
         UserInfo::CMD_IncreaseLevelResearch2,
         {r1, -1, 0},
         false,
         500,
         30,
         UserInfo::CMD_GetLevelResearch2,
         one,
         0,
         {},
         0},
        {"research for no diamonds",
         nullptr,
         UserInfo::CMD_IncreaseLevelResearch2,
         {r1, 0, 0},
         false,
         500,
         30,
         UserInfo::CMD_GetLevelResearch2,
         one,
         0,
         {},
         0},
        {"the top research level",
         researchDone,
         UserInfo::CMD_IncreaseLevelResearch2,
         {r1, 9, 0},
         false,
         500,
         30,
         UserInfo::CMD_GetLevelResearch2,
         one,
         10,
         {},
         0},
        {"research of a locked department",
         nullptr,
         UserInfo::CMD_IncreaseLevelResearch2,
         {r2, 9, 1},
         false,
         500,
         30,
         UserInfo::CMD_GetLevelResearch2,
         two,
         0,
         {},
         0},
    };
    RunCases(cases);
}

// Covers check-in desks, parking, advertising and lockers, whose commands take no department id.
// Desks are addressed by index, the other three by the command alone.
TEST(FacilityCommandsTest, FacilityUpgradesAsATable)
{
    // Builds a preparation that writes the given levels from desk 0 upward and leaves later desks
    // alone. The list must not be longer than the desk records, since the index is not checked.
    const auto desks = [](std::vector<int> levels) {
        // Captured by value because the returned function is run after this call has ended and its
        // parameter is gone.
        return [levels](UserInfo& info) {
            for (size_t i = 0; i < levels.size(); ++i)
            {
                (*info.deptManagerInfo.arrCheckInData)[i].lvl = levels[i];
            }
        };
    };
    // Sets both parking tracks at once, so a row testing one of them names the other explicitly as
    // 0.
    const auto parking = [](int level, int advertising) {
        return [=](UserInfo& info) {
            info.deptManagerInfo.parkingLotData->level = level;
            info.deptManagerInfo.parkingLotData->levelAdvertising = advertising;
        };
    };
    const auto lockers = [](int level) {
        return [=](UserInfo& info) { info.deptManagerInfo.lockerRoomData->lvl = level; };
    };
    const std::vector<Dynamic> desk0 = {Dynamic(0)};
    const std::vector<Dynamic> desk1 = {Dynamic(1)};
    const std::vector<Dynamic> desk2 = {Dynamic(2)};
    // Desk 0 starts hired at level 0 and desk 1 at -1. Hiring is the step from -1 to 0 and is sent
    // as "hire=0"; raising desk 0 is sent as "upgrade=1". Desk events thus carry the stored level,
    // whereas the parking, advertising and locker events add one: parking raised from 2 reads back
    // 3 and sends "level=4". The last levels are 19 for a desk and 29 for the rest. Desk 2 is
    // refused while desk 1 is unhired. Advertising is the one upgrade here that refreshes no
    // missions.
    const std::vector<CommandCase> cases = {
        {"hiring a desk",
         nullptr,
         UserInfo::CMD_IncreaseLevelCheckIn,
         {1, Price(200)},
         true,
         300,
         30,
         UserInfo::CMD_GetLevelCheckIn,
         desk1,
         0,
         {"upgrade_checkin hire=0"},
         1},
        {"raising a desk",
         nullptr,
         UserInfo::CMD_IncreaseLevelCheckIn,
         {0, Price(30)},
         true,
         470,
         30,
         UserInfo::CMD_GetLevelCheckIn,
         desk0,
         1,
         {"upgrade_checkin upgrade=1"},
         1},
        {"a desk before the one ahead of it is hired",
         nullptr,
         UserInfo::CMD_IncreaseLevelCheckIn,
         {2, Price(200)},
         false,
         500,
         30,
         UserInfo::CMD_GetLevelCheckIn,
         desk2,
         -1,
         {},
         0},
        {"the top desk level",
         desks({19}),
         UserInfo::CMD_IncreaseLevelCheckIn,
         {0, Price(30)},
         false,
         500,
         30,
         UserInfo::CMD_GetLevelCheckIn,
         desk0,
         19,
         {},
         0},
        {"a desk past the last",
         nullptr,
         UserInfo::CMD_IncreaseLevelCheckIn,
         {6, Price(30)},
         false,
         500,
         30,
         UserInfo::CMD_GetLevelCheckIn,
         {Dynamic(6)},
         -1,
         {},
         0},
        {"a negative desk price",
         nullptr,
         UserInfo::CMD_IncreaseLevelCheckIn,
         {0, Price(-30)},
         false,
         500,
         30,
         UserInfo::CMD_GetLevelCheckIn,
         desk0,
         0,
         {},
         0},
        {"a desk for nothing",
         nullptr,
         UserInfo::CMD_IncreaseLevelCheckIn,
         {0, Price(0)},
         false,
         500,
         30,
         UserInfo::CMD_GetLevelCheckIn,
         desk0,
         0,
         {},
         0},
        {"parking",
         parking(2, 0),
         UserInfo::CMD_ParkingLotIncreaseLevel,
         {Price(65)},
         true,
         435,
         30,
         UserInfo::CMD_ParkingLotGetLevel,
         {},
         3,
         {"upgrade_parking level=4"},
         1},
        {"the top parking level",
         parking(29, 0),
         UserInfo::CMD_ParkingLotIncreaseLevel,
         {Price(65)},
         false,
         500,
         30,
         UserInfo::CMD_ParkingLotGetLevel,
         {},
         29,
         {},
         0},
        {"a negative parking price",
         nullptr,
         UserInfo::CMD_ParkingLotIncreaseLevel,
         {Price(-65)},
         false,
         500,
         30,
         UserInfo::CMD_ParkingLotGetLevel,
         {},
         0,
         {},
         0},
        {"advertising",
         nullptr,
         UserInfo::CMD_ParkingLotIncreaseLevelAdvertising,
         {Price(30)},
         true,
         470,
         30,
         UserInfo::CMD_ParkingLotGetLevelAdvertising,
         {},
         1,
         {"upgrade_advertising level=2"},
         0},
        {"the top advertising level",
         parking(0, 29),
         UserInfo::CMD_ParkingLotIncreaseLevelAdvertising,
         {Price(30)},
         false,
         500,
         30,
         UserInfo::CMD_ParkingLotGetLevelAdvertising,
         {},
         29,
         {},
         0},
        {"advertising without a price",
         nullptr,
         UserInfo::CMD_ParkingLotIncreaseLevelAdvertising,
         {kNone},
         false,
         500,
         30,
         UserInfo::CMD_ParkingLotGetLevelAdvertising,
         {},
         0,
         {},
         0},
        {"lockers",
         nullptr,
         UserInfo::CMD_LockerRoomIncreaseLevel,
         {Price(20)},
         true,
         480,
         30,
         UserInfo::CMD_LockerRoomGetLevel,
         {},
         1,
         {"upgrade_locker_room level=2"},
         1},
        {"a negative locker price",
         nullptr,
         UserInfo::CMD_LockerRoomIncreaseLevel,
         {Price(-20)},
         false,
         500,
         30,
         UserInfo::CMD_LockerRoomGetLevel,
         {},
         0,
         {},
         0},
        {"the top locker level",
         lockers(29),
         UserInfo::CMD_LockerRoomIncreaseLevel,
         {Price(20)},
         false,
         500,
         30,
         UserInfo::CMD_LockerRoomGetLevel,
         {},
         29,
         {},
         0},
        {"lockers short of money",
         nullptr,
         UserInfo::CMD_LockerRoomIncreaseLevel,
         {Price(501)},
         false,
         500,
         30,
         UserInfo::CMD_LockerRoomGetLevel,
         {},
         0,
         {},
         0},
    };
    RunCases(cases);
}

// Checks the read-only desk queries at the edges of the index range, and that record queries hand
// out the player's own objects.
TEST(FacilityCommandsTest, DeskQueries)
{
    FacilityWorld world;
    // Desk 3 is hired behind an unhired desk 2, a gap the hiring command itself refuses to create.
    // Three desks stand at 0 or above, yet the expected number is 2, so the query is not a plain
    // count of hired desks.
    const std::vector<int> levels = {0, 3, -1, 2, -1, -1};
    for (size_t i = 0; i < levels.size(); ++i)
    {
        (*world.info().deptManagerInfo.arrCheckInData)[i].lvl = levels[i];
    }
    EXPECT_EQ(ApiSystem::Execute<int>(UserInfo::CMD_GetNumberCheckInUnlock), 2);
    // Answered from the desk's own level, 2, regardless of the unhired desk before it.
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_CheckUnlockCheckIn, 3));
    EXPECT_FALSE(ApiSystem::Execute<bool>(UserInfo::CMD_CheckUnlockCheckIn, 2));
    // Indexes on either side of the list, 6 and -1, answer false just like an unhired desk.
    EXPECT_FALSE(ApiSystem::Execute<bool>(UserInfo::CMD_CheckUnlockCheckIn, 6));
    EXPECT_FALSE(ApiSystem::Execute<bool>(UserInfo::CMD_CheckUnlockCheckIn, -1));
    // Past the last desk the level is -1, so a caller cannot tell a missing desk from an unhired
    // one.
    EXPECT_EQ(ApiSystem::Execute<int>(UserInfo::CMD_GetLevelCheckIn, 6), -1);
    EXPECT_EQ(ApiSystem::Execute<int>(UserInfo::CMD_GetLevelCheckIn, 1), 3);
    // The live records, not copies.
    EXPECT_EQ(
        ApiSystem::Execute<std::shared_ptr<std::vector<CheckInData>>>(UserInfo::CMD_GetAllCheckIn),
        world.info().deptManagerInfo.arrCheckInData);
    EXPECT_EQ(
        ApiSystem::Execute<std::shared_ptr<LockerRoomData>>(UserInfo::CMD_LockerRoomGetData),
        world.info().deptManagerInfo.lockerRoomData);
    EXPECT_EQ(
        ApiSystem::Execute<std::shared_ptr<DeptData>>(UserInfo::CMD_GetDeptInfo, std::string("STORE02")),
        world.asset->GetStoreData("STORE02"));
    std::vector<Dynamic> missing = {Dynamic(std::string())};
    // Uses the untyped Execute so that the answer can be tested for null before it is cast to a
    // record type.
    EXPECT_TRUE(ApiSystem::Execute(UserInfo::CMD_GetDeptInfo, ArgList(missing)).IsNull());
}

// Follows one unlock through its effects: payment, analytics, attribution, the department's own
// notification and the recalculated figures shown for it.
TEST(FacilityCommandsTest, UnlockSendsBothEventsAndResetsTheDepartmentsFigures)
{
    FacilityWorld world;
    DeptDetails* r2 = world.Details("STORE02");
    // Stops the test here, since the lines below dereference the details and their figures.
    ASSERT_NE(r2, nullptr);
    ASSERT_TRUE(r2->deptUIInfo);
    // A locked department has level -1 and no product value yet, which is the baseline the checks
    // after the unlock are compared with.
    EXPECT_EQ(r2->deptUIInfo->lvlDept, -1);
    EXPECT_FALSE(r2->deptUIInfo->totalProductValue);
    int unlocked = 0;
    // Holds a reference to the local counter, so it has to be taken off the event before this test
    // returns.
    Action count([&unlocked] { ++unlocked; });
    r2->eventNotifyUnlockStore->AddListener(count);
    // Written before the unlock, so the figures calculated by the unlock have a coach to take into
    // account.
    Set(world.info(), "STORE02", [](DeptData& d) { d.lvlResearch1 = 1; });
    world.analytics.clear();

    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_UnlockDept, std::string("STORE02"), Price(300), 1));
    // Removal takes the same Action object that was added, which is why it is kept in a named
    // variable.
    r2->eventNotifyUnlockStore->RemoveListener(count);
    EXPECT_EQ(world.Money(), 200);
    EXPECT_EQ(world.analytics, std::vector<std::string>{"unlock_shop_2"});
    // This list was not cleared beforehand, so the check also proves that nothing was sent for
    // attribution earlier in this world.
    EXPECT_EQ(world.attribution, std::vector<std::string>{"unlock_shop_2"});
    EXPECT_EQ(unlocked, 1);
    // The figures of level 0, with the coach already bought in the first gym.
    EXPECT_EQ(r2->deptUIInfo->lvlDept, 0);
    ASSERT_TRUE(r2->deptUIInfo->totalProductValue);
    EXPECT_GT(r2->deptUIInfo->totalProductValue->numberValue(), 0.0);
    EXPECT_FLOAT_EQ(r2->deptUIInfo->researchPercentReduceTrainingTime, 0.25f);
    // Compared with the price parsed from the design data for level 0, so the test does not depend
    // on the tuning value itself.
    EXPECT_EQ(
        r2->deptUIInfo->deptUpgradePrice->numberValue(),
        DesignParse::GetUpgradeProfitPrice(r2->dsDept.Get(), 0)->numberValue());
    // Index 3 is not an attribution event.
    world.attribution.clear();
    // The first unlock left 200, enough for this one at 100.
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_UnlockDept, std::string("STORE04"), Price(100), 3));
    EXPECT_TRUE(world.attribution.empty());
}

// Listeners run as part of an upgrade, after which the caller still needs a truthful answer. With
// a throwing listener on the refresh events, the command must answer true, take the price and log
// the exception instead of letting it out.
TEST(FacilityCommandsTest, AThrowingListenerCannotTurnAPaidUpgradeIntoARefusal)
{
    FacilityWorld world;
    // Three events are created in the world's asset library and hooked into the asset by pointer.
    // The store refresh event is taken from the details of STORE01 instead.
    VEvent& checkIn = world.library.Add<VEvent>("test_refresh_check_in");
    VEvent& parking = world.library.Add<VEvent>("test_update_parking_lot");
    VEvent& lockers = world.library.Add<VEvent>("test_refresh_locker_room");
    world.asset->eventRefreshCheckIn = &checkIn;
    world.asset->eventUpdateParkingLot = &parking;
    world.asset->eventRefreshLockerRoom = &lockers;
    DeptDetails* r1 = world.Details("STORE01");
    ASSERT_NE(r1, nullptr);
    // One Action is shared by the four events and kept until the end, where the same object is
    // used to remove it.
    const Action thrower([] { throw std::runtime_error("listener broke"); });
    for (VEvent* event : {&checkIn, &parking, &lockers, r1->eventRefreshStore.Get()})
    {
        event->AddListener(thrower);
    }

    const struct
    {
        const char* command;
        std::vector<Dynamic> args;
        double paid;
    } cases[] = {
        {UserInfo::CMD_IncreaseLevelDept, {std::string("STORE01"), Price(8), 0}, 8},
        {UserInfo::CMD_IncreaseLevelCheckIn, {0, Price(30)}, 30},
        {UserInfo::CMD_ParkingLotIncreaseLevel, {Price(40)}, 40},
        {UserInfo::CMD_LockerRoomIncreaseLevel, {Price(20)}, 20},
    };

    for (const auto& c : cases)
    {
        // The world is shared by these cases, so the balance is taken anew each time. It falls
        // from 500 to 492, 462, 422 and finally 402.
        const double before = world.Money();
        std::vector<Dynamic> args = c.args;
        // A new capture per command, so the message found below was logged by this command and not
        // by an earlier one.
        engine::LogCapture log;
        EXPECT_TRUE(ApiSystem::Execute(c.command, ArgList(args)).Cast<bool>()) << c.command;
        EXPECT_EQ(world.Money(), before - c.paid) << c.command;
        EXPECT_TRUE(log.ContainsText("listener broke")) << c.command;
    }
    // Takes the throwing listener off again so that no later raise of these events can meet it.
    for (VEvent* event : {&checkIn, &parking, &lockers, r1->eventRefreshStore.Get()})
    {
        event->RemoveListener(thrower);
    }
}

// Checks that an upgrade reaches the behavior trees at once, through the global float holding the
// department's processing time.
TEST(FacilityCommandsTest, ProductivityAndCoachSetTheTrainingTimeOfTheTrees)
{
    FacilityWorld world;
    auto& trees = world.engine.GetService<engine::BehaviorManager>();
    // Opens STORE03 without paying for an unlock, because upgrades of a locked department are
    // refused.
    Set(world.info(), "STORE03", [](DeptData& d) { d.lvlProfit = 0; });
    // Enough for the coach at 20, which leaves the 80 checked at the end.
    world.info().diamond = 100;
    // ds_dept_store03: 7.0 s at productivity 0, 6.58 s at 1; the coach cuts 25 %.
    ASSERT_TRUE(
        ApiSystem::Execute<bool>(UserInfo::CMD_IncreaseLevelProductivity, std::string("STORE03"), Price(50), 2));
    EXPECT_FLOAT_EQ(trees.GetGlobalFloat("r03TimeProcess"), 6.58f);
    ASSERT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_IncreaseLevelResearch1, std::string("STORE03"), 20, 2));
    // The cut applies to the time already shortened by productivity: 6.58 less 1.645 gives 4.935
    // s, not 25 % off the original 7.0 s.
    EXPECT_FLOAT_EQ(trees.GetGlobalFloat("r03TimeProcess"), 6.58f - 6.58f * 0.25f);
    EXPECT_EQ(world.info().diamond, 80);
}

// The limit commands write a level straight to the record and take no price. The one for profit
// logs a warning both when it fails and when it succeeds.
TEST(FacilityCommandsTest, LimitsSetTheLevelAndTheProfitLimitAlwaysWarns)
{
    FacilityWorld world;
    engine::LogCapture log;
    EXPECT_FALSE(ApiSystem::Execute<bool>(UserInfo::CMD_LimitLevelDept, std::string("STORE09"), 3));
    EXPECT_TRUE(log.Contains("CMD_LimitLevelDept", engine::LogLevel::Warning));
    // Without this the warning from the failed call would satisfy the next check, and the
    // successful call would go untested.
    log.Clear();
    const std::string r1 = "STORE01";
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_LimitLevelDept, r1, 7));
    EXPECT_TRUE(log.Contains("CMD_LimitLevelDept", engine::LogLevel::Warning));
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_LimitLevelSlot, r1, 2));
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_LimitLevelProductivity, r1, 3));
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_LimitLevelResearch2, r1, 4));
    EXPECT_FALSE(ApiSystem::Execute<bool>(UserInfo::CMD_LimitLevelSlot, std::string(""), 2));
    // Read from the record rather than by query, so the check does not lean on the level commands.
    const DeptData& dept = *world.asset->GetStoreData(r1);
    EXPECT_EQ(dept.lvlProfit, 7);
    EXPECT_EQ(dept.lvlHireSlot, 2);
    EXPECT_EQ(dept.lvlProductivity, 3);
    EXPECT_EQ(dept.lvlResearch2, 4);
    // The total equals the profit level of STORE01; the slot, productivity and research levels of
    // 2, 3 and 4 set above are not added to it.
    EXPECT_EQ(ApiSystem::Execute<int>(UserInfo::CMD_GetTotalLevelAllDept), 7);
}

// The stored studio number is kept within 1 to 2, while the number of departments stays 6 whatever
// was stored.
TEST(FacilityCommandsTest, StudioNumberIsClampedAndAlwaysSixDepartments)
{
    FacilityWorld world;

    const struct
    {
        int stored;
        int clamped;
    } cases[] = {{5, 2}, {0, 1}, {-3, 1}, {1, 1}, {2, 2}};

    // The order matters: the value is written raw, the first query is what corrects the stored
    // field, and the next two checks look at the corrected number. A stored 5 becomes 2 and counts
    // as the second studio, while -3 becomes 1 and does not.
    for (const auto& c : cases)
    {
        world.info().currentStudioStay = c.stored;
        EXPECT_EQ(ApiSystem::Execute<int>(UserInfo::CMD_GetNumberStudioCanSpawn), 6) << c.stored;
        EXPECT_EQ(world.info().currentStudioStay, c.clamped) << c.stored;
        EXPECT_EQ(ApiSystem::Execute<bool>(UserInfo::CMD_CheckPlayingStudio2), c.clamped == 2) << c.stored;
    }
    // The last case left the number at 2, so it is put back to 1 to make the switch below visible.
    world.info().currentStudioStay = 1;
    // Cleared so that the single refresh expected below belongs to the switch alone.
    world.missionRefreshes = 0;
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_SetPlayingStudio2));
    EXPECT_EQ(world.info().currentStudioStay, 2);
    EXPECT_EQ(world.missionRefreshes, 1);
}

} // namespace
} // namespace game
