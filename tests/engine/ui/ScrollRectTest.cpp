/*
 * Checks scrolling by drag, by mouse wheel and from code on a list 900 high in a view 300 high,
 * which leaves 600 to scroll. The normalized position is 1 at the top and 0 at the bottom. Drags
 * go straight to the UI, while most wheel steps pass through InputSystem and take effect in a
 * scene step.
 */
#include "engine/ui/ScrollRect.h"

#include "UiTestScene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

namespace engine::ui
{
namespace
{

using testing::UiTestScene;

class ScrollRectTest : public ::testing::Test
{
protected:
    ScrollRectTest()
    {
        RectTransform& view = scene.MakeRect(canvas.GetNode(), "Scroll", 0, 0, 400, 300);
        view.GetNode().AddComponent<Image>();
        view.GetNode().AddComponent<RectMask>();
        scroll = &view.GetNode().AddComponent<ScrollRect>();
        // Without inertia the position depends only on the input given, so the tests can expect
        // exact values.
        scroll->inertia = false;
        content = &scene.MakeRect(view.GetNode(), "Content", 0, 0, 400, 900);
        // Content hangs from the view's top-left corner, so at offset 0 its top edge meets the
        // view's.
        content->anchorMin = content->anchorMax = {0.0f, 1.0f};
        content->pivot = {0.0f, 1.0f};
        content->anchoredPosition = {0, 0};
        scroll->content = content;
        // The top 100 of the content, which covers world y 200 to 300 while the list is at the
        // top.
        row = &scene.MakeButton(content->GetNode(), "Row", 0, 800, 400, 100);
        scene.Step();
    }

    UiTestScene scene;
    Canvas& canvas = scene.MakeCanvas("Canvas");
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* row = nullptr;
};

TEST_F(ScrollRectTest, DragScrollsWithinTheEdgesAndDoesNotClick)
{
    int clicks = 0;
    row->onClick.AddListener([&] { ++clicks; });
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1.0f);

    // The press lands on the row's button, so a release without a drag could count as a click.
    scene.ui.PointerDown(0, {200, 250});
    scene.ui.PointerMove(0, {200, 400});
    scene.ui.PointerMove(0, {200, 550});
    scene.ui.PointerUp(0, {200, 550});
    EXPECT_EQ(clicks, 0);
    // 300 px up of 600 possible.
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0.5f);

    // This drag of 800 is longer than the 300 that are left, so the content stops with its lower
    // edge on the view's.
    scene.ui.PointerDown(0, {200, 100});
    scene.ui.PointerMove(0, {200, 900});
    scene.ui.PointerUp(0, {200, 900});
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0.0f);
    EXPECT_FLOAT_EQ(content->GetWorldRect().y, 0.0f);
}

TEST_F(ScrollRectTest, TheMouseWheelOverTheListScrollsItAtOnce)
{
    struct Step
    {
        Vector2 wheel;
        // Expected position after this step, on top of all the steps before it.
        float position;
    };

    // 40 px a step of 600: down moves the content up, up brings it back, never past the edges.
    const Step steps[] = {
        {{0.0f, -3.0f}, 1.0f - 120.0f / 600.0f},
        {{0.0f, 1.0f}, 1.0f - 80.0f / 600.0f},
        {{0.0f, 10.0f}, 1.0f},
        {{0.0f, -100.0f}, 0.0f},
        {{-5.0f, 0.0f}, 200.0f / 600.0f},
    };
    // Three steps down move 120, one up leaves 80, and the large ones stop at the edges. The last
    // is sideways: with no room across, its 5 steps move the list 200 back up from the bottom.
    for (const Step& step : steps)
    {
        scene.engine.GetService<InputSystem>().InjectMouseMove({200, 150});
        scene.engine.GetService<InputSystem>().InjectScroll(step.wheel);
        scene.Step();
        EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), step.position, 1e-4f) << step.wheel.y;
    }
    EXPECT_EQ(scroll->GetVelocity(), (Vector2{0.0f, 0.0f})) << "no glide after the wheel";

    // Off the list nothing scrolls.
    EXPECT_FALSE(scene.ui.Scroll({700, 150}, {0.0f, 1.0f}));
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 200.0f / 600.0f, 1e-4f);
    scroll->SetEnabled(false);
    EXPECT_FALSE(scene.ui.Scroll({200, 150}, {0.0f, 1.0f})) << "a disabled list takes no wheel";
}

TEST_F(ScrollRectTest, ScrollToTopBringsTheFirstRowBack)
{
    // Lifts the content by 600, which takes the row to y 800 to 900 and leaves the view's own
    // image under the point.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(scene.ui.Raycast({200, 250}), scroll->GetNode().GetComponent<Image>());

    scroll->ScrollToTop();
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1.0f);
    // The row is back under the point, and as a descendant of the view it is hit before the view's
    // image.
    EXPECT_EQ(scene.ui.Raycast({200, 250}), row->GetNode().GetComponent<Image>());
    // Outside the view the mask hides the rows from hits.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(scene.ui.Raycast({200, 320}), nullptr);
}

} // namespace
} // namespace engine::ui
