#include "engine/ui/UiSystem.h"

#include "UiTestScene.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::ui
{
namespace
{

using testing::UiTestScene;

/// Two overlapping buttons on two canvases: "Low" on canvas order 0 and "High" on canvas order 1,
/// both covering the point (500, 500).
struct HitCase
{
    const char* name;
    void (*arrange)(UiTestScene& scene, Canvas& low, Canvas& high, Button& lowButton, Button& highButton);
    const char* expected; // name of the node hit at (500, 500), or "" for none
};

class HitTestTest : public ::testing::TestWithParam<HitCase>
{};

TEST_P(HitTestTest, TopmostTakingInputWins)
{
    UiTestScene scene;
    Canvas& low = scene.MakeCanvas("LowCanvas", 0);
    Canvas& high = scene.MakeCanvas("HighCanvas", 1);
    Button& lowButton = scene.MakeButton(low.GetNode(), "Low", 400, 400, 200, 200);
    Button& highButton = scene.MakeButton(high.GetNode(), "High", 450, 450, 100, 100);
    GetParam().arrange(scene, low, high, lowButton, highButton);
    scene.Step();

    Graphic* hit = scene.ui.Raycast({500, 500});
    EXPECT_EQ(hit ? hit->GetNode().GetName() : std::string(), GetParam().expected);
    EXPECT_EQ(scene.ui.IsPointerOverUI({500, 500}), std::string(GetParam().expected) != "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    HitTestTest,
    ::testing::Values(
        HitCase{"HigherOrderOnTop", [](UiTestScene&, Canvas&, Canvas&, Button&, Button&) {}, "High"},
        HitCase{
            "OrderSwapped", [](UiTestScene&, Canvas& low, Canvas&, Button&, Button&) { low.sortingOrder = 5; }, "Low"},
        HitCase{
            "EqualOrdersLaterCanvasOnTop",
            [](UiTestScene&, Canvas&, Canvas& high, Button&, Button&) { high.sortingOrder = 0; },
            "High"},
        HitCase{
            "RaycasterDisabled",
            [](UiTestScene&, Canvas&, Canvas& high, Button&, Button&) {
                high.GetNode().GetComponent<GraphicRaycaster>()->SetEnabled(false);
            },
            "Low"},
        HitCase{
            "RaycasterDestroyed",
            [](UiTestScene& scene, Canvas&, Canvas& high, Button&, Button&) {
                scene.engine.DestroyImmediate(high.GetNode().GetComponent<GraphicRaycaster>());
            },
            "Low"},
        HitCase{
            "CanvasDisabled",
            [](UiTestScene&, Canvas&, Canvas& high, Button&, Button&) { high.SetEnabled(false); },
            "Low"},
        HitCase{
            "GroupDoesNotBlock",
            [](UiTestScene&, Canvas&, Canvas&, Button&, Button& highButton) {
                highButton.GetNode().AddComponent<CanvasGroup>().blocksRaycasts = false;
            },
            "Low"},
        HitCase{
            "DisabledGroupHasNoEffect",
            [](UiTestScene&, Canvas&, Canvas&, Button&, Button& highButton) {
                auto& group = highButton.GetNode().AddComponent<CanvasGroup>();
                group.blocksRaycasts = false;
                group.SetEnabled(false);
            },
            "High"},
        HitCase{
            "TransparentGroupStillBlocks",
            [](UiTestScene&, Canvas&, Canvas&, Button&, Button& highButton) {
                highButton.GetNode().AddComponent<CanvasGroup>().alpha = 0.0f;
            },
            "High"},
        HitCase{
            "NotARaycastTarget",
            [](UiTestScene&, Canvas&, Canvas&, Button&, Button& highButton) {
                highButton.GetNode().GetComponent<Image>()->raycastTarget = false;
            },
            "Low"},
        HitCase{
            "NothingTakesInput",
            [](UiTestScene&, Canvas& low, Canvas& high, Button&, Button&) {
                low.GetNode().GetComponent<GraphicRaycaster>()->SetEnabled(false);
                high.GetNode().SetActive(false);
            },
            ""},
        HitCase{
            "ClippedByMask",
            [](UiTestScene& scene, Canvas&, Canvas& high, Button&, Button& highButton) {
                RectTransform& mask = scene.MakeRect(high.GetNode(), "Mask", 0, 0, 480, 480);
                mask.GetNode().AddComponent<RectMask>();
                highButton.GetNode().SetParent(&mask.GetNode());
            },
            "Low"},
        HitCase{
            "NestedCanvasOverridesAbove",
            [](UiTestScene&, Canvas&, Canvas&, Button& lowButton, Button&) {
                // A highlight: the low button gets its own canvas sorted above everything.
                Canvas& own = lowButton.GetNode().AddComponent<Canvas>();
                own.overrideSorting = true;
                own.sortingOrder = 10;
                lowButton.GetNode().AddComponent<GraphicRaycaster>();
            },
            "Low"},
        HitCase{
            "NestedCanvasWithoutRaycasterTakesNoHits",
            [](UiTestScene&, Canvas&, Canvas&, Button& lowButton, Button&) {
                Canvas& own = lowButton.GetNode().AddComponent<Canvas>();
                own.overrideSorting = true;
                own.sortingOrder = 10;
            },
            "High"}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST(UiSystemTest, HeadlessTapAtAScreenPointClicksTheButtonDrawnThere)
{
    UiTestScene scene;
    Canvas& canvas = scene.MakeCanvas("Canvas");
    canvas.referenceResolution = {500, 500};
    RectTransform& bar = scene.MakeRect(canvas.GetNode(), "Bar", 0, 0, 500, 100);
    std::string clicked;
    for (int i = 0; i < 3; ++i)
    {
        std::string name = "Button" + std::to_string(i);
        Button& button = scene.MakeButton(bar.GetNode(), name, 50.0f + 150.0f * static_cast<float>(i), 10, 100, 80);
        button.onClick.AddListener([&clicked, name] { clicked = name; });
    }
    scene.Step();

    // Canvas units are doubled on the 1000 px screen: Button1 spans x 400..600, y 20..180.
    scene.ui.Tap({500, 100});
    EXPECT_EQ(clicked, "Button1");
    scene.ui.Tap({250, 100});
    EXPECT_EQ(clicked, "Button0");
    clicked.clear();
    scene.ui.Tap({500, 300});
    EXPECT_EQ(clicked, "");
}

TEST(UiSystemTest, PointerOverUiFollowsTheHeldTouch)
{
    UiTestScene scene;
    Canvas& canvas = scene.MakeCanvas("Canvas");
    scene.MakeButton(canvas.GetNode(), "Button", 0, 0, 100, 100);

    scene.ui.PointerDown(0, {50, 50});
    EXPECT_TRUE(scene.ui.IsPointerOverUI());
    scene.ui.PointerMove(0, {500, 500});
    EXPECT_FALSE(scene.ui.IsPointerOverUI());
    scene.ui.PointerMove(0, {60, 60});
    scene.ui.PointerUp(0, {60, 60});
    EXPECT_FALSE(scene.ui.IsPointerOverUI());
}

TEST(UiSystemTest, DrawListFollowsSortingAndHierarchyAndAppliesGroupAlpha)
{
    UiTestScene scene;
    Canvas& front = scene.MakeCanvas("Front", 2);
    Canvas& back = scene.MakeCanvas("Back", 1);
    RectTransform& panel = scene.MakeRect(back.GetNode(), "Panel", 0, 0, 100, 100);
    panel.GetNode().AddComponent<Image>();
    panel.GetNode().AddComponent<CanvasGroup>().alpha = 0.5f;
    RectTransform& label = scene.MakeRect(panel.GetNode(), "Label", 10, 10, 50, 20);
    label.GetNode().AddComponent<Text>().SetText("hi");
    RectTransform& hidden = scene.MakeRect(panel.GetNode(), "Hidden", 0, 0, 10, 10);
    hidden.GetNode().AddComponent<Image>().SetEnabled(false);
    scene.MakeRect(front.GetNode(), "Badge", 0, 0, 10, 10).GetNode().AddComponent<RaycastTarget>();
    scene.MakeRect(front.GetNode(), "Icon", 0, 0, 10, 10).GetNode().AddComponent<Image>();

    std::vector<UiDrawItem> items = scene.ui.BuildDrawList();

    std::vector<std::string> names;
    for (const UiDrawItem& item : items)
    {
        names.push_back(item.graphic->GetNode().GetName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Panel", "Label", "Icon"}));
    EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);
    EXPECT_EQ(items[1].rect, (Rect{10, 10, 50, 20}));
}

} // namespace
} // namespace engine::ui
