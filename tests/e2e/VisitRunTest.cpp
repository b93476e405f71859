#include "GameRun.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

/// 73 s into a busy gym: a customer trains in the second room, half done, while another's fee rises
/// over the desks (found by a run; the frames are fixed, so every run shows the same moment).
constexpr int kShotFrames = 1095;

class VisitRunTest : public e2e::GameRunTest
{
protected:
    /// A player past the tutorial: the first room, one counter, the locker room and a small lot.
    void PlayerPastTheTutorial() { UseSave("UserInfo-tutorial-done.dat"); }
};

TEST_F(VisitRunTest, CarCustomersCheckInTrainPayAndDriveOffAndTheMoneyAddsUp)
{
    PlayerPastTheTutorial();
    e2e::ScriptRun run;
    // The purse before any customer can have paid (the first car parks later than this).
    const nlohmann::json dump = RunScript("wait 3\ncommand getUserMoney\n", 240.0, run, "--time-scale 4");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& visits = dump["gym"]["visits"];
    ASSERT_TRUE(visits.is_object()) << dump["gym"].dump(2);
    EXPECT_FLOAT_EQ(visits["timeScale"].get<float>(), 4.0f);
    EXPECT_GE(visits["started"].get<int>(), 1) << visits.dump(2);
    EXPECT_GE(visits["checkedIn"].get<int>(), 1) << visits.dump(2);
    EXPECT_GE(visits["tags"].get<int>(), 1) << visits.dump(2);
    EXPECT_GE(visits["trainings"]["STORE01"].get<int>(), 1) << visits.dump(2);
    int trainings = 0;
    for (const auto& [room, count] : visits["trainings"].items())
    {
        trainings += count.get<int>();
    }
    EXPECT_EQ(visits["payments"].get<int>(), trainings);
    EXPECT_GE(visits["leftByCar"].get<int>(), 1) << visits.dump(2);
    EXPECT_EQ(visits["leftByBus"], 0);
    EXPECT_GE(visits["released"].get<int>(), visits["leftByCar"].get<int>());
    EXPECT_GE(visits["happy"].get<int>(), 1) << visits.dump(2);

    // Money grows by exactly what the visits paid.
    const nlohmann::json& answers = dump["script"]["answers"];
    ASSERT_EQ(answers.size(), 1u) << dump["script"].dump(2);
    const double before = std::stod(answers[0]["answer"].get<std::string>());
    const double gained = visits["paid"].get<double>() + visits["fees"].get<double>();
    EXPECT_GT(gained, 0.0);
    EXPECT_NEAR(dump["money"].get<double>() - before, gained, 1e-6) << visits.dump(2);

    // The drivers' cars drive off, so places free up for new cars.
    const nlohmann::json& parking = dump["gym"]["parking"];
    EXPECT_GT(parking["parked"].get<int>(), parking["parkedNow"].get<int>()) << parking.dump(2);
    EXPECT_EQ(dump["errorsLogged"], 0) << run.output;
}

TEST_F(VisitRunTest, TheWindowShowsACustomerTrainingWithItsTimerHalfFullAndAPaymentText)
{
    // Two rooms, three desks, a bigger lot and more cars: customers overlap.
    UseSave("UserInfo-busy-gym.dat");
    e2e::ScriptRun run;
    // Fixed frames at four times speed: the same customers reach the same places every run.
    const nlohmann::json dump = RunWindow(kShotFrames, "wait 60\n", run, "--time-scale 4");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& visits = dump["gym"]["visits"];
    const e2e::Picture picture(Shot());
    ASSERT_TRUE(picture.Loaded()) << run.output;
    auto onScreen = [](const nlohmann::json& point) {
        return point.is_array() && point[0].get<float>() >= 0.0f && point[0].get<float>() < 1280.0f &&
               point[1].get<float>() >= 0.0f && point[1].get<float>() < 720.0f;
    };
    int halfFull = 0;
    for (const nlohmann::json& timer : visits["timers"])
    {
        const float fill = timer["fill"].get<float>();
        if (fill > 0.3f && fill < 0.7f && onScreen(timer["point"]))
        {
            ++halfFull;
            // The bar's fill and its dark background both show.
            EXPECT_GT(
                picture.CountAround(
                    timer["point"], 12, [](int r, int g, int b) { return g > 150 && r < 200 && b < 150; }),
                3)
                << timer.dump();
        }
    }
    EXPECT_GE(halfFull, 1) << visits.dump(2);
    int texts = 0;
    for (const nlohmann::json& text : visits["paymentTexts"])
    {
        if (onScreen(text["point"]))
        {
            ++texts;
            EXPECT_GT(
                picture.CountAround(
                    text["point"], 16, [](int r, int g, int b) { return g > 180 && g > r + 40 && g > b + 60; }),
                3)
                << text.dump();
        }
    }
    EXPECT_GE(texts, 1) << visits.dump(2);
    EXPECT_EQ(dump["errorsLogged"], 0) << run.output;
}

} // namespace
