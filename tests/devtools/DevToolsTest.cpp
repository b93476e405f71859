/*
 * Checks the developer tools inside the test process: the debug panel's options and entry code,
 * the switches that turn the tools on, the frame time label and the hidden corner that opens the
 * panel. Most tests build a DevWorld with the tools on or off, act through the panel, injected
 * keys or direct calls, and run frames where an effect needs one. Several cover both states,
 * because with the tools off the same keys, commands and taps must have no effect.
 */
#include "DevWorld.h"
#include "devtools/FPSDisplay.h"
#include "devtools/SRDebugExtend.h"
#include "engine/camera/Screen.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"

#include <cmath>

namespace game::test
{
namespace
{

TEST(DebugPanelTest, OptionsKeepTheirOrderAndAGroupIsReplacedByTitle)
{
    // A bare engine rather than a DevWorld, so the panel holds just the groups added here.
    engine::Engine engine;
    engine::DebugPanel& panel = engine.GetService<engine::DebugPanel>();
    std::vector<std::string> pressed;
    panel.AddOptions("A", {{.name = "one", .press = [&] { pressed.push_back("one"); }}});
    panel.AddOptions("B", {{.name = "two", .press = [&] { pressed.push_back("two"); }}});
    // Adding \"A\" again replaces its options and keeps its place: the groups are now A with
    // three, then B with two, and the option one is gone.
    panel.AddOptions("A", {{.name = "three", .press = [&] { pressed.push_back("three"); }}});
    ASSERT_EQ(panel.Groups().size(), 2u);
    EXPECT_EQ(panel.Groups()[0].options[0].name, "three");
    // Press finds an option by name in whichever group holds it and returns false when there is
    // none.
    EXPECT_FALSE(panel.Press("one"));
    EXPECT_TRUE(panel.Press("two"));
    EXPECT_TRUE(panel.Press("three"));
    EXPECT_EQ(pressed, (std::vector<std::string>{"two", "three"}));
    panel.RemoveOptions("B");
    EXPECT_FALSE(panel.Press("two"));
}

TEST(DebugPanelTest, TheEntryCodeIsAskedOnlyWhenSetAndBlocksTheOptionsUntilGiven)
{
    engine::Engine engine;
    engine::DebugPanel& panel = engine.GetService<engine::DebugPanel>();
    int presses = 0;
    panel.AddOptions("A", {{.name = "go", .press = [&] { ++presses; }}});
    // The argument asks for the entry code check. With no code set, the panel opens straight onto
    // its options.
    panel.Show(true);
    EXPECT_TRUE(panel.IsVisible());
    EXPECT_FALSE(panel.IsAwaitingCode()) << "no code by default";
    panel.Hide();

    panel.SetEntryCode("4711");
    // Toggle goes through the code check too, so the panel becomes visible with the prompt and not
    // with its options.
    panel.Toggle();
    EXPECT_TRUE(panel.IsVisible()) << "the prompt is on screen, so taps stop";
    EXPECT_TRUE(panel.IsAwaitingCode());
    // The option exists, but it stays blocked until the code is given.
    EXPECT_FALSE(panel.Press("go"));
    // A wrong code is refused and does not prevent a second attempt with the right one.
    EXPECT_FALSE(panel.EnterCode("1234"));
    EXPECT_TRUE(panel.EnterCode("4711"));
    EXPECT_TRUE(panel.Press("go"));
    EXPECT_EQ(presses, 1);
    panel.Toggle();
    EXPECT_FALSE(panel.IsVisible());
    panel.Show(false);
    EXPECT_FALSE(panel.IsAwaitingCode()) << "a show without the check opens at once";
}

TEST(DevToolsTest, OffByDefaultOnFromTheCommandLineOrTheStoredSetting)
{
    engine::Settings settings;
    // The second argument is the command line switch; either it or the stored setting is enough.
    EXPECT_FALSE(DevTools::IsSwitchedOn(settings, false));
    EXPECT_TRUE(DevTools::IsSwitchedOn(settings, true));
    settings.SetInt(DevTools::kEnabledSetting, 1);
    EXPECT_TRUE(DevTools::IsSwitchedOn(settings, false));
}

TEST(DevToolsTest, WithTheToolsOffThePanelHasNoOptionsAndTheCommandsDoNothing)
{
    {
        // The inner scope destroys this engine before the next one is built, while the command it
        // registered stays known to ApiSystem.
        DevWorld on;
        EXPECT_TRUE(ApiSystem::Execute<bool>("CMD_Debug_DoubleSpeed"));
        EXPECT_FLOAT_EQ(on.engine.GetTime().TimeScale(), 2.0f);
    }
    DevWorld off(false);
    EXPECT_TRUE(off.panel().Groups().empty());
    // Registered by the earlier run, but this engine's tools are off.
    EXPECT_FALSE(ApiSystem::Execute<bool>("CMD_Debug_DoubleSpeed"));
    EXPECT_FLOAT_EQ(off.engine.GetTime().TimeScale(), 1.0f);
}

TEST(DevToolsTest, F1OpensAndClosesThePanelOnlyWithTheToolsOn)
{
    for (bool on : {true, false})
    {
        DevWorld world(on);
        auto& input = world.engine.GetService<engine::InputSystem>();
        input.InjectKey(engine::KeyCode::F1, true);
        world.Frames(1);
        EXPECT_EQ(world.panel().IsVisible(), on);
        // The key has to be released for a frame, or the second injection would not count as a new
        // press. With the tools on the panel goes open, then shut; with them off it stays shut
        // both times.
        input.InjectKey(engine::KeyCode::F1, false);
        world.Frames(1);
        input.InjectKey(engine::KeyCode::F1, true);
        world.Frames(1);
        EXPECT_FALSE(world.panel().IsVisible());
    }
}

TEST(DevToolsTest, TheEntryCodeComesFromTheStoredSetting)
{
    // Starts with the tools off so that the code is stored before Enable runs.
    DevWorld world(false);
    world.engine.GetSettings().SetString(DevTools::kEntryCodeSetting, "2468");
    world.tools().Enable();
    world.panel().Show(true);
    EXPECT_TRUE(world.panel().IsAwaitingCode());
}

TEST(DevToolsTest, TheScreenListSendsEachScreensGameEvent)
{
    DevWorld world;
    std::vector<std::string> sent;
    world.engine.GetService<engine::ui::UiNavigation>().onMessage.AddListener(
        [&sent](const engine::ui::UiMessage& message) { sent.push_back(message.name); });
    EXPECT_TRUE(world.panel().Press("GE_Prestige"));
    EXPECT_FALSE(world.panel().Press("Boxing_Tap")) << "gesture messages are no screens";
    // One message from the two presses: the refused one sent nothing.
    ASSERT_EQ(sent.size(), 1u);
}

TEST(DevToolsTest, TheDumpSaysWhetherTheToolsAndThePanelAreOn)
{
    DevWorld world;
    world.panel().Show(false);
    world.panel().Press("DoubleSpeed");
    nlohmann::json dump;
    world.tools().WriteDump(dump);
    EXPECT_EQ(dump["devtools"]["enabled"], true);
    EXPECT_EQ(dump["devtools"]["panelVisible"], true);
    EXPECT_EQ(dump["devtools"]["timeScale"], 2.0);
    EXPECT_EQ(dump["devtools"]["options"][0], "UploadSaveData");
    // Adding or removing a panel option changes this count, and a new first option changes the
    // name checked above.
    EXPECT_EQ(dump["devtools"]["options"].size(), 27u);
}

// One smoothing step: the smoothed time before it, the length of the new frame and the expected
// result, in seconds, then the label text for that result.
struct FrameCase
{
    float smoothed;
    float frame;
    float next;
    const char* text;
};

class FPSDisplayTest : public testing::TestWithParam<FrameCase>
{};

// The new value is smoothed + (frame - smoothed) * 0.1. From 0.02 and a frame of 0.12 this gives
// 0.02 + 0.01 = 0.03 s, shown as 30.0 ms and 1 / 0.03 = 33 fps.
TEST_P(FPSDisplayTest, SmoothsATenthOfTheWayAndFormatsMillisecondsAndFrames)
{
    const float next = quenfold::FPSDisplay::Smooth(GetParam().smoothed, GetParam().frame);
    EXPECT_NEAR(next, GetParam().next, 1e-6);
    EXPECT_EQ(quenfold::FPSDisplay::Format(next), GetParam().text);
}

// The first case starts from 0, so one 60 fps frame counts for a tenth and reads as 600 fps. The
// last covers a time of zero, where the rate is shown as an infinity sign.
INSTANTIATE_TEST_SUITE_P(
    Frames,
    FPSDisplayTest,
    testing::Values(
        FrameCase{0.0f, 1.0f / 60.0f, 1.0f / 600.0f, "1.7 ms (600 fps)"},
        FrameCase{1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f, "16.7 ms (60 fps)"},
        FrameCase{0.02f, 0.12f, 0.03f, "30.0 ms (33 fps)"},
        FrameCase{0.0f, 0.0f, 0.0f, "0.0 ms (\u221E fps)"}));

TEST(FPSDisplayTest, TheLabelIsAFiftiethOfTheScreenHighInDarkBlue)
{
    DevWorld world;
    engine::Node& node = world.engine.GetScenes().GetActiveScene().CreateNode("FPS");
    auto& display = node.AddComponent<quenfold::FPSDisplay>();
    world.Frames(30);
    const engine::ui::Text* label = display.GetLabel();
    ASSERT_NE(label, nullptr);
    // The height is rounded down: 720 / 50 = 14.4 gives 14 and 1080 / 50 = 21.6 gives 21.
    EXPECT_EQ(quenfold::FPSDisplay::LabelHeight(720), 14);
    EXPECT_EQ(quenfold::FPSDisplay::LabelHeight(1080), 21);
    EXPECT_EQ(label->fontSize, quenfold::FPSDisplay::LabelHeight(engine::Screen::Height()));
    EXPECT_EQ(label->color, (engine::Color{0.0f, 0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(label->GetText(), quenfold::FPSDisplay::Format(display.GetSmoothed()));
    // Smoothing from 0 with a constant frame time d reaches d * (1 - 0.9^n) after n steps, here
    // about 0.01603 s for n = 31. One step more or less moves it by about 0.00007, which the
    // tolerance still accepts.
    EXPECT_NEAR(display.GetSmoothed(), (1.0f / 60.0f) * (1.0f - std::pow(0.9f, 31.0f)), 1e-4);
}

TEST(SRDebugExtendTest, FiftyTapsOpenThePanelOnceAndHandOverToItsTrigger)
{
    DevWorld world;
    engine::Node& node = world.engine.GetScenes().GetActiveScene().CreateNode("SRDebugExtend");
    // Inactive until multiTapButton is set, so the component is fully wired when it first becomes
    // active.
    node.SetActive(false);
    engine::Node& corner = node.CreateChild("HiddenCorner");
    corner.AddComponent<engine::ui::Button>();
    auto& taps = corner.AddComponent<MultiTapButton>();
    auto& extend = node.AddComponent<SRDebugExtend>();
    extend.multiTapButton = engine::Ref<MultiTapButton>(&taps);
    node.SetActive(true);
    EXPECT_EQ(taps.requiredTaps, 50);
    // The reference turns null when the node is destroyed, so its removal can be checked without
    // touching a dead pointer.
    engine::Ref<engine::Node> alive(&node);
    // One tap short of the required 50, to show that the panel does not open early.
    for (int i = 0; i < 49; ++i)
    {
        taps.Tap();
    }
    EXPECT_FALSE(world.panel().IsVisible());
    taps.Tap();
    EXPECT_TRUE(world.panel().IsVisible());
    EXPECT_TRUE(world.panel().IsInitialized());
    EXPECT_TRUE(world.panel().IsTriggerEnabled());
    world.Frames(1);
    EXPECT_EQ(alive.Get(), nullptr) << "it removes itself";
}

TEST(SRDebugExtendTest, WithTheToolsOffTheHiddenControlIsGone)
{
    DevWorld world(false);
    engine::Node& node = world.engine.GetScenes().GetActiveScene().CreateNode("SRDebugExtend");
    node.SetActive(false);
    // The corner is a node of its own here, not a child of SRDebugExtend, so its own active flag
    // shows that the component switched it off.
    engine::Node& corner = world.engine.GetScenes().GetActiveScene().CreateNode("HiddenCorner");
    auto& taps = corner.AddComponent<MultiTapButton>();
    node.AddComponent<SRDebugExtend>().multiTapButton = engine::Ref<MultiTapButton>(&taps);
    node.SetActive(true);
    EXPECT_FALSE(corner.IsActiveSelf());
    // More than the required 50 taps, made directly on the component, still leave the panel shut.
    for (int i = 0; i < 60; ++i)
    {
        taps.Tap();
    }
    EXPECT_FALSE(world.panel().IsVisible());
}

} // namespace
} // namespace game::test
