/*
 * Checks the root's life from waking to destruction: the staged start frame by frame, the fixed
 * order of updates, the first screen, and the reactions to pause, resume, the notification command
 * and a studio switch. A test prepares gPlayer and the design tables, makes the root through
 * RootWorld, and starts it only if the behaviour needs a finished start. It then compares the
 * recorded calls and event names with an expected list. The parameterised suites walk through the
 * conditions one by one, including values that lie exactly on a limit.
 */
#include "RootWorld.h"
#include "engine/bt/BehaviorManager.h"
#include "engine/camera/Camera.h"
#include "engine/core/LogCapture.h"
#include "engine/core/NodeLoader.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiView.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/InfoStudioAsset.h"
#include "gamedata/StudioConfigAsset.h"
#include "gamedata/UserInfoAsset.h"
#include "gym/BehaviorManagerNutshell.h"
#include "gym/GymTypes.h"
#include "presentation/PanAndZoom.h"
#include "presentation/Raycaster.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

// The staged start as frames after the LoadingSmooth call: 17 registrations (stage 0), stages 1 to
// 16 one frame each, then the screens after one frame of waiting, then the first screen and ready.
// Members not recorded here (the map, pan and zoom, raycaster, the cameras) are real classes left unset: their
// steps take their frames all the same.
const std::vector<std::pair<std::string, int>> kStagedStart{
    {"viewWaiting.RegisterApi", 0},
    {"infoNotifyManager.RegisterApi", 4},
    {"boxingRingManager.RegisterApi", 5},
    {"viewBoxingRing.RegisterApi", 9},
    {"viewMain.RegisterApi", 11},
    {"tutorialControl.RegisterApiTutorial", 12},
    {"viewTutorial.RegisterApi", 14},
    {"viewStoreUpgrade.RegisterApi", 15},
    {"viewCoverUI.RegisterApi", 16},
    {"tutorialControl.CheckEnableTutorial", 18},
    {"viewManagement.StartComponent", 21},
    {"cusManager.StartComponent", 22},
    {"boxingRingManager.StartComponent", 31},
    {"viewWaiting.StartComponent", 34},
    {"viewStoreUnlock.StartComponent", 35},
    {"viewStoreUpgrade.StartComponent", 36},
    {"viewParkingUpgrade.StartComponent", 37},
    {"viewLockerRoomUpgrade.StartComponent", 38},
    {"viewSettings.StartComponent", 39},
    {"viewExpressLane.StartComponent", 40},
    {"viewExpressLine.StartComponent", 41},
    {"viewVipCar.StartComponent", 42},
    {"viewRewardX2.StartComponent", 43},
    {"viewRewardMoney.StartComponent", 44},
    {"viewExtraBus.StartComponent", 45},
    {"viewOfflineReward.StartComponent", 46},
    {"viewCheckInUpgrade.StartComponent", 47},
    {"viewTutorial.StartComponent", 48},
    {"viewNextStudio.StartComponent", 49},
    {"viewNewEarningMultiplier.StartComponent", 50},
    {"viewShop.StartComponent", 51},
    {"viewMission.StartComponent", 52},
    {"viewBoxingRing.StartComponent", 53},
    {"viewMain.StartComponent", 54},
    {"viewRating.StartComponent", 55},
    {"viewUnlockCity.StartComponent", 56},
    {"viewCoverUI.StartComponent", 57},
    {"tutorialControl.StartTutorial", 58},
};
// Frames 0 to 16 hold the 17 registrations, 17 to 32 the stages 1 to 16, 33 the wait and 34 to 57
// the 24 screens, which leaves 58 for the first screen. A new step in the staged start moves this
// number and all later entries above.
constexpr int kReadyFrame = 58;

// One ready frame makes 9 UpdateControl calls and then 10 UpdateLateControl calls. The two passes
// do not share an order: viewManagement comes before viewCheckInUpgrade in the first and after it
// in the second.
const std::vector<std::string> kFrameOrder{
    "cusManager.UpdateControl",
    "boxingRingManager.UpdateControl",
    "viewLockerRoomUpgrade.UpdateControl",
    "viewParkingUpgrade.UpdateControl",
    "viewManagement.UpdateControl",
    "viewCheckInUpgrade.UpdateControl",
    "viewTutorial.UpdateControl",
    "viewShop.UpdateControl",
    "viewMission.UpdateControl",
    "viewMain.UpdateLateControl",
    "viewStoreUpgrade.UpdateLateControl",
    "viewParkingUpgrade.UpdateLateControl",
    "viewLockerRoomUpgrade.UpdateLateControl",
    "viewCheckInUpgrade.UpdateLateControl",
    "viewManagement.UpdateLateControl",
    "viewNextStudio.UpdateLateControl",
    "viewShop.UpdateLateControl",
    "viewMission.UpdateLateControl",
    "viewBoxingRing.UpdateLateControl",
};

// The test framework builds a new fixture for each test, so each one gets a new engine, data
// folder and gPlayer.
class VexaControllerTest : public ::testing::Test
{
protected:
    RootWorld world;
};

TEST_F(VexaControllerTest, StagedStartRunsEachStageInItsFrameAndUpdatesNothingBeforeReady)
{
    // Makes the tutorial the first screen, which adds StartTutorial as the last staged call and
    // GE_Tutorial as the one event.
    gPlayer.tutorialFinished = false;
    Vexa_Controller& root = world.MakeRoot();
    EXPECT_EQ(Vexa_Controller::instance(), &root);
    EXPECT_EQ(root.stage(), -1);
    world.Frames(3);
    EXPECT_TRUE(world.calls.empty()) << "nothing runs before the staged start";

    // Taken before LoadingSmooth, because the first registration is made inside that call and
    // counts as offset 0.
    const int64_t start = world.engine.GetTime().FrameCount();
    root.LoadingSmooth(true);
    for (int frame = 1; frame <= kReadyFrame; ++frame)
    {
        // Asked before each frame runs, so the root must still be loading after 57 frames and be
        // ready after the 58th.
        EXPECT_FALSE(root.isReady()) << "frame " << frame;
        world.Frame();
    }
    EXPECT_TRUE(root.isReady());
    EXPECT_EQ(root.stage(), 19);

    std::vector<std::pair<std::string, int>> staged;
    for (const RootCall& call : world.calls)
    {
        // Separates the frame updates from the staged calls by their method name. "Update" does
        // not match member names such as viewStoreUpgrade, which contain "Upgrade".
        if (call.what.find("Update") == std::string::npos)
        {
            staged.emplace_back(call.what, static_cast<int>(call.frame - start));
        }
        else
        {
            // Updates may begin in the very frame that ends the start, but not earlier.
            EXPECT_GE(call.frame - start, kReadyFrame) << call.what << " ran before the start was done";
        }
    }
    EXPECT_EQ(staged, kStagedStart);
    EXPECT_EQ(world.events, std::vector<std::string>{std::string(GEMessageName::GE_Tutorial)});
}

TEST_F(VexaControllerTest, FrameAndLateUpdatesRunInTheirFixedOrder)
{
    world.MakeRoot();
    world.StartAndFinish(false);
    // Removes the calls of the start, and any updates made in its last frame, so that the list
    // holds exactly one frame.
    world.calls.clear();
    world.Frame();
    // Compares the whole list, so an added or dropped call fails just as a changed order does.
    EXPECT_EQ(world.CallNames(), kFrameOrder);
}

TEST_F(VexaControllerTest, MissingMembersAreReportedOnceAndKeepTheStageTiming)
{
    // Opened before the root exists and kept for both starts, so a report repeated by the second
    // start would raise the counts below to 2.
    engine::LogCapture log;
    Vexa_Controller& root = world.MakeRoot(false, [&](Vexa_Controller& r) {
        // A member of the wrong kind: a plain behaviour. And a typed member left unset.
        r.infoNotifyManager = &r.GetNode().CreateChild("NotANotifyManager").AddComponent<engine::Behaviour>();
        // The typed customer manager follows its own path, apart from the fields that are checked
        // for being RootDriven, so its absence is tested by name as well.
        r.cusManager = nullptr;
    });
    const int64_t start = world.engine.GetTime().FrameCount();
    root.LoadingSmooth(false);
    world.Frames(kReadyFrame);
    EXPECT_TRUE(root.isReady());
    // Steps without a usable member still take their frames; otherwise the start would be over
    // before frame 58.
    EXPECT_EQ(world.engine.GetTime().FrameCount() - start, kReadyFrame);
    EXPECT_TRUE(world.events.empty()) << "without uiStartGame no first screen is chosen";

    // A second start begins again from stage 0, reports nothing again and keeps isReady.
    root.LoadingSmooth(false);
    // LoadingSmooth enters stage 0 at once, before any frame runs.
    EXPECT_EQ(root.stage(), 0);
    EXPECT_TRUE(root.isReady());
    world.Frames(kReadyFrame);
    EXPECT_EQ(root.stage(), 19);

    // Counts the log entries that contain the text, over the whole test.
    auto count = [&](const std::string& text) {
        int found = 0;
        for (const auto& entry : log.Entries())
        {
            found += entry.message.find(text) != std::string::npos ? 1 : 0;
        }
        return found;
    };
    EXPECT_EQ(count("'infoNotifyManager' is not a RootDriven component"), 1);
    for (const char* name :
         {"'cusManager' is not set",
          "'viewCoverUI' is not set",
          "'tutorialControl' is not set",
          "'panAndZoom' is not set",
          "'mapManager' is not set"})
    {
        EXPECT_EQ(count(name), 1) << name;
    }
}

// One state of the player on entering the game, with the screen that must open.
struct FirstScreenCase
{
    const char* name;
    bool tutorialFinished;
    // Minutes away, as the player command reports them.
    double away;
    // Minimum minutes away for an offer, as text because it is written into the table; "0" turns
    // the offer off.
    const char* min;
    std::string expectedEvent;
    // Whether the offline reward is offered, which also switches the game camera's render flag on.
    bool offer;
};

// The test framework finds this by the argument's type and prints the case's name instead of the
// raw bytes of the struct.
void PrintTo(const FirstScreenCase& c, std::ostream* out)
{
    *out << c.name;
}

class FirstScreenTest : public ::testing::TestWithParam<FirstScreenCase>
{
protected:
    RootWorld world;
};

TEST_P(FirstScreenTest, ChoosesTheFirstScreen)
{
    const FirstScreenCase& c = GetParam();
    // The player's state and the minimum must be in place before the start, because its last step
    // reads them to choose the screen.
    gPlayer.tutorialFinished = c.tutorialFinished;
    gPlayer.totalOutTime = c.away;
    world.SetOfflineDesign(c.min, "240");
    // Cleared first, so that a true value afterwards can only come from the start.
    GlobalVA::hasRenderCameraGame()->SetValue(false);
    world.MakeRoot();
    world.StartAndFinish(true);
    EXPECT_EQ(world.events, std::vector<std::string>{c.expectedEvent});
    EXPECT_EQ(GlobalVA::hasRenderCameraGame()->Value(), c.offer);
    const std::vector<std::string> names = world.CallNames();
    const bool tutorialStarted = std::find(names.begin(), names.end(), "tutorialControl.StartTutorial") != names.end();
    // StartTutorial must be called exactly when the tutorial is unfinished, so the offer and the
    // main screen must leave it alone.
    EXPECT_EQ(tutorialStarted, !c.tutorialFinished);
}

// An unfinished tutorial wins even after 500 minutes away, and a minimum of 0 leads to the main
// screen after the same 500. The time away must exceed the minimum: 5.5 against 5 opens the offer,
// exactly 5 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    FirstScreenTest,
    ::testing::Values(
        FirstScreenCase{"TutorialUnfinished", false, 500.0, "5", std::string(GEMessageName::GE_Tutorial), false},
        FirstScreenCase{"NoMinimum", true, 500.0, "0", std::string(GEMessageName::GE_Main), false},
        FirstScreenCase{"AwayLonger", true, 5.5, "5", std::string(GEMessageName::GE_Portal_OfflineReward), true},
        FirstScreenCase{"AwayExactlyMinimum", true, 5.0, "5", std::string(GEMessageName::GE_Main), false},
        FirstScreenCase{"AwayShorter", true, 1.0, "5", std::string(GEMessageName::GE_Main), false}),
    [](const auto& info) { return std::string(info.param.name); });

// One situation in which the app comes back to the front, and whether the reward is offered then.
struct ResumeCase
{
    const char* name;
    bool ready;
    bool tutorialFinished;
    bool ringVisible;
    // Offline time still waiting to be collected from before, apart from the present absence.
    double banked;
    double away;
    const char* min;
    bool offer;
};

void PrintTo(const ResumeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ResumeTest : public ::testing::TestWithParam<ResumeCase>
{
protected:
    RootWorld world;
};

TEST_P(ResumeTest, OffersTheOfflineRewardOnResume)
{
    const ResumeCase& c = GetParam();
    world.SetOfflineDesign(c.min, "240");
    Vexa_Controller& root = world.MakeRoot();
    // Left out for the loading case: the root is awake and hears the event, but is not ready.
    if (c.ready)
    {
        world.StartAndFinish(false);
    }
    // A real view with this name is shown, because the navigation service must report it as
    // visible; a flag on the root would not test that.
    if (c.ringVisible)
    {
        auto& view = world.engine.GetScenes().GetActiveScene().CreateNode("Ring").AddComponent<engine::ui::UiView>();
        view.SetViewName("BoxingRing");
        view.Show();
        ASSERT_TRUE(world.engine.GetService<engine::ui::UiNavigation>().IsViewVisible("BoxingRing"));
    }
    // Set after the start, so that these values act on the resume alone.
    gPlayer.tutorialFinished = c.tutorialFinished;
    gPlayer.rewardNotReceived = c.banked;
    gPlayer.totalOutTime = c.away;
    GlobalVA::hasRenderCameraGame()->SetValue(false);
    // Drops whatever the start or the shown view announced, leaving only what the resume sends.
    world.events.clear();

    root.event_appResume->Trigger();

    const std::vector<std::string> offered{std::string(GEMessageName::GE_Portal_OfflineReward)};
    EXPECT_EQ(world.events, c.offer ? offered : std::vector<std::string>{});
    EXPECT_EQ(GlobalVA::hasRenderCameraGame()->Value(), c.offer);
}

// A banked reward is offered even with no minimum, while 30 minutes away with a minimum of 0 and
// nothing banked is not. As on start, exactly 5 against 5 is too short. A visible ring, an
// unfinished tutorial and a running start each block the offer although 10 is banked and 30
// exceeds 5.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ResumeTest,
    ::testing::Values(
        ResumeCase{"AwayLonger", true, true, false, 0.0, 30.0, "5", true},
        ResumeCase{"RingVisible", true, true, true, 10.0, 30.0, "5", false},
        ResumeCase{"BankedRewardWithNoMinimum", true, true, false, 10.0, 0.0, "0", true},
        ResumeCase{"NoMinimum", true, true, false, 0.0, 30.0, "0", false},
        ResumeCase{"AwayExactlyMinimum", true, true, false, 0.0, 5.0, "5", false},
        ResumeCase{"TutorialUnfinished", true, false, false, 10.0, 30.0, "5", false},
        ResumeCase{"StillLoading", false, true, false, 10.0, 30.0, "5", false}),
    [](const auto& info) { return std::string(info.param.name); });

// One setting of the offline cap and the three fractions, with the delays that must result.
struct NotificationCase
{
    const char* name;
    bool ready;
    // The offline-earning cap in minutes, as table text.
    const char* cap;
    // Must hold three entries, since the test reads indices 0 to 2.
    std::vector<std::string> fractions;
    // Delay of each notification from the moment of the command, in order; empty when nothing may
    // be scheduled.
    std::vector<double> expectedSeconds;
};

void PrintTo(const NotificationCase& c, std::ostream* out)
{
    *out << c.name;
}

class ComebackNotificationTest : public ::testing::TestWithParam<NotificationCase>
{
protected:
    RootWorld world;
};

TEST_P(ComebackNotificationTest, SchedulesFromThePauseMoment)
{
    const NotificationCase& c = GetParam();
    world.SetOfflineDesign("5", c.cap);
    world.SetComebackFractions(c.fractions[0], c.fractions[1], c.fractions[2]);
    world.MakeRoot();
    if (c.ready)
    {
        world.StartAndFinish(false);
    }
    engine::LogCapture log;
    const engine::DateTime now = world.engine.GetSystemClock().LocalNow();

    // The command must be there even in the case that has not started, so the check comes before
    // the result is judged.
    ASSERT_TRUE(ApiSystem::HasCommand(Vexa_Controller::CMD_ShowNotification));
    Dynamic result = ApiSystem::Execute(Vexa_Controller::CMD_ShowNotification, ApiSystem::NO_PARAMS());
    EXPECT_FALSE(result.Cast<bool>()) << "the command answers false in every case";
    // The false answer has to be a real value, not a null result that merely reads as false.
    EXPECT_FALSE(result.IsNull());

    // Stops the test on a wrong count, because the loop below uses the expected index on the sent
    // list.
    ASSERT_EQ(gPlayer.notifications.size(), c.expectedSeconds.size());
    const char* customData[] = {"notifyComebackContentNo1", "notifyComebackContentNo2", "notifyComebackContentNo3"};
    for (size_t i = 0; i < c.expectedSeconds.size(); ++i)
    {
        const FakePlayer::Notification& sent = gPlayer.notifications[i];
        EXPECT_EQ(sent.title, "Ravelgrit");
        EXPECT_EQ(sent.text, "Come back!");
        EXPECT_EQ(sent.customData, customData[i]);
        // Exact to the tick, which works because the clock does not move between reading now and
        // running the command.
        EXPECT_EQ(sent.fireTime.ticks, now.AddSeconds(c.expectedSeconds[i]).ticks) << sent.customData;
    }
    // The log must give a reason when a ready root skips everything; the loading case is not held
    // to that.
    if (c.ready && c.expectedSeconds.empty())
    {
        EXPECT_TRUE(log.ContainsText("offline-earning cap")) << "the log says why nothing was scheduled";
    }
}

// Each delay is cap x 60 x fraction: 120 minutes is 7200 seconds, so 0.25 gives 1800 and 0.5 gives
// 3600. A fraction of 0 still sends, at once, whereas a cap of 0 sends nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    ComebackNotificationTest,
    ::testing::Values(
        NotificationCase{"CapTwoHours", true, "120", {"0.25", "0.5", "1"}, {1800.0, 3600.0, 7200.0}},
        NotificationCase{"FractionZeroFiresNow", true, "120", {"0", "0.25", "0"}, {0.0, 1800.0, 0.0}},
        NotificationCase{"NoCapSkipsAll", true, "0", {"0.25", "0.5", "1"}, {}},
        NotificationCase{"DuringLoading", false, "120", {"0.25", "0.5", "1"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VexaControllerTest, PauseSavesTheLeavingMoment)
{
    Vexa_Controller& root = world.MakeRoot();
    UserInfoAsset* player = GlobalVA::userInfoAsset();
    ASSERT_NE(player, nullptr);
    // The folder exists once a save was loaded; the save on leaving writes only into it.
    const std::filesystem::path save = player->SavePath(true);
    // Proves that no save exists yet, so the file found at the end was written by the pause event.
    // The root has not been started here; being awake is enough.
    ASSERT_FALSE(std::filesystem::exists(save));

    root.event_appPause->Trigger();

    EXPECT_DOUBLE_EQ(GlobalVA::userInfo().appOutMoment, GlobalVA::GetTimeStampMins());
    EXPECT_TRUE(std::filesystem::exists(save)) << "the player state is written at once";
}

TEST_F(VexaControllerTest, WorldCameraFollowsTheRenderSwitch)
{
    engine::Camera* camera = nullptr;
    // The camera must be assigned before the root wakes, hence the wiring callback; the pointer is
    // kept for the checks.
    world.MakeRoot(true, [&](Vexa_Controller& root) {
        camera = &root.GetNode().CreateChild("MainCamera").AddComponent<engine::Camera>();
        root.mainCamera = camera;
    });
    BoolAsset* render = GlobalVA::hasRenderCameraGame();
    // Goes both ways and ends on false, so the last step of the test can tell whether the disabled
    // root still reacts to a change to true.
    for (bool value : {false, true, false})
    {
        render->SetValue(value);
        EXPECT_EQ(camera->IsEnabled(), value);
    }
    // A disabled root listens no more.
    world.root->SetEnabled(false);
    render->SetValue(true);
    EXPECT_FALSE(camera->IsEnabled());
}

TEST_F(VexaControllerTest, WiresTheSeamsOfLowerLayersWhenItWakes)
{
    PanAndZoom* pan = nullptr;
    Raycaster* taps = nullptr;
    world.MakeRoot(true, [&](Vexa_Controller& root) {
        pan = &root.GetNode().CreateChild("PanAndZoom").AddComponent<PanAndZoom>();
        taps = &root.GetNode().CreateChild("Raycaster").AddComponent<Raycaster>();
        root.panAndZoom = pan;
        root.raycaster = taps;
        root.lockerRoom = &root.GetNode().CreateChild("LockerRoom").AddComponent<LockerRoom>();
    });
    // Called before the current studio configuration is read, so that the test edits the one now
    // in use.
    GlobalVA::infoStudioAsset()->ReloadNameStudio();
    StudioConfigAsset* config = GlobalVA::infoStudioAsset()->currentStudioConfig.Get();
    ASSERT_NE(config, nullptr);
    // Changed after the root woke: pan and zoom must ask for the bound when needed, since a value
    // copied on waking would not be 77.
    config->panAndZoom_boundMaxZ = 77.0f;
    // Checked with ASSERT because the next line calls it.
    ASSERT_TRUE(pan->studioBoundMaxZ);
    EXPECT_EQ(pan->studioBoundMaxZ(), 77.0f);
    EXPECT_TRUE(taps->playSound);
    // Without this check the comparison below would also pass with two null references.
    ASSERT_NE(world.root->lockerRoom.Get(), nullptr);
    EXPECT_EQ(taps->lockerRoom.Get(), world.root->lockerRoom.Get());
    // The root also hands its customer manager to the locker room.
    EXPECT_EQ(world.root->lockerRoom->customers.Get(), world.root->cusManager.Get());

    ASSERT_TRUE(GlobalApi::finishTutorial);
    GlobalApi::finishTutorial();
    // FinishTutorial is the only recorded call, because the staged start was never run.
    EXPECT_EQ(world.CallNames(), std::vector<std::string>{"tutorialControl.FinishTutorial"});

    // The tree ticker reads the registry's pause switch.
    auto& nutshell =
        world.engine.GetScenes().GetActiveScene().CreateNode("Trees").AddComponent<BehaviorManagerNutshell>();
    GlobalVA::togglePauseBehaviorManagerUpdate()->SetValue(true);
    // The count is taken with the pause already on: one paused frame must leave it as it is, and
    // the first frame after the pause must add exactly one.
    const int64_t ticks = nutshell.behaviorManager->GetTickCount();
    world.Frame();
    EXPECT_EQ(nutshell.behaviorManager->GetTickCount(), ticks);
    GlobalVA::togglePauseBehaviorManagerUpdate()->SetValue(false);
    world.Frame();
    EXPECT_EQ(nutshell.behaviorManager->GetTickCount(), ticks + 1);
}

TEST_F(VexaControllerTest, StudioSwitchAnnouncesTheLoadingAndSwitchesTheCamerasOff)
{
    engine::Camera* game = nullptr;
    engine::Camera* ui = nullptr;
    Vexa_Controller& root = world.MakeRoot(true, [&](Vexa_Controller& r) {
        game = &r.GetNode().CreateChild("MainCamera").AddComponent<engine::Camera>();
        ui = &r.GetNode().CreateChild("UiCamera").AddComponent<engine::Camera>();
        r.mainCamera = game;
        r.uiCamera = ui;
    });
    // Works on a root that is awake but has not run its staged start.
    root.EnableLoadingScene();
    EXPECT_EQ(gPlayer.playingStudio2Calls, 1);
    EXPECT_EQ(world.events, std::vector<std::string>{std::string(GEMessageName::GE_Portable_Loading)});
    EXPECT_FALSE(game->IsEnabled());
    EXPECT_FALSE(ui->IsEnabled());
}

TEST_F(VexaControllerTest, InstanceIsClearedWhenTheRootIsDestroyed)
{
    Vexa_Controller& root = world.MakeRoot();
    ASSERT_EQ(Vexa_Controller::instance(), &root);
    world.engine.Destroy(&root.GetNode());
    // The instance is looked at after one more frame has run. From here on neither root nor
    // world.root may be used, as both refer to the destroyed component.
    world.Frame();
    EXPECT_EQ(Vexa_Controller::instance(), nullptr);
    // The command can still be run with no root alive; it must answer false and schedule nothing.
    Dynamic result = ApiSystem::Execute(Vexa_Controller::CMD_ShowNotification, ApiSystem::NO_PARAMS());
    EXPECT_FALSE(result.Cast<bool>());
    EXPECT_TRUE(gPlayer.notifications.empty());
}

TEST_F(VexaControllerTest, AuthoredRootResolvesItsMembersAndEvents)
{
    engine::TypeRegistry& types = world.engine.GetTypes();
    // The loader creates components from their type names, so each type named in the tree must be
    // registered first, including the recording one that exists only in the tests.
    RegisterGymTypes(types);
    types.Register<RecordingMember>("RecordingMember");
    // The fields name the node "Map" and a component type on it, so the right one of its five
    // components must be picked. The recording member gets no call list here, so this root must
    // not be started.
    const nlohmann::json tree = nlohmann::json::parse(R"({
        "name": "GameScene",
        "components": [{"type": "Vexa_Controller", "fields": {
            "event_appPause": {"asset": "event_app_pause", "kind": "variable"},
            "cusManager": {"node": "Map", "component": "CusManager"},
            "emojiControl": {"node": "Map", "component": "EmojiControl"},
            "infoNotifyManager": {"node": "Map", "component": "RecordingMember"},
            "mapManager": {"node": "Map", "component": "MapManager"},
            "directionMap": {"node": "Map", "component": "DirectionMap"}}}],
        "children": [{"name": "Map", "components": [{"type": "RecordingMember"}, {"type": "DirectionMap"},
                                                    {"type": "MapManager"}, {"type": "CusManager"},
                                                    {"type": "EmojiControl"}]}]
    })");
    std::string error;
    engine::Node* node =
        engine::NodeLoader(world.engine)
            .Build(tree, "scenes/test.json", world.engine.GetScenes().GetActiveScene(), nullptr, &error);
    ASSERT_NE(node, nullptr) << error;
    Vexa_Controller* root = node->GetComponent<Vexa_Controller>();
    ASSERT_NE(root, nullptr);
    // Loading the tree alone must wake the root; nothing here activates it by hand.
    EXPECT_EQ(Vexa_Controller::instance(), root);
    // The field must refer to the library's own event object, since a copy would never hear the
    // trigger.
    EXPECT_EQ(root->event_appPause.Get(), world.library.Get<VEvent>("event_app_pause"));
    engine::Node* map = node->Find("Map");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(root->cusManager.Get(), map->GetComponent<CusManager>());
    EXPECT_EQ(root->emojiControl.Get(), map->GetComponent<EmojiControl>());
    // The field is typed as a plain component, so the cast checks that the resolved object can
    // really be driven by the root.
    EXPECT_NE(dynamic_cast<RootDriven*>(root->infoNotifyManager.Get()), nullptr);
    EXPECT_NE(root->mapManager.Get(), nullptr);
    EXPECT_NE(root->directionMap.Get(), nullptr);
}

} // namespace
} // namespace game::test
