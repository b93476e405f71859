/*
 * Follows the start of the Firebase service frame by frame, from the dependency check through the
 * fetch to the activation of remote values. The fixture writes the remote values to a file in a
 * temporary data directory, and the tests set latency and outcome on the local service before they
 * call Init. Readiness is the central state: config reads give nullopt until it is reached, and
 * afterwards a value that may be empty. Other tests follow the push token to the attribution log
 * and check the states of the separate RemoteConfig component.
 */
#include "services/FirebaseSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/sdk/SdkServices.h"
#include "services/RemoteConfig.h"
#include "services/Zeqo_AppsFlyer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace game
{
namespace
{

constexpr double kFrame = 1.0 / 60.0;
using FetchOutcome = engine::LocalRemoteConfig::FetchOutcome;

class FirebaseSystemTest : public testing::Test
{
protected:
    FirebaseSystemTest()
        : _dir(std::filesystem::temp_directory_path() / ("boxgym_firebase_" + std::to_string(getpid())))
    {
        // Tests in one process share this directory name, so whatever an earlier one left is
        // removed first.
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        _engine = std::make_unique<engine::Engine>(engine::EngineOptions{.dataDir = _dir});
        // A fixed time makes the logged dates predictable, such as 12:00:00 for the last fetch and
        // 13:00:00 for the end of throttling.
        _engine->GetSystemClock().SetManual(engine::DateTime::FromDate(2026, 3, 1, 12, 0, 0));
        // Has to be in place before a test calls Init, so that the fetch finds it. One value is an
        // object and the other plain text, because the two are turned into strings differently.
        std::ofstream(_dir / engine::SdkServices::kRemoteConfigFile)
            << R"({"config_admob_revenue": {"IgnoreRevenueTracking": true}, "gymName": "Iron Den"})";
    }

    ~FirebaseSystemTest() override
    {
        // Destroyed before its data directory is removed.
        _engine.reset();
        std::filesystem::remove_all(_dir);
    }

    engine::SdkServices& Sdk() { return _engine->GetService<engine::SdkServices>(); }

    engine::LocalRemoteConfig& Remote() { return Sdk().GetLocalRemoteConfig(); }

    /// Frames run until ready, or -1 after `limit` frames.
    int RunUntilReady(int limit = 120)
    {
        // Readiness is tested after each frame and counting starts at 1, so a result of 1 means
        // that the first frame was enough.
        for (int frame = 1; frame <= limit; ++frame)
        {
            _engine->RunFrame(kFrame);
            if (FirebaseSystem::isReady())
            {
                return frame;
            }
        }
        return -1;
    }

    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            _engine->RunFrame(kFrame);
        }
    }

    /// The texts appear in the log in this order (others may come between).
    static bool LoggedInOrder(const engine::LogCapture& log, const std::vector<std::string>& texts)
    {
        size_t next = 0;
        for (const auto& entry : log.Entries())
        {
            // One log entry can match at most one text, and the search moves on only after a
            // match. Texts that were logged in the wrong order therefore leave next short of the
            // end.
            if (next < texts.size() && entry.message == texts[next])
            {
                ++next;
            }
        }
        return next == texts.size();
    }

    std::filesystem::path _dir;
    std::unique_ptr<engine::Engine> _engine;
};

TEST_F(FirebaseSystemTest, StartsTheAnalyticsAndIsReadyBeforeTheNewValuesAreActive)
{
    engine::LogCapture log;
    // At 60 frames a second, 0.4 s is 24 frames. The 20 frames run below cover about 0.33 s and
    // must not be enough.
    Remote().SetLatency({.dependencyCheck = 0.4});
    FirebaseSystem::Init();
    EXPECT_FALSE(FirebaseSystem::isReady());
    // Not ready gives nullopt, which callers can tell from the empty map they get when the service
    // is ready but has no values.
    EXPECT_EQ(FirebaseSystem::GetConfig(), std::nullopt);
    EXPECT_EQ(FirebaseSystem::GetConfigByKey(FirebaseSystem::CONFIG_ADMOB_REVENUE), std::nullopt);
    EXPECT_EQ(Remote().GetLogLevel(), engine::PlatformLogLevel::Error);

    RunFrames(20);
    EXPECT_FALSE(Sdk().GetAnalytics().IsStarted()) << "not before the dependency check passes";
    EXPECT_FALSE(FirebaseSystem::isReady());
    const int frames = RunUntilReady();
    ASSERT_GT(frames, 0);
    // 24 frames for the dependency check and up to 3 more for the steps that follow it.
    EXPECT_LE(20 + frames, 24 + 3) << "0.4 s and a frame or two";
    EXPECT_TRUE(Sdk().GetAnalytics().IsStarted());
    EXPECT_TRUE(FirebaseSystem::HasApp());
    EXPECT_TRUE(log.Contains("Firebase Init successfully!", engine::LogLevel::Warning));
    EXPECT_TRUE(LoggedInOrder(
        log, {"Fetch completed successfully!", "Remote data loaded and ready (last fetch time 2026-03-01 12:00:00)."}));

    // Ready while the activation is still on its way: the values are those active before.
    EXPECT_EQ(FirebaseSystem::GetConfig(), (std::map<std::string, std::string>{}));
    EXPECT_EQ(FirebaseSystem::GetConfigByKey(FirebaseSystem::CONFIG_ADMOB_REVENUE), "");
    // Activation needs one more frame after readiness, so code that reads the config the moment it
    // is ready still sees the old values.
    RunFrames(1);
    // An object comes back as compact JSON text without the spaces of the file, while a string
    // comes back without its quotes.
    const std::map<std::string, std::string> expected{
        {"config_admob_revenue", R"({"IgnoreRevenueTracking":true})"}, {"gymName", "Iron Den"}};
    EXPECT_EQ(FirebaseSystem::GetConfig(), expected);
    EXPECT_EQ(FirebaseSystem::GetConfigByKey("gymName"), "Iron Den");
    EXPECT_EQ(FirebaseSystem::GetConfigByKey("unknown"), "");
    EXPECT_EQ(Remote().FetchCount(), 1);
}

TEST_F(FirebaseSystemTest, AFailedDependencyCheckIsReadyAtOnceWithoutTheService)
{
    engine::LogCapture log;
    Remote().SetDependencyStatus(engine::DependencyStatus::UnavailableUpdateRequired);
    FirebaseSystem::Init();
    // The failure itself makes the system ready, so the game does not wait for a service it cannot
    // have.
    EXPECT_EQ(RunUntilReady(), 1);
    EXPECT_TRUE(log.Contains(
        "Could not resolve all Firebase dependencies: UnavailableUpdateRequired", engine::LogLevel::Error));
    EXPECT_FALSE(Sdk().GetAnalytics().IsStarted());
    EXPECT_FALSE(FirebaseSystem::HasApp());
    EXPECT_EQ(FirebaseSystem::GetConfig(), (std::map<std::string, std::string>{})) << "empty, never none";
    EXPECT_EQ(FirebaseSystem::GetConfigByKey(FirebaseSystem::CONFIG_ADMOB_REVENUE), "");
    // Extra frames give a wrongly started fetch or token request time to show up in the two counts
    // below.
    RunFrames(5);
    EXPECT_EQ(Remote().FetchCount(), 0);
    EXPECT_EQ(Remote().TokenListenerCount(), 0u);
}

struct FetchCase
{
    FetchOutcome outcome;
    std::vector<std::string> logged;
};

// The plain parameter interface is used because TestWithParam would bring in testing::Test a
// second time beside the fixture's own base.
class FirebaseSystemFetchTest : public FirebaseSystemTest, public testing::WithParamInterface<FetchCase>
{};

TEST_P(FirebaseSystemFetchTest, AFetchThatEndsBadlyIsLoggedAndStillReady)
{
    engine::LogCapture log;
    Remote().SetFetchOutcome(GetParam().outcome);
    FirebaseSystem::Init();
    EXPECT_GT(RunUntilReady(), 0);
    EXPECT_TRUE(LoggedInOrder(log, GetParam().logged));
    EXPECT_FALSE(log.ContainsText("Remote data loaded and ready"));
    EXPECT_TRUE(FirebaseSystem::HasApp());
    // Activation would come one frame after readiness, so two frames are enough to show that it
    // does not happen.
    RunFrames(2);
    EXPECT_EQ(FirebaseSystem::GetConfig(), (std::map<std::string, std::string>{})) << "nothing was activated";
}

// Throttling ends an hour after the fixed clock time, hence 13:00:00. Cancelled and Error share
// their second line and differ in the first, while Pending logs a completed fetch and then says
// that the call is still pending.
INSTANTIATE_TEST_SUITE_P(
    Outcomes,
    FirebaseSystemFetchTest,
    testing::Values(
        FetchCase{
            FetchOutcome::Throttled, {"Fetch encountered an error.", "Fetch throttled until 2026-03-01 13:00:00"}},
        FetchCase{FetchOutcome::Error, {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
        FetchCase{FetchOutcome::Cancelled, {"Fetch canceled.", "Fetch failed for unknown reason"}},
        FetchCase{FetchOutcome::Pending, {"Fetch completed successfully!", "Latest Fetch call still pending."}}));

TEST_F(FirebaseSystemTest, AFetchThatNeverEndsNeverGetsReady)
{
    Remote().SetFetchOutcome(FetchOutcome::NeverEnds);
    FirebaseSystem::Init();
    // 300 frames stand for 5 seconds of game time. No timeout makes the system ready within them,
    // so the config stays nullopt.
    EXPECT_EQ(RunUntilReady(300), -1);
    EXPECT_EQ(FirebaseSystem::GetConfig(), std::nullopt);
    EXPECT_TRUE(FirebaseSystem::HasApp()) << "the dependency check passed";
}

TEST_F(FirebaseSystemTest, IssuedTokensReachTheAttributionServiceOnceTheTokenArrived)
{
    engine::LogCapture log;
    // Added before Init so that the component already exists when the first token arrives.
    _engine->GetScenes().GetActiveScene().CreateNode("Attribution").AddComponent<Zeqo_AppsFlyer>();
    FirebaseSystem::Init();
    ASSERT_GT(RunUntilReady(), 0);
    // The token request is separate from readiness, so a little more time is given for it to
    // finish and for the listener to be added.
    RunFrames(2);
    EXPECT_TRUE(log.ContainsText("Push token received"));
    EXPECT_FALSE(log.ContainsText(engine::LocalRemoteConfig::kDefaultToken)) << "the token is a secret";
    EXPECT_EQ(Remote().TokenListenerCount(), 1u);

    Remote().IssueToken("refreshed-token");
    RunFrames(1);
    const auto records = Sdk().GetAttributionLog().Records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back()["kind"], "update_uninstall_token");
    // The record says only that a token was present and does not have to show its text.
    EXPECT_EQ(records.back()["hasToken"], true);
}

TEST_F(FirebaseSystemTest, AFailedTokenRequestSubscribesNothing)
{
    engine::LogCapture log;
    Remote().SetTokenRequestFails(true);
    FirebaseSystem::Init();
    // Readiness does not depend on the token: it is reached although the request fails, and only
    // the listener is missing.
    ASSERT_GT(RunUntilReady(), 0);
    RunFrames(2);
    EXPECT_EQ(Remote().TokenListenerCount(), 0u);
    EXPECT_FALSE(log.ContainsText("Push token received"));
}

TEST(RemoteConfigTest, MergesInTwoFramesAndRefusesASecondInit)
{
    engine::Engine engine;
    auto& merger = engine.GetScenes().GetActiveScene().CreateNode("Remote").AddComponent<RemoteConfig>();
    engine::LogCapture log;
    merger.Init();
    EXPECT_EQ(merger.status, RemoteConfigState::Handling);
    // A second call while the first is being handled is refused with a warning and must not
    // restart the two frames.
    merger.Init();
    EXPECT_TRUE(log.Contains("Invalid status: expecting RemoteConfigState.Idle", engine::LogLevel::Warning));
    EXPECT_EQ(merger.status, RemoteConfigState::Handling);
    engine.RunFrame(kFrame);
    EXPECT_EQ(merger.status, RemoteConfigState::Handling);
    engine.RunFrame(kFrame);
    EXPECT_EQ(merger.status, RemoteConfigState::Done);
    EXPECT_TRUE(merger.GetConfig().empty());
    merger.Init();
    // One warning came from the call made while Handling and one from the call made when Done, so
    // Init works only from Idle.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_EQ(merger.status, RemoteConfigState::Done);
}

} // namespace
} // namespace game
