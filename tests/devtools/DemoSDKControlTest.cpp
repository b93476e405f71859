/*
 * Presses the buttons of the ServiceDemo scene and checks what the SDK services recorded and what
 * the scene's result texts then say. The fixture owns one world per test: Load brings the scene
 * in, Press fires a click in code and Text reads a label back by its node name. The world advances
 * when a test runs frames or moves the manual clock, so a test has to step it before it expects a
 * late result. The last test skips the scene and wires the component by hand.
 */
#include "devtools/DemoSDKControl.h"

#include "DevWorld.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/sdk/SdkServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game::test
{
namespace
{

// Press appends a node name to this prefix, so the trailing slash has to stay.
constexpr const char* kButtons = "UI/Buttons/";

/// The authored service demo scene, loaded on its own.
class DemoSDKControlTest : public testing::Test
{
protected:
    DemoSDKControlTest() : world(false) {}

    void Load() { ASSERT_TRUE(world.LoadScene("ServiceDemo")); }

    // The loaded scenes are searched in order and the keep-alive scene last, so a path present in
    // both gives the loaded scene's node.
    engine::Node* Find(const std::string& path) const
    {
        engine::SceneManager& scenes = world.engine.GetScenes();
        for (size_t i = 0; i < scenes.GetSceneCount(); ++i)
        {
            if (engine::Node* node = scenes.GetSceneAt(i).Find(path))
            {
                return node;
            }
        }
        return scenes.GetKeepAliveScene().Find(path);
    }

    // Invokes onClick directly, without pointer input or a frame, so the handler's immediate
    // effects can be checked on the next line. ASSERT_NE leaves this helper before a null node is
    // used, but the calling test goes on.
    void Press(const std::string& button)
    {
        engine::Node* node = Find(kButtons + button);
        ASSERT_NE(node, nullptr) << button;
        node->GetComponent<engine::ui::Button>()->onClick.Invoke();
    }

    // A missing node gives a marker string, so the comparison fails with a readable value instead
    // of using a null pointer. A node that exists must carry a Text component.
    std::string Text(const char* name) const
    {
        engine::Node* node = Find(std::string("UI/") + name);
        return node ? node->GetComponent<engine::ui::Text>()->GetText() : "<missing>";
    }

    engine::SdkServices& Sdk() { return world.engine.GetService<engine::SdkServices>(); }

    // Mutable because the const helpers need non-const access to the engine's scenes.
    mutable DevWorld world;
};

TEST_F(DemoSDKControlTest, ShowNotificationTwiceSchedulesSixTheSecondThreeFromTheSecondPress)
{
    Load();
    world.Frames(3);
    // The clock is manual, so the two presses lie 5 s apart however long the test really takes.
    engine::SystemClock& clock = world.engine.GetSystemClock();
    const engine::DateTime first = clock.LocalNow();
    Press("ShowNotification");
    clock.Advance(5.0);
    const engine::DateTime second = clock.LocalNow();
    Press("ShowNotification");

    const auto scheduled = Sdk().GetLocalNotifications().GetScheduled();
    // Three per press: the second press adds its own and leaves the first three in place.
    ASSERT_EQ(scheduled.size(), 6u);
    std::vector<std::pair<std::string, double>> seen;
    for (const auto& entry : scheduled)
    {
        seen.emplace_back(
            entry.notification.title + "/" + entry.notification.intentData,
            entry.notification.fireTime.ToUnixSeconds() - first.ToUnixSeconds());
    }
    // Sorting by fire time interleaves the two presses, so the comparison does not depend on the
    // order in which the service lists them.
    std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // Offsets count from the first press. Each press schedules at +10, +20 and +30 s, and the
    // second one, 5 s later, therefore lands on 15, 25 and 35.
    const std::vector<std::pair<std::string, double>> expected = {
        {"Notifi 1/notifyComebackContentNo1", 10},
        {"Notifi 1/notifyComebackContentNo1", 15},
        {"Notifi 2/notifyComebackContentNo2", 20},
        {"Notifi 2/notifyComebackContentNo2", 25},
        {"Notifi 3/notifyComebackContentNo3", 30},
        {"Notifi 3/notifyComebackContentNo3", 35},
    };
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(seen[i].first, expected[i].first) << i;
        EXPECT_NEAR(seen[i].second, expected[i].second, 1e-3) << i;
    }
    EXPECT_EQ(scheduled[0].notification.text.substr(0, 14), "Content notifi");
    (void)second;
}

TEST_F(DemoSDKControlTest, AdButtonsWithNoAdReadyShowTheFailTexts)
{
    Load();
    // Nothing has loaded before the first frame starts the ad service.
    Press("RewardAdsShow");
    EXPECT_EQ(Text("AdsResult"), "Show Reward ads fail");
    Press("InterstitialAdsShow");
    EXPECT_EQ(Text("AdsResult"), "Show Inter ads fail");
}

TEST_F(DemoSDKControlTest, AWatchedRewardedAdShowsSuccessAfterThePlaceholder)
{
    Load();
    auto& ads = Sdk().GetLocalAds();
    // Waits for the ad to load, for at most 600 frames, which is 10 s of game time.
    for (int i = 0; i < 600 && !ads.IsRewardedAdReady(""); ++i)
    {
        world.Frames(1);
    }
    ASSERT_TRUE(ads.IsRewardedAdReady(""));
    Press("RewardAdsShow");
    EXPECT_EQ(Text("AdsResult"), "RewardAdsShow");
    world.Frames(3);
    EXPECT_NE(Find("Services/AdPlaceholderView/AdPlaceholder"), nullptr) << "the placeholder is up";
    // The text still holds the button's own message: the result is written after the ad ends, not
    // when it appears.
    EXPECT_EQ(Text("AdsResult"), "RewardAdsShow");
    // 305 frames, a little over 5 s, pass before the ad is closed.
    world.Frames(5 * 60 + 5);
    ads.CloseShow();
    world.Frames(3);
    EXPECT_EQ(Text("AdsResult"), "Show Reward ads success");
}

TEST_F(DemoSDKControlTest, AnalyticsSucceedsAndAnAttributionEventOffTheAllowListSaysSo)
{
    Load();
    world.Frames(3);
    Press("AnalyticSystemLogFirebaseUnity");
    EXPECT_EQ(Text("AnalyticsResult"), "Log firebase success");
    Press("AnalyticSystemLogAppsflyer");
    EXPECT_EQ(Text("AnalyticsResult"), DemoSDKControl::kAppsflyerDropped);
}

TEST_F(DemoSDKControlTest, EachVibrationButtonPlaysItsPattern)
{
    Load();
    world.Frames(3);
    auto& haptics = Sdk().GetLocalHaptics();
    // Later checks use the difference from this count, so earlier vibrations do not matter.
    const int before = haptics.TotalCount();
    for (const char* button :
         {"VibrationTypeFailure",
          "VibrationTypeSelection",
          "VibrationTypeSuccess",
          "VibrationTypeWarning",
          "VibrationTypeHeavyImpact",
          "VibrationTypeLightImpact",
          "VibrationTypeMediumImpact",
          "VibrationTypeRigidImpact",
          "VibrationTypeSoftImpact"})
    {
        Press(button);
    }
    EXPECT_EQ(haptics.TotalCount() - before, 9);
    EXPECT_EQ(haptics.Count(engine::HapticType::RigidImpact), 1);
    Press("DisableVibrationControl");
    Press("VibrationTypeFailure");
    EXPECT_EQ(haptics.TotalCount() - before, 9) << "switched off";
    Press("EnableVibrationControl");
    Press("VibrationTypeFailure");
    // One from the loop and one after switching back on; the press made while disabled added
    // nothing.
    EXPECT_EQ(haptics.Count(engine::HapticType::Failure), 2);
}

TEST(DemoSDKControlAloneTest, WithoutTheServicesAnalyticsFailsAndTheAdTextStays)
{
    DevWorld world(false);
    engine::Scene& scene = world.engine.GetScenes().GetActiveScene();
    auto& ads = scene.CreateNode("Ads").AddComponent<engine::ui::Text>();
    auto& analytics = scene.CreateNode("Analytics").AddComponent<engine::ui::Text>();
    engine::Node& node = scene.CreateNode("Demo");
    // The node stays inactive while the component is added and wired, so both text references are
    // set before it first becomes active.
    node.SetActive(false);
    auto& demo = node.AddComponent<DemoSDKControl>();
    demo.adsResultTxt = engine::Ref<engine::ui::Text>(&ads);
    demo.analyticSystemResultTxt = engine::Ref<engine::ui::Text>(&analytics);
    node.SetActive(true);
    demo.RewardAdsShow();
    EXPECT_EQ(ads.GetText(), "RewardAdsShow");
    demo.InterstitialAdsShow();
    // Gives a late callback two frames to arrive before the text is checked.
    world.Frames(2);
    EXPECT_EQ(ads.GetText(), "InterstitialAdsShow") << "no callback arrives";
    demo.AnalyticSystemLogFirebaseUnity();
    EXPECT_EQ(analytics.GetText(), "Log firebase fail");
    demo.AnalyticSystemLogAppsflyer();
    EXPECT_EQ(analytics.GetText(), DemoSDKControl::kAppsflyerFail);
}

} // namespace
} // namespace game::test
