#include "engine/ui/ScrollRect.h"

#include "UiTestScene.h"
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
        scroll->inertia = false;
        content = &scene.MakeRect(view.GetNode(), "Content", 0, 0, 400, 900);
        content->anchorMin = content->anchorMax = {0.0f, 1.0f};
        content->pivot = {0.0f, 1.0f};
        content->anchoredPosition = {0, 0};
        scroll->content = content;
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

    scene.ui.PointerDown(0, {200, 250});
    scene.ui.PointerMove(0, {200, 400});
    scene.ui.PointerMove(0, {200, 550});
    scene.ui.PointerUp(0, {200, 550});
    EXPECT_EQ(clicks, 0);
    // 300 px up of 600 possible.
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0.5f);

    scene.ui.PointerDown(0, {200, 100});
    scene.ui.PointerMove(0, {200, 900});
    scene.ui.PointerUp(0, {200, 900});
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 0.0f);
    EXPECT_FLOAT_EQ(content->GetWorldRect().y, 0.0f);
}

TEST_F(ScrollRectTest, ScrollToTopBringsTheFirstRowBack)
{
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(scene.ui.Raycast({200, 250}), scroll->GetNode().GetComponent<Image>());

    scroll->ScrollToTop();
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(scene.ui.Raycast({200, 250}), row->GetNode().GetComponent<Image>());
    // Outside the view the mask hides the rows from hits.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(scene.ui.Raycast({200, 320}), nullptr);
}

} // namespace
} // namespace engine::ui
