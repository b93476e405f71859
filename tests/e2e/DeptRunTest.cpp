#include "Screenshot.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace
{

struct ScriptRun
{
    int exitCode = -1;
    std::string output;
};

class DeptRunTest : public ::testing::Test
{
protected:
    DeptRunTest()
    {
        std::random_device device;
        _dir = std::filesystem::temp_directory_path() / ("boxgym-depts-" + std::to_string(device()));
        std::filesystem::create_directories(_dir);
    }

    ~DeptRunTest() override { std::filesystem::remove_all(_dir); }

    /// A headless run of `script` for `seconds` of game time; the dump read back.
    nlohmann::json RunScript(const std::string& script, double seconds, ScriptRun& run)
    {
        std::ofstream(_dir / "script.txt") << script;
        const auto dump = _dir / "dump.json";
        const std::string command = std::string(BOXGYM_BINARY) + " --headless --assets " + BOXGYM_ASSETS +
                                    " --data-dir " + _dir.string() + " --game-seconds " + std::to_string(seconds) +
                                    " --script " + (_dir / "script.txt").string() + " --dump-state " + dump.string() +
                                    " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        {
            run.output.append(buffer, n);
        }
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(dump);
        return in ? nlohmann::json::parse(in) : nlohmann::json();
    }

    std::filesystem::path _dir;
};

TEST_F(DeptRunTest, UnlockAndHireCommandsWithMoneyPricesShowInTheDump)
{
    const std::string gift = "# once the gym is up, money to spend\nwait 6\ncommand changeUserMoney 5000.5\n";
    ScriptRun baseline;
    const nlohmann::json before = RunScript(gift, 8.0, baseline);
    ASSERT_EQ(baseline.exitCode, 0) << baseline.output;
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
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
    EXPECT_NE(run.output.find("script.txt:2: 'money:lots' is not an amount"), std::string::npos) << run.output;
}

TEST_F(DeptRunTest, TheWindowShowsTheFirstRoomsToolsAndTheSecondRoomsPrice)
{
    const auto shot = _dir / "shot.png";
    const auto dump = _dir / "dump.json";
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(BOXGYM_BINARY) +
                                " --assets " + BOXGYM_ASSETS + " --data-dir " + _dir.string() +
                                " --frames 400 --screenshot " + shot.string() + " --dump-state " + dump.string() +
                                " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
    {
        output.append(buffer, n);
    }
    ASSERT_EQ(pclose(pipe), 0) << output;
    std::ifstream in(dump);
    const nlohmann::json departments = nlohmann::json::parse(in)["gym"]["departments"];
    const e2e::Screenshot picture(shot);
    ASSERT_TRUE(picture.Loaded()) << output;
    auto around = [&](const nlohmann::json& point, int radius, auto match) {
        return picture.Around(point, radius, match);
    };
    // The skipping rope is white over the room; the price is yellow text on a dark sign.
    EXPECT_GT(
        around(
            departments["STORE01"]["screenPoints"]["tool"],
            12,
            [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }),
        2)
        << departments.dump(2);
    EXPECT_GT(
        around(
            departments["STORE02"]["screenPoints"]["price"],
            30,
            [](int r, int g, int b) { return r > 180 && g > 140 && b < 90; }),
        10)
        << departments.dump(2);
}

} // namespace
