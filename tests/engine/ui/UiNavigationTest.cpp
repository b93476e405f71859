/*
 * Checks the flow graph that decides which UI views are shown. An event sent to UiNavigation may
 * match a transition from the current node; entering the target node shows and hides its views,
 * then the listeners get the message, and then the node sends its own events. The fixture builds
 * four named views and loads a small graph, and later tests cover hide timing, graph errors and
 * loading from disk.
 */
#include "engine/ui/UiNavigation.h"

#include "UiTestScene.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/UiView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace engine::ui
{
namespace
{

using testing::UiTestScene;

// As a source, "*" matches whatever node is current; under "hide" it means all views. Main both
// hides everything and shows itself, and the view it shows ends up visible. Loop sends the very
// event that leads to it, so it would go on forever without a limit.
const char* kGraph = R"({
  "start": "Main",
  "nodes": [
    {"id": "Main", "show": ["Main"], "hide": ["*"]},
    {"id": "Shop", "show": ["Shop"], "hide": ["Main"]},
    {"id": "Store", "show": ["StoreUpgrade"], "hide": ["Main"]},
    {"id": "Reward", "show": ["RewardMoney"], "send": ["GE_Rewardx2"]},
    {"id": "Loop", "send": ["GE_Loop"]}
  ],
  "transitions": [
    {"from": "*", "on": "GE_Main", "to": "Main"},
    {"from": "Main", "on": "GE_Shop", "to": "Shop"},
    {"from": "Main", "on": "GE_StoreUpgrade", "to": "Store"},
    {"from": "*", "on": "GE_RewardMoney", "to": "Reward"},
    {"from": "*", "on": "GE_Loop", "to": "Loop"}
  ]
})";

/// Stands in for a department sent as an event's custom object.
class Department : public Behaviour
{};

class UiNavigationTest : public ::testing::Test
{
protected:
    UiNavigationTest()
    {
        // The views are made before the graph is set, so the start node has them to show and hide
        // when it is entered.
        for (const char* name : {"Main", "Shop", "StoreUpgrade", "RewardMoney"})
        {
            views[name] = &MakeView(name);
        }
        std::string error;
        auto graph = NavigationGraph::FromJson(nlohmann::json::parse(kGraph), "ui/navigation.json", &error);
        EXPECT_TRUE(graph) << error;
        navigation.SetGraph(*graph);
    }

    UiView& MakeView(const std::string& name)
    {
        Canvas& canvas = scene.MakeCanvas(name);
        UiView& view = canvas.GetNode().AddComponent<UiView>();
        view.SetViewName(name);
        return view;
    }

    // Asks the navigation service and not the views map, so a view shown by mistake would appear
    // in the list as well.
    std::vector<std::string> Visible() const
    {
        std::vector<std::string> names;
        for (UiView* view : navigation.GetVisibleViews())
        {
            names.push_back(view->GetViewName());
        }
        return names;
    }

    // Must be declared before navigation, whose initialiser takes the service from this scene's
    // engine.
    UiTestScene scene;
    UiNavigation& navigation = scene.engine.GetService<UiNavigation>();
    std::map<std::string, UiView*> views;
};

TEST_F(UiNavigationTest, EventsMoveTheFlowAndTheCanvasesFollowTheViews)
{
    EXPECT_EQ(navigation.GetCurrentNode(), "Main");
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Main"}));

    navigation.SendGameEvent("GE_Shop");
    EXPECT_EQ(navigation.GetCurrentNode(), "Shop");
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Shop"}));
    EXPECT_TRUE(navigation.IsViewVisible("Shop"));
    EXPECT_FALSE(navigation.IsViewVisible("Main"));
    // A view is shown through its canvas, so the two states have to agree for every view, hidden
    // ones included.
    for (const auto& [name, view] : views)
    {
        EXPECT_EQ(view->GetCanvas()->IsEnabled(), view->IsVisible()) << name;
    }

    // No transition from the shop on this event: nothing moves.
    navigation.SendGameEvent("GE_StoreUpgrade");
    EXPECT_EQ(navigation.GetCurrentNode(), "Shop");

    // Main can be reached from any node, so this works from the shop although the shop has no
    // transition of its own.
    navigation.SendGameEvent("GE_Main");
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Main"}));
}

TEST_F(UiNavigationTest, ListenersGetTheMessageAfterTheViewIsShown)
{
    Node& node = scene.engine.GetScenes().GetActiveScene().CreateNode("Dept");
    Department& department = node.AddComponent<Department>();
    std::vector<std::string> seen;
    bool shownFirst = false;
    Department* payload = nullptr;
    navigation.onMessage.AddListener([&](const UiMessage& message) {
        seen.push_back(message.name);
        if (message.name == "GE_StoreUpgrade")
        {
            // Read inside the listener, because a check after SendGameEvent returns could not tell
            // whether the view was shown before or after the message.
            shownFirst = views["StoreUpgrade"]->IsVisible();
            payload = message.GetCustomObject<Department>();
        }
    });

    navigation.SendGameEvent("GE_StoreUpgrade", &department);
    // A node can be sent as the object as well as a component; the listener reads the payload only
    // for the other event.
    navigation.SendGameEvent("GE_Main", &node);

    EXPECT_EQ(seen, (std::vector<std::string>{"GE_StoreUpgrade", "GE_Main"}));
    EXPECT_TRUE(shownFirst);
    EXPECT_EQ(payload, &department);
}

TEST_F(UiNavigationTest, EnteredNodeSendsItsEventsAfterTheListeners)
{
    std::vector<std::string> seen;
    navigation.onMessage.AddListener([&](const UiMessage& message) { seen.push_back(message.name); });

    navigation.SendGameEvent("GE_RewardMoney");

    // The event that caused the move is delivered first, then the one the entered node sends. No
    // transition waits for GE_Rewardx2, so the flow rests at Reward.
    EXPECT_EQ(seen, (std::vector<std::string>{"GE_RewardMoney", "GE_Rewardx2"}));
    EXPECT_TRUE(navigation.IsViewVisible("RewardMoney"));
    // The reward node hides nothing: the main screen stays under it.
    EXPECT_TRUE(navigation.IsViewVisible("Main"));
}

TEST_F(UiNavigationTest, LoopingGraphStopsWithAnError)
{
    // Has to exist before the event is sent, so that it catches the error.
    LogCapture log;
    int received = 0;
    navigation.onMessage.AddListener([&](const UiMessage&) { ++received; });

    navigation.SendGameEvent("GE_Loop");

    // Each entry into Loop sends the event again from within the previous send. Listeners get it
    // once per level, the first send included, and reaching the limit logs a single error instead
    // of one per level.
    EXPECT_EQ(received, UiNavigation::kMaxNesting);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(UiNavigationTest, ViewWakingLaterFollowsTheCurrentNode)
{
    navigation.SendGameEvent("GE_Shop");
    // No event follows the creation of these two, so their state comes from the current node
    // alone: Shop shows the first by its name, and nothing shows the second.
    UiView& second = MakeView("Shop");
    UiView& other = MakeView("Other");

    EXPECT_TRUE(second.IsVisible());
    EXPECT_FALSE(other.IsVisible());
    // Several views may share a name, and the node's show list then applies to all of them.
    EXPECT_EQ(navigation.FindViews("Shop").size(), 2u);
}

TEST_F(UiNavigationTest, HideWaitsItsDurationInstantHideDoesNot)
{
    UiView& shop = *views["Shop"];
    shop.hideDuration = 0.5f;
    std::vector<std::string> calls;
    shop.onShown.AddListener([&] { calls.push_back("shown"); });
    shop.onHidden.AddListener([&] { calls.push_back("hidden"); });

    navigation.SendGameEvent("GE_Shop");
    // The shop node has no transition on this event, so the view is not shown again and "shown" is
    // logged once.
    navigation.SendGameEvent("GE_Shop");
    navigation.SendGameEvent("GE_Main");
    EXPECT_TRUE(shop.IsHiding());
    // 20 steps are about 0.33 s of the 0.5 s, so the view is hiding but still visible. The next 15
    // bring it to about 0.58 s, past the end.
    scene.Step(20);
    EXPECT_TRUE(shop.IsVisible());
    scene.Step(15);
    EXPECT_FALSE(shop.IsVisible());
    EXPECT_EQ(calls, (std::vector<std::string>{"shown", "hidden"}));

    shop.Show();
    // Ignores hideDuration: the view is gone and onHidden has run without a single step.
    shop.InstantHide();
    EXPECT_FALSE(shop.IsVisible());
    EXPECT_EQ(calls, (std::vector<std::string>{"shown", "hidden", "shown", "hidden"}));
}

struct GraphErrorCase
{
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest requires.
    const char* name;
    const char* json;
    // The whole message, compared exactly: the file, the path to the field with indices from 0,
    // then the reason.
    const char* error;
};

class NavigationGraphErrorTest : public ::testing::TestWithParam<GraphErrorCase>
{};

TEST_P(NavigationGraphErrorTest, NamesTheFileAndTheField)
{
    std::string error;
    // The JSON of a case must be well formed even though the graph is wrong, because parse throws
    // on bad syntax before FromJson is reached.
    auto graph = NavigationGraph::FromJson(nlohmann::json::parse(GetParam().json), "ui/navigation.json", &error);
    EXPECT_FALSE(graph);
    EXPECT_EQ(error, GetParam().error);
}

// Each graph breaks one rule. In ShowNotTexts the number 3 is the second entry, hence show[1]; a
// value of the wrong type and an absent one give the same reason, as MissingEvent shows.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    NavigationGraphErrorTest,
    ::testing::Values(
        GraphErrorCase{
            "UnknownTarget",
            R"({"start": "A", "nodes": [{"id": "A"}], "transitions": [{"from": "A", "on": "GE_X", "to": "B"}]})",
            "ui/navigation.json: transitions[0].to: unknown node 'B'"},
        GraphErrorCase{
            "UnknownStart", R"({"start": "Z", "nodes": [{"id": "A"}]})", "ui/navigation.json: start: unknown node 'Z'"},
        GraphErrorCase{
            "DuplicateNode",
            R"({"start": "A", "nodes": [{"id": "A"}, {"id": "A"}]})",
            "ui/navigation.json: nodes[1].id: node 'A' is defined twice"},
        GraphErrorCase{
            "ShowNotTexts",
            R"({"start": "A", "nodes": [{"id": "A", "show": ["Main", 3]}]})",
            "ui/navigation.json: nodes[0].show[1]: expected a text that is not empty"},
        GraphErrorCase{
            "MisspelledKey",
            R"({"start": "A", "nodes": [{"id": "A", "shows": ["Main"]}]})",
            "ui/navigation.json: nodes[0].shows: unknown field"},
        GraphErrorCase{
            "MissingEvent",
            R"({"start": "A", "nodes": [{"id": "A"}], "transitions": [{"from": "*", "to": "A"}]})",
            "ui/navigation.json: transitions[0].on: expected a text that is not empty"}),
    [](const ::testing::TestParamInfo<GraphErrorCase>& info) { return std::string(info.param.name); });

TEST(UiNavigationLoadTest, LoadsTheGraphFromTheAssetsAndReportsAMissingOne)
{
    std::random_device device;
    // The random part keeps test runs on the same machine from sharing, and deleting, each other's
    // folder.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("boxgym-ui-" + std::to_string(device()));
    std::filesystem::create_directories(root / "ui");
    // The stream is a temporary that closes at the end of this statement, so the file is fully
    // written before it is loaded.
    std::ofstream(root / "ui" / "navigation.json") << kGraph;
    {
        // Lives in an inner block so that the engine is destroyed before its assets folder is
        // removed.
        UiTestScene scene({.assetsDir = root});
        UiNavigation& navigation = scene.engine.GetService<UiNavigation>();
        std::string error;
        // The name is given without folder or extension; it resolves to ui/navigation.json under
        // the assets folder.
        EXPECT_TRUE(navigation.LoadGraph("navigation", &error)) << error;
        EXPECT_EQ(navigation.GetCurrentNode(), "Main");

        EXPECT_FALSE(navigation.LoadGraph("missing", &error));
        EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
        EXPECT_FALSE(navigation.LoadGraph("../navigation", &error));
        // A failed load leaves the current graph and node in place.
        EXPECT_EQ(navigation.GetCurrentNode(), "Main");
    }
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace engine::ui
