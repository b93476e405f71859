/*
 * Runs the attribution component in a real engine and reads back the records that the local
 * attribution service logged. Each test adds the component, sets its fields and only then runs a
 * frame, because the component starts the service in that first frame. A conversion answer arrives
 * one frame later, which the last two tests use to see it logged or dropped.
 */
#include "services/Zeqo_AppsFlyer.h"

#include "engine/core/Engine.h"
#include "engine/sdk/SdkServices.h"
#include "framework/DiscordLogger.h"

#include <gtest/gtest.h>

namespace game
{
namespace
{

// Keeps just the kind of each record, in log order, so one comparison checks both which calls were
// made and their sequence.
std::vector<std::string> Kinds(const std::vector<engine::JsonLinesLog::Record>& records)
{
    std::vector<std::string> kinds;
    for (const auto& record : records)
    {
        kinds.push_back(record["kind"]);
    }
    return kinds;
}

TEST(Zeqo_AppsFlyerTest, StartsTheServiceWithTheInstallationIdAndTheStoredKey)
{
    engine::Engine engine;
    // Stored before the first frame, which is when the component reads the key.
    engine.GetSettings().SetString(Zeqo_AppsFlyer::kDevKeySetting, "stored-key");
    auto& component = engine.GetScenes().GetActiveScene().CreateNode("Attribution").AddComponent<Zeqo_AppsFlyer>();
    component.appID = "com.example.gym";
    engine.RunFrame(1.0 / 60.0);

    auto& sdk = engine.GetService<engine::SdkServices>();
    const auto records = sdk.GetAttributionLog().Records();
    EXPECT_EQ(Kinds(records), (std::vector<std::string>{"set_is_debug", "init", "set_customer_user_id", "start"}));
    // The record says whether a key was given, not what it was.
    EXPECT_EQ(records[1]["hasDevKey"], true);
    EXPECT_EQ(records[1]["appId"], "com.example.gym");
    EXPECT_EQ(records[1]["hasListener"], false);
    const std::string installationId = engine.GetSettings().GetString(DiscordLogger::kDeviceIdSetting);
    // Nothing in the test sets this id, so finding it in the settings shows that the start created
    // and saved it.
    EXPECT_EQ(installationId.size(), 32u) << "made on first use and stored";
    EXPECT_EQ(sdk.GetLocalAttribution().GetCustomerUserId(), installationId);
    EXPECT_EQ(DiscordLogger::InstallationId(engine.GetSettings()), installationId) << "stable across calls";
    EXPECT_TRUE(sdk.GetLocalAttribution().IsStarted());
}

TEST(Zeqo_AppsFlyerTest, ConversionAnswersAreLoggedThroughTheService)
{
    engine::Engine engine;
    auto& component = engine.GetScenes().GetActiveScene().CreateNode("Attribution").AddComponent<Zeqo_AppsFlyer>();
    component.getConversionData = true;
    engine.RunFrame(1.0 / 60.0); // start
    engine.RunFrame(1.0 / 60.0); // the answer arrives
    component.OnTokenReceived(nullptr, "push-token-value");

    const auto records = engine.GetService<engine::SdkServices>().GetAttributionLog().Records();
    // Four start records at 0 to 3, the conversion answer at 4 and the token update at 5; the
    // indexing below relies on this count.
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[1]["hasListener"], true);
    EXPECT_EQ(records[4]["kind"], "log");
    EXPECT_EQ(records[4]["method"], "didReceiveConversionData");
    EXPECT_EQ(records[4]["text"], engine::LocalAttribution::kOrganicConversionData);
    EXPECT_EQ(records[5]["kind"], "update_uninstall_token");
    EXPECT_EQ(records[5].dump().find("push-token-value"), std::string::npos) << "the token is not written";
}

TEST(Zeqo_AppsFlyerTest, AnAnswerAfterTheComponentIsGoneIsDropped)
{
    engine::Engine engine;
    auto& component = engine.GetScenes().GetActiveScene().CreateNode("Attribution").AddComponent<Zeqo_AppsFlyer>();
    component.getConversionData = true;
    engine.RunFrame(1.0 / 60.0);
    // Falls between the start and the answer, the one moment at which the answer has lost its
    // receiver.
    engine.DestroyImmediate(&component.GetNode());
    engine.RunFrame(1.0 / 60.0);
    // The four start records only; a delivered answer would have added a fifth.
    EXPECT_EQ(engine.GetService<engine::SdkServices>().GetAttributionLog().Records().size(), 4u);
}

} // namespace
} // namespace game
