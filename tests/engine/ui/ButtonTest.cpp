/*
 * Tests clicks and pointer events on a button, both through simulated touches and by invoking the
 * click event directly. Touches go through the scene's UI input, which finds the button under the
 * point and relays down, up, exit and click. Tests append to a shared list of calls, so they check
 * order as well as presence. Many cases change the listeners, or destroy the button, while an
 * event is being sent, and show that the listeners already due in that round still run.
 */
#include "engine/ui/Button.h"

#include "UiTestScene.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine::ui
{
namespace
{

using testing::UiTestScene;

class ButtonTest : public ::testing::Test
{
protected:
    // The canvas and button are made from this scene, so it has to be declared first.
    UiTestScene scene;
    Canvas& canvas = scene.MakeCanvas("Canvas");
    // Covers the point (150, 150) used for taps, while (600, 600) lies outside it.
    Button& button = scene.MakeButton(canvas.GetNode(), "Button", 100, 100, 200, 100);
    std::vector<std::string> calls;
};

TEST_F(ButtonTest, ListenerRemovingAllDoesNotStopTheOthersOfThatClick)
{
    button.onClick.AddListener([&] { calls.push_back("first"); });
    button.onClick.AddListener([&] {
        calls.push_back("clearer");
        // Clearing takes effect from the next click: the third listener still runs in this round,
        // and the second tap finds none.
        button.onClick.RemoveAllListeners();
    });
    button.onClick.AddListener([&] { calls.push_back("third"); });

    EXPECT_TRUE(scene.ui.Tap({150, 150}));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "clearer", "third"}));

    calls.clear();
    scene.ui.Tap({150, 150});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(button.onClick.GetListenerCount(), 0u);
}

TEST_F(ButtonTest, ListenerAddedDuringClickRunsFromTheNextClick)
{
    button.onClick.AddListener([&] {
        calls.push_back("adder");
        // Each run adds one more listener. The second invoke adds another too, but that one waits
        // for its turn, so the list holds just "adder" and "added".
        button.onClick.AddListener([&] { calls.push_back("added"); });
    });

    button.onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));

    calls.clear();
    button.onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "added"}));
}

TEST_F(ButtonTest, RemovedListenerStopsAndOthersKeepTheirOrder)
{
    button.onClick.AddListener([&] { calls.push_back("a"); });
    ListenerId b = button.onClick.AddListener([&] { calls.push_back("b"); });
    button.onClick.AddListener([&] { calls.push_back("c"); });
    EXPECT_TRUE(button.onClick.RemoveListener(b));
    // An id works once; removing it again reports false and leaves the other listeners alone.
    EXPECT_FALSE(button.onClick.RemoveListener(b));

    button.onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST_F(ButtonTest, ThrowingListenerIsLoggedAndTheRestRun)
{
    // Created before the invoke so that it is listening when the exception is logged.
    LogCapture log;
    button.onClick.AddListener([] { throw std::runtime_error("boom"); });
    button.onClick.AddListener([&] { calls.push_back("after"); });

    // The exception must not escape from here, or the test would end before its checks.
    button.onClick.Invoke();

    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
    EXPECT_TRUE(log.Contains("UI event listener failed: boom", LogLevel::Exception));
}

TEST_F(ButtonTest, ListenerOfADestroyedOwnerIsSkipped)
{
    Node& owner = scene.engine.GetScenes().GetActiveScene().CreateNode("Owner");
    button.onClick.AddListener(owner, [&] { calls.push_back("owner"); });
    button.onClick.AddListener([&] { calls.push_back("free"); });
    // Destroys the owner at once, not at a later point in the frame, so it is already gone when
    // the event is invoked.
    scene.engine.DestroyImmediate(&owner);

    button.onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"free"}));
    // The dead owner's entry no longer counts, which leaves the free listener.
    EXPECT_EQ(button.onClick.GetListenerCount(), 1u);
}

struct BlockCase
{
    const char* name;
    // A plain function pointer, so the lambdas in the cases cannot capture and get what they need
    // as arguments.
    void (*block)(Button& button, UiTestScene& scene);
};

class ButtonBlockTest : public ::testing::TestWithParam<BlockCase>
{};

TEST_P(ButtonBlockTest, TapDoesNotClick)
{
    UiTestScene scene;
    Canvas& canvas = scene.MakeCanvas("Canvas");
    Button& button = scene.MakeButton(canvas.GetNode(), "Button", 100, 100, 200, 100);
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    GetParam().block(button, scene);

    scene.ui.Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    // A programmatic invoke runs the listeners whatever the button's state.
    button.onClick.Invoke();
    // Exactly one, which shows again that the tap before it added nothing.
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    ButtonBlockTest,
    ::testing::Values(
        BlockCase{"NotInteractable", [](Button& button, UiTestScene&) { button.interactable = false; }},
        BlockCase{"ComponentDisabled", [](Button& button, UiTestScene&) { button.SetEnabled(false); }},
        BlockCase{
            "GroupNotInteractable",
            [](Button& button, UiTestScene&) {
                // The group sits on the button's parent, the canvas node, so this case shows that
                // the block reaches down to children.
                button.GetNode().GetParent()->AddComponent<CanvasGroup>().interactable = false;
            }},
        BlockCase{"NodeInactive", [](Button& button, UiTestScene&) { button.GetNode().SetActive(false); }}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, PressAndReleaseRelayPointerEventsInOrder)
{
    button.onPointerDown.AddListener([&](const PointerEventData&) { calls.push_back("down"); });
    button.onPointerUp.AddListener([&](const PointerEventData&) { calls.push_back("up"); });
    button.onPointerExit.AddListener([&](const PointerEventData&) { calls.push_back("exit"); });
    button.onClick.AddListener([&] { calls.push_back("click"); });

    scene.ui.PointerDown(0, {150, 150});
    EXPECT_TRUE(button.IsPressed());
    scene.ui.PointerUp(0, {150, 150});

    EXPECT_FALSE(button.IsPressed());
    // The release ends the hover as well, so exit comes last even though the pointer never moved
    // off the button.
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up", "click", "exit"}));
}

TEST_F(ButtonTest, ReleaseAwayFromTheButtonExitsAndDoesNotClick)
{
    button.onPointerExit.AddListener([&](const PointerEventData&) { calls.push_back("exit"); });
    button.onPointerUp.AddListener([&](const PointerEventData&) { calls.push_back("up"); });
    button.onClick.AddListener([&] { calls.push_back("click"); });

    scene.ui.PointerDown(0, {150, 150});
    scene.ui.PointerMove(0, {600, 600});
    scene.ui.PointerUp(0, {600, 600});

    // Moving off sends exit at once. The button that was pressed still gets the up event, but no
    // click, because the release is not over it.
    EXPECT_EQ(calls, (std::vector<std::string>{"exit", "up"}));
}

TEST_F(ButtonTest, ClickHandlerDestroyingTheButtonIsSafe)
{
    // From here on the button reference dangles. The second listener touches only the call list,
    // and the final check asks the UI and not the button.
    button.onClick.AddListener([&] { scene.engine.DestroyImmediate(&button.GetNode()); });
    button.onClick.AddListener([&] { calls.push_back("second"); });

    scene.ui.Tap({150, 150});

    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    EXPECT_EQ(scene.ui.Raycast({150, 150}), nullptr);
}

TEST_F(ButtonTest, SecondPressWithoutAReleaseCancelsTheFirst)
{
    button.onPointerUp.AddListener([&](const PointerEventData&) { calls.push_back("up"); });
    button.onClick.AddListener([&] { calls.push_back("click"); });

    scene.ui.PointerDown(0, {150, 150});
    // The same pointer id goes down twice. The first press is closed with an up and no click, and
    // only the second press can click, hence two ups and one click.
    scene.ui.PointerDown(0, {160, 150});
    scene.ui.PointerUp(0, {160, 150});

    EXPECT_EQ(calls, (std::vector<std::string>{"up", "up", "click"}));
}

} // namespace
} // namespace engine::ui
