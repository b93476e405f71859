/*
 * Checks how anchors, pivot, offset, size, scale and canvas resolution combine into a world
 * rectangle. Each test places rectangles under a canvas and compares them with coordinates worked
 * out by hand, with y pointing up.
 */
#include "engine/ui/RectTransform.h"

#include "UiTestScene.h"

#include <gtest/gtest.h>

namespace engine::ui
{
namespace
{

using testing::UiTestScene;

TEST(RectTransformTest, AnchorsPivotAndPositionPlaceTheRectangle)
{
    UiTestScene scene;
    Canvas& canvas = scene.MakeCanvas("Canvas");
    RectTransform& panel = scene.MakeRect(canvas.GetNode(), "Panel", 100, 200, 400, 300);
    Node& child = panel.GetNode().CreateChild("Child");
    RectTransform& rect = child.AddComponent<RectTransform>();

    // Stretched over the right half of the panel, inset 10 at the top and bottom.
    rect.anchorMin = {0.5f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, -20.0f};
    // The panel covers x 100 to 500 and y 200 to 500. The anchors take x 300 to 500, and the
    // height is 300 - 20 = 280, with the 20 split evenly above and below.
    EXPECT_EQ(rect.GetWorldRect(), (Rect{300, 210, 200, 280}));

    // A 50 x 50 square whose top-right corner sits 5 inside the panel's top-right corner.
    rect.anchorMin = rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {1.0f, 1.0f};
    rect.anchoredPosition = {-5.0f, -5.0f};
    rect.sizeDelta = {50.0f, 50.0f};
    // The pivot lies at 500 - 5 = 495 on both axes, and the square extends 50 left and down from
    // it.
    EXPECT_EQ(rect.GetWorldRect(), (Rect{445, 445, 50, 50}));
    EXPECT_EQ(rect.GetWorldPosition(), (Vector2{495, 495}));

    // Moves the pivot, here the top-right corner, and not the lower-left one.
    rect.SetWorldPosition({300, 300});
    EXPECT_EQ(rect.GetWorldRect(), (Rect{250, 250, 50, 50}));

    // Scaling works around the pivot: the corner at 300 stays and the square grows to 100 towards
    // the lower left.
    child.SetLocalScale({2.0f, 2.0f, 1.0f});
    EXPECT_EQ(rect.GetWorldRect(), (Rect{200, 200, 100, 100}));
}

TEST(RectTransformTest, LocalPositionZeroPutsThePivotOnTheParentsPivot)
{
    UiTestScene scene;
    Canvas& canvas = scene.MakeCanvas("Canvas");
    RectTransform& panel = scene.MakeRect(canvas.GetNode(), "Panel", 100, 100, 200, 100);
    RectTransform& hand = scene.MakeRect(panel.GetNode(), "Hand", 30, 40, 10, 10);

    // The panel's pivot is its lower-left corner, at world (100, 100).
    hand.SetLocalPosition({0.0f, 0.0f});

    EXPECT_EQ(hand.GetWorldPosition(), (Vector2{100, 100}));
    EXPECT_EQ(hand.GetLocalPosition(), (Vector2{0, 0}));
}

TEST(RectTransformTest, ReferenceResolutionScalesTheCanvas)
{
    UiTestScene scene;
    scene.ui.SetScreenSize({2160, 3840});
    Canvas& canvas = scene.MakeCanvas("Canvas");
    canvas.referenceResolution = {1080, 1920};
    RectTransform& rect = scene.MakeRect(canvas.GetNode(), "Box", 10, 20, 100, 50);

    // Both axes give 2 (2160 / 1080 and 3840 / 1920). Sizes on the canvas stay in reference units,
    // while world rectangles are in screen pixels.
    EXPECT_FLOAT_EQ(canvas.GetScaleFactor(scene.ui.GetScreenSize()), 2.0f);
    EXPECT_EQ(canvas.GetNode().GetComponent<RectTransform>()->GetSize(), (Vector2{1080, 1920}));
    EXPECT_EQ(rect.GetWorldRect(), (Rect{20, 40, 200, 100}));

    // A wider screen matched on height keeps the height.
    scene.ui.SetScreenSize({3000, 1920});
    // At 1 only the height counts: 1920 / 1920 = 1, whatever the width.
    canvas.matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas.GetScaleFactor(scene.ui.GetScreenSize()), 1.0f);
}

} // namespace
} // namespace engine::ui
