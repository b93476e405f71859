#include "GameRun.h"

#include <filesystem>
#include <string>

namespace
{

const std::string kUi = "GameRoot/UI/";

class CustomerRunTest : public e2e::GameRunTest
{
protected:
    void PlayerPastTheTutorial()
    {
        std::filesystem::create_directories(_dir / "Zeqo");
        std::filesystem::copy_file(BOXGYM_FIXTURES "/UserInfo-tutorial-done.dat", _dir / "Zeqo" / "UserInfo.dat");
    }
};

// A player past the tutorial: each parked car's driver steps out, and the extra-bus offer sends a bus
// that lets out its bonus of customers and drives off again.
TEST_F(CustomerRunTest, DriversStepOutAndTheExtraBusBringsItsCustomersAndLeaves)
{
    PlayerPastTheTutorial();
    e2e::ScriptRun run;
    const nlohmann::json dump = RunScript(
        "wait 3\n"
        "tapnode " +
            kUi +
            "ViewOfflineReward/view_offline_reward/Card/rewardBtn\n"
            "wait 1\n"
            "event GE_ExtraBus\n"
            "wait 0.4\n"
            "tapnode " +
            kUi +
            "ViewExtraBus/view_express_offer/Card/watchVideoBtn\n"
            "wait 0.4\n",
        240.0,
        run,
        "--time-scale 4");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& bus = dump["gym"]["bus"];
    ASSERT_TRUE(bus.is_object()) << dump["gym"].dump(2);
    const int bonus = dump["gym"]["income"]["busCustomerBonus"].get<int>();
    EXPECT_EQ(bus["sent"], 1) << bus.dump();
    EXPECT_EQ(bus["arrived"], 1) << bus.dump();
    EXPECT_EQ(bus["dropped"], bonus) << bus.dump();
    EXPECT_EQ(bus["left"], 1) << bus.dump();
    EXPECT_EQ(bus["pending"], false);

    const nlohmann::json& customers = dump["gym"]["customers"];
    const int parked = dump["gym"]["parking"]["parked"].get<int>();
    EXPECT_GE(parked, 3);
    EXPECT_EQ(customers["spawned"], parked + bonus) << customers.dump();
    // Customers whose visit is over are back in their pools, and a later one may reuse a copy.
    const int released = dump["gym"]["visits"]["released"].get<int>();
    EXPECT_EQ(customers["active"], parked + bonus - released) << dump["gym"]["visits"].dump();
    EXPECT_LE(customers["pooledCopies"].get<int>(), parked + bonus);
    EXPECT_GE(customers["pooledCopies"].get<int>(), customers["active"].get<int>());
    EXPECT_GE(customers["shopping"].get<int>(), 0);
    EXPECT_TRUE(dump["gym"]["emoji"].is_object());
    EXPECT_EQ(dump["errorsLogged"], 0) << run.output;
}

} // namespace
