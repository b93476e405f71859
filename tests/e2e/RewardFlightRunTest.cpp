#include "GameRun.h"

#include <filesystem>
#include <string>

namespace
{

class RewardFlightRunTest : public e2e::GameRunTest
{
protected:
    /// The tip is taken at frame 400 (fixed frames from the start); the popup hides, then the flight
    /// takes a second.
    static constexpr int kMidFlightFrame = 445;

    void SetUp() override
    {
        std::filesystem::create_directories(_dir / "Zeqo");
        std::filesystem::copy_file(BOXGYM_FIXTURES "/UserInfo-tutorial-done.dat", _dir / "Zeqo" / "UserInfo.dat");
    }

    /// The VIP car's tip taken: the popup hides and the money flies to the counter.
    static std::string TakeTheVipTip()
    {
        return "wait 6\nevent GE_VipCar\nwait 0.5\ntapnode GameRoot/UI/ViewVipCar/view_vip_car/Card/rewardBtn\n";
    }
};

TEST_F(RewardFlightRunTest, ATakenTipFliesToTheMoneyCounterAndTheCounterWaitsForIt)
{
    e2e::ScriptRun run;
    const nlohmann::json dump = RunScript(TakeTheVipTip(), 10.0, run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& money = dump["flights"]["money"];
    ASSERT_TRUE(money.is_object()) << dump["flights"].dump(2);
    EXPECT_EQ(money["copies"], 1) << "one flight, reused";
    EXPECT_EQ(money["playing"], 0) << "landed and its trail gone";
    EXPECT_EQ(money["cameraOn"], false);
    EXPECT_GT(dump["money"].get<double>(), 500.0) << "the tip is paid";
    EXPECT_EQ(dump["mainScreen"]["moneyText"], std::to_string(static_cast<int>(dump["money"].get<double>())))
        << "the counter counted up once the flight landed";
    EXPECT_EQ(dump["errorsLogged"], 0) << run.output;
}

TEST_F(RewardFlightRunTest, TheFlightIsDrawnOnItsWayToTheCounter)
{
    e2e::ScriptRun run;
    // The run ends mid-flight: the screenshot and the dump are of the same frame.
    const nlohmann::json dump = RunWindow(kMidFlightFrame, TakeTheVipTip() + "wait 5\n", run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& money = dump["flights"]["money"];
    ASSERT_EQ(money["flying"], 1) << dump["flights"].dump(2);
    EXPECT_EQ(money["cameraOn"], true);
    const nlohmann::json& point = money["screenPoint"];
    ASSERT_TRUE(point.is_array());
    EXPECT_LT(point[0].get<float>(), 640.0f) << "on its way from the middle to the counter, top left";
    EXPECT_GT(point[1].get<float>(), 360.0f);
    const e2e::Picture picture(Shot());
    ASSERT_TRUE(picture.Loaded()) << run.output;
    const auto gold = [](int r, int g, int b) { return r > 200 && g > 140 && b < 90; };
    EXPECT_GT(picture.CountAround(point, 12, gold), 20) << money.dump(2);
}

} // namespace
