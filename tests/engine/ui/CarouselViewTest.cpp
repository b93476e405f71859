/*
 * Tests a carousel of three items together with the scroller that moves it. Drags and scroll calls
 * change the scroller's position, measured in items, and the carousel turns that into a normalized
 * place for each cell. Small cell and carousel types record what they are given, and the fixture
 * collects selection events. Each test then compares the position, the cells and the selections
 * after a known number of frames.
 */
#include "engine/ui/CarouselView.h"

#include "UiTestScene.h"
#include "engine/ui/Scroller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::ui
{
namespace
{

using testing::UiTestScene;

class StudioCell : public CarouselCell<std::string>
{
public:
    void UpdateContent(const std::string& item) override { content = item; }

    void UpdatePosition(float value) override { position = value; }

    std::string content;
    // Starts at -1, which none of the checks expect, so a cell that was never placed stands out.
    float position = -1.0f;

    static void Describe(TypeBuilder<StudioCell>&) {}
};

class StudioCarousel : public CarouselView<std::string, CarouselContext, StudioCell>
{
public:
    static void Describe(TypeBuilder<StudioCarousel>& type) { type.Base<CarouselViewBase>(); }
};

class CarouselViewTest : public ::testing::Test
{
protected:
    CarouselViewTest()
    {
        scene.engine.GetTypes().Register<StudioCell>("StudioCell");
        scene.engine.GetTypes().Register<StudioCarousel>("StudioCarousel");
        RectTransform& view = scene.MakeRect(canvas.GetNode(), "Carousel", 0, 0, 1000, 400);
        view.GetNode().AddComponent<Image>();
        scroller = &view.GetNode().AddComponent<Scroller>();
        scroller->snapDuration = 0.25f;
        carousel = &view.GetNode().AddComponent<StudioCarousel>();
        carousel->cellInterval = 0.25f;
        RectTransform& cell = scene.MakeRect(view.GetNode(), "Cell", 0, 0, 200, 200);
        cell.GetNode().AddComponent<StudioCell>();
        // The template stays inactive, so it does not appear beside the cells made from it.
        cell.GetNode().SetActive(false);
        carousel->cellPrefab = &cell.GetNode();
        // Attached before the contents are set, so a selection raised during setup would also be
        // recorded. The tests expect only their own, so setup must raise none.
        scroller->onSelectionChanged.AddListener([this](int index) { selections.push_back(index); });
        carousel->UpdateContents({"urban", "tropical", "soon"});
        scene.Step();
    }

    /// A horizontal drag by `dx` pixels over `frames` frames, then a release.
    void Drag(float dx, int frames)
    {
        Vector2 at{500, 200};
        scene.ui.PointerDown(0, at);
        for (int i = 1; i <= frames; ++i)
        {
            // Moves in equal parts, one per frame, with the last move already at the release
            // point; letting go adds no distance.
            scene.ui.PointerMove(0, at + Vector2{dx * static_cast<float>(i) / static_cast<float>(frames), 0});
            scene.Step();
        }
        scene.ui.PointerUp(0, at + Vector2{dx, 0});
    }

    UiTestScene scene;
    Canvas& canvas = scene.MakeCanvas("Canvas");
    Scroller* scroller = nullptr;
    StudioCarousel* carousel = nullptr;
    std::vector<int> selections;
};

TEST_F(CarouselViewTest, CellsComeFromTheTemplateWithTheirItemsAndPlaces)
{
    const std::vector<Ref<StudioCell>>& cells = carousel->GetCells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[1]->content, "tropical");
    EXPECT_EQ(cells[1]->GetIndex(), 1);
    EXPECT_EQ(cells[1]->GetContext(), &carousel->GetContext());
    // With item 0 selected its cell sits at the middle, 0.5. Each item further on adds the
    // interval of 0.25, which puts item 2 at 1.0.
    EXPECT_FLOAT_EQ(cells[0]->position, 0.5f);
    EXPECT_FLOAT_EQ(cells[2]->position, 1.0f);
    EXPECT_FALSE(carousel->cellPrefab->IsActiveSelf());
}

TEST_F(CarouselViewTest, SlowDragSnapsToTheNearestCell)
{
    // Inertia is off so that the release speed cannot carry the carousel past the nearest item.
    scroller->inertia = false;
    // 1.3 viewport widths to the left: the position goes to 1.3 and settles on item 1.
    Drag(-1300, 13);
    EXPECT_NEAR(scroller->GetPosition(), 1.3f, 1e-4);

    // Twenty frames are a third of a second, longer than the 0.25 s snap.
    scene.Step(20);
    EXPECT_FLOAT_EQ(scroller->GetPosition(), 1.0f);
    EXPECT_EQ(selections, (std::vector<int>{1}));
    EXPECT_FLOAT_EQ(carousel->GetCells()[1]->position, 0.5f);
    EXPECT_FLOAT_EQ(carousel->GetCells()[0]->position, 0.25f);
}

TEST_F(CarouselViewTest, DragPastTheEndStaysOnTheLastCell)
{
    scroller->inertia = false;
    // Five viewport widths to the left is well past the last item, index 2, where the carousel
    // must come to rest.
    Drag(-5000, 10);
    scene.Step(20);
    EXPECT_FLOAT_EQ(scroller->GetPosition(), 2.0f);
    EXPECT_EQ(selections, (std::vector<int>{2}));
}

TEST_F(CarouselViewTest, ScrollToMovesOverTimeWithTheEaseAndSelectsAtOnce)
{
    bool done = false;
    scroller->ScrollTo(2, 0.5f, Scroller::OutCubic, [&] { done = true; });
    // The selection is reported when the scroll is requested, while the completion callback waits
    // for arrival.
    EXPECT_EQ(selections, (std::vector<int>{2}));

    scene.Step(15); // half the time: OutCubic is 7/8 of the way
    EXPECT_NEAR(scroller->GetPosition(), 2.0f * 0.875f, 1e-3);
    EXPECT_FALSE(done);

    scene.Step(15);
    EXPECT_FLOAT_EQ(scroller->GetPosition(), 2.0f);
    EXPECT_TRUE(done);

    // Moves without animation, so the position and the new selection can be checked with no frame
    // in between.
    scroller->JumpTo(0);
    EXPECT_FLOAT_EQ(scroller->GetPosition(), 0.0f);
    EXPECT_EQ(selections, (std::vector<int>{2, 0}));
}

} // namespace
} // namespace engine::ui
