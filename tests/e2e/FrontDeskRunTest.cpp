/*
 * Runs the game through scripts and checks the front desk in the state dump it writes: check-in
 * counters, lockers and income. Tests that measure a change play two runs with the same money
 * gift, one without the purchase, and compare the two dumps. FreshData between them empties the
 * data folder, so the second run doesn't inherit the first one's save. The last test draws the gym
 * offscreen and counts coloured pixels at the screen points the dump gives. Each test asserts the
 * exit code before it looks at the dump's values.
 */
#include "GameRun.h"

#include <string>

namespace
{

using FrontDeskRunTest = e2e::GameRunTest;
using e2e::ScriptRun;

// Once the gym is up: money to spend, then the second counter.
const std::string kBuyCounter = "wait 6\n"
                                "command changeUserMoney 5000.5\n"
                                "command CMD_IncreaseLevelCheckIn 1 money:250\n";
// Has no wait of its own, so it is appended to kBuyCounter, whose wait and money gift must come
// first.
const std::string kBuyLockers = "command lockerRoomIncreaseLevel money:20\n";

// The baseline run takes only the gift, so what differs between the two dumps comes from buying
// the counter.
TEST_F(FrontDeskRunTest, BuyingACounterShowsInTheDumpAndRaisesTheEntranceFees)
{
    ScriptRun baseline;
    const nlohmann::json before = RunScript("wait 6\ncommand changeUserMoney 5000.5\n", 8.0, baseline);
    ASSERT_EQ(baseline.exitCode, 0) << baseline.output;
    FreshData();
    ScriptRun run;
    const nlohmann::json state = RunScript(kBuyCounter, 8.0, run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Both runs get the same 5000.5 and last 8 game seconds, so the gap is exactly the 250 paid.
    EXPECT_DOUBLE_EQ(before["money"].get<double>() - state["money"].get<double>(), 250.0);
    const nlohmann::json& checkIn = state["gym"]["checkIn"];
    // Stops the test here on a short list, because the const lookups of entries 1 and 2 below
    // don't check their range.
    ASSERT_EQ(checkIn["counters"].size(), 6u) << checkIn.dump(2);
    EXPECT_EQ(checkIn["open"], 2);
    EXPECT_EQ(checkIn["entranceState"], 1);
    const nlohmann::json& second = checkIn["counters"][1];
    EXPECT_TRUE(second["open"].get<bool>());
    EXPECT_EQ(second["level"], 0);
    EXPECT_EQ(second["label"], "2");
    EXPECT_EQ(second["model"], "checkin_counter_01");
    EXPECT_EQ(second["inLine"], 0);
    const nlohmann::json& third = checkIn["counters"][2];
    EXPECT_FALSE(third["open"].get<bool>());
    EXPECT_EQ(third["site"], "checkin_under_construction");
    // Counter 0's fee times what the bought counters serve a minute.
    const double feesBefore = before["gym"]["income"]["entranceFeeValue"].get<double>();
    EXPECT_GT(feesBefore, 0.0);
    // One open counter before and two after, at the same fee: a fee value of 10 would become 20.
    EXPECT_DOUBLE_EQ(state["gym"]["income"]["entranceFeeValue"].get<double>(), 2.0 * feesBefore);
    EXPECT_EQ(state["errorsLogged"], 0) << run.output;
}

TEST_F(FrontDeskRunTest, ALockerLevelAddsLockersInTwoTiersAndMovesThePadlock)
{
    ScriptRun run;
    const nlohmann::json state = RunScript(kBuyCounter + kBuyLockers, 8.0, run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& lockers = state["gym"]["lockers"];
    // The counts must agree with each other: 4 lower and 4 upper make 8, and 0 in use leaves 8
    // free.
    EXPECT_EQ(lockers["total"], 8) << lockers.dump(2);
    EXPECT_EQ(lockers["inUse"], 0);
    EXPECT_EQ(lockers["free"], 8);
    EXPECT_EQ(lockers["lowerTier"], 4);
    EXPECT_EQ(lockers["upperTier"], 4);
    EXPECT_EQ(lockers["counterText"], "8");
    EXPECT_TRUE(lockers["padlock"].is_array());
    EXPECT_EQ(state["facilities"]["lockerRoom"], 1) << state["facilities"].dump(2);
    EXPECT_EQ(state["errorsLogged"], 0) << run.output;
}

TEST_F(FrontDeskRunTest, TheIncomeGrowsWhenASecondDepartmentOpens)
{
    const std::string gift = "wait 6\ncommand changeUserMoney 5000.5\n";
    ScriptRun baseline;
    const nlohmann::json before = RunScript(gift, 8.0, baseline);
    ASSERT_EQ(baseline.exitCode, 0) << baseline.output;
    FreshData();
    ScriptRun run;
    const nlohmann::json state = RunScript(gift + "command unlockDept STORE02 money:1500 1\n", 8.0, run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(state["gym"]["departments"]["STORE02"]["unlocked"].get<bool>()) << run.output;
    const nlohmann::json& income = state["gym"]["income"];
    const double rate = income["actualCustomerRate"].get<double>();
    EXPECT_GT(rate, 0.0);
    // The customer rate must stay equal, so the higher income below can't come from more customers
    // arriving.
    EXPECT_DOUBLE_EQ(rate, before["gym"]["income"]["actualCustomerRate"].get<double>());
    EXPECT_GT(income["actualIncomePerMin"].get<double>(), before["gym"]["income"]["actualIncomePerMin"].get<double>())
        << income.dump(2);
    EXPECT_GT(income["studioCapacityValue"].get<int>(), before["gym"]["income"]["studioCapacityValue"].get<int>());
}

TEST_F(FrontDeskRunTest, TheWindowShowsTheCounterNumbersBothLockerTiersAndThePadlock)
{
    ScriptRun run;
    const nlohmann::json state = RunWindow(420, kBuyCounter + kBuyLockers, run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const e2e::Picture picture(Shot());
    ASSERT_TRUE(picture.Loaded()) << run.output;
    const nlohmann::json& counters = state["gym"]["checkIn"]["counters"];
    ASSERT_EQ(counters.size(), 6u) << state["gym"].dump(2);
    // The numbers are yellow on the dark boards above the desks.
    auto yellow = [](int r, int g, int b) { return r > 190 && g > 170 && b < 130; };
    auto dark = [](int r, int g, int b) { return r < 60 && g < 60 && b < 70; };
    // Only the first two counters are open. CountAround returns -1 for a point that isn't an
    // array, so a missing screen point fails these checks too.
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_GT(picture.CountAround(counters[i]["screenPoint"], 8, yellow), 3) << counters[i].dump();
        EXPECT_GT(picture.CountAround(counters[i]["screenPoint"], 8, dark), 10) << counters[i].dump();
    }
    // The lockers are steel blue, the padlock gold.
    const nlohmann::json& points = state["gym"]["lockers"]["screenPoints"];
    // Compares the channels with each other, so shaded steel still counts: (90, 110, 140) passes,
    // a grey (130, 130, 130) doesn't.
    auto steel = [](int r, int g, int b) { return b > 120 && b > r + 30 && g > r + 10; };
    auto gold = [](int r, int g, int b) { return r > 170 && g > 130 && b < 100; };
    EXPECT_GT(picture.CountAround(points["lower"], 5, steel), 3) << points.dump();
    EXPECT_GT(picture.CountAround(points["upper"], 5, steel), 3) << points.dump();
    // The smallest target: radius 4 gives a square of 81 pixels, and two gold ones are enough.
    EXPECT_GT(picture.CountAround(points["padlock"], 4, gold), 1) << points.dump();
}

} // namespace
