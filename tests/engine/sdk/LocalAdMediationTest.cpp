/*
 * Drives a local ad mediation by hand-fed times and checks the order of the events it raises.
 * Loads, shows and initialisation are requested by calls, and their results arrive in a later
 * update, so each test alternates requests with time steps. The fixture turns the rewarded events
 * into short strings in one list, which lets a test compare a whole sequence at once. The
 * mediation also writes its calls and events to a log, whose records the last test inspects.
 */
#include "engine/sdk/LocalAdMediation.h"

#include "engine/core/Settings.h"
#include "engine/core/SystemClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine
{
namespace
{

class LocalAdMediationTest : public testing::Test
{
protected:
    LocalAdMediationTest()
    {
        ads.Rewarded.OnLoaded.Subscribe(
            [this](const std::string& unit, const AdInfo&) { seen.push_back("loaded " + unit); });
        ads.Rewarded.OnLoadFailed.Subscribe([this](const std::string&, const AdErrorInfo& error) {
            seen.push_back("failed " + std::to_string(error.Code));
        });
        ads.Rewarded.OnDisplayFailed.Subscribe([this](const std::string&, const AdErrorInfo& error, const AdInfo&) {
            seen.push_back("display failed " + std::to_string(error.Code));
        });
        ads.Rewarded.OnDisplayed.Subscribe([this](const std::string&, const AdInfo&) { seen.push_back("displayed"); });
        ads.Rewarded.OnRewardReceived.Subscribe(
            [this](const std::string&, const AdReward&, const AdInfo&) { seen.push_back("reward"); });
        ads.Rewarded.OnRevenuePaid.Subscribe([this](const std::string&, const AdInfo& info) {
            seen.push_back("revenue " + info.NetworkName + " " + info.AdFormat);
        });
        ads.Rewarded.OnHidden.Subscribe([this](const std::string&, const AdInfo&) { seen.push_back("hidden"); });
    }

    // Takes an absolute time in seconds, not a step. Passing the same time twice is fine and still
    // completes waiting work.
    void At(double now) { ads.Update(now); }

    // The order of these members matters: the log uses the clock, and the mediation uses the log
    // and the settings, so each is built after what it needs and destroyed before it.
    SystemClock clock;
    JsonLinesLog log{{}, clock};
    Settings settings;
    LocalAdMediation ads{log, &settings};
    std::vector<std::string> seen;
};

TEST_F(LocalAdMediationTest, InitialisesAtTheNextTickAndLoadsAfterTheStoredLatency)
{
    // Stored after the mediation was constructed, yet it still applies: requested at 0.0, the ad
    // is not ready at 1.9 but is at 2.0.
    settings.SetFloat(LocalAdMediation::kLoadLatencyKey, 2.0f);
    int initialised = 0;
    ads.OnSdkInitialized.Subscribe([&] { ++initialised; });
    // Makes the order visible: 0 + 1, then times 10, gives 10, while the reverse order would give
    // 1.
    ads.OnSdkInitialized.Subscribe([&] { initialised *= 10; });
    ads.Initialize();
    EXPECT_FALSE(ads.IsInitialized());
    At(0.0);
    EXPECT_EQ(initialised, 10) << "subscribers run in their order";
    ads.LoadRewardedAd("r1");
    At(1.9);
    EXPECT_FALSE(ads.IsRewardedAdReady("r1"));
    At(2.0);
    EXPECT_TRUE(ads.IsRewardedAdReady("r1"));
    EXPECT_FALSE(ads.IsInterstitialReady("r1")) << "formats keep their own units";
    EXPECT_EQ(seen, std::vector<std::string>{"loaded r1"});
}

TEST_F(LocalAdMediationTest, AWatchedShowRewardsAndAnEarlyCloseDoesNot)
{
    ads.SetLoadLatency(0.0);
    ads.LoadRewardedAd("r");
    At(0.0);
    ads.ShowRewardedAd("r");
    EXPECT_FALSE(ads.IsRewardedAdReady("r")) << "a shown ad is used up";
    At(1.0);
    EXPECT_DOUBLE_EQ(ads.RemainingSeconds(), 4.0);
    // With 4 seconds left at 1.0, the jump to 6.0 passes the end of the show.
    At(6.0);
    EXPECT_FALSE(ads.GetOpenShow().has_value()) << "auto-close at the end of the watch time";
    EXPECT_EQ(
        seen, (std::vector<std::string>{"loaded r", "displayed", "reward", "revenue LocalNetwork REWARDED", "hidden"}));

    seen.clear();
    ads.SetAutoClose(false);
    ads.LoadRewardedAd("r");
    At(6.0);
    ads.ShowRewardedAd("r");
    At(7.0);
    At(20.0);
    ASSERT_TRUE(ads.GetOpenShow().has_value()) << "waits for the close button";
    // Drops the events of the open show, so that only the answer to the second request is
    // compared.
    seen.clear();
    ads.ShowRewardedAd("r");
    At(20.0);
    EXPECT_EQ(seen, std::vector<std::string>{"display failed -24"}) << "one show at a time";
    EXPECT_TRUE(ads.CloseShow());
    // One reward from the first show and one from this show, which had run its full time before it
    // was closed.
    EXPECT_EQ(ads.RewardCount(), 2);
    EXPECT_FALSE(ads.CloseShow());
}

TEST_F(LocalAdMediationTest, AnEarlyCloseHidesWithoutReward)
{
    ads.SetLoadLatency(0.0);
    ads.LoadRewardedAd("r");
    At(0.0);
    ads.ShowRewardedAd("r");
    At(1.0);
    seen.clear();
    EXPECT_TRUE(ads.CloseShow());
    // The events arrive inside the close call, with no update in between. Revenue is paid even
    // though the reward is not.
    EXPECT_EQ(seen, (std::vector<std::string>{"revenue LocalNetwork REWARDED", "hidden"}));
    EXPECT_EQ(ads.RewardCount(), 0);
}

TEST_F(LocalAdMediationTest, ScriptedOutcomesCompleteAtTheNextTickInOrder)
{
    ads.SetLoadLatency(0.0);
    // A scripted load result serves one load: the first fails with 204, the second succeeds
    // without a script.
    ads.ScriptLoad(AdFormat::Rewarded, {.loaded = false, .errorCode = 204});
    ads.ScriptShow(AdFormat::Rewarded, AdShowOutcome::RewardAfterHidden);
    ads.LoadRewardedAd("r");
    At(0.0);
    ads.LoadRewardedAd("r");
    At(0.0);
    ads.ShowRewardedAd("r");
    // The scripted show runs from display to reward in this one update, with no watch time to wait
    // for.
    At(0.0);
    EXPECT_EQ(
        seen,
        (std::vector<std::string>{
            "failed 204", "loaded r", "displayed", "revenue LocalNetwork REWARDED", "hidden", "reward"}));
}

TEST_F(LocalAdMediationTest, EveryCallAndEventIsALogLineAndTheKeyStaysOut)
{
    ads.SetSdkKey("secret-key");
    ads.SetLoadLatency(0.0);
    ads.LoadInterstitial("i");
    At(0.0);
    const auto records = log.Records();
    // The three records are the key call, the load call and the loaded event; setting the latency
    // adds none.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0]["hasSdkKey"], true);
    EXPECT_EQ(records[0].dump().find("secret"), std::string::npos);
    EXPECT_EQ(records[1]["call"], "LoadInterstitial");
    EXPECT_EQ(records[1]["format"], "INTER");
    EXPECT_EQ(records[2]["event"], "OnLoaded");
    EXPECT_EQ(ads.LastEvents().at("INTER/i"), "OnLoaded");
}

} // namespace
} // namespace engine
