// Runs of a gym day that the debug suite can afford: the same run twice, and the memory and money
// accounts of the dump over a game hour.
#include "GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace
{

class GymDayRunTest : public e2e::GameRunTest
{
protected:
    /// The dump less what a run cannot repeat: wall-clock figures and the process's own memory.
    static nlohmann::json Repeatable(nlohmann::json dump)
    {
        dump["startup"].erase("wallSecondsToReady");
        dump["memory"].erase("residentBytes");
        for (nlohmann::json& hour : dump["memory"]["hours"])
        {
            hour.erase("residentBytes");
        }
        return dump;
    }
};

TEST_F(GymDayRunTest, TheSameSeedAndSaveGiveTheSameDumpTwice)
{
    nlohmann::json dumps[2];
    for (nlohmann::json& dump : dumps)
    {
        FreshData();
        UseSave("UserInfo-mid-game.dat");
        e2e::ScriptRun run;
        dump = RunScript("wait 1\n", 180.0, run, "--time-scale 10 --seed 23");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_EQ(dump["errorsLogged"], 0) << run.output;
    }
    ASSERT_GT(dumps[0]["gym"]["visits"]["payments"].get<int>(), 0) << "the run must have done something";
    const nlohmann::json first = Repeatable(dumps[0]);
    const nlohmann::json second = Repeatable(dumps[1]);
    EXPECT_EQ(first, second) << nlohmann::json::diff(first, second).dump(2);
}

TEST_F(GymDayRunTest, TheDumpAccountsForMemoryEachHourAndForEveryCoinOfTheMoney)
{
    FreshData();
    UseSave("UserInfo-mid-game.dat");
    e2e::ScriptRun run;
    // A purchase at ten game seconds, so the ledger has one.
    const nlohmann::json dump =
        RunScript("wait 1\ncommand increaseLevelDept STORE03 money:250 2\n", 3600.0 + 60.0, run, "--time-scale 60");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(dump["errorsLogged"], 0) << run.output;
    const nlohmann::json& memory = dump["memory"];
    ASSERT_EQ(memory["hours"].size(), 1u) << memory.dump(2);
    const nlohmann::json& hour = memory["hours"][0];
    EXPECT_EQ(hour["hour"], 1);
    EXPECT_GT(hour["residentBytes"].get<long long>(), 1'000'000);
    EXPECT_GE(hour["peakNodes"].get<int>(), hour["liveNodes"].get<int>());
    EXPECT_GT(hour["pooledCopies"]["Car"].get<int>(), 0) << hour.dump(2);
    EXPECT_GT(memory["liveNodes"].get<int>(), 100);

    const nlohmann::json& ledger = dump["ledger"];
    EXPECT_DOUBLE_EQ(ledger["purchases"].get<double>(), 250.0) << ledger.dump(2);
    EXPECT_GT(ledger["fees"].get<double>(), 0.0);
    EXPECT_GT(ledger["payments"].get<double>(), 0.0);
    const double expected = ledger["startMoney"].get<double>() + ledger["fees"].get<double>() +
                            ledger["payments"].get<double>() - ledger["purchases"].get<double>();
    EXPECT_NEAR(ledger["endMoney"].get<double>(), expected, std::abs(expected) * 1e-12) << ledger.dump(2);
    EXPECT_EQ(ledger["endMoney"], dump["money"]);
    EXPECT_TRUE(ledger["allFinite"].get<bool>());
}

} // namespace
