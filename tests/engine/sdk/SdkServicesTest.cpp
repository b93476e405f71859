/*
 * Checks the engine's SDK services as a game would use them: log files in the data folder, thread
 * limits, callbacks held back until a frame runs, and replacement of a built-in backend. All tests
 * but the plain haptics count build an Engine and fetch SdkServices from it. Requests go in
 * through the service getters, and the results are read from files, in-memory logs or small
 * recording doubles. Where delivery waits for a frame, the test checks before and after RunFrame,
 * so the order of those calls matters.
 */
#include "engine/sdk/SdkServices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace engine
{
namespace
{

// Keeps successful conversion payloads in order of arrival. The other callbacks drop their data,
// so a failure reported by mistake would show up here only as a missing entry.
class RecordingListener : public IConversionListener
{
public:
    void OnConversionDataSuccess(const std::string& data) override { conversions.push_back(data); }

    void OnConversionDataFail(const std::string&) override {}

    void OnAppOpenAttribution(const std::string&) override {}

    void OnAppOpenAttributionFailure(const std::string&) override {}

    std::vector<std::string> conversions;
};

// Counts plays whether or not it is active, so the count shows exactly which calls reached this
// object.
class CountingHaptics : public IHaptics
{
public:
    void SetActive(bool active) override { _active = active; }

    bool IsActive() const override { return _active; }

    void Play(HapticType) override { ++plays; }

    int plays = 0;

private:
    bool _active = true;
};

TEST(SdkServicesTest, WritesTheServiceFilesInTheDataFolder)
{
    // The process id keeps test processes running at the same time out of each other's folder. The
    // folder is cleared first because an id can be reused after an earlier run that left files
    // behind.
    const auto dir = std::filesystem::temp_directory_path() / ("boxgym_sdk_files_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        // The inner block destroys the engine before the files are read, so output held back until
        // shutdown is also on disk by then.
        Engine engine({.dataDir = dir});
        auto& sdk = engine.GetService<SdkServices>();
        sdk.GetAnalytics().LogEvent("game_launch", {{"step", "1"}});
        sdk.GetSecondAnalytics().CustomEvent("game_launch", {{"step", "1"}});
        sdk.GetAttribution().SendEvent("first_open", {});
        sdk.GetNotifications().RegisterChannel({.id = "default_channel"});
    }
    EXPECT_TRUE(std::filesystem::exists(dir / SdkServices::kNotificationsFile));
    // Both analytics backends share this file, one JSON object per line in call order: LogEvent
    // wrote the first line, CustomEvent the second.
    std::ifstream analytics(dir / SdkServices::kAnalyticsFile);
    std::string first;
    std::string second;
    std::getline(analytics, first);
    std::getline(analytics, second);
    EXPECT_EQ(nlohmann::json::parse(first)["backend"], "analytics");
    EXPECT_EQ(nlohmann::json::parse(first)["params"]["step"], "1");
    EXPECT_EQ(nlohmann::json::parse(second)["backend"], "analytics2");
    std::ifstream attribution(dir / SdkServices::kAttributionFile);
    std::string line;
    std::getline(attribution, line);
    EXPECT_EQ(nlohmann::json::parse(line)["name"], "first_open");
    std::filesystem::remove_all(dir);
}

TEST(SdkServicesTest, TheSecondBackendRefusesOtherThreads)
{
    Engine engine;
    auto& sdk = engine.GetService<SdkServices>();
    std::thread worker([&sdk] { sdk.GetSecondAnalytics().CustomEvent("off_thread", {}); });
    // Joining first means the log is read only after the call has returned, so an empty log shows
    // a dropped event and not a late one.
    worker.join();
    EXPECT_TRUE(sdk.GetAnalyticsLog().Records().empty());
}

TEST(SdkServicesTest, AFrameDrainsWorkQueuedFromOtherThreads)
{
    Engine engine;
    auto& sdk = engine.GetService<SdkServices>();
    bool ran = false;
    std::thread worker([&] { sdk.GetDispatcher().Enqueue([&ran] { ran = true; }); });
    // After the join the work is certainly queued, so a false flag shows that Enqueue does not run
    // it on the spot.
    worker.join();
    EXPECT_FALSE(ran);
    engine.RunFrame(1.0 / 60.0);
    EXPECT_TRUE(ran);
}

TEST(SdkServicesTest, AttributionAnswersAListenerWithOrganicDataAfterStart)
{
    Engine engine;
    auto& sdk = engine.GetService<SdkServices>();
    auto shared = std::make_shared<RecordingListener>();
    RecordingListener& listener = *shared;
    sdk.GetAttribution().Init("secret-key", "app", shared);
    sdk.GetAttribution().SetCustomerUserId("install-1");
    sdk.GetAttribution().Start();
    // Start does not call the listener itself; the answer arrives during the next frame.
    EXPECT_TRUE(listener.conversions.empty());
    engine.RunFrame(1.0 / 60.0);
    EXPECT_EQ(listener.conversions, (std::vector<std::string>{LocalAttribution::kOrganicConversionData}));
    EXPECT_EQ(sdk.GetLocalAttribution().GetCustomerUserId(), "install-1");
    // Searches the whole serialized record, so the key would be found in whichever field it ended
    // up.
    for (const auto& record : sdk.GetAttributionLog().Records())
    {
        EXPECT_EQ(record.dump().find("secret-key"), std::string::npos) << "the developer key is a secret";
    }
}

TEST(SdkServicesTest, AReplacementTakesOverAndClearingItRestoresTheStandIn)
{
    Engine engine;
    auto& sdk = engine.GetService<SdkServices>();
    auto replacement = std::make_unique<CountingHaptics>();
    // Taken before the move, which leaves the unique_ptr null. Ownership goes to the service, so
    // this reference must not be used once the replacement is cleared.
    CountingHaptics& counting = *replacement;
    sdk.SetHaptics(std::move(replacement));
    sdk.GetHaptics().Play(HapticType::Success);
    EXPECT_EQ(counting.plays, 1);
    EXPECT_EQ(sdk.GetLocalHaptics().TotalCount(), 0);

    sdk.SetHaptics(nullptr);
    sdk.GetHaptics().Play(HapticType::Success);
    EXPECT_EQ(sdk.GetLocalHaptics().Count(HapticType::Success), 1);
}

TEST(SdkServicesTest, HapticsCountOnlyWhileActive)
{
    LocalHaptics haptics;
    for (HapticType type : kAllHapticTypes)
    {
        haptics.Play(type);
    }
    haptics.SetActive(false);
    haptics.Play(HapticType::Selection);
    // The loop plays each type once, giving nine. The extra Selection play comes while inactive,
    // so its own count stays at 1.
    EXPECT_EQ(haptics.TotalCount(), 9);
    EXPECT_EQ(haptics.Count(HapticType::Selection), 1);
}

TEST(SdkServicesTest, DueNotificationsFireDuringTheFrame)
{
    Engine engine;
    // With a manual clock the due time is reached by Advance, not by waiting: the first frame runs
    // ten seconds early, the second at the fire time.
    engine.GetSystemClock().SetManual(DateTime::FromDate(2024, 6, 1));
    auto& sdk = engine.GetService<SdkServices>();
    int received = 0;
    sdk.GetNotifications().RegisterChannel({.id = "default_channel"});
    sdk.GetNotifications().AddReceivedListener([&received](const ScheduledNotification&) { ++received; });
    sdk.GetNotifications().SendNotification(
        {.title = "Back?", .fireTime = engine.GetSystemClock().LocalNow().AddSeconds(10)}, "default_channel", 0);
    engine.RunFrame(1.0 / 60.0);
    EXPECT_EQ(received, 0);
    engine.GetSystemClock().Advance(10);
    engine.RunFrame(1.0 / 60.0);
    EXPECT_EQ(received, 1);
}

} // namespace
} // namespace engine
