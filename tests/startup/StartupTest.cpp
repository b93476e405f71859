/*
 * Runs the whole start-up in a StartupWorld, frame by frame, and checks what it leaves behind:
 * scene loads with their frames, loading-bar values, analytics events, messages and player data.
 * Most tests run until the game or a certain scene is reached and then inspect those records. The
 * others stop earlier to exercise one part directly, such as the revenue switch, pause handling or
 * the loading view. Recorders and log captures have to exist before the frames they are meant to
 * observe, as they see nothing from earlier.
 */
#include "StartupWorld.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/sdk/LocalRemoteConfig.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "framework/FloatAsset.h"
#include "framework/IntAsset.h"
#include "framework/VAssetLibrary.h"
#include "framework/VEvent.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfoAsset.h"
#include "services/FirebaseSystem.h"
#include "startup/ApplicationControl.h"
#include "startup/SdkInitializationControl.h"
#include "startup/ViewLoading.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace game::test
{
namespace
{

// Drops the frame numbers, so the order of loads can be compared with a plain list.
std::vector<std::string> Names(const std::vector<StartupWorld::SceneLoad>& loads)
{
    std::vector<std::string> names;
    for (const auto& load : loads)
    {
        names.push_back(load.name);
    }
    return names;
}

// Gives the first position, or -1 when the item is absent. As -1 is less than any real position,
// an order check needs a separate check that the earlier item exists.
ptrdiff_t IndexOf(const std::vector<std::string>& list, const std::string& item)
{
    auto found = std::find(list.begin(), list.end(), item);
    return found == list.end() ? -1 : found - list.begin();
}

/// Every value the loading bar's progress takes, in order.
class ProgressRecorder
{
public:
    explicit ProgressRecorder(engine::Engine& engine)
        : _percent(engine.GetService<VAssetLibrary>().Get<FloatAsset>("percent_loading"))
    {
        // Adds an entry for each change notification, so the value already held when the recorder
        // is made is not in the list.
        _percent->onChange->AddListener(Action([this] { values.push_back(_percent->Value()); }));
    }

    std::vector<float> values;

private:
    FloatAsset* _percent;
};

TEST(StartupTest, ANewPlayerReachesTheGameAndTheNextStartLoadsTheSave)
{
    StartupWorld world;
    world.Frames(3);
    // The second entry is indexed below, so a shorter list must end the test here.
    ASSERT_GE(world.sceneLoads.size(), 2u);
    // Scene 0 came first (frame 0); the service scene is asked for in the second frame, once.
    EXPECT_EQ(world.sceneLoads[1].name, "Service");
    EXPECT_EQ(world.sceneLoads[1].frame, 2);

    ProgressRecorder progress(*world.engine);
    ASSERT_TRUE(world.RunUntilReady());
    world.Frames(5);
    EXPECT_EQ(Names(world.sceneLoads), (std::vector<std::string>{"Cache", "Service", "Loading", "Game"}));
    EXPECT_EQ(world.engine->GetScenes().GetSceneByName("Loading"), nullptr) << "the loading scene unloads itself";
    EXPECT_EQ(engine::Log::ErrorCount(), 0);

    ASSERT_FALSE(progress.values.empty());
    EXPECT_FLOAT_EQ(progress.values.back(), 1.0f);
    // Equal neighbours pass as well; only a step backwards fails.
    EXPECT_TRUE(std::is_sorted(progress.values.begin(), progress.values.end())) << "the bar only moves forward";

    std::vector<std::string> events = world.AnalyticsEvents();
    for (const char* step :
         {"load_config",
          "load_global_va",
          "load_data",
          "load_asset",
          "push_firebase_properties",
          "load_game_scene",
          "load_done",
          "game_play",
          "tutorial_start"})
    {
        EXPECT_GE(IndexOf(events, step), 0) << step;
    }
    EXPECT_LT(IndexOf(events, "load_config"), IndexOf(events, "load_done"));
    EXPECT_LT(IndexOf(events, "game_play"), IndexOf(events, "tutorial_start"));
    EXPECT_EQ(GlobalVA::userInfo().session, 1);

    // The first run counted session 1. Reaching 2 after this restart shows that the save was read,
    // as a fresh player would be at 1 again.
    world.Restart();
    ASSERT_TRUE(world.RunUntilReady());
    world.Frames(5);
    EXPECT_EQ(GlobalVA::userInfo().session, 2);
    const std::vector<std::string> second = world.AnalyticsEvents();
    EXPECT_GE(IndexOf(second, "game_play"), 0);
    EXPECT_EQ(IndexOf(second, "tutorial_start"), -1) << "a returning player sends no tutorial start";
}

TEST(StartupTest, TheBarCreepsWhileTheGameSceneStartsThenJumps)
{
    StartupWorld world;
    ProgressRecorder progress(*world.engine);
    ASSERT_TRUE(world.RunUntilReady());
    world.Frames(3);
    const std::vector<float>& values = progress.values;
    // Finds where the creep begins. The tolerance is there because the progress is a float and
    // need not match the literal exactly.
    auto start = std::find_if(values.begin(), values.end(), [](float v) { return std::abs(v - 0.3f) < 1e-6f; });
    ASSERT_NE(start, values.end());
    auto it = start + 1;
    float last = 0.3f;
    // Walks the creep: 0.30, 0.31, 0.32 and so on, each 0.01 above the last, until the first value
    // that reaches 0.97. How many steps there are is left open, since only their size is checked.
    for (; it != values.end() && *it < 0.97f - 1e-6f; ++it)
    {
        EXPECT_NEAR(*it - last, 0.01f, 1e-4f);
        last = *it;
    }
    // The loop also ends when the values run out, and then there would be nothing to dereference.
    ASSERT_NE(it, values.end());
    EXPECT_FLOAT_EQ(*it, 0.97f);
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
}

TEST(StartupTest, TheStudioSwitchReloadsTheGameWithItsOwnProgressSteps)
{
    StartupWorld world;
    ASSERT_TRUE(world.RunUntilReady());
    world.Frames(5);
    ProgressRecorder progress(*world.engine);
    std::vector<std::string> messages;
    world.engine->GetService<engine::ui::UiNavigation>().onMessage.AddListener(
        [&](const engine::ui::UiMessage& message) { messages.push_back(message.name); });
    // Marks where the first start's loads end, so that they can be cut off before the comparison.
    const size_t loadsBefore = world.sceneLoads.size();

    Vexa_Controller::instance()->EnableLoadingScene();
    // Lets the switch get under way before readiness is polled, since the outgoing game was
    // already ready.
    world.Frames(2);
    ASSERT_TRUE(world.RunUntilReady());
    world.Frames(5);

    std::vector<std::string> loads = Names(world.sceneLoads);
    loads.erase(loads.begin(), loads.begin() + static_cast<ptrdiff_t>(loadsBefore));
    EXPECT_EQ(loads, (std::vector<std::string>{"StudioLoading", "Game"}));
    EXPECT_EQ(world.engine->GetScenes().GetSceneByName("StudioLoading"), nullptr);
    // The full list is compared, so an extra or repeated step fails too. Here the bar goes from
    // 0.3 straight to 0.9, without the creep of a first start.
    EXPECT_EQ(progress.values, (std::vector<float>{0.0f, 0.2f, 0.25f, 0.26f, 0.27f, 0.28f, 0.3f, 0.9f, 1.0f}));
    const ptrdiff_t earning = IndexOf(messages, "GE_NewEarningMultiplier");
    // Rules out -1, which would pass the order check on the next line.
    EXPECT_GE(earning, 0);
    EXPECT_LT(earning, IndexOf(messages, "GE_FinishLoad"));
    EXPECT_EQ(GlobalVA::userInfo().currentStudioStay, 2);
}

TEST(StartupTest, EveryLoadingStepRunsAndANewPlayerGetsThreeMissions)
{
    // Opened before the world is built, so that messages from its construction are caught as well.
    engine::LogCapture log;
    StartupWorld world;
    ASSERT_TRUE(world.RunUntilReady());
    world.Frames(5);
    EXPECT_FALSE(log.ContainsText("is not built yet")) << "every step's owner is built";
    EXPECT_EQ(GlobalVA::userInfo().lstMissionCurrent->size(), 3u) << "the missions step selected them";
    const IntAsset* icon = GlobalVA::stateIconMissionNotify();
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->intValue(), 2) << "the load announces no newly done mission";
}

// Returns the frame of the first load with this name, or -1 while there is none, which lets
// RunUntil use it as a condition.
int64_t LoadFrame(const StartupWorld& world, const std::string& name)
{
    for (const auto& load : world.sceneLoads)
    {
        if (load.name == name)
        {
            return load.frame;
        }
    }
    return -1;
}

TEST(SdkInitializationTest, WaitsForTheAnalyticsServiceAtMostItsTimeOut)
{
    struct Case
    {
        const char* what;
        bool neverReady;
        int timeout;
        double expectedSeconds;
    };

    // Both expectations are one second above the wait itself: 0.4 + 1 = 1.4 when the service
    // becomes ready, and 3 + 1 = 4.0 when the time-out ends the wait. In the first case the
    // time-out of 5 is never reached.
    for (const Case& c : {Case{"ready after 0.4 s", false, 5, 1.4}, Case{"never ready", true, 3, 4.0}})
    {
        // What an earlier run fetched and activated is what this start applies.
        const std::filesystem::path dataDir = StartupWorld::MakeDataDir();
        // The file must be in place before the world is built on this folder. Its value is JSON
        // text inside a JSON string, hence the escaped quotes.
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "remote_config.active.json")
            << R"({"config_admob_revenue": "{\"IgnoreRevenueTracking\": true}"})";
        StartupWorld world(dataDir);
        auto& remote = world.engine->GetService<engine::SdkServices>().GetLocalRemoteConfig();
        remote.SetLatency({.dependencyCheck = 0.4});
        if (c.neverReady)
        {
            remote.SetFetchOutcome(engine::LocalRemoteConfig::FetchOutcome::NeverEnds);
        }
        // Set before the frames below run, so that the waiting routine sees this case's limit.
        world.engine->GetService<VAssetLibrary>().Get<IntAsset>("time_out_down_firebase")->SetValue(c.timeout);
        ASSERT_TRUE(world.RunUntil([&] { return LoadFrame(world, "Loading") >= 0; }, 600)) << c.what;
        // The service scene starts the frame after it loads, and its routine waits a frame first.
        const double seconds = (LoadFrame(world, "Loading") - LoadFrame(world, "Service")) * StartupWorld::kStep;
        // The seconds come from frame counts times the fixed step, so the speed of the machine
        // does not matter. The upper bound below allows 0.1 s for the frames around the wait.
        EXPECT_GE(seconds, c.expectedSeconds) << c.what;
        EXPECT_LE(seconds, c.expectedSeconds + 0.1) << c.what;
        ASSERT_NE(FirebaseSystem::Instance(), nullptr);
        // The stored text says true, and it is applied only when the service became ready; after a
        // time-out the switch stays false.
        EXPECT_EQ(FirebaseSystem::Instance()->AdmobIgnoreRevenueTracking, !c.neverReady) << c.what;
    }
}

// A text that parses to an object sets the switch, and a missing or non-boolean entry counts as
// false. An empty or malformed text leaves it alone.
TEST(SdkInitializationTest, TheRevenueSwitchFollowsItsConfigurationText)
{
    StartupWorld world;
    ASSERT_TRUE(world.RunUntil([] { return FirebaseSystem::Instance() != nullptr; }, 10));
    FirebaseSystem& service = *FirebaseSystem::Instance();

    struct Case
    {
        const char* text;
        bool before;
        bool after;
    };

    for (const Case& c : {
             Case{R"({"IgnoreRevenueTracking":true})", false, true},
             Case{"{}", true, false},
             Case{R"({"IgnoreRevenueTracking":"yes"})", true, false},
             Case{"", true, true},
             Case{"{not json", true, true},
             Case{"{not json", false, false},
         })
    {
        // Each case sets its own starting value, so none depends on the one before. The malformed
        // text is tried from both true and false, which tells "unchanged" from "reset to a fixed
        // value".
        service.AdmobIgnoreRevenueTracking = c.before;
        SdkInitializationControl::ApplyAdmobRevenueConfig(c.text);
        EXPECT_EQ(service.AdmobIgnoreRevenueTracking, c.after) << c.text;
    }
}

TEST(ApplicationControlTest, PausingBeforeTheGameSceneRaisesThePauseOnlyAndASecondCopyGoes)
{
    StartupWorld world;
    ASSERT_TRUE(world.RunUntil([] { return ApplicationControl::instance() != nullptr; }, 10));
    int pauses = 0;
    int resumes = 0;
    ApplicationControl& control = *ApplicationControl::instance();
    control.eventAppPause->AddListener(Action([&] { ++pauses; }));
    control.eventAppResume->AddListener(Action([&] { ++resumes; }));
    world.engine->RaisePause(true);
    world.engine->RaisePause(false);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);
    // The pause event went out, but without a game scene no notification was scheduled.
    EXPECT_TRUE(world.engine->GetService<engine::SdkServices>().GetLocalNotifications().GetScheduled().empty());

    engine::LogCapture log;
    engine::Node& copy = world.engine->GetScenes().GetActiveScene().CreateNode("Copy");
    copy.AddComponent<ApplicationControl>();
    // The removal is checked after a frame has passed; the first instance must still be the
    // registered one.
    world.Frames(1);
    EXPECT_TRUE(log.ContainsText("Multiple ApplicationControl found!!!"));
    EXPECT_EQ(ApplicationControl::instance(), &control);
    EXPECT_EQ(copy.GetComponent<ApplicationControl>(), nullptr);
}

TEST(ViewLoadingTest, TheBarIsClampedAndTheTextCyclesItsDots)
{
    StartupWorld world;
    // Stops as soon as the loading scene is loaded, because that scene unloads itself later and
    // takes the view with it.
    ASSERT_TRUE(world.RunUntil([&] { return LoadFrame(world, "Loading") >= 0; }, 600));
    world.Frames(1);
    engine::Node* root = world.engine->GetScenes().GetSceneByName("Loading")->Find("Loading");
    ASSERT_NE(root, nullptr);
    ViewLoading* found = root->GetComponentInChildren<ViewLoading>();
    ASSERT_NE(found, nullptr);
    ViewLoading& view = *found;
    // Below 0 draws 0, above 1 draws 1, and 0.4 passes through unchanged. NaN needs its own case
    // because it compares false with both limits; it draws an empty bar.
    for (auto [percent, drawn] : {std::pair{-0.5f, 0.0f}, {0.4f, 0.4f}, {1.5f, 1.0f}, {NAN, 0.0f}})
    {
        view.percentLoading->SetValue(percent);
        // No frame runs between setting the value and this check, so the bar has to follow the
        // change at once.
        EXPECT_FLOAT_EQ(view.m_processBarTrans->anchorMax.x, drawn) << percent;
    }
    view.ShowAnim();
    std::vector<std::string> texts;
    // Sampled mid-way through each half second.
    world.Frames(15);
    // Samples fall 15, 45, 75, 105 and 135 frames after ShowAnim, away from the moments when the
    // text changes. The fifth repeats the first, which shows the cycle wrapping after three dots.
    for (int i = 0; i < 5; ++i)
    {
        texts.push_back(view.m_txtLoading->GetText());
        world.Frames(30);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Loading ", "Loading .", "Loading ..", "Loading ...", "Loading "}));
}

} // namespace
} // namespace game::test
