/*
 * Checks how OptimizeLayoutUI keeps a screen's layout components switched off and turns them on
 * only for a short refresh. The fixture builds the screen, lets the optimizer collect its
 * components and steps once so that the texts are placed. Tests then call the optimizer, step
 * frames and read the enabled flags, or the position of the second text, which shows whether
 * layout ran. Collecting must follow building, since the later calls act on the collected lists.
 */
#include "presentation/OptimizeLayoutUI.h"

#include "PresentationTestScene.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace game
{
namespace
{

using Scene = testing::PresentationTestScene;

/// A screen: a row of two texts laid out by a group, a fitted box, a UI particle and a clip mask.
class OptimizeLayoutUITest : public ::testing::Test
{
public:
    // Builds the whole screen before collecting, so that each component the tests look at is in
    // the optimizer's lists.
    OptimizeLayoutUITest()
    {
        engine::Node& screen = scene.MakeRect("Screen", 0, 0, 1000, 1000).GetNode();
        optimizer = &screen.AddComponent<OptimizeLayoutUI>();
        optimizer->canvasControl = scene.canvas;

        engine::Node& row = screen.CreateChild("Row");
        row.AddComponent<engine::ui::RectTransform>().sizeDelta = {800.0f, 100.0f};
        group = &row.AddComponent<engine::ui::HorizontalLayoutGroup>();
        // With widths controlled by the group, a longer first text pushes the second one to the
        // right, which is what SecondX measures.
        group->childControlWidth = true;
        group->spacing = 10.0f;
        first = MakeText(row, "First", "ab");
        second = MakeText(row, "Second", "cd");
        element = &second->GetNode().AddComponent<engine::ui::LayoutElement>();
        fitter = &row.AddComponent<engine::ui::ContentSizeFitter>();

        engine::Node& effect = screen.CreateChild("Effect");
        effect.AddComponent<engine::ParticleSystem>();
        particle = &effect.AddComponent<engine::ParticleSystemRenderer>();
        mask = &screen.CreateChild("Mask").AddComponent<engine::ui::RectMask>();

        // Carries a layout group on an inactive node, to show that collecting passes it over.
        engine::Node& hidden = screen.CreateChild("Hidden");
        hidden.AddComponent<engine::ui::VerticalLayoutGroup>();
        hidden.SetActive(false);

        optimizer->ManualCollect();
        // One frame with layout still on places the texts, so that SecondX starts from a settled
        // value.
        scene.Step();
    }

    static engine::ui::Text* MakeText(engine::Node& parent, const std::string& name, const std::string& text)
    {
        engine::Node& node = parent.CreateChild(name);
        node.AddComponent<engine::ui::RectTransform>();
        auto& label = node.AddComponent<engine::ui::Text>();
        label.SetText(text);
        return &label;
    }

    // Changes only when a layout pass runs, so it tells a real relayout from mere switching of
    // flags.
    float SecondX() const { return second->GetNode().GetComponent<engine::ui::RectTransform>()->anchoredPosition.x; }

    // Not the opposite of LayoutOff: when the three components differ, both return false. Tests
    // therefore expect one of them to be true rather than the other to be false.
    bool LayoutOn() const { return group->IsEnabled() && fitter->IsEnabled() && element->IsEnabled(); }

    bool LayoutOff() const { return !group->IsEnabled() && !fitter->IsEnabled() && !element->IsEnabled(); }

    // Holds the nodes that the raw pointers below point into; the fixture owns none of those
    // components itself.
    Scene scene;
    OptimizeLayoutUI* optimizer = nullptr;
    engine::ui::LayoutGroup* group = nullptr;
    engine::ui::ContentSizeFitter* fitter = nullptr;
    engine::ui::LayoutElement* element = nullptr;
    engine::ui::Text* first = nullptr;
    engine::ui::Text* second = nullptr;
    engine::ParticleSystemRenderer* particle = nullptr;
    engine::ui::RectMask* mask = nullptr;
};

TEST_F(OptimizeLayoutUITest, ManualCollectLeavesInactiveNodesOut)
{
    // One group rather than two, because the one under Hidden was inactive when collected. The
    // last two lists are empty because the screen has no such components.
    EXPECT_EQ(optimizer->layoutGroups.size(), 1u);
    EXPECT_EQ(optimizer->contentSizeFitters.size(), 1u);
    EXPECT_EQ(optimizer->layoutElements.size(), 1u);
    EXPECT_EQ(optimizer->uiParticles.size(), 1u);
    EXPECT_EQ(optimizer->rectMask2Ds.size(), 1u);
    EXPECT_TRUE(optimizer->animators.empty());
    EXPECT_TRUE(optimizer->canvasGroups.empty());
}

// Masks stay on because they still have to clip content while the layout rests.
TEST_F(OptimizeLayoutUITest, FirstLoadSwitchesLayoutAndParticlesOffAndLeavesMasks)
{
    optimizer->FirstLoad();
    EXPECT_TRUE(LayoutOff());
    EXPECT_FALSE(particle->IsEnabled());
    EXPECT_TRUE(mask->IsEnabled());
}

TEST_F(OptimizeLayoutUITest, AfterFirstLoadATextChangeWaitsForPrepare)
{
    float before = SecondX();
    optimizer->FirstLoad();
    // The longer text would move its neighbour, but with layout off the position must stay exactly
    // the same for all five frames.
    first->SetText("abcdefgh");
    scene.Step(5);
    EXPECT_EQ(SecondX(), before);

    optimizer->Prepare();
    // Enough frames for the whole refresh: layout has run, so the second text moved, and it is
    // already off again.
    scene.Step(3);
    EXPECT_GT(SecondX(), before);
    EXPECT_TRUE(LayoutOff());
    EXPECT_FALSE(optimizer->IsRefreshing());
}

// Follows one refresh frame by frame: on at once, still on after the first step, off after the
// second, and finished after the third.
TEST_F(OptimizeLayoutUITest, PrepareTwiceInAFrameRunsOneRefreshEndingTwoFramesLater)
{
    optimizer->FirstLoad();
    optimizer->Prepare();
    optimizer->Prepare();
    EXPECT_TRUE(LayoutOn());
    EXPECT_TRUE(particle->IsEnabled());
    EXPECT_TRUE(mask->IsEnabled());
    // The second call in the same frame must not leave a second routine running beside the first.
    EXPECT_EQ(scene.engine.GetRoutines().Count(), 1u);

    scene.Step();
    EXPECT_TRUE(LayoutOn());
    scene.Step();
    EXPECT_TRUE(LayoutOff());
    scene.Step();
    EXPECT_FALSE(optimizer->IsRefreshing());
}

TEST_F(OptimizeLayoutUITest, CleanFxHidesParticlesAndMasks)
{
    optimizer->CleanFx();
    EXPECT_FALSE(particle->IsEnabled());
    EXPECT_FALSE(mask->IsEnabled());
    // FirstLoad was not called, so layout is still on, and CleanFx leaves it alone.
    EXPECT_TRUE(group->IsEnabled());
}

TEST_F(OptimizeLayoutUITest, HiddenDuringARefreshKeepsTheLayoutOn)
{
    optimizer->FirstLoad();
    optimizer->Prepare();
    scene.Step();
    // Disabling ends the refresh before the step that would switch layout off. The three frames
    // below outlast a normal refresh, yet layout stays on.
    optimizer->SetEnabled(false);
    EXPECT_FALSE(optimizer->IsRefreshing());
    scene.Step(3);
    EXPECT_TRUE(LayoutOn());
}

// A disabled canvas leaves particles off and starts nothing; an enabled one turns them on and
// starts a refresh.
TEST_F(OptimizeLayoutUITest, CheckCanvasFollowsTheCanvas)
{
    optimizer->FirstLoad();
    scene.canvas->SetEnabled(false);
    optimizer->CheckCanvas();
    EXPECT_FALSE(particle->IsEnabled());
    EXPECT_FALSE(optimizer->IsRefreshing());

    scene.canvas->SetEnabled(true);
    optimizer->CheckCanvas();
    EXPECT_TRUE(particle->IsEnabled());
    EXPECT_TRUE(optimizer->IsRefreshing());
}

// Calls the methods with empty lists and no canvas assigned by the test, including the phase calls
// made outside their usual sequence.
TEST(OptimizeLayoutUIEmptyTest, AScreenWithoutComponentsAcceptsEveryCall)
{
    Scene scene;
    auto& optimizer = scene.canvas->GetNode().AddComponent<OptimizeLayoutUI>();
    optimizer.CollectComponentsLayout();
    optimizer.FirstLoad();
    optimizer.Prepare();
    optimizer.CleanFx();
    optimizer.CheckCanvas();
    optimizer.TurnOnLayout();
    optimizer.TurnOffLayout();
    optimizer.TestTurnOffAll();
    optimizer.PhaseOn();
    optimizer.PhaseOff();
    for (bool on : {true, false})
    {
        optimizer.ToggleAnimator(on);
        optimizer.ToggleCanvasGroup(on);
    }
    // Outlasts the refresh that Prepare started above, so nothing may still be running at the end.
    scene.Step(4);
    EXPECT_FALSE(optimizer.IsRefreshing());
}

} // namespace
} // namespace game
