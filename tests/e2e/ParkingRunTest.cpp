#include "GameRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

class ParkingRunTest : public e2e::GameRunTest
{
protected:
    /// A player past the tutorial, with the parking lot at level 2 (7 places, 5.5 cars a minute).
    void PlayerPastTheTutorial()
    {
        std::filesystem::create_directories(_dir / "Zeqo");
        std::filesystem::copy_file(BOXGYM_FIXTURES "/UserInfo-tutorial-done.dat", _dir / "Zeqo" / "UserInfo.dat");
    }
};

TEST_F(ParkingRunTest, TenGameMinutesFillTheLotToItsLevelAndBringTheVipCar)
{
    PlayerPastTheTutorial();
    e2e::ScriptRun run;
    const nlohmann::json dump = RunScript(
        "# before any VIP car, then the ring's boss car\n"
        "wait 4\n"
        "command CMD_ParkingLot_FreeVipCar\n"
        "command CMD_ParkingLot_SpawnCarBoss\n"
        "command CMD_ParkingLot_FreeVipCar\n",
        600.0,
        run,
        "--time-scale 4");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& parking = dump["gym"]["parking"];
    ASSERT_TRUE(parking.is_object()) << dump.dump(2);
    EXPECT_EQ(parking["pathMap"], "parking_lot_path_urban");
    EXPECT_EQ(parking["places"], 24);
    EXPECT_EQ(parking["spaces"], 7);
    EXPECT_EQ(parking["usable"], 7);
    EXPECT_EQ(parking["basement"], 0);
    EXPECT_EQ(parking["signsLit"], 7);
    // Drivers leave after their visit and free their places while more cars come: the lot turns over
    // (more cars parked than it holds), and its counter and rate agree with the cars standing on it. A car
    // still driving to its place holds it already.
    const int drawn = parking["drawn"].get<int>();
    const int onTheirWay = parking["occupied"].get<int>() - drawn;
    EXPECT_GE(drawn, 1);
    EXPECT_GE(onTheirWay, 0);
    EXPECT_LE(drawn + onTheirWay, 7);
    EXPECT_GT(parking["parked"].get<int>(), 7);
    EXPECT_EQ(parking["free"], 7 - drawn);
    EXPECT_EQ(parking["counterText"], std::to_string(7 - drawn));
    EXPECT_FLOAT_EQ(parking["occupancyRate"].get<float>(), 100.0f * float(drawn) / 7.0f);
    // 5.5 cars a minute for about ten minutes.
    EXPECT_GE(parking["carsSent"].get<int>(), 50);
    EXPECT_LE(parking["carsSent"].get<int>(), 56);
    // Every car sent parked, drove around a full lot, or is on its way to the place it holds.
    EXPECT_EQ(
        parking["droveAround"].get<int>(), parking["carsSent"].get<int>() - parking["parked"].get<int>() - onTheirWay);

    const nlohmann::json& vip = dump["gym"]["vip"];
    EXPECT_GE(vip["spawned"].get<int>(), 3) << vip.dump();
    EXPECT_GE(vip["left"].get<int>(), 2) << vip.dump();
    EXPECT_EQ(vip["pooledCopies"], 1);

    const nlohmann::json& answers = dump["script"]["answers"];
    ASSERT_EQ(answers.size(), 3u) << dump["script"].dump(2);
    EXPECT_EQ(answers[0]["answer"], "False");
    EXPECT_NE(answers[1]["answer"], "null");
    EXPECT_EQ(answers[2]["answer"], "True");
    EXPECT_EQ(dump["errorsLogged"], 0) << run.output;
}

TEST_F(ParkingRunTest, TheWindowShowsParkedCarsLitSignsAndTheCounter)
{
    PlayerPastTheTutorial();
    e2e::ScriptRun run;
    // A script steps fixed frames, so the game time (and the cars that arrive in it) does not hang on the
    // machine's speed; four times faster, 800 frames are a minute of the lot.
    const nlohmann::json dump = RunWindow(800, "wait 60\n", run, "--time-scale 4");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& parking = dump["gym"]["parking"];
    const nlohmann::json& points = parking["screenPoints"];
    const e2e::Picture picture(Shot());
    ASSERT_TRUE(picture.Loaded()) << run.output;
    auto around = [&](const nlohmann::json& point, int radius, auto match) {
        return picture.CountAround(point, radius, match);
    };
    // Inside the 1280 x 720 window.
    auto onScreen = [](const nlohmann::json& point) {
        return point.is_array() && point[0].get<float>() >= 0.0f && point[0].get<float>() < 1280.0f &&
               point[1].get<float>() >= 0.0f && point[1].get<float>() < 720.0f;
    };
    // The lot's colour, as the screen shows its top face.
    auto lot = [](int r, int g, int b) {
        return std::abs(r - 0x46) < 14 && std::abs(g - 0x58) < 14 && std::abs(b - 0x6E) < 14;
    };
    for (const nlohmann::json& car : points["parkedCars"])
    {
        if (onScreen(car))
        {
            // A car covers the lot where it stands.
            EXPECT_LT(around(car, 3, lot), 10) << car.dump();
        }
    }
    // Places are drawn at random, and the first view shows only the lot's east corner: the cars that
    // landed there are checked above (the picture test of the lot sees them all).
    EXPECT_GE(parking["parked"].get<int>(), 2) << parking.dump(2);
    int litSeen = 0;
    for (const nlohmann::json& sign : points["signsLit"])
    {
        if (onScreen(sign))
        {
            ++litSeen;
            EXPECT_GT(around(sign, 3, [](int r, int g, int b) { return g > 150 && g > r + 30 && g > b + 40; }), 2)
                << sign.dump();
        }
    }
    EXPECT_GE(litSeen, 3) << parking.dump(2);
    ASSERT_TRUE(onScreen(points["counter"])) << parking.dump(2);
    EXPECT_GT(around(points["counter"], 10, [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; }), 3);
}

} // namespace

// A player in the tutorial's gym sequence, held at its first dialog well past the VIP car's time: no VIP car
// and no bus come until the tutorial is over.
TEST_F(ParkingRunTest, NoVipCarOrBusComesDuringTheTutorial)
{
    InTheTutorial();
    e2e::ScriptRun run;
    const nlohmann::json dump = RunScript("wait 1\n", 300.0, run, "--time-scale 10");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(dump["errorsLogged"], 0) << run.output;
    EXPECT_FALSE(dump["tutorial"]["finished"].get<bool>()) << dump["tutorial"].dump(2);
    EXPECT_EQ(dump["tutorial"]["id"], "INTRO") << dump["tutorial"].dump(2);
    EXPECT_EQ(dump["gym"]["vip"]["spawned"], 0) << dump["gym"]["vip"].dump(2);
    EXPECT_EQ(dump["gym"]["bus"]["sent"], 0) << dump["gym"]["bus"].dump(2);
}
