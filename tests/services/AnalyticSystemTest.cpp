/*
 * Sends events through the analytics component's commands and checks what reaches the logs of the
 * local SDK backends. In the first fixture an event goes from a command, through the component,
 * into the "analytics" and "analytics2" records. A parameterised suite checks the conversion of
 * alternating keys and values by itself. A second fixture loads a list of allowed names from a
 * temporary asset directory, and GenerateDataListEventAppsFlyer has to build that list before a
 * name gets through to attribution. The last of its tests sends from several threads while the
 * list is rebuilt and the component is destroyed.
 */
#include "services/AnalyticSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "framework/ApiSystem.h"
#include "framework/VAssetLibrary.h"
#include "services/ServiceTypes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

namespace game
{
namespace
{

using Pairs = AnalyticSystem::KeyValuePairs;
using engine::EventParameters;

bool LogEvent(const std::string& name, const Pairs& pairs = {})
{
    return ApiSystem::Execute<bool>(AnalyticSystem::CMD_Analytic_LogEventFirebaseAndUnity, name, pairs);
}

// The answer is true even for a name the allowed list drops, so tests that need to know what was
// really sent read SentNames instead.
bool LogEventAppsflyer(const std::string& name, const Pairs& pairs = {})
{
    return ApiSystem::Execute<bool>(AnalyticSystem::CMD_Analytic_LogEventAppsflyer, name, pairs);
}

class AnalyticSystemTest : public testing::Test
{
protected:
    AnalyticSystemTest()
    {
        // Nothing else in this fixture starts the local analytics service. Left stopped, the
        // "analytics" backend would record no events.
        sdk.GetLocalAnalytics().Start();
        system = &engine.GetScenes().GetActiveScene().CreateNode("Analytics").AddComponent<AnalyticSystem>();
    }

    /// The analytics log's records of one backend, as (name, params) with params "" when absent.
    std::vector<std::pair<std::string, nlohmann::ordered_json>> Records(const std::string& backend)
    {
        std::vector<std::pair<std::string, nlohmann::ordered_json>> result;
        for (const auto& record : sdk.GetAnalyticsLog().Records())
        {
            // User properties share this log with events. They are left out so that the sizes and
            // indexes in the tests count events alone.
            if (record["backend"] == backend && record["kind"] != "user_property")
            {
                // Absent params become the JSON string "", which differs from an empty object
                // "{}". The tests need that difference: for an event without pairs, "analytics"
                // has no params and "analytics2" has an empty map.
                result.emplace_back(record["name"], record.contains("params") ? record["params"] : "");
            }
        }
        return result;
    }

    engine::Engine engine;
    // Initialised from engine, so it has to stay declared after it.
    engine::SdkServices& sdk = engine.GetService<engine::SdkServices>();
    AnalyticSystem* system = nullptr;
};

TEST_F(AnalyticSystemTest, EventsWithParametersReachBothBackendsInOrder)
{
    EXPECT_TRUE(LogEvent("click_shop_1", {"level", 3, "dept", "STORE01"}));
    EXPECT_TRUE(LogEvent("game_launch"));
    EXPECT_TRUE(LogEvent("reward_received", {"value", 0.25, "double", true}));

    const auto primary = Records("analytics");
    ASSERT_EQ(primary.size(), 3u);
    EXPECT_EQ(primary[0].first, "click_shop_1");
    // The dump of an ordered_json keeps insertion order, so this comparison also fails if "dept"
    // comes before "level". Values arrive as text: 3 becomes "3", and below true becomes "True"
    // with a capital.
    EXPECT_EQ(primary[0].second.dump(), R"({"level":"3","dept":"STORE01"})");
    EXPECT_EQ(primary[1].first, "game_launch");
    EXPECT_EQ(primary[1].second, "") << "an event without pairs has no parameters";
    EXPECT_EQ(primary[2].second.dump(), R"({"value":"0.25","double":"True"})");

    const auto second = Records("analytics2");
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].second.dump(), R"({"level":"3","dept":"STORE01"})");
    EXPECT_EQ(second[1].second.dump(), "{}") << "the second backend gets an empty map";
}

struct PairsCase
{
    // Used as the gtest suffix of the case, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    Pairs pairs;
    EventParameters expected;
};

class ParameterMapTest : public testing::TestWithParam<PairsCase>
{};

TEST_P(ParameterMapTest, BuildsTheMapFromAlternatingPairs)
{
    EXPECT_EQ(AnalyticSystem::ToParameterMap(GetParam().pairs), GetParam().expected);
}

// In the second case "a" takes 1, the empty key is dropped with its 2, "b" goes because its value
// is null, the later "a" with 3 loses to the first, and "trailing" has no value. That leaves {"a":
// "1"}.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ParameterMapTest,
    testing::Values(
        PairsCase{"Empty", {}, {}},
        PairsCase{"SkipsEmptyNullAndRepeatedKeys", {"a", 1, "", 2, "b", nullptr, "a", 3, "trailing"}, {{"a", "1"}}},
        PairsCase{"NullKeySkipped", {nullptr, 1, "c", 2.5f}, {{"c", "2.5"}}},
        PairsCase{"KeepsOrder", {"z", "1", "y", "2", "x", "3"}, {{"z", "1"}, {"y", "2"}, {"x", "3"}}},
        PairsCase{"OneElement", {"lonely"}, {}}),
    [](const testing::TestParamInfo<PairsCase>& info) { return info.param.name; });

TEST_F(AnalyticSystemTest, AKeyThatIsNotTextFailsTheCommand)
{
    engine::LogCapture log;
    // A null key is skipped, but the integer key 7 makes the command throw. Execute logs the
    // exception and answers false, and no record is left behind.
    EXPECT_FALSE(LogEvent("bad", {7, "value"}));
    EXPECT_TRUE(log.ContainsText("Exception when executing command CMD_Analytic_LogEventFirebaseAndUnity"));
    EXPECT_TRUE(Records("analytics").empty());
}

TEST_F(AnalyticSystemTest, BeforeTheServiceStartsOnlyTheSecondBackendGetsEvents)
{
    // Undoes the start made by the fixture. The command still answers true, because a stopped
    // primary service is reported by an ordinary log line and not as a failure.
    sdk.GetLocalAnalytics().Stop();
    engine::LogCapture log;
    EXPECT_TRUE(LogEvent("loading_splash_screen"));
    EXPECT_TRUE(log.Contains("Firebase not yet inited! eventName:loading_splash_screen", engine::LogLevel::Log));
    EXPECT_TRUE(Records("analytics").empty());
    EXPECT_EQ(Records("analytics2").size(), 1u);
}

TEST_F(AnalyticSystemTest, AnEventFromAWorkerThreadReachesTheSecondBackendAfterTheNextFrame)
{
    engine::LogCapture log;
    bool result = false;
    std::thread worker([&result] { result = LogEvent("mission_finish", {"id", 4}); });
    // Joining before result is read lets a plain bool do, with no atomic. It also ensures that the
    // call is over before the records are checked.
    worker.join();
    EXPECT_TRUE(result);
    EXPECT_EQ(Records("analytics").size(), 1u) << "the primary service is called on the calling thread";
    EXPECT_TRUE(Records("analytics2").empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);

    // The event for the second backend waits for a frame when it comes from another thread, so it
    // is missing above and present after this call.
    engine.RunFrame(1.0 / 60.0);
    const auto second = Records("analytics2");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].second.dump(), R"({"id":"4"})");
}

TEST_F(AnalyticSystemTest, EnableLogDumpsTheEventAndItsPairs)
{
    system->enableLog = true;
    engine::LogCapture log;
    LogEvent("tutorial_start", {"step", 1, "skip", nullptr});
    // The dump shows the raw pairs: "skip" appears with empty text for its null value, although
    // ToParameterMap drops such a pair.
    EXPECT_TRUE(log.Contains("------> LogEvent: tutorial_start\n\tstep: 1\n\tskip: ", engine::LogLevel::Log));
}

TEST_F(AnalyticSystemTest, WithoutAnInstanceBothCommandsAnswerFalse)
{
    // Takes effect at once, with no frame needed. From here system points to a destroyed
    // component, so the rest of the test uses only commands and static methods.
    engine.DestroyImmediate(&system->GetNode());
    engine::LogCapture log;
    EXPECT_FALSE(LogEvent("game_launch"));
    EXPECT_FALSE(LogEventAppsflyer("first_open"));
    AnalyticSystem::LogEvent("game_launch", {});
    // The same message is expected at Warning here and at Log after the attribution call, so the
    // level is part of the match.
    EXPECT_TRUE(log.Contains("AnalyticSystem not found!", engine::LogLevel::Warning));
    AnalyticSystem::LogEventAppsflyer("first_open", {});
    EXPECT_TRUE(log.Contains("AnalyticSystem not found!", engine::LogLevel::Log));
    EXPECT_TRUE(sdk.GetAnalyticsLog().Records().empty());
}

TEST_F(AnalyticSystemTest, ASecondInstanceRemovesItself)
{
    engine::LogCapture log;
    engine::Node& other = engine.GetScenes().GetActiveScene().CreateNode("Analytics2");
    other.AddComponent<AnalyticSystem>();
    EXPECT_TRUE(log.Contains("Multiple AnalyticSystem found!!!", engine::LogLevel::Warning));
    // The surplus component is gone only after a frame has run. Its node survives, which is why
    // other can still be asked for the component.
    engine.RunFrame(1.0 / 60.0);
    EXPECT_EQ(other.GetComponent<AnalyticSystem>(), nullptr);
    EXPECT_EQ(AnalyticSystem::Instance(), system);
    EXPECT_TRUE(LogEvent("still_works"));
}

TEST_F(AnalyticSystemTest, UndeclaredAdjustCommandIsNotFound)
{
    engine::LogCapture log;
    EXPECT_FALSE(ApiSystem::Execute<bool>(AnalyticSystem::CMD_Analytic_LogEventAdjust, std::string("x"), Pairs{}));
    EXPECT_TRUE(log.ContainsText("Command CMD_Analytic_LogEventAdjust can not be found!"));
}

// --- Attribution and its allowed list ---

class AttributionAllowListTest : public testing::Test
{
protected:
    // The process id in the directory name keeps test processes that run side by side from sharing
    // files.
    AttributionAllowListTest()
        : _root(std::filesystem::temp_directory_path() / ("boxgym_allow_" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(_root / "variables");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the engine is created on the directory.
        std::ofstream(_root / "variables" / "listEventAppsFlyer.json")
            << R"({"type": "ListEventAppsFlyerAsset", "value": ["first_open", "studio_unlock"]})";
        engine = std::make_unique<engine::Engine>(engine::EngineOptions{.assetsDir = _root});
        RegisterServiceTypes(*engine);
        auto& component = engine->GetScenes().GetActiveScene().CreateNode("Analytics").AddComponent<AnalyticSystem>();
        component.listEventAppsFlyerAsset = engine::Ref<ListEventAppsFlyerAsset>(
            engine->GetService<VAssetLibrary>().Get<ListEventAppsFlyerAsset>("listEventAppsFlyer"));
    }

    ~AttributionAllowListTest() override
    {
        // The engine goes first, so the directory is not removed under a running engine.
        engine.reset();
        std::filesystem::remove_all(_root);
    }

    std::vector<std::string> SentNames()
    {
        std::vector<std::string> names;
        for (const auto& record : engine->GetService<engine::SdkServices>().GetAttributionLog().Records())
        {
            if (record["kind"] == "event")
            {
                names.push_back(record["name"]);
            }
        }
        return names;
    }

    std::unique_ptr<engine::Engine> engine;

private:
    std::filesystem::path _root;
};

TEST_F(AttributionAllowListTest, NothingIsSentOrLoggedBeforeTheListIsBuilt)
{
    engine::LogCapture log;
    // The component already holds the list asset, but the set of names is not built from it until
    // GenerateDataListEventAppsFlyer runs. Until then even a listed name is dropped, and the
    // answer is still true.
    EXPECT_TRUE(LogEventAppsflyer("first_open"));
    EXPECT_TRUE(SentNames().empty());
    EXPECT_FALSE(log.ContainsText("apf_LogEvent"));
}

TEST_F(AttributionAllowListTest, OnlyListedNamesAreSentExactly)
{
    AnalyticSystem::GenerateDataListEventAppsFlyer();
    engine::LogCapture log;
    EXPECT_TRUE(LogEventAppsflyer("first_open", {"managerId", "coach"}));
    // The match is case sensitive, so "First_open" is dropped just like the unlisted
    // "mission_claim".
    EXPECT_TRUE(LogEventAppsflyer("First_open"));
    EXPECT_TRUE(LogEventAppsflyer("mission_claim"));
    EXPECT_TRUE(LogEventAppsflyer("studio_unlock"));
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"first_open", "studio_unlock"}));
    EXPECT_TRUE(log.Contains(R"(apf_LogEvent: first_open, {"managerId":"coach"})", engine::LogLevel::Log));
    EXPECT_FALSE(log.ContainsText("mission_claim"));
    const auto records = engine->GetService<engine::SdkServices>().GetAttributionLog().Records();
    EXPECT_EQ(records.front()["params"]["managerId"], "coach");
}

TEST_F(AttributionAllowListTest, WorkerThreadsSendWhileTheListIsRebuiltAndTheInstanceGoes)
{
    engine::Log::SetEcho(false);
    AnalyticSystem::GenerateDataListEventAppsFlyer();
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
    {
        workers.emplace_back([&go] {
            // Holds the workers back until all four exist, so that their calls overlap with the
            // rebuilding below rather than finishing one thread at a time.
            while (!go)
            {
                std::this_thread::yield();
            }
            for (int i = 0; i < 300; ++i)
            {
                // Odd i sends the listed name and even i the unlisted one, so each worker tries
                // "first_open" 150 times, 600 in all.
                LogEventAppsflyer(i % 2 ? "first_open" : "mission_claim");
            }
        });
    }
    go = true;
    for (int i = 0; i < 300; ++i)
    {
        AnalyticSystem::GenerateDataListEventAppsFlyer();
    }
    // Destroy is deferred to the frame that follows, and both may happen while workers are still
    // sending.
    engine->Destroy(&AnalyticSystem::Instance()->GetNode());
    engine->RunFrame(1.0 / 60.0);
    for (std::thread& worker : workers)
    {
        worker.join();
    }
    EXPECT_EQ(AnalyticSystem::Instance(), nullptr);
    // How many events got through depends on timing, so no count is checked, only that the
    // unlisted name never slipped past during a rebuild.
    for (const std::string& name : SentNames())
    {
        EXPECT_EQ(name, "first_open");
    }
}

} // namespace
} // namespace game
