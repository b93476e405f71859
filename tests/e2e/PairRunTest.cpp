#include "GameRun.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace
{

/// 69 s into a busy gym with the pair room open and two of its slots hired, at four times speed: the first
/// pair spars on its marks (found by a run; the frames are fixed, so every run shows the same moment).
constexpr int kShotFrames = 1035;

class PairRunTest : public e2e::GameRunTest
{
protected:
    void PairRoomOpen() { UseSave("UserInfo-pair-room.dat"); }

    static float Dot(const nlohmann::json& a, const nlohmann::json& b)
    {
        return a[0].get<float>() * b[0].get<float>() + a[1].get<float>() * b[1].get<float>() +
               a[2].get<float>() * b[2].get<float>();
    }

    /// The flat direction from partner `from` to partner `to`.
    static nlohmann::json Toward(const nlohmann::json& from, const nlohmann::json& to)
    {
        const float x = to["position"][0].get<float>() - from["position"][0].get<float>();
        const float z = to["position"][2].get<float>() - from["position"][2].get<float>();
        const float length = std::hypot(x, z);
        return {x / length, 0.0f, z / length};
    }
};

TEST_F(PairRunTest, InFiveMinutesPairsTrainAndEachPaysOnceOrItsLoneMasterGivesUp)
{
    PairRoomOpen();
    e2e::ScriptRun run;
    const nlohmann::json dump = RunScript("wait 1\n", 300.0, run, "--time-scale 4");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& pairs = dump["gym"]["pairs"];
    ASSERT_TRUE(pairs.is_object()) << dump["gym"].dump(2);
    EXPECT_GE(pairs["formed"].get<int>(), 1) << pairs.dump(2);
    EXPECT_GE(pairs["paid"].get<int>(), 1) << pairs.dump(2);
    EXPECT_EQ(pairs["paid"], pairs["trained"]) << "one payment per pair";
    EXPECT_EQ(
        pairs["joined"].get<int>(),
        pairs["trained"].get<int>() + pairs["open"].get<int>() - pairs["waitingAlone"].get<int>())
        << pairs.dump(2);
    // Every pair formed has paid once, its lone master gave up, or it is still on its slot.
    EXPECT_EQ(
        pairs["formed"].get<int>(),
        pairs["paid"].get<int>() + pairs["loneTimedOut"].get<int>() + pairs["open"].get<int>() +
            pairs["broken"].get<int>())
        << pairs.dump(2);
    EXPECT_EQ(pairs["broken"], 0);
    EXPECT_EQ(pairs["pastBudget"], 0) << "no lone master waits past its budget";
    const nlohmann::json& visits = dump["gym"]["visits"];
    EXPECT_EQ(visits["trainings"]["STORE04"], pairs["trained"]);
    EXPECT_EQ(dump["errorsLogged"], 0) << run.output;
}

TEST_F(PairRunTest, TheWindowShowsAPairSparringOnItsMarksFacingEachOtherWithGlovesOn)
{
    PairRoomOpen();
    e2e::ScriptRun run;
    const nlohmann::json dump = RunWindow(kShotFrames, "wait 1\n", run, "--time-scale 4");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& training = dump["gym"]["pairs"]["training"];
    ASSERT_EQ(training.size(), 1u) << dump["gym"]["pairs"].dump(2);
    const nlohmann::json& pair = training[0];
    EXPECT_TRUE(pair["playing"].get<bool>()) << "the timeline plays";
    const nlohmann::json& master = pair["master"];
    const nlohmann::json& slave = pair["slave"];
    ASSERT_TRUE(master.is_object() && slave.is_object()) << pair.dump(2);
    EXPECT_GT(Dot(master["forward"], Toward(master, slave)), 0.95f) << pair.dump(2);
    EXPECT_GT(Dot(slave["forward"], Toward(slave, master)), 0.95f) << pair.dump(2);
    EXPECT_GE(master["gloves"].get<int>(), 1);
    EXPECT_GE(slave["gloves"].get<int>(), 1);

    const e2e::Picture picture(Shot());
    ASSERT_TRUE(picture.Loaded()) << run.output;
    // The first productivity levels wear red gloves and helm.
    auto red = [](int r, int g, int b) { return r > 170 && g < 90 && b < 90; };
    for (const nlohmann::json* partner : {&master, &slave})
    {
        const nlohmann::json& point = (*partner)["point"];
        ASSERT_TRUE(point.is_array()) << partner->dump();
        EXPECT_GE(point[0].get<float>(), 0.0f);
        EXPECT_LT(point[0].get<float>(), 1280.0f);
        EXPECT_GE(point[1].get<float>(), 0.0f);
        EXPECT_LT(point[1].get<float>(), 720.0f);
        EXPECT_GT(picture.CountAround(point, 14, red), 10) << partner->dump();
    }
    EXPECT_EQ(dump["errorsLogged"], 0) << run.output;
}

} // namespace
