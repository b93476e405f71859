/*
 * Checks the gym's departments by running the game from scripts that unlock and upgrade them with
 * money, then reading the state dump, the output or the picture. Prices are measured by comparing
 * two runs that differ only in the purchases. The window test takes its screen positions from the
 * same run's dump, so it follows the rooms when the layout moves.
 */
#include "GameRun.h"

#include <filesystem>
#include <string>

namespace
{

using DeptRunTest = e2e::GameRunTest;
using e2e::ScriptRun;

TEST_F(DeptRunTest, UnlockAndHireCommandsWithMoneyPricesShowInTheDump)
{
    // Both runs start with this same gift and last 8 s, so whatever else they earn cancels out and
    // the difference in money is just the two prices, 1500 + 48.
    const std::string gift = "# once the gym is up, money to spend\nwait 6\ncommand changeUserMoney 5000.5\n";
    ScriptRun baseline;
    const nlohmann::json before = RunScript(gift, 8.0, baseline);
    ASSERT_EQ(baseline.exitCode, 0) << baseline.output;
    // Starts the second run from new data, so it does not inherit the first one's money.
    FreshData();
    ScriptRun run;
    const nlohmann::json state = RunScript(
        gift + "command unlockDept STORE02 money:1500 1\ncommand increaseLevelSlot STORE01 money:48 0\n", 8.0, run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_DOUBLE_EQ(before["money"].get<double>() - state["money"].get<double>(), 1500.0 + 48.0);
    const nlohmann::json& departments = state["gym"]["departments"];
    ASSERT_EQ(departments.size(), 6u) << state.dump(2);
    const nlohmann::json& first = departments["STORE01"];
    EXPECT_TRUE(first["unlocked"].get<bool>());
    EXPECT_EQ(first["level"]["slots"], 1);
    EXPECT_EQ(first["tools"], 2);
    EXPECT_EQ(first["model"], "room_r01_01_01");
    // Six places in all: two open at slot level 1 and four still waiting.
    EXPECT_EQ(first["places"]["open"], 2);
    EXPECT_EQ(first["places"]["waiting"], 4);
    EXPECT_EQ(first["lockShown"], 1);
    EXPECT_EQ(first["inLine"], 0);
    EXPECT_EQ(first["inService"], 0);
    const nlohmann::json& second = departments["STORE02"];
    EXPECT_TRUE(second["unlocked"].get<bool>());
    EXPECT_EQ(second["model"], "room_r02_01_01");
    EXPECT_EQ(second["site"], "");
    EXPECT_EQ(second["tools"], 1);
    const nlohmann::json& third = departments["STORE03"];
    EXPECT_FALSE(third["unlocked"].get<bool>());
    EXPECT_EQ(third["site"], "construction_site_r03");
    EXPECT_EQ(state["errorsLogged"], 0) << run.output;
}

TEST_F(DeptRunTest, ABadMoneyAmountNamesTheFileAndLine)
{
    ScriptRun run;
    RunScript("wait 1\ncommand unlockDept STORE02 money:lots 1\n", 2.0, run);
    EXPECT_NE(run.exitCode, 0);
    // The bad command is the script's second line, hence the 2 in the message.
    EXPECT_NE(run.output.find("script.txt:2: 'money:lots' is not an amount"), std::string::npos) << run.output;
}

TEST_F(DeptRunTest, TheWindowShowsTheFirstRoomsToolsAndTheSecondRoomsPrice)
{
    ScriptRun run;
    // A script steps fixed frames, so what 400 frames show does not hang on the machine's speed.
    const nlohmann::json state = RunWindow(400, "wait 7\n", run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& departments = state["gym"]["departments"];
    const e2e::Picture picture(Shot());
    ASSERT_TRUE(picture.Loaded()) << run.output;
    auto around = [&](const nlohmann::json& point, int radius, auto match) {
        return picture.CountAround(point, radius, match);
    };
    // The skipping rope is white over the room; the price is yellow text on a dark sign.
    EXPECT_GT(
        around(
            departments["STORE01"]["screenPoints"]["tool"],
            12,
            [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }),
        2)
        << departments.dump(2);
    // The limit on blue tells yellow from white: a white pixel passes the red and green tests but
    // fails b < 90.
    EXPECT_GT(
        around(
            departments["STORE02"]["screenPoints"]["price"],
            30,
            [](int r, int g, int b) { return r > 180 && g > 140 && b < 90; }),
        10)
        << departments.dump(2);
}

} // namespace
