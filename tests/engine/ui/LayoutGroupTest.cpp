/*
 * Checks where layout groups and size fitters put their rectangles. Most tests build a row of
 * three children, change a setting, run a layout pass and compare world rectangles; the last two
 * build their own content for the fitter. Setting a field moves nothing by itself: the new
 * positions appear after UpdateLayout or a scene step.
 */
#include "engine/ui/LayoutGroup.h"

#include "UiTestScene.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::ui
{
namespace
{

using testing::UiTestScene;

class LayoutGroupTest : public ::testing::Test
{
protected:
    /// A 400 x 100 row at the canvas' lower-left corner with three 100 x 50 children.
    HorizontalLayoutGroup& MakeRow()
    {
        RectTransform& row = scene.MakeRect(canvas.GetNode(), "Row", 0, 0, 400, 100);
        auto& group = row.GetNode().AddComponent<HorizontalLayoutGroup>();
        group.spacing = 10;
        group.padding.left = 5;
        group.padding.top = 20;
        // All three start at the same spot, so any difference in their positions comes from the
        // group.
        for (const char* name : {"A", "B", "C"})
        {
            children.push_back(&scene.MakeRect(row.GetNode(), name, 0, 0, 100, 50));
        }
        return group;
    }

    // The row starts at world x 0, so this is also the child's offset within the row.
    float Left(int index) const { return children[index]->GetWorldRect().x; }

    UiTestScene scene;
    Canvas& canvas = scene.MakeCanvas("Canvas");
    std::vector<RectTransform*> children;
};

TEST_F(LayoutGroupTest, RowPlacesChildrenWithSpacingAndPadding)
{
    MakeRow();
    scene.ui.UpdateLayout();

    // Left padding 5, then each child adds its width of 100 and the spacing of 10: 5, 115, 225.
    EXPECT_FLOAT_EQ(Left(0), 5);
    EXPECT_FLOAT_EQ(Left(1), 115);
    EXPECT_FLOAT_EQ(Left(2), 225);
    // 20 from the top of a 100-high row, 50 high: the bottom edge at 30.
    EXPECT_FLOAT_EQ(children[0]->GetWorldRect().y, 30);
}

TEST_F(LayoutGroupTest, RowClosesUpAroundAnIgnoredOrInactiveChild)
{
    MakeRow();
    auto& element = children[1]->GetNode().AddComponent<LayoutElement>();
    // B keeps its own rectangle but gives up its slot, so C moves from 225 to 115.
    element.ignoreLayout = true;
    scene.ui.UpdateLayout();
    EXPECT_FLOAT_EQ(Left(2), 115);

    element.ignoreLayout = false;
    scene.ui.UpdateLayout();
    EXPECT_FLOAT_EQ(Left(2), 225);

    // An inactive child frees its slot too: B takes the first place at 5 and C the second at 115.
    children[0]->GetNode().SetActive(false);
    scene.ui.UpdateLayout();
    EXPECT_FLOAT_EQ(Left(1), 5);
    EXPECT_FLOAT_EQ(Left(2), 115);
}

TEST_F(LayoutGroupTest, DisabledGroupLeavesChildrenWhereTheyWere)
{
    HorizontalLayoutGroup& group = MakeRow();
    // Lays the row out once while the group is enabled, which puts B at 115.
    scene.Step();
    group.SetEnabled(false);
    // With A ignored, a running group would pull B back to 5; B staying at 115 shows that the
    // disabled group did nothing.
    children[0]->GetNode().AddComponent<LayoutElement>().ignoreLayout = true;
    scene.Step();

    EXPECT_FLOAT_EQ(Left(1), 115);
}

TEST_F(LayoutGroupTest, AGroupRunsWhileEnabledAndActiveUnderAShownCanvas)
{
    HorizontalLayoutGroup& group = MakeRow();
    group.SetEnabled(false);
    scene.ui.UpdateLayout();
    // B is still where it was created, as no pass has placed it yet.
    EXPECT_NE(Left(1), 115);

    group.SetEnabled(true);
    scene.ui.UpdateLayout();
    EXPECT_FLOAT_EQ(Left(1), 115);

    // This change is left pending on purpose. B moves to 5 + 100 = 105 in the first pass that
    // really runs the group, so 115 in between proves that the pass skipped it.
    group.spacing = 0;
    canvas.SetEnabled(false);
    scene.ui.UpdateLayout();
    EXPECT_FLOAT_EQ(Left(1), 115) << "a hidden canvas is not laid out";

    canvas.SetEnabled(true);
    group.GetNode().SetActive(false);
    scene.ui.UpdateLayout();
    EXPECT_FLOAT_EQ(Left(1), 115) << "nor an inactive row";
    group.GetNode().SetActive(true);
    scene.ui.UpdateLayout();
    EXPECT_FLOAT_EQ(Left(1), 105);
}

TEST_F(LayoutGroupTest, CentredRowCentresItsChildren)
{
    HorizontalLayoutGroup& group = MakeRow();
    // Removes the uneven padding of MakeRow, so the children are centred in the full 400 x 100.
    group.padding = {};
    group.childAlignment = TextAnchor::MiddleCenter;
    scene.ui.UpdateLayout();

    // 320 of 400 used: 40 spare on each side; 50 high in 100: 25 below.
    EXPECT_FLOAT_EQ(Left(0), 40);
    EXPECT_FLOAT_EQ(children[0]->GetWorldRect().y, 25);
}

TEST_F(LayoutGroupTest, ControlledChildrenShareTheSpareRoomByFlexibility)
{
    HorizontalLayoutGroup& group = MakeRow();
    group.padding = {};
    group.spacing = 0;
    // The group now sets the widths itself, from each child's LayoutElement.
    group.childControlWidth = true;
    for (RectTransform* child : children)
    {
        auto& element = child->GetNode().AddComponent<LayoutElement>();
        element.preferredWidth = 100;
    }
    // The preferred widths use 300 of 400. C alone is flexible, so it gets all the spare 100 and
    // becomes 200 wide, starting at 200.
    children[2]->GetNode().GetComponent<LayoutElement>()->flexibleWidth = 1;
    scene.ui.UpdateLayout();

    EXPECT_FLOAT_EQ(children[0]->GetWorldRect().width, 100);
    EXPECT_FLOAT_EQ(children[2]->GetWorldRect().width, 200);
    EXPECT_FLOAT_EQ(Left(2), 200);
}

TEST_F(LayoutGroupTest, VerticalListWithFitterGrowsWithItsRows)
{
    RectTransform& content = scene.MakeRect(canvas.GetNode(), "Content", 0, 0, 300, 10);
    // Anchors and pivot both sit at the top-left corner, so the content grows downwards when the
    // fitter changes its height.
    content.anchorMin = content.anchorMax = {0.0f, 1.0f};
    content.pivot = {0.0f, 1.0f};
    content.anchoredPosition = {0, 0};
    auto& list = content.GetNode().AddComponent<VerticalLayoutGroup>();
    list.spacing = 5;
    content.GetNode().AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i)
    {
        children.push_back(&scene.MakeRect(content.GetNode(), "Row" + std::to_string(i), 0, 0, 300, 40));
    }
    scene.ui.UpdateLayout();

    EXPECT_FLOAT_EQ(content.GetWorldRect().height, 4 * 40 + 3 * 5);
    // Rows run down from the top of the screen.
    EXPECT_FLOAT_EQ(children[0]->GetWorldRect().y, 1000 - 40);
    EXPECT_FLOAT_EQ(children[3]->GetWorldRect().y, 1000 - 4 * 40 - 3 * 5);

    // The hidden row takes its gap with it: 175 shrinks to 130.
    children[3]->GetNode().SetActive(false);
    scene.ui.UpdateLayout();
    EXPECT_FLOAT_EQ(content.GetWorldRect().height, 3 * 40 + 2 * 5);
}

TEST_F(LayoutGroupTest, FitterSizesATextToItsMeasure)
{
    RectTransform& label = scene.MakeRect(canvas.GetNode(), "Label", 0, 0, 10, 10);
    Text& text = label.GetNode().AddComponent<Text>();
    text.SetText("<b>abcd</b>\nxy");
    text.fontSize = 20;
    auto& fitter = label.GetNode().AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = FitMode::PreferredSize;
    fitter.verticalFit = FitMode::PreferredSize;
    // Ten units a character and a fixed height make the result predictable. Tags and the line
    // break are not counted, so "abcd" and "xy" give 6 characters and a width of 60.
    scene.ui.SetTextMeasure([](const Text& measured) {
        return Vector2{static_cast<float>(measured.GetCharacterCount()) * 10.0f, 30.0f};
    });
    scene.ui.UpdateLayout();

    EXPECT_EQ(label.GetSize(), (Vector2{60, 30}));
}

} // namespace
} // namespace engine::ui
