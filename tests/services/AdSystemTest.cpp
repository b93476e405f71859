/*
 * Follows rewarded and interstitial ads from the ApiSystem commands through AdSystem and
 * MaxAppLovinController to a local mediation whose loads and shows are scripted. The fixture
 * registers its own handlers for the analytics and no-ads commands, which turns them into lists
 * and counters to check. A test scripts the outcomes first, then initialises, shows an ad and runs
 * frames, because results arrive while frames run. The mediation's call log tells how often
 * something was loaded, and the callbacks tell what the game was told. A separate test at the end
 * covers the countdown text of the placeholder ad.
 */
#include "services/AdSystem.h"

#include "engine/core/Engine.h"
#include "engine/sdk/SdkServices.h"
#include "framework/ApiSystem.h"
#include "services/AdPlaceholderView.h"
#include "services/AnalyticSystem.h"
#include "services/FirebaseSystem.h"
#include "services/MaxAppLovinController.h"
#include "services/SDKSystemApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace game
{
namespace
{

using engine::AdFormat;
using engine::AdShowOutcome;

// The pairs are kept flat, key then value, in the order they were sent.
struct SentEvent
{
    std::string name;
    std::vector<std::string> pairs;
};

class AdSystemTest : public testing::Test
{
protected:
    AdSystemTest()
    {
        // Both handlers are in place before the components are created, so nothing sent while
        // those start is missed.
        ApiSystem::AddCommand(
            AnalyticSystem::CMD_Analytic_LogEventFirebaseAndUnity,
            CommandHandler([this](ArgList args) -> Dynamic {
                SentEvent event{args.Get<std::string>(0), {}};
                for (const Dynamic& value : args[1].Cast<AnalyticSystem::KeyValuePairs>())
                {
                    // Values become text, so a number such as 0.0012 is compared as "0.0012".
                    event.pairs.push_back(value.ToText());
                }
                events.push_back(event);
                return true;
            }),
            true);
        ApiSystem::AddCommand(
            SDKSystemApi::CMD_InfoNotifyNoAds,
            CommandHandler([this](ArgList) -> Dynamic {
                ++notices;
                return true;
            }),
            true);
        engine::Node& node = engine.GetScenes().GetActiveScene().CreateNode("Ads");
        adSystem = &node.AddComponent<AdSystem>();
        controller = &node.AddComponent<MaxAppLovinController>();
        firebase = &node.AddComponent<FirebaseSystem>();
        // With no latency a load is answered within the next frames, which leaves the retry delays
        // as the only long waits.
        ads.SetLoadLatency(0.0);
        Frame();
    }

    void Frame(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            engine.RunFrame(kStep);
        }
    }

    // Load outcomes have to be scripted before this call, since it starts the first loads. Its
    // three frames use up 0.75 s of game time.
    void InitAndLoad()
    {
        EXPECT_TRUE(ApiSystem::Execute<bool>(MaxAppLovinController::CMD_MaxAppLovinController_Init));
        Frame(3);
    }

    int Calls(const std::string& call) const
    {
        // A record without a "call" entry yields an empty string and is not counted.
        const auto records = sdk.GetAdsLog().Records();
        return static_cast<int>(std::count_if(
            records.begin(), records.end(), [&](const auto& record) { return record.value("call", "") == call; }));
    }

    int Sent(const std::string& name) const
    {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](const SentEvent& event) { return event.name == name; }));
    }

    /// Game seconds until the rewarded unit loads again.
    double SecondsUntilNextRewardedLoad()
    {
        // Looks for a new entry in the call log, so the answer is only as fine as one frame of
        // 0.25 s. The cap of 200 s lies well above the longest delay of 64 s, and a retry that
        // never comes ends as a wrong time instead of an endless loop.
        const int before = Calls("LoadRewardedAd");
        const double start = engine.GetTime().GameTime();
        while (Calls("LoadRewardedAd") == before && engine.GetTime().GameTime() - start < 200.0)
        {
            Frame();
        }
        return engine.GetTime().GameTime() - start;
    }

    // A quarter second is exact in binary, so adding up frames brings no rounding error into the
    // measured waits.
    static constexpr double kStep = 0.25;
    // The engine must stay the first of these members: sdk is fetched from it and ads from sdk, in
    // order of declaration.
    engine::Engine engine;
    engine::SdkServices& sdk = engine.GetService<engine::SdkServices>();
    engine::LocalAdMediation& ads = sdk.GetLocalAds();
    AdSystem* adSystem = nullptr;
    MaxAppLovinController* controller = nullptr;
    FirebaseSystem* firebase = nullptr;
    std::vector<SentEvent> events;
    int notices = 0;
};

// The delay doubles with each failure: 2, 4, 8, 16, 32, 64. The seventh would be 128 and is held
// at 64.
TEST_F(AdSystemTest, FailedLoadsBackOffUpToSixtyFourSecondsAndASuccessResets)
{
    for (int i = 0; i < 7; ++i)
    {
        ads.ScriptLoad(AdFormat::Rewarded, {.loaded = false, .errorCode = 204});
    }
    InitAndLoad();
    for (const double wait : {2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 64.0})
    {
        SCOPED_TRACE(wait);
        // Two frames of tolerance cover the time spent before measuring starts and the frame in
        // which the load is noticed.
        EXPECT_NEAR(SecondsUntilNextRewardedLoad(), wait, 2 * kStep);
    }
    Frame(2);
    EXPECT_EQ(controller->rewardedRetryAttempt, 0) << "the eighth load filled";
    EXPECT_TRUE(AdSystem::rewardAd_hasCache());
    EXPECT_EQ(Sent("videoads_load_failed"), 7);
    EXPECT_EQ(Sent("videoads_load_done"), 1);

    // A new failure after the success waits 2 s again; without the reset it would still wait 64 s.
    ads.ScriptLoad(AdFormat::Rewarded, {.loaded = false, .errorCode = 204});
    controller->LoadRewardedAd();
    Frame(2);
    EXPECT_NEAR(SecondsUntilNextRewardedLoad(), 2.0, 2 * kStep);
    // A very high attempt number must give the cap as well, not an overflowing power of two.
    EXPECT_EQ(MaxAppLovinController::RetryDelay(100), 64.0f);
}

TEST_F(AdSystemTest, ASecondFailureLeavesOnlyTheNewerRetry)
{
    ads.ScriptLoad(AdFormat::Rewarded, {.loaded = false, .errorCode = 1});
    ads.ScriptLoad(AdFormat::Rewarded, {.loaded = false, .errorCode = 2});
    InitAndLoad();
    EXPECT_EQ(controller->PendingRetries(), 1);
    // Forces a second load while the 2 s retry of the first failure is still waiting. Its failure
    // has to replace that retry, not add another.
    controller->LoadRewardedAd();
    Frame(2);
    EXPECT_EQ(controller->PendingRetries(), 1);
    const int loads = Calls("LoadRewardedAd");
    // Ten seconds are 40 frames, long enough for both a 2 s and a 4 s retry. If the older one had
    // survived, two loads would be added.
    Frame(static_cast<int>(10.0 / kStep));
    EXPECT_EQ(Calls("LoadRewardedAd"), loads + 1) << "only the 4 s retry loads";
    EXPECT_EQ(controller->PendingRetries(), 0);
}

struct RewardCase
{
    AdShowOutcome outcome;
    bool expected;
};

// GoogleTest finds this overload by the type of its argument and uses it in messages; otherwise it
// would print the bytes of the struct.
void PrintTo(const RewardCase& value, std::ostream* out)
{
    *out << static_cast<int>(value.outcome);
}

std::string RewardCaseName(const testing::TestParamInfo<RewardCase>& info)
{
    // Indexed by the value of the enum, so the order must follow AdShowOutcome and not the list of
    // cases below. A new outcome without a name here would read past the end.
    static const char* names[] = {"Watched", "DisplayFailed", "HiddenWithoutReward", "RewardAfterHidden"};
    return names[static_cast<int>(info.param.outcome)];
}

class AdSystemRewardTest : public AdSystemTest, public testing::WithParamInterface<RewardCase>
{};

TEST_P(AdSystemRewardTest, TheCallbackRunsOnceWithTheOutcome)
{
    InitAndLoad();
    // The outcome has to be scripted before the show command uses it.
    ads.ScriptShow(AdFormat::Rewarded, GetParam().outcome, 5);
    std::vector<bool> results;
    EXPECT_TRUE(ApiSystem::Execute<bool>(
        AdSystem::CMD_Ads_RewardAdShow, AdCallback([&](bool rewarded) { results.push_back(rewarded); })));
    Frame(4);
    // Comparing the whole list checks the number of calls too: a second call would make it longer,
    // a missing one would leave it empty.
    EXPECT_EQ(results, std::vector<bool>{GetParam().expected});
    EXPECT_FALSE(controller->IsShowingRewardAds());
    // One load comes from the initialisation and one follows the show, even when the ad failed to
    // display.
    EXPECT_EQ(Calls("LoadRewardedAd"), 2) << "the close loads the next ad";
    EXPECT_EQ(notices, 0);
}

// A reward that arrives after the ad was hidden is too late: the callback has run with false and
// is not called again.
INSTANTIATE_TEST_SUITE_P(
    Outcomes,
    AdSystemRewardTest,
    testing::Values(
        RewardCase{AdShowOutcome::Watched, true},
        RewardCase{AdShowOutcome::HiddenWithoutReward, false},
        RewardCase{AdShowOutcome::RewardAfterHidden, false},
        RewardCase{AdShowOutcome::DisplayFailed, false}),
    RewardCaseName);

// Being displayed is enough for true here. The close reaches two handlers, dismissed and hidden,
// and each requests a new ad, so with the first load there are three.
TEST_F(AdSystemTest, ADisplayedInterstitialCallsBackTrueAndItsCloseLoadsTwice)
{
    InitAndLoad();
    ads.ScriptShow(AdFormat::Interstitial, AdShowOutcome::Watched);
    // Taken as a baseline, because the initialisation has already sent a request event.
    const int requests = Sent("fullads_request");
    std::vector<bool> results;
    EXPECT_TRUE(ApiSystem::Execute<bool>(
        AdSystem::CMD_Ads_InterShow, AdCallback([&](bool shown) { results.push_back(shown); })));
    Frame(4);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(Sent("fullads_show_success"), 1);
    EXPECT_EQ(Sent("fullads_dismissed"), 1);
    EXPECT_EQ(Sent("fullads_finish"), 1);
    EXPECT_EQ(Sent("fullads_request"), requests + 2);
    EXPECT_EQ(Calls("LoadInterstitial"), 3);
}

// Revenue is held back only when the switch is on and the network is Google AdMob; either
// condition alone lets it through.
struct RevenueCase
{
    const char* network;
    bool ignoreSwitch;
    bool sent;
};

void PrintTo(const RevenueCase& value, std::ostream* out)
{
    *out << value.network;
}

std::string RevenueCaseName(const testing::TestParamInfo<RevenueCase>& info)
{
    std::string name = info.param.network;
    // GoogleTest allows no spaces in test names. The suffix is needed as well, since Google AdMob
    // appears twice and names must be unique.
    std::erase(name, ' ');
    return name + (info.param.ignoreSwitch ? "SwitchOn" : "SwitchOff");
}

class AdSystemRevenueTest : public AdSystemTest, public testing::WithParamInterface<RevenueCase>
{};

TEST_P(AdSystemRevenueTest, RevenueReachesAnalyticsAndAttributionUnlessSwitchedOff)
{
    firebase->AdmobIgnoreRevenueTracking = GetParam().ignoreSwitch;
    // Empties the log, so that the records read below come from this one payment.
    sdk.GetAttributionLog().Clear();
    controller->AdRevenuePaid({GetParam().network, "unit7", "REWARDED", 0.0012});

    const auto records = sdk.GetAttributionLog().Records();
    // Analytics and attribution go together: a payment held back may appear in neither.
    if (!GetParam().sent)
    {
        EXPECT_EQ(Sent("ad_impression"), 0);
        EXPECT_TRUE(records.empty());
        return;
    }
    ASSERT_EQ(Sent("ad_impression"), 1);
    const std::vector<std::string> pairs{
        "ad_platform",
        "AppLovin",
        "ad_source",
        GetParam().network,
        "ad_unit_name",
        "unit7",
        "ad_format",
        "REWARDED",
        "value",
        "0.0012",
        "currency",
        "USD"};
    EXPECT_EQ(events.back().pairs, pairs);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["monetizationNetwork"], GetParam().network);
    EXPECT_EQ(records[0]["mediationNetwork"], MaxAppLovinController::kMediationNetwork);
    EXPECT_EQ(records[0]["currency"], "USD");
    EXPECT_DOUBLE_EQ(records[0]["revenue"].get<double>(), 0.0012);
    std::vector<std::string> extra;
    // Flattens the parameters back into key and value, to compare them with the analytics pairs.
    // The expected keys are not in alphabetical order, so the parameters have to keep the order in
    // which they were added.
    for (const auto& [key, value] : records[0]["params"].items())
    {
        extra.push_back(key);
        extra.push_back(value.get<std::string>());
    }
    EXPECT_EQ(extra, pairs);
}

INSTANTIATE_TEST_SUITE_P(
    Networks,
    AdSystemRevenueTest,
    testing::Values(
        RevenueCase{"Google AdMob", true, false},
        RevenueCase{"Google AdMob", false, true},
        RevenueCase{"LocalNetwork", true, true}),
    RevenueCaseName);

TEST_F(AdSystemTest, AShowBeforeTheRegistryIsReadySendsItsEventOnly)
{
    InitAndLoad();
    ads.ScriptShow(AdFormat::Rewarded, AdShowOutcome::Watched);
    // With no callback to answer, the ad must still open, pay its reward and send its show event.
    EXPECT_TRUE(ApiSystem::Execute<bool>(AdSystem::CMD_Ads_RewardAdShow, nullptr));
    Frame(2);
    EXPECT_EQ(Sent("videoads_show"), 1);
    EXPECT_EQ(ads.ShowCount(), 1);
    EXPECT_EQ(ads.RewardCount(), 1);
}

TEST_F(AdSystemTest, HasCacheIsFalseUntilTheSdkHasLoaded)
{
    EXPECT_FALSE(ApiSystem::Execute<bool>(AdSystem::CMD_Ads_RewardAdHasCache));
    InitAndLoad();
    EXPECT_TRUE(ApiSystem::Execute<bool>(AdSystem::CMD_Ads_RewardAdHasCache));
    EXPECT_TRUE(AdSystem::inter_hasCache());
}

TEST_F(AdSystemTest, WithoutAnInstanceTheCommandsAnswerFalseAndNeverCallBack)
{
    InitAndLoad();
    // Removed at once and not at the end of a frame, so the next command already finds no
    // instance. The ads are loaded by then, so the missing instance is what keeps the show count
    // at 0.
    engine.DestroyImmediate(adSystem);
    int calls = 0;
    const AdCallback callback([&](bool) { ++calls; });
    EXPECT_FALSE(ApiSystem::Execute<bool>(AdSystem::CMD_Ads_RewardAdShow, callback));
    EXPECT_FALSE(ApiSystem::Execute<bool>(AdSystem::CMD_Ads_InterShow, callback));
    EXPECT_FALSE(ApiSystem::Execute<bool>(AdSystem::CMD_Ads_RewardAdHasCache));
    Frame(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ads.ShowCount(), 0);
}

TEST_F(AdSystemTest, NotReadyShowsTheNoticeAndCallsBackFalse)
{
    // Nothing is initialised here, so neither format has an ad. The commands still answer true;
    // the failure reaches the caller through the callback, which runs within Execute and needs no
    // frame.
    std::vector<bool> results;
    const AdCallback callback([&](bool result) { results.push_back(result); });
    EXPECT_TRUE(ApiSystem::Execute<bool>(AdSystem::CMD_Ads_RewardAdShow, callback));
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(ApiSystem::Execute<bool>(AdSystem::CMD_Ads_InterShow, callback));
    EXPECT_EQ(notices, 1) << "no notice for interstitials";
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
}

TEST_F(AdSystemTest, AReplacedCallbackGetsFalseAndEveryCallbackRunsOnce)
{
    InitAndLoad();
    std::vector<std::string> calls;
    MaxAppLovinController::ShowRewardedAd(
        [&](bool result) { calls.push_back(std::string("first ") + (result ? "true" : "false")); });
    Frame();
    // The case depends on the first ad being open when the second request arrives.
    ASSERT_TRUE(ads.GetOpenShow().has_value());
    MaxAppLovinController::ShowRewardedAd(
        [&](bool result) { calls.push_back(std::string("second ") + (result ? "true" : "false")); });
    // The first callback is answered when it is replaced, and the second request fails at once
    // because it cannot open another ad over the first.
    EXPECT_EQ(calls, (std::vector<std::string>{"first false", "second false"}));
    // Closing the first ad must find no callback left, so the list does not grow.
    ads.CloseShow();
    Frame(2);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(AdSystemTest, InitSubscribesOnceHoweverOftenItRuns)
{
    InitAndLoad();
    InitAndLoad();
    engine::IAdMediation& mediation = sdk.GetAds();
    // A second subscription would make every ad event run its handlers twice. The single rewarded
    // load shows that the repeated Init did not load again either.
    EXPECT_EQ(mediation.OnSdkInitialized.Count(), 1u);
    EXPECT_EQ(mediation.Rewarded.OnLoaded.Count(), 1u);
    EXPECT_EQ(mediation.Interstitial.OnHidden.Count(), 2u) << "the dismissed and hidden handlers";
    EXPECT_EQ(Calls("LoadRewardedAd"), 1);
}

TEST_F(AdSystemTest, ASecondInstanceDestroysItself)
{
    engine::Node& node = engine.GetScenes().GetActiveScene().CreateNode("Copy");
    node.AddComponent<AdSystem>();
    node.AddComponent<MaxAppLovinController>();
    // The copies need a frame to start and give way; the static instances must still be the ones
    // the fixture made.
    Frame();
    EXPECT_EQ(AdSystem::Instance(), adSystem);
    EXPECT_EQ(MaxAppLovinController::Instance(), controller);
}

} // namespace
} // namespace game

namespace game
{
namespace
{

TEST(AdPlaceholderViewTest, TheCountdownLineCountsWholeSecondsUp)
{
    struct Case
    {
        bool rewarded;
        double remaining;
        const char* text;
    };

    // Seconds are rounded up, so 4.01 shows 5 and 0.2 shows 1, and the line never says 0. At
    // exactly 0 the text changes to the one for closing the ad.
    for (const Case& c : {
             Case{true, 5.0, "Reward in 5"},
             Case{true, 4.01, "Reward in 5"},
             Case{true, 0.2, "Reward in 1"},
             Case{true, 0.0, "Reward earned: close the ad"},
             Case{false, 2.5, "Close in 3"},
             Case{false, 0.0, "You may close the ad"},
         })
    {
        EXPECT_EQ(AdPlaceholderView::CountdownText(c.rewarded, c.remaining), c.text);
    }
}

} // namespace
} // namespace game
