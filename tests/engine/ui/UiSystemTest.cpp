/*
 * Builds small canvas trees with UiTestScene and checks what UiSystem makes of them: which graphic
 * a point hits, which button a tap clicks, whether a held touch is over the UI, and which items
 * are drawn in what order. The first half works on screen-space canvases; the parameterized cases
 * there change one fixed two-canvas scene and then raycast it. The second half places canvases in
 * the world and taps where the main camera shows a point of them. Taps report back through onClick
 * listeners that write a button's name into a string, so an empty string means that nothing was
 * clicked.
 */
#include "engine/ui/UiSystem.h"

#include "UiTestScene.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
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
    // Also the suffix of the generated test name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    // A plain function pointer, so only lambdas without captures fit; all that a case may touch
    // has to come in as a parameter.
    void (*arrange)(UiTestScene& scene, Canvas& low, Canvas& high, Button& lowButton, Button& highButton);
    const char* expected; // name of the node hit at (500, 500), or "" for none
};

class HitTestTest : public ::testing::TestWithParam<HitCase>
{};

TEST_P(HitTestTest, TopmostTakingInputWins)
{
    UiTestScene scene;
    // Low covers 400..600 and High 450..550 on both axes, so (500, 500) lies inside both and only
    // the input rules decide between them.
    Canvas& low = scene.MakeCanvas("LowCanvas", 0);
    Canvas& high = scene.MakeCanvas("HighCanvas", 1);
    Button& lowButton = scene.MakeButton(low.GetNode(), "Low", 400, 400, 200, 200);
    Button& highButton = scene.MakeButton(high.GetNode(), "High", 450, 450, 100, 100);
    GetParam().arrange(scene, low, high, lowButton, highButton);
    scene.Step();

    Graphic* hit = scene.ui.Raycast({500, 500});
    // No hit is turned into an empty string, which lets the row that expects "" use the same
    // comparison.
    EXPECT_EQ(hit ? hit->GetNode().GetName() : std::string(), GetParam().expected);
    // Wrapping the expected name in std::string compares the characters; two bare `const char*`
    // would compare addresses.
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
                // Only the raycaster goes off; the canvas itself stays enabled, so hits depend on
                // the raycaster as well as on the canvas.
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
                // Same group as in the case above, but disabled: its blocksRaycasts must then be
                // ignored and High is hit again.
                auto& group = highButton.GetNode().AddComponent<CanvasGroup>();
                group.blocksRaycasts = false;
                group.SetEnabled(false);
            },
            "High"},
        HitCase{
            "TransparentGroupStillBlocks",
            [](UiTestScene&, Canvas&, Canvas&, Button&, Button& highButton) {
                // Invisible is not the same as untouchable: alpha changes drawing only, and
                // blocksRaycasts keeps the value it was created with.
                highButton.GetNode().AddComponent<CanvasGroup>().alpha = 0.0f;
            },
            "High"},
        HitCase{
            "NotARaycastTarget",
            [](UiTestScene&, Canvas&, Canvas&, Button&, Button& highButton) {
                // The Button component stays in place; it is its Image that takes the hit, so
                // switching that off lets the point through.
                highButton.GetNode().GetComponent<Image>()->raycastTarget = false;
            },
            "Low"},
        HitCase{
            "NothingTakesInput",
            [](UiTestScene&, Canvas& low, Canvas& high, Button&, Button&) {
                // The two canvases are taken out in different ways, one by its raycaster and one
                // by its whole node, which leaves nothing to hit.
                low.GetNode().GetComponent<GraphicRaycaster>()->SetEnabled(false);
                high.GetNode().SetActive(false);
            },
            ""},
        HitCase{
            "ClippedByMask",
            [](UiTestScene& scene, Canvas&, Canvas& high, Button&, Button& highButton) {
                // The mask spans 0..480, so of the button at 450..550 only 450..480 is left and
                // the point at 500 falls outside. The mask starts at the canvas's own corner, so
                // the button's offset of 450 means the same place under either parent.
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
                // With the override the nested canvas is sorted by its own order, 10, which beats
                // HighCanvas at 1.
                own.overrideSorting = true;
                own.sortingOrder = 10;
                // The nested canvas needs a raycaster of its own; the next case shows that the one
                // on LowCanvas does not serve it.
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
    // A 500 unit reference on a 1000 px screen gives a scale of 2, so that a mix-up of pixels and
    // units makes the taps miss.
    canvas.referenceResolution = {500, 500};
    RectTransform& bar = scene.MakeRect(canvas.GetNode(), "Bar", 0, 0, 500, 100);
    std::string clicked;
    for (int i = 0; i < 3; ++i)
    {
        std::string name = "Button" + std::to_string(i);
        // The buttons start at 50, 200 and 350 units and are 100 wide, which leaves gaps of 50
        // between them.
        Button& button = scene.MakeButton(bar.GetNode(), name, 50.0f + 150.0f * static_cast<float>(i), 10, 100, 80);
        // `name` is local to the loop pass and must be captured by value; `clicked` outlives the
        // taps and is shared by the three listeners.
        button.onClick.AddListener([&clicked, name] { clicked = name; });
    }
    scene.Step();

    // Canvas units are doubled on the 1000 px screen: Button1 spans x 400..600, y 20..180.
    scene.ui.Tap({500, 100});
    EXPECT_EQ(clicked, "Button1");
    // Pixel (250, 100) is unit (125, 50), inside Button0 at 50..150.
    scene.ui.Tap({250, 100});
    EXPECT_EQ(clicked, "Button0");
    // Without this the name from the previous tap would remain and hide that the next one hits
    // nothing.
    clicked.clear();
    // Pixel y 300 is unit 150, above the bar, which ends at 100.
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
    // The touch is still held but has left the 100 x 100 button: the answer follows its current
    // position, not the place where it went down.
    scene.ui.PointerMove(0, {500, 500});
    EXPECT_FALSE(scene.ui.IsPointerOverUI());
    scene.ui.PointerMove(0, {60, 60});
    // The touch ends over the button, yet the answer is false, since without a held touch there is
    // no pointer to ask about.
    scene.ui.PointerUp(0, {60, 60});
    EXPECT_FALSE(scene.ui.IsPointerOverUI());
}

TEST(UiSystemTest, DrawListFollowsSortingAndHierarchyAndAppliesGroupAlpha)
{
    UiTestScene scene;
    // The canvas that is drawn last is made first, so the expected order can come only from
    // sortingOrder, not from creation order.
    Canvas& front = scene.MakeCanvas("Front", 2);
    Canvas& back = scene.MakeCanvas("Back", 1);
    RectTransform& panel = scene.MakeRect(back.GetNode(), "Panel", 0, 0, 100, 100);
    panel.GetNode().AddComponent<Image>();
    // The group sits on the panel, while the alpha is checked on its child, the label.
    panel.GetNode().AddComponent<CanvasGroup>().alpha = 0.5f;
    RectTransform& label = scene.MakeRect(panel.GetNode(), "Label", 10, 10, 50, 20);
    label.GetNode().AddComponent<Text>().SetText("hi");
    RectTransform& hidden = scene.MakeRect(panel.GetNode(), "Hidden", 0, 0, 10, 10);
    // A disabled graphic must give no draw item.
    hidden.GetNode().AddComponent<Image>().SetEnabled(false);
    // A RaycastTarget exists for input only; Badge must be absent from the list although its
    // canvas is drawn.
    scene.MakeRect(front.GetNode(), "Badge", 0, 0, 10, 10).GetNode().AddComponent<RaycastTarget>();
    scene.MakeRect(front.GetNode(), "Icon", 0, 0, 10, 10).GetNode().AddComponent<Image>();

    std::vector<UiDrawItem> items = scene.ui.BuildDrawList();

    std::vector<std::string> names;
    for (const UiDrawItem& item : items)
    {
        names.push_back(item.graphic->GetNode().GetName());
    }
    // Canvas order 1 comes before 2, and within a canvas a parent comes before its child, so that
    // children are painted on top.
    EXPECT_EQ(names, (std::vector<std::string>{"Panel", "Label", "Icon"}));
    EXPECT_FLOAT_EQ(items[1].color.a, 0.5f);
    EXPECT_EQ(items[1].rect, (Rect{10, 10, 50, 20}));
}

} // namespace
} // namespace engine::ui

namespace engine::ui
{
namespace
{

/// A world-space canvas 2 m x 1 m at the origin (200 x 100 units at 0.01 m) with two buttons side by
/// side, seen by a main camera 10 m in front of it.
class WorldHitTest : public ::testing::Test
{
protected:
    WorldHitTest()
    {
        // UiTestScene sets the size for UiSystem only. The camera needs the same 1000 x 1000,
        // because points it projects are passed on as taps.
        CameraSystem::Get().SetScreenSize(1000, 1000);
        Node& eye = scene.engine.GetScenes().GetActiveScene().CreateNode("Main Camera");
        // World canvases are hit through the camera with this tag; the last test removes it and
        // expects no hit.
        eye.SetTag("MainCamera");
        eye.SetPosition({0.0f, 0.0f, -10.0f});
        camera = &eye.AddComponent<Camera>();
        canvas = &MakeWorldCanvas("World", {0.0f, 0.0f, 0.0f});
        for (const char* name : {"Left", "Right"})
        {
            Button& button =
                scene.MakeButton(canvas->GetNode(), name, std::string(name) == "Left" ? 0.0f : 100.0f, 0, 100, 100);
            // `name` points to a string literal, which lives as long as the program, so copying
            // the pointer is enough.
            button.onClick.AddListener([this, name] { clicked = name; });
        }
        scene.Step();
    }

    Canvas& MakeWorldCanvas(const std::string& name, Vector3 position)
    {
        Node& node = scene.engine.GetScenes().GetActiveScene().CreateNode(name);
        node.SetPosition(position);
        // 200 x 100 units times 0.01 give 2 m x 1 m.
        node.SetLocalScale({0.01f, 0.01f, 1.0f});
        auto& rect = node.AddComponent<RectTransform>();
        rect.sizeDelta = {200.0f, 100.0f};
        Canvas& made = node.AddComponent<Canvas>();
        made.renderMode = RenderMode::WorldSpace;
        node.AddComponent<GraphicRaycaster>();
        return made;
    }

    /// Taps where a point of the canvas plane (in canvas-plane units) shows on the screen.
    std::string TapOnPlane(Vector2 planePoint)
    {
        // Cleared first, so that an empty result means this tap clicked nothing.
        clicked.clear();
        // The canvas's current matrix is read on each call, so the point follows the canvas after
        // it has been turned. It is always the fixture's `canvas`, even when another one lies in
        // front.
        Vector3 world = Vector3(canvas->GetPlaneToWorld() * Vector4(planePoint, 0.0f, 1.0f));
        Vector3 screen = camera->WorldToScreenPoint(world);
        scene.ui.Tap({screen.x, screen.y});
        return clicked;
    }

    // Owns the nodes that `camera` and `canvas` point into.
    UiTestScene scene;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    std::string clicked;
};

TEST_F(WorldHitTest, ButtonsOnAWorldCanvasAreHitThroughTheMainCamera)
{
    // The canvas spans x -1..1, y -0.5..0.5 on its plane.
    EXPECT_EQ(TapOnPlane({-0.5f, 0.0f}), "Left");
    EXPECT_EQ(TapOnPlane({0.5f, 0.0f}), "Right");
    // The canvas ends at x 1, so 1.5 is beside it.
    EXPECT_EQ(TapOnPlane({1.5f, 0.0f}), "");

    // Turned with its node, it is hit where it is drawn.
    canvas->GetNode().SetRotation(math::FromEulerDegrees({0.0f, 40.0f, 0.0f}));
    EXPECT_EQ(TapOnPlane({-0.5f, 0.2f}), "Left");
    EXPECT_EQ(TapOnPlane({0.5f, -0.2f}), "Right");
    canvas->GetNode().SetRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));

    // The same rules as on the screen: no raycaster, no hit.
    canvas->GetNode().GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(TapOnPlane({-0.5f, 0.0f}), "");
    // Switched on again, so that the next miss can come only from the group.
    canvas->GetNode().GetComponent<GraphicRaycaster>()->SetEnabled(true);
    canvas->GetNode().AddComponent<CanvasGroup>().blocksRaycasts = false;
    EXPECT_EQ(TapOnPlane({-0.5f, 0.0f}), "");
}

TEST_F(WorldHitTest, TheScreenComesFirstThenTheNearestWorldCanvas)
{
    // At z -2 it is 8 m from the camera, against 10 m for the buttons. The line from the camera to
    // (-0.5, 0, 0) crosses it at x -0.4, well within its -1..1.
    Canvas& nearer = MakeWorldCanvas("Nearer", {0.0f, 0.0f, -2.0f});
    Button& cover = scene.MakeButton(nearer.GetNode(), "Cover", 0, 0, 200, 100);
    cover.onClick.AddListener([this] { clicked = "Cover"; });
    scene.Step();
    EXPECT_EQ(TapOnPlane({-0.5f, 0.0f}), "Cover") << "the nearer canvas covers the buttons";
    // Now 12 m away and behind the buttons. No frame runs before the tap, so the new position has
    // to count at once.
    nearer.GetNode().SetPosition({0.0f, 0.0f, 2.0f});
    EXPECT_EQ(TapOnPlane({-0.5f, 0.0f}), "Left") << "behind, it is covered";

    Canvas& screen = scene.MakeCanvas("Screen");
    Button& overlay = scene.MakeButton(screen.GetNode(), "Overlay", 0, 0, 1000, 1000);
    overlay.onClick.AddListener([this] { clicked = "Overlay"; });
    scene.Step();
    EXPECT_EQ(TapOnPlane({-0.5f, 0.0f}), "Overlay");

    // Both steps are needed: with the screen canvas still active, Overlay would take the tap and
    // the missing camera would not show.
    camera->GetNode().SetTag("Untagged");
    screen.GetNode().SetActive(false);
    EXPECT_EQ(TapOnPlane({-0.5f, 0.0f}), "") << "without a main camera no world canvas is hit";
}

} // namespace
} // namespace engine::ui
