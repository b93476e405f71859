/*
 * Tests two overlay pieces of the ring: the black cover behind which the mob forms up, and the
 * pool of touch effects. The cover is hooked into the world's root so that the manager's own fades
 * reach it, and its timing is checked by counting frames. The touch control is called directly,
 * first for the order in which its pool is reused and then with a gesture that must also reach the
 * ring's record.
 */
#include "ring/ViewCoverUI.h"

#include "RingWorld.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/OptimizeLayoutUI.h"
#include "ring/VFXElement.h"
#include "ring/VFXTouchControl.h"

#include <limits>

namespace game::test
{
namespace
{

ElementInfo Element(const char* id, engine::Object& object)
{
    ElementInfo element;
    element.id = id;
    element.component.emplace_back(&object);
    return element;
}

class ViewCoverUITest : public ::testing::Test
{
protected:
    ViewCoverUITest()
    {
        // The layout is built by hand, with its parts listed in the module under their ids. The
        // list and the cover's view are both in place before StartComponent runs.
        engine::Node& layout = world.engine.GetScenes().GetActiveScene().CreateNode("Cover");
        layout.AddComponent<engine::ui::RectTransform>();
        canvas = &layout.AddComponent<engine::ui::Canvas>();
        image = &layout.AddComponent<engine::ui::Image>();
        auto& optimizer = layout.AddComponent<OptimizeLayoutUI>();
        auto& module = layout.AddComponent<PrefabModule>();
        module.lstElement = {
            Element("canvasUI", *canvas), Element("coverImg", *image), Element("optimizeLayoutUI", optimizer)};
        cover = &world.engine.GetScenes().GetActiveScene().CreateNode("ViewCoverUI").AddComponent<ViewCoverUI>();
        cover->m_view = &module;
        world.root->viewCoverUI = cover;
        // The real cover answers the manager's fades from now on.
        cover->RegisterApi();
        cover->StartComponent();
        world.Frame();
    }

    RingWorld world;
    ViewCoverUI* cover = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    engine::ui::Image* image = nullptr;
};

TEST_F(ViewCoverUITest, TheCoverStartsOffAboveEveryScreen)
{
    EXPECT_FALSE(canvas->IsEnabled());
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 100);
}

TEST_F(ViewCoverUITest, TheParkedCarBlackensTheScreenAfterThreeSecondsThenFormsUpOnce)
{
    // The waits add up to 115, 170, 180 and 210 frames after the walk-out. Alpha is 0 at the first
    // and between 0.5 and 1 at the second, where the formation must not have run yet, because the
    // mob would be seen moving.
    world.OpenBattleToWalkOut();
    EXPECT_TRUE(canvas->IsEnabled());
    world.Frames(115); // about 1.95 s: the world still shows
    EXPECT_FLOAT_EQ(cover->Alpha(), 0.0f);
    world.Frames(55); // about 2.9 s: blackening
    EXPECT_GT(cover->Alpha(), 0.5f);
    EXPECT_LT(cover->Alpha(), 1.0f);
    EXPECT_FALSE(world.manager->allMobReadyFormation());
    world.Frames(10); // past 3 s: black, formation, and the fade-out has begun
    EXPECT_EQ(cover->formationsRun(), 1);
    EXPECT_TRUE(world.manager->allMobReadyFormation());
    world.Frames(30);
    EXPECT_FLOAT_EQ(cover->Alpha(), 0.0f);
    EXPECT_FALSE(canvas->IsEnabled());
    EXPECT_FALSE(image->IsEnabled());
    world.Frames(120);
    EXPECT_EQ(cover->formationsRun(), 1);
}

TEST_F(ViewCoverUITest, AFadeOutDuringTheDelayKillsTheFormation)
{
    cover->FadeIn();
    // Sixty frames is still inside the delay, before any blackening. The 240 that follow go past
    // the point where the formation would have run, so a count of 0 means it was cancelled and not
    // merely late.
    world.Frames(60);
    cover->FadeOut();
    world.Frames(240);
    EXPECT_EQ(cover->formationsRun(), 0);
    EXPECT_FALSE(canvas->IsEnabled());
}

class VFXTouchControlTest : public ::testing::Test
{
protected:
    VFXTouchControlTest()
    {
        engine::Node& node = world.engine.GetScenes().GetActiveScene().CreateNode("Touch");
        engine::Node& first = node.CreateChild("burst");
        first.AddComponent<engine::ParticleSystem>();
        auto& element = first.AddComponent<VFXElement>();
        element.particleSystem = first.GetComponent<engine::ParticleSystem>();
        control = &node.AddComponent<VFXTouchControl>();
        control->vfxElement = &element;
        world.Frame();
    }

    // Finds the slot with the highest index, which is the latest play as long as the counter has
    // not wrapped. Gives -1 if no index is above -1, and the lower slot on a tie.
    int LastPlayed() const
    {
        int best = -1;
        int slot = -1;
        for (size_t i = 0; i < control->pool.size(); ++i)
        {
            if (control->pool[i]->index > best)
            {
                best = control->pool[i]->index;
                slot = static_cast<int>(i);
            }
        }
        return slot;
    }

    RingWorld world;
    VFXTouchControl* control = nullptr;
};

TEST_F(VFXTouchControlTest, ThePoolPlaysOneTwoZeroAndTheCounterWraps)
{
    ASSERT_EQ(control->pool.size(), 3u);
    EXPECT_EQ(control->pool[0]->GetNode().GetName(), "vfxElement_0");
    EXPECT_EQ(control->pool[2]->GetNode().GetName(), "vfxElement_2");
    std::vector<int> order;
    for (int i = 0; i < 4; ++i)
    {
        control->PlayVFX(engine::Vector3(1.0f, 2.0f, 0.0f));
        order.push_back(LastPlayed());
    }
    // The order fits a counter that is raised before use and taken modulo 3: 1, 2, 3, 4 give slots
    // 1, 2, 0, 1.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(control->pool[1]->GetNode().GetPosition().x, 1.0f);
    // One below the int maximum, so the next play has to wrap to 0 and use slot 0. LastPlayed
    // cannot show this, because slot 1 still holds a higher index from its earlier play.
    control->_counter = std::numeric_limits<int>::max() - 1;
    control->PlayVFX(engine::Vector3(0.0f));
    EXPECT_EQ(control->_counter, 0);
    EXPECT_EQ(control->pool[0]->index, 0);
    EXPECT_TRUE(control->pool[0]->particleSystem->IsPlaying());
}

TEST_F(VFXTouchControlTest, ATapBurstsAndGoesToTheRingAsATouchRecord)
{
    world.OpenBattleToWalkOut();
    engine::GestureRecord touch;
    // Start and current position are equal: the touch has not moved, so it is a tap.
    touch.startPosition = {40.0f, 50.0f};
    touch.position = {40.0f, 50.0f};
    control->CallFromGesture(touch);
    EXPECT_EQ(world.record().counterTap, 1);
    EXPECT_EQ(LastPlayed(), 1);
}

} // namespace
} // namespace game::test
