// The soak: eight game hours of a mid-game gym at ten times speed, from one save, on the release build.
// It fails when memory keeps growing, money goes astray or a parking place is never given back.
#include "GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <string>

namespace
{

constexpr int kHours = 8;

class GymSoakRun : public e2e::GameRunTest
{};

TEST_F(GymSoakRun, EightGameHoursOfAMidGameGymHoldSteady)
{
    FreshData();
    UseSave("UserInfo-mid-game.dat");
    e2e::ScriptRun run;
    // Two purchases early in the first hour, so the ledger has purchases and hour 1 sees the gym grown.
    const std::string script = "wait 2\n"
                               "command increaseLevelDept STORE03 money:250 2\n"
                               "wait 30\n"
                               "command lockerRoomIncreaseLevel money:400\n";
    std::printf("soak: %d game hours at time scale 10 (a few minutes on the release build)\n", kHours);
    std::fflush(stdout);
    const nlohmann::json dump = RunScript(script, kHours * 3600.0, run, "--time-scale 10 --seed 11");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(dump["errorsLogged"], 0) << run.output;

    const nlohmann::json& hours = dump["memory"]["hours"];
    ASSERT_EQ(hours.size(), static_cast<size_t>(kHours)) << dump["memory"].dump(2);
    const nlohmann::json& first = hours[0];
    for (const nlohmann::json& hour : hours)
    {
        std::printf(
            "soak: hour %d  resident %.1f MB  nodes %d (peak %d)\n",
            hour["hour"].get<int>(),
            hour["residentBytes"].get<double>() / 1e6,
            hour["liveNodes"].get<int>(),
            hour["peakNodes"].get<int>());
        EXPECT_LE(hour["peakNodes"].get<int>(), first["peakNodes"].get<int>()) << hour.dump(2);
        for (const auto& [pool, copies] : hour["peakCopies"].items())
        {
            EXPECT_LE(copies.get<int>(), first["peakCopies"].value(pool, 0))
                << "pool " << pool << " grew after the first hour: " << hour.dump(2);
        }
    }
    const double residentFirst = first["residentBytes"].get<double>();
    const double residentLast = hours[kHours - 1]["residentBytes"].get<double>();
    EXPECT_LE(std::abs(residentLast - residentFirst), 0.05 * residentFirst)
        << "resident size at hour 1: " << residentFirst << ", at hour " << kHours << ": " << residentLast;

    const nlohmann::json& ledger = dump["ledger"];
    std::printf("soak: ledger %s\n", ledger.dump().c_str());
    EXPECT_TRUE(ledger["allFinite"].get<bool>()) << ledger.dump(2);
    EXPECT_GE(ledger["lowestMoney"].get<double>(), 0.0) << ledger.dump(2);
    EXPECT_GT(ledger["purchases"].get<double>(), 0.0) << ledger.dump(2);
    const double expected = ledger["startMoney"].get<double>() + ledger["fees"].get<double>() +
                            ledger["payments"].get<double>() - ledger["purchases"].get<double>();
    EXPECT_NEAR(ledger["endMoney"].get<double>(), expected, std::abs(expected) * 1e-9) << ledger.dump(2);

    // A customer's budget is a tenth to a seventh of the rooms' training times, and only idle pauses and wanders
    // spend it, so it runs out when every room it still wants refuses it for a pause and a wander (a line
    // takes no one while its last place is held). That is a crowded room, not a stuck gym: such visits
    // stay few, and nearly every customer who arrives is served.
    const nlohmann::json& visits = dump["gym"]["visits"];
    const int started = visits["started"].get<int>();
    std::printf("soak: visits %s\n", visits.dump().c_str());
    EXPECT_GT(started, 1000) << visits.dump(2);
    EXPECT_LE(visits["overBudget"].get<int>(), started / 20) << visits.dump(2);
    EXPECT_GE(visits["checkedIn"].get<int>(), started * 9 / 10) << visits.dump(2);
    int trained = 0;
    for (const auto& [room, count] : visits["trainings"].items())
    {
        trained += count.get<int>();
    }
    EXPECT_GE(trained, started) << visits.dump(2);
    const nlohmann::json& parking = dump["gym"]["parking"];
    const nlohmann::json& turnover = parking["turnover"];
    std::printf("soak: parking %s\n", turnover.dump().c_str());
    EXPECT_GT(turnover["placesTaken"].get<int>(), 100) << turnover.dump(2);
    // Every place still taken belongs to a car on the lot now; the rest were given back.
    EXPECT_EQ(
        turnover["placesTaken"].get<int>() - turnover["placesGivenBack"].get<int>(), parking["occupied"].get<int>())
        << parking.dump(2);
    EXPECT_EQ(turnover["placesHeldByCars"], parking["occupied"]) << parking.dump(2);
    EXPECT_EQ(
        turnover["basementTaken"].get<int>() - turnover["basementGivenBack"].get<int>(),
        parking["basementTaken"].get<int>())
        << parking.dump(2);
}

TEST_F(GymSoakRun, ANewPlayerLeftAloneEarnsAndSeesNoVipCarOrBus)
{
    // A new player starts in the opening: the showcase gym, then the bout in the ring, held at its first
    // dialog, while the tutorial's controller runs the gym at its own time scale.
    NewPlayer();
    e2e::ScriptRun run;
    const nlohmann::json dump = RunScript("wait 1\n", 600.0, run, "--time-scale 10");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(dump["errorsLogged"], 0) << run.output;
    EXPECT_FALSE(dump["tutorial"]["finished"].get<bool>());
    const nlohmann::json& ledger = dump["ledger"];
    EXPECT_GT(ledger["endMoney"].get<double>(), ledger["startMoney"].get<double>()) << ledger.dump(2);
    // The opening's bout brings the boss in his car; no other VIP car comes while the tutorial runs.
    const nlohmann::json& vip = dump["gym"]["vip"];
    EXPECT_LE(vip["bossCars"].get<int>(), 1) << vip.dump(2);
    EXPECT_EQ(vip["spawned"], vip["bossCars"]) << vip.dump(2);
    EXPECT_EQ(dump["gym"]["bus"]["sent"], 0);
}

} // namespace
