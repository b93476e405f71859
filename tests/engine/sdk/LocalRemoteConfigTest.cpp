/*
 * Runs a local remote config inside a real engine, with a file in the data directory playing the
 * server. A fetch reads that file, and a separate activation makes the fetched values visible to
 * readers. Answers come while frames run, not inside the calls, so the tests make a request, run
 * frames and then look at the result. Scripted outcomes and latencies stand in for failures and
 * slow answers, and the last test restarts the engine to see which values survive.
 */
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/sdk/SdkServices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace engine
{
namespace
{

constexpr double kFrame = 1.0 / 60.0;

class LocalRemoteConfigTest : public testing::Test
{
protected:
    LocalRemoteConfigTest()
        : _dir(std::filesystem::temp_directory_path() / ("boxgym_remote_" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(_dir);
        // The directory has to exist before a test writes the server file, because an output
        // stream does not create directories.
        std::filesystem::create_directories(_dir);
        _engine = std::make_unique<Engine>(EngineOptions{.dataDir = _dir});
        _engine->GetSystemClock().SetManual(DateTime::FromDate(2026, 3, 1, 12, 0, 0));
    }

    ~LocalRemoteConfigTest() override
    {
        // The engine goes first, so that it is no longer using the directory when that is deleted.
        _engine.reset();
        std::filesystem::remove_all(_dir);
    }

    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // the next fetch. Earlier contents are replaced.
    void WriteRemote(const std::string& text) { std::ofstream(_dir / SdkServices::kRemoteConfigFile) << text; }

    // Looked up on each call, so it still reaches the right object after a test has replaced the
    // engine.
    LocalRemoteConfig& Remote() { return _engine->GetService<SdkServices>().GetLocalRemoteConfig(); }

    void RunFrames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            _engine->RunFrame(kFrame);
        }
    }

    /// Fetches and activates; the fetch's outcome.
    std::optional<TaskOutcome> FetchAndActivate(double cacheExpiration = 0.0)
    {
        std::optional<TaskOutcome> outcome;
        // The callback writes to a local variable, so this helper suits only fetches that answer
        // within the one frame run below. The outcome stays empty if no answer came.
        Remote().FetchAsync(cacheExpiration, [&](TaskOutcome ended) { outcome = ended; });
        RunFrames(1);
        // The callback may be null; the activation still takes place when the next frame runs.
        Remote().ActivateAsync(nullptr);
        RunFrames(1);
        return outcome;
    }

    // The map sorts by key, so comparisons do not depend on the order in which the keys are
    // listed.
    std::map<std::string, std::string> Active()
    {
        std::map<std::string, std::string> values;
        for (const std::string& key : Remote().GetKeys())
        {
            values[key] = Remote().GetString(key);
        }
        return values;
    }

    std::filesystem::path _dir;
    std::unique_ptr<Engine> _engine;
};

TEST_F(LocalRemoteConfigTest, ValuesAreTextAndBecomeActiveOnlyWhenActivated)
{
    // One value of each kind: an object becomes compact JSON text, a number its digits, and a
    // string its text without quotes.
    WriteRemote(R"({"config_admob_revenue": {"IgnoreRevenueTracking": true}, "name": "gym", "count": 3})");
    std::optional<TaskOutcome> outcome;
    Remote().FetchAsync(0.0, [&](TaskOutcome ended) { outcome = ended; });
    EXPECT_FALSE(outcome.has_value()) << "never inside the call";
    EXPECT_EQ(Remote().GetInfo().lastFetchStatus, LastFetchStatus::Pending);
    RunFrames(1);
    ASSERT_EQ(outcome, TaskOutcome::Completed);
    EXPECT_EQ(Remote().GetInfo().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(Remote().GetInfo().fetchTime, DateTime::FromDate(2026, 3, 1, 12, 0, 0));
    EXPECT_TRUE(Remote().GetKeys().empty()) << "fetched, not yet active";

    bool activated = false;
    Remote().ActivateAsync([&](bool result) { activated = result; });
    RunFrames(1);
    EXPECT_TRUE(activated);
    const std::map<std::string, std::string> expected{
        {"config_admob_revenue", R"({"IgnoreRevenueTracking":true})"}, {"count", "3"}, {"name", "gym"}};
    EXPECT_EQ(Active(), expected);
    EXPECT_EQ(Remote().GetString("missing"), "");
}

TEST_F(LocalRemoteConfigTest, AnUnreadableFileIsAFailedFetchNamingTheFile)
{
    struct Case
    {
        const char* text;
        bool fails;
    };

    // A missing file counts as a successful fetch with no values. Valid JSON that is not an object
    // fails just like text that does not parse.
    const Case cases[] = {{nullptr, false}, {"{}", false}, {"{not json", true}, {"[1, 2]", true}, {"\"text\"", true}};
    for (const Case& c : cases)
    {
        // Removes the previous row's file, since the row without text depends on there being none.
        std::filesystem::remove(_dir / SdkServices::kRemoteConfigFile);
        if (c.text != nullptr)
        {
            WriteRemote(c.text);
        }
        // A new capture for each row, so errors from earlier rows are not counted again.
        LogCapture log;
        const std::optional<TaskOutcome> outcome = FetchAndActivate();
        const std::string label = c.text ? c.text : "(no file)";
        EXPECT_EQ(outcome, c.fails ? TaskOutcome::Faulted : TaskOutcome::Completed) << label;
        const FetchInfo info = Remote().GetInfo();
        EXPECT_EQ(info.lastFetchStatus, c.fails ? LastFetchStatus::Failure : LastFetchStatus::Success) << label;
        EXPECT_EQ(info.lastFetchFailureReason, c.fails ? FetchFailureReason::Error : FetchFailureReason::None) << label;
        EXPECT_EQ(log.Count(LogLevel::Error), c.fails ? 1 : 0) << label;
        if (c.fails)
        {
            EXPECT_NE(log.Entries()[0].message.find(SdkServices::kRemoteConfigFile), std::string::npos) << label;
        }
        EXPECT_TRUE(Active().empty()) << label;
    }
}

TEST_F(LocalRemoteConfigTest, ScriptedOutcomesSetTheTaskAndTheStatus)
{
    using Outcome = LocalRemoteConfig::FetchOutcome;

    struct Case
    {
        Outcome outcome;
        TaskOutcome task;
        LastFetchStatus status;
        FetchFailureReason reason;
    };

    // The task's result and the stored status are separate: a cancelled fetch is stored as a
    // failure with the general error reason, and the pending row completes its task while the
    // status stays pending.
    const Case cases[] = {
        {Outcome::Throttled, TaskOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled},
        {Outcome::Error, TaskOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error},
        {Outcome::Cancelled, TaskOutcome::Cancelled, LastFetchStatus::Failure, FetchFailureReason::Error},
        {Outcome::Pending, TaskOutcome::Completed, LastFetchStatus::Pending, FetchFailureReason::None},
    };
    Remote().SetThrottleSeconds(90);
    for (const Case& c : cases)
    {
        Remote().SetFetchOutcome(c.outcome);
        EXPECT_EQ(FetchAndActivate(), c.task) << static_cast<int>(c.outcome);
        EXPECT_EQ(Remote().GetInfo().lastFetchStatus, c.status) << static_cast<int>(c.outcome);
        EXPECT_EQ(Remote().GetInfo().lastFetchFailureReason, c.reason) << static_cast<int>(c.outcome);
    }
    // The throttled row ran at 12:00:00, and 90 seconds later is 12:01:30. The rows after it leave
    // that time alone.
    EXPECT_EQ(Remote().GetInfo().throttledEndTime, DateTime::FromDate(2026, 3, 1, 12, 1, 30));
}

TEST_F(LocalRemoteConfigTest, AnswersWaitForTheirLatencyAndANeverEndingFetchNeverAnswers)
{
    Remote().SetLatency({.dependencyCheck = 0.4});
    std::optional<DependencyStatus> status;
    Remote().CheckAndFixDependenciesAsync([&](DependencyStatus answered) { status = answered; });
    int frames = 0;
    // The limit of 600 frames, 10 seconds, ends the loop if the answer never comes.
    while (!status && frames < 600)
    {
        _engine->RunFrame(kFrame);
        ++frames;
    }
    EXPECT_EQ(status, DependencyStatus::Available);
    EXPECT_GE(frames, 24) << "0.4 s at 60 frames a second";
    // 0.4 * 60 is 24 frames; the two extra leave room for rounding in the summed frame times and
    // for delivery.
    EXPECT_LE(frames, 26);

    Remote().SetFetchOutcome(LocalRemoteConfig::FetchOutcome::NeverEnds);
    bool answered = false;
    Remote().FetchAsync(0.0, [&](TaskOutcome) { answered = true; });
    // 300 frames are 5 seconds of engine time.
    RunFrames(300);
    EXPECT_FALSE(answered);
    EXPECT_EQ(Remote().GetInfo().lastFetchStatus, LastFetchStatus::Pending);
    // A fetch that never ends is not queued as a waiting answer, so only the status shows that it
    // is still open.
    EXPECT_EQ(Remote().PendingAnswers(), 0u);
}

TEST_F(LocalRemoteConfigTest, AFreshCacheIsReusedAndAZeroExpiryAlwaysReads)
{
    WriteRemote(R"({"a": "1"})");
    FetchAndActivate();
    WriteRemote(R"({"a": "2"})");
    _engine->GetSystemClock().Advance(60);
    // The cached values are 60 seconds old, well under 3600, so the changed file is not read. An
    // expiry of 0 below forces the read.
    FetchAndActivate(3600.0);
    EXPECT_EQ(Remote().GetString("a"), "1") << "within the expiry";
    FetchAndActivate(0.0);
    EXPECT_EQ(Remote().GetString("a"), "2");
    // The time of the second read: 12:00:00 plus the 60 seconds advanced.
    EXPECT_EQ(Remote().GetInfo().fetchTime, DateTime::FromDate(2026, 3, 1, 12, 1, 0));
}

TEST_F(LocalRemoteConfigTest, TokensReachTheListenersAtTheNextFrame)
{
    std::optional<std::string> requested;
    Remote().SetToken("token-1");
    Remote().RequestTokenAsync([&](std::optional<std::string> token) { requested = token; });
    RunFrames(1);
    EXPECT_EQ(requested, "token-1");

    Remote().SetTokenRequestFails(true);
    // Needed because the check inside the callback would pass unnoticed if the callback never ran.
    bool called = false;
    Remote().RequestTokenAsync([&](std::optional<std::string> token) {
        called = true;
        // A failed request still answers, with an empty optional in place of a token.
        EXPECT_FALSE(token.has_value());
    });
    RunFrames(1);
    EXPECT_TRUE(called);

    std::vector<std::string> heard;
    const int kept = Remote().AddTokenReceivedListener([&](const std::string& token) { heard.push_back(token); });
    // Fails the test if it is ever called, which proves that removing one listener leaves the
    // other in place.
    const int removed = Remote().AddTokenReceivedListener([&](const std::string&) { ADD_FAILURE(); });
    Remote().RemoveTokenReceivedListener(removed);
    Remote().IssueToken("token-2");
    EXPECT_TRUE(heard.empty());
    RunFrames(1);
    EXPECT_EQ(heard, std::vector<std::string>{"token-2"});
    Remote().RemoveTokenReceivedListener(kept);
}

TEST_F(LocalRemoteConfigTest, ActivatedValuesAreActiveAtTheNextStart)
{
    WriteRemote(R"({"config_admob_revenue": {"IgnoreRevenueTracking": true}})");
    FetchAndActivate();
    // Changed after the activation and not fetched again, so the stored values and the server file
    // now differ.
    WriteRemote(R"({"config_admob_revenue": "changed later"})");
    // The old engine is released first; assigning directly would build the new one on the same
    // directory while the old one still existed.
    _engine.reset();
    _engine = std::make_unique<Engine>(EngineOptions{.dataDir = _dir});
    // The new engine has neither fetched nor activated, so these values can only come from what
    // the first one stored.
    EXPECT_EQ(
        Active(), (std::map<std::string, std::string>{{"config_admob_revenue", R"({"IgnoreRevenueTracking":true})"}}))
        << "what the last run activated, not what is on the server now";
}

} // namespace
} // namespace engine
