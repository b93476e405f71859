/*
 * Tests how a screen opens and closes, then the flag that tells whether a view is open, then a
 * mouse click reaching a button. A small panel opens on a game event through OpenGuarded and
 * closes through CloseGuarded or CloseTimed; its hand-back, GE_Main or GE_Tutorial, follows once
 * the hide clip has run. The table replays short step lists against that panel and counts the
 * messages and vibrations. Where hand-backs are counted, the events from setup are cleared first.
 */
#include "screens/main/ViewBase.h"

#include "ScreenWorld.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/BoolAsset.h"
#include "screens/main/ManagementViewStatus.h"

#include <gtest/gtest.h>

#include <sstream>

namespace game::test
{
namespace
{

/// A panel that takes part in the tutorial: its close hands back to the tutorial while it runs.
class TutorialPanel : public ViewBase
{
public:
    static void Describe(engine::TypeBuilder<TutorialPanel>& type) { type.Base<ViewBase>(); }

    void StartComponent() override
    {
        // The view is loaded first because the next call is handed m_view.
        LoadView();
        InitCoreOptimizeUI(m_view.Get(), canvasRender.Get());
    }

    void OnMessage(const engine::ui::UiMessage& message) override
    {
        // The name is tested first because OpenGuarded writes the camera flag even when it refuses
        // to open, so it must not run for other events. When the panel is already shown it returns
        // false and the show clip is not replayed.
        if (message.name == "GE_TestPanel" && OpenGuarded(true))
        {
            PlayShow();
        }
    }

    // MainOrTutorial is settled by the tutorial's state: GE_Tutorial while it runs, GE_Main once
    // it is finished.
    void Close() { CloseGuarded(true, tutorial ? AfterHide::MainOrTutorial : AfterHide::Main); }

    void CloseAfterTheHideClip() { CloseTimed(true); }

    bool tutorial = true;
};

struct ContractCase
{
    const char* name;
    // Copied to the panel's tutorial field, which picks the hand-back in Close.
    bool tutorialPanel;
    bool tutorialFinished;
    /// "open", "close" or "wait" (longer than the hide clip), in order.
    const char* steps;
    bool shownAtEnd;
    int mainEvents;
    int tutorialEvents;
    // One for each open or close that passes its guard: "open close open" gives 3, "open open"
    // gives 1, and a close while hidden gives 0.
    int selectionVibrations;
};

// In the fourth row the second open comes one frame after the close, while the hand-back is still
// pending, so the expected count of GE_Main is 0 even after the wait.
const ContractCase kContract[] = {
    {"open twice shows once", false, true, "open open wait", true, 0, 0, 1},
    {"close while hidden does nothing", false, true, "close wait", false, 0, 0, 0},
    {"a close hands back to the main screen after the hide clip", false, true, "open close wait", false, 1, 0, 2},
    {"a reopen during the hide drops the first close's hand-back", false, true, "open close open wait", true, 0, 0, 3},
    {"a tutorial panel closes to the tutorial while it runs", true, false, "open close wait", false, 0, 1, 2},
    {"a tutorial panel closes to the main screen once it is done", true, true, "open close wait", false, 1, 0, 2},
};

class ViewContractTest : public ::testing::TestWithParam<ContractCase>
{};

TEST_P(ViewContractTest, FollowsTheOpenAndCloseContract)
{
    const ContractCase& c = GetParam();
    ScreenWorld world;
    world.engine.GetTypes().Register<TutorialPanel>("TutorialPanel");
    // Set after the world is built, since its constructor resets gPlayer.
    gPlayer.tutorialFinished = c.tutorialFinished;
    TutorialPanel& panel = world.MakeScreen<TutorialPanel>("Panel", "view_management");
    panel.tutorial = c.tutorialPanel;
    world.Frame();
    // Drops what was sent while the panel started, so the counts below cover the steps alone.
    world.events.clear();
    std::istringstream steps(c.steps);
    // Splits the steps at blanks. A word other than "open" or "close" is taken as a wait.
    for (std::string step; steps >> step;)
    {
        if (step == "open")
        {
            world.navigation().SendGameEvent("GE_TestPanel");
            world.Frame();
        }
        else if (step == "close")
        {
            panel.Close();
            world.Frame();
        }
        else
        {
            // Twice the 0.25 s hide clip, so a hand-back that is still due has been sent by then.
            world.Seconds(0.5);
        }
    }
    EXPECT_EQ(panel.IsShown(), c.shownAtEnd) << c.name;
    EXPECT_EQ(world.Count("GE_Main"), c.mainEvents) << c.name;
    EXPECT_EQ(world.Count("GE_Tutorial"), c.tutorialEvents) << c.name;
    EXPECT_EQ(gPlayer.selectionVibrations, c.selectionVibrations) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewContractTest, ::testing::ValuesIn(kContract));

// Before each repeated call the flag is set by hand to the opposite of what is expected, so the
// check proves that this call wrote it. No frame runs in between: the event and the close act at
// once.
TEST(ViewBaseTest, OpeningSwitchesTheWorldCameraOffEvenWhenAlreadyShownAndClosingOnEvenWhenHidden)
{
    ScreenWorld world;
    world.engine.GetTypes().Register<TutorialPanel>("TutorialPanel");
    TutorialPanel& panel = world.MakeScreen<TutorialPanel>("Panel", "view_management");
    world.navigation().SendGameEvent("GE_TestPanel");
    EXPECT_FALSE(world.RenderCameraGame());
    GlobalVA::hasRenderCameraGame()->SetValue(true);
    world.navigation().SendGameEvent("GE_TestPanel");
    EXPECT_FALSE(world.RenderCameraGame()) << "the second open writes the flag before its guard";
    panel.Close();
    EXPECT_TRUE(world.RenderCameraGame());
    GlobalVA::hasRenderCameraGame()->SetValue(false);
    panel.Close();
    EXPECT_TRUE(world.RenderCameraGame()) << "a close while hidden still switches the camera on";
    EXPECT_EQ(panel.CurrentViewState(), "Hide");
}

TEST(ViewBaseTest, ATimedCloseHandsBackAfterTheHideStatesLengthOfGameTime)
{
    ScreenWorld world;
    TutorialPanel& panel = world.MakeScreen<TutorialPanel>("Panel", "view_management");
    // Half speed tells game time from frame time; a close timed by frames would hand back too
    // early.
    world.engine.GetTime().SetTimeScale(0.5f);
    world.navigation().SendGameEvent("GE_TestPanel");
    world.Frame();
    world.events.clear();
    panel.CloseAfterTheHideClip();
    // The second close finds the panel already hidden and must not queue another hand-back.
    panel.CloseAfterTheHideClip();
    EXPECT_FALSE(panel.IsShown());
    // The hide state lasts 0.25 s of game time: 0.5 s of frames at half speed, after the frame that starts it.
    for (int frame = 0; frame < 30; ++frame)
    {
        world.engine.RunFrame(1.0 / 60.0);
    }
    EXPECT_EQ(world.Count("GE_Main"), 0);
    // Three more frames add 0.025 s of game time, enough to pass the end of the hide state.
    for (int frame = 0; frame < 3; ++frame)
    {
        world.engine.RunFrame(1.0 / 60.0);
    }
    EXPECT_EQ(world.Count("GE_Main"), 1) << "once, although closed twice";
}

// --- Open-view tracker ---

struct TrackerWorld
{
    TrackerWorld()
    {
        engine::Scene& scene = world.engine.GetScenes().GetActiveScene();
        engine::Node& node = scene.CreateNode("Tracker");
        // Inactive until its flag asset is assigned, because the tracker writes that flag as soon
        // as it is activated.
        node.SetActive(false);
        tracker = &node.AddComponent<ManagementViewStatus>();
        tracker->hasViewIsShow = GlobalVA::hasViewIsShow();
        panel = &scene.CreateNode("PanelCanvas").AddComponent<engine::ui::Canvas>();
        panel->SetEnabled(false);
        // Raised by hand just before activation, so a false flag afterwards shows that the tracker
        // cleared it.
        GlobalVA::hasViewIsShow()->SetValue(true);
        node.SetActive(true);
    }

    bool Flag() const { return GlobalVA::hasViewIsShow()->Value(); }

    ScreenWorld world;
    ManagementViewStatus* tracker = nullptr;
    engine::ui::Canvas* panel = nullptr;
};

// The flag has two writers in the tracker: the event raises it at once, and the end of the frame
// works it out again from the listed canvases. With an empty list the raised value lasts until
// that frame ends.
TEST(ManagementViewStatusTest, StartsFalseAndAnEmptyListKeepsItFalseAfterEveryFrame)
{
    TrackerWorld t;
    EXPECT_FALSE(t.Flag()) << "false when created";
    t.world.navigation().SendGameEvent("GE_Management");
    EXPECT_TRUE(t.Flag()) << "raised at once by the event";
    t.world.Frame();
    EXPECT_FALSE(t.Flag()) << "no listed canvas: false at the end of the frame";
}

TEST(ManagementViewStatusTest, MainAloneNeverRaisesItAndItFallsTheFirstFrameNoCanvasIsEnabled)
{
    TrackerWorld t;
    // The list is filled after the tracker became active, and the check at the end of the frame
    // still takes it into account.
    t.tracker->allViewCanvas = {engine::Ref<engine::ui::Canvas>(t.panel)};
    t.world.navigation().SendGameEvent("GE_Main");
    EXPECT_FALSE(t.Flag());
    t.world.navigation().SendGameEvent("GE_Management");
    // Enabled before the frame runs; otherwise the check at its end would find no open canvas and
    // drop the flag again.
    t.panel->SetEnabled(true);
    t.world.Frame();
    EXPECT_TRUE(t.Flag());
    t.world.navigation().SendGameEvent("GE_Shop");
    t.world.Frame();
    EXPECT_TRUE(t.Flag()) << "a second event while a panel is open keeps it";
    t.panel->SetEnabled(false);
    t.world.navigation().SendGameEvent("GE_Main");
    EXPECT_TRUE(t.Flag()) << "GE_Main changes nothing by itself";
    t.world.Frame();
    EXPECT_FALSE(t.Flag()) << "falls at the first frame without an enabled canvas";
}

} // namespace
} // namespace game::test

namespace game::test
{
namespace
{

TEST(UiInputTest, TheMousesLeftButtonPressesTheButtonUnderIt)
{
    ScreenWorld world;
    engine::Node& node = world.engine.GetScenes().GetActiveScene().CreateNode("Screen");
    node.AddComponent<engine::ui::RectTransform>();
    node.AddComponent<engine::ui::Canvas>();
    node.AddComponent<engine::ui::GraphicRaycaster>();
    engine::Node& buttonNode = node.CreateChild("Button");
    auto& rect = buttonNode.AddComponent<engine::ui::RectTransform>();
    rect.sizeDelta = {200, 100};
    buttonNode.AddComponent<engine::ui::Image>();
    auto& button = buttonNode.AddComponent<engine::ui::Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // Lets a frame run before the button's rectangle is read, so that the pointer is aimed at its
    // laid-out position.
    world.Frame();
    const engine::Vector2 centre = rect.GetWorldRect().Center();
    engine::InputSystem& input = world.engine.GetService<engine::InputSystem>();
    input.InjectMouseMove(centre);
    input.InjectMouseButton(0, true);
    // Press and release are kept in separate frames, so the input system sees the button held
    // before it is let go.
    world.Frames(2);
    input.InjectMouseButton(0, false);
    world.Frames(2);
    EXPECT_EQ(clicks, 1);
    // The desktop's pinch fingers belong to the gym camera.
    input.InjectTouchDown(1002, centre);
    world.Frame();
    input.InjectTouchUp(1002);
    world.Frames(2);
    // Touch 1002 went down and up at the button's centre, where the mouse had just clicked it, so
    // an unchanged count shows that the UI ignores this touch id.
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace game::test
