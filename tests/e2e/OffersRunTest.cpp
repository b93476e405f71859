#include "PastTheTutorial.h"
#include "ShotCheck.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace
{

const std::string kUi = "GameRoot/UI/";

/// Runs of the game over a finished-tutorial save whose player left three hours ago. The runs go ten
/// times faster than play (`--time-scale 10`); script waits count real seconds, so a wait of 1 is ten
/// seconds of play.
class OffersRunTest : public ::testing::Test
{
protected:
    OffersRunTest()
    {
        std::random_device device;
        _dir = std::filesystem::temp_directory_path() / ("boxgym-offers-" + std::to_string(device()));
        std::filesystem::create_directories(_dir / "data" / "Zeqo");
        const double now =
            std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() / 60.0;
        nlohmann::json save = {
            {"SAVE_VERSION", 2}, {"checkFinishTutorial", true}, {"currency", 500.0}, {"appOutMoment", now - 180.0}};
        std::ofstream(_dir / "data" / "Zeqo" / "UserInfo.dat") << save.dump();
    }

    ~OffersRunTest() override { std::filesystem::remove_all(_dir); }

    /// Headless, or in the offscreen window when `window`; the output, with the exit code in `code`.
    std::string Run(bool window, const std::string& script, int frames, int& code) const
    {
        e2e::PastTheTutorial(_dir / "data");
        const std::filesystem::path file = _dir / "script.txt";
        std::ofstream(file) << script;
        std::string output;
        code = e2e::RunCommand(
            (window ? "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " : "") + std::string(BOXGYM_BINARY) +
                (window ? "" : " --headless") + " --assets " + BOXGYM_ASSETS + " --data-dir " +
                (_dir / "data").string() + " --time-scale 10 --frames " + std::to_string(frames) + " --script " +
                file.string() + " --dump-state " + (_dir / "dump.json").string(),
            output);
        return output;
    }

    nlohmann::json Dump() const
    {
        std::ifstream in(_dir / "dump.json");
        return in ? nlohmann::json::parse(in) : nlohmann::json();
    }

    int AnalyticsCount(const std::string& name) const
    {
        std::ifstream in(_dir / "data" / "analytics.jsonl");
        int count = 0;
        for (std::string line; std::getline(in, line);)
        {
            // One line per backend: the first backend's.
            const bool first = line.find("\"backend\":\"analytics\",") != std::string::npos;
            count += first && line.find("\"name\":\"" + name + "\"") != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::filesystem::path _dir;
};

// The comeback popup opens on the first screen and pays three hours of the new gym's 3 a minute, at
// the tuned half, doubled; later the bus button comes and a tap sends its bus.
TEST_F(OffersRunTest, AHeadlessRunClaimsTheOfflineRewardDoubledAndTapsTheBusButtonWhenItShows)
{
    const std::string script = "wait 3\n"
                               "tapnode " +
                               kUi +
                               "ViewOfflineReward/view_offline_reward/Card/rewardBtn\n"
                               "wait 8.5\n"
                               "tapnode " +
                               kUi + "ViewMain/view_main/OfferRow/ExtraBus/extraBusBtn\nwait 0.3\n";
    int code = 0;
    const std::string log = Run(false, script, 740, code);
    ASSERT_EQ(code, 0) << log;
    nlohmann::json dump = Dump();
    ASSERT_TRUE(dump.contains("offers")) << log;
    const nlohmann::json& offers = dump["offers"];
    EXPECT_NEAR(offers["offlineMinutes"].get<double>(), 180.0, 0.5);
    EXPECT_EQ(offers["offlineReward"], 0.0) << "paid";
    // What the customers paid meanwhile comes on top.
    const nlohmann::json& visits = dump["gym"]["visits"];
    const double visitsPaid = visits["paid"].get<double>() + visits["fees"].get<double>();
    EXPECT_NEAR(dump["money"].get<double>() - visitsPaid, 500.0 + 2.0 * 3.0 * 180.0 * 0.5, 2.0) << log;
    EXPECT_EQ(offers["busesSent"], 1);
    EXPECT_EQ(offers["busButtonShown"], false);
    EXPECT_EQ(offers["doubleProfitText"], "Unlimited");
    EXPECT_EQ(offers["moneyFactor"], 2.0);
    EXPECT_EQ(offers["vipStep"], 1);
    EXPECT_EQ(offers["expressActive"], false);
    EXPECT_EQ(offers["investorShown"], false);
    EXPECT_EQ(dump["screens"]["visible"], nlohmann::json({"Main"}));
    EXPECT_EQ(AnalyticsCount("offline_earning_x2"), 1);
    EXPECT_EQ(AnalyticsCount("reward_bus_click"), 1);
    EXPECT_EQ(dump["errorsLogged"], 0) << log;
}

// The offer popups the game opens by its events, drawn in the offscreen window (the offer row and the
// investor are drawn by the screens' own picture tests).
TEST_F(OffersRunTest, TheOfferPopupsAreDrawn)
{
    const std::filesystem::path shots = _dir / "shots";
    std::filesystem::create_directories(shots);
    auto shot = [&shots](const std::string& name) { return "screenshot " + (shots / (name + ".png")).string() + "\n"; };
    auto tap = [](const std::string& path) { return "tapnode " + kUi + path + "\n"; };
    // The popups open on their events (the ring, the parking lot and the navigation send them in play).
    const std::vector<std::pair<std::string, std::string>> popups{
        {"event GE_VipCar\n", "ViewVipCar/view_vip_car/Card/rewardBtn"},
        {"event GE_ExpressLine\n", "ViewExpressLine/view_express_offer/Card/watchVideoBtn"},
        {"event GE_ExpressLane\n", "ViewExpressLane/view_express_offer/Card/noThanksBtn"},
        {"event GE_Rewardx2\n", "ViewRewardX2/view_reward_x2/Card/claimBtn"},
        {"event GE_ExtraBus\n", "ViewExtraBus/view_express_offer/Card/watchVideoBtn"},
    };
    std::string script = "wait 2\n" + shot("offers-offline") +
                         tap("ViewOfflineReward/view_offline_reward/Card/rewardBtn") + "wait 0.4\n";
    for (size_t i = 0; i < popups.size(); ++i)
    {
        script += popups[i].first + "wait 0.4\n" + shot("offers-popup" + std::to_string(i)) + tap(popups[i].second) +
                  "wait 0.4\n";
    }
    int code = 0;
    const std::string log = Run(true, script, 600, code);
    ASSERT_EQ(code, 0) << log;

    // Window pixels of the 1280 x 720 window; the popups' cards are centred 10 below the middle.
    auto expect = [&shots](const std::string& name, std::vector<e2e::Area> texts) {
        return e2e::ShotExpect{
            shots / (name + ".png"),
            {{{"card", 296, 250, 30, 100}, 0x2E3B55}, {{"accept button", 660, 505, 20, 25}, 0x4CD964}},
            std::move(texts)};
    };
    std::vector<e2e::ShotExpect> expects{
        expect("offers-offline", {{"title", 400, 170, 480, 40}, {"time away", 400, 240, 480, 30}})};
    for (size_t i = 0; i < popups.size(); ++i)
    {
        expects.push_back(expect("offers-popup" + std::to_string(i), {{"title", 400, 170, 480, 40}}));
    }
    e2e::CheckShots(expects, log);

    nlohmann::json dump = Dump();
    EXPECT_EQ(dump["offers"]["vipStep"], 2);
    EXPECT_EQ(dump["offers"]["busesSent"], 1);
    EXPECT_EQ(dump["offers"]["expressActive"], true) << "the express line's three minutes are running";
    EXPECT_EQ(AnalyticsCount("reward_received"), 2) << "VIP car and double profit";
    EXPECT_EQ(dump["screens"]["visible"], nlohmann::json({"Main"}));
    EXPECT_EQ(dump["errorsLogged"], 0) << log;
}

} // namespace
