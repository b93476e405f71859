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

struct GameRun
{
    int exitCode = -1;
    std::string output;
    nlohmann::json dump;
};

class ParkingRunTest : public ::testing::Test
{
protected:
    ParkingRunTest()
    {
        std::random_device device;
        _dir = std::filesystem::temp_directory_path() / ("boxgym-parking-" + std::to_string(device()));
        std::filesystem::create_directories(_dir / "Zeqo");
        // A player past the tutorial, with the parking lot at level 2 (7 places, 5.5 cars a minute).
        std::filesystem::copy_file(BOXGYM_FIXTURES "/UserInfo-tutorial-done.dat", _dir / "Zeqo" / "UserInfo.dat");
    }

    ~ParkingRunTest() override { std::filesystem::remove_all(_dir); }

    GameRun Play(const std::string& arguments, const std::string& environment = "")
    {
        GameRun run;
        const auto dump = _dir / "dump.json";
        const std::string command = environment + " " + std::string(BOXGYM_BINARY) + " --assets " + BOXGYM_ASSETS +
                                    " --data-dir " + _dir.string() + " --dump-state " + dump.string() + " " +
                                    arguments + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        {
            run.output.append(buffer, n);
        }
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(dump);
        run.dump = in ? nlohmann::json::parse(in) : nlohmann::json();
        return run;
    }

    std::filesystem::path _dir;
};

TEST_F(ParkingRunTest, TenGameMinutesFillTheLotToItsLevelAndBringTheVipCar)
{
    std::ofstream(_dir / "script.txt") << "# before any VIP car, then the ring's boss car\n"
                                          "wait 4\n"
                                          "command CMD_ParkingLot_FreeVipCar\n"
                                          "command CMD_ParkingLot_SpawnCarBoss\n"
                                          "command CMD_ParkingLot_FreeVipCar\n";
    const GameRun run = Play("--headless --time-scale 4 --game-seconds 600 --script " + (_dir / "script.txt").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& parking = run.dump["gym"]["parking"];
    ASSERT_TRUE(parking.is_object()) << run.dump.dump(2);
    EXPECT_EQ(parking["pathMap"], "parking_lot_path_urban");
    EXPECT_EQ(parking["places"], 24);
    EXPECT_EQ(parking["spaces"], 7);
    EXPECT_EQ(parking["usable"], 7);
    EXPECT_EQ(parking["basement"], 0);
    EXPECT_EQ(parking["signsLit"], 7);
    // Nobody drives the cars away yet: the lot fills, and every later car drives around.
    EXPECT_EQ(parking["occupied"], 7);
    EXPECT_EQ(parking["drawn"], 7);
    EXPECT_EQ(parking["parked"], 7);
    EXPECT_EQ(parking["free"], 0);
    EXPECT_EQ(parking["counterText"], "0");
    EXPECT_FLOAT_EQ(parking["occupancyRate"].get<float>(), 100.0f);
    // 5.5 cars a minute for about ten minutes.
    EXPECT_GE(parking["carsSent"].get<int>(), 50);
    EXPECT_LE(parking["carsSent"].get<int>(), 56);
    EXPECT_EQ(parking["droveAround"].get<int>(), parking["carsSent"].get<int>() - 7);

    const nlohmann::json& vip = run.dump["gym"]["vip"];
    EXPECT_GE(vip["spawned"].get<int>(), 3) << vip.dump();
    EXPECT_GE(vip["left"].get<int>(), 2) << vip.dump();
    EXPECT_EQ(vip["pooledCopies"], 1);

    const nlohmann::json& answers = run.dump["script"]["answers"];
    ASSERT_EQ(answers.size(), 3u) << run.dump["script"].dump(2);
    EXPECT_EQ(answers[0]["answer"], "False");
    EXPECT_NE(answers[1]["answer"], "null");
    EXPECT_EQ(answers[2]["answer"], "True");
    EXPECT_EQ(run.dump["errorsLogged"], 0) << run.output;
}

TEST_F(ParkingRunTest, TheWindowShowsParkedCarsLitSignsAndTheCounter)
{
    const auto shot = _dir / "shot.png";
    const GameRun run =
        Play("--frames 800 --screenshot " + shot.string(), "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& parking = run.dump["gym"]["parking"];
    const nlohmann::json& points = parking["screenPoints"];
    const e2e::Screenshot picture(shot);
    ASSERT_TRUE(picture.Loaded()) << run.output;
    auto around = [&](const nlohmann::json& point, int radius, auto match) {
        return picture.Around(point, radius, match);
    };
    auto onScreen = [&](const nlohmann::json& point) { return picture.OnScreen(point); };
    // The lot's colour, as the screen shows its top face.
    auto lot = [](int r, int g, int b) {
        return std::abs(r - 0x46) < 14 && std::abs(g - 0x58) < 14 && std::abs(b - 0x6E) < 14;
    };
    int carsSeen = 0;
    for (const nlohmann::json& car : points["parkedCars"])
    {
        if (onScreen(car))
        {
            ++carsSeen;
            // A car covers the lot where it stands.
            EXPECT_LT(around(car, 3, lot), 10) << car.dump();
        }
    }
    // The first view shows the lot's east corner, where the first places are.
    EXPECT_GE(carsSeen, 1) << parking.dump(2);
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
