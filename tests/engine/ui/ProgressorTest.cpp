/*
 * Checks how Progressor moves its value over time and passes the progress on to its targets. The
 * fixture's bar runs from 0 to 10 in half a second and drives a filled image, so a value of 6
 * shows as a fill of 0.6. Scene steps advance the animation, 60 to the second.
 */
#include "engine/ui/Progressor.h"

#include "UiTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace engine::ui
{
namespace
{

using testing::UiTestScene;

class ProgressorTest : public ::testing::Test
{
protected:
    ProgressorTest()
    {
        RectTransform& rect = scene.MakeRect(canvas.GetNode(), "Bar", 0, 0, 100, 10);
        fill = &rect.GetNode().AddComponent<Image>();
        fill->type = ImageType::Filled;
        bar = &rect.GetNode().AddComponent<Progressor>();
        auto& target = rect.GetNode().AddComponent<ProgressTargetImage>();
        target.image = fill;
        bar->progressTargets.emplace_back(&target);
        bar->minValue = 0;
        bar->maxValue = 10;
        bar->animationDuration = 0.5f;
        scene.Step();
    }

    // Has to stay above canvas: members are initialised in the order they are declared, and canvas
    // is made from scene.
    UiTestScene scene;
    Canvas& canvas = scene.MakeCanvas("Canvas");
    Image* fill = nullptr;
    Progressor* bar = nullptr;
};

TEST_F(ProgressorTest, AnimatedSetMovesOverTheDurationInItsOwnUpdate)
{
    std::vector<float> seen;
    int finished = 0;
    bar->onValueChanged.AddListener([&](float value) { seen.push_back(value); });
    bar->onFinished.AddListener([&] { ++finished; });

    bar->SetValue(6);
    EXPECT_TRUE(bar->IsAnimating());
    // SetValue only starts the move; the value changes with the next steps.
    EXPECT_FLOAT_EQ(bar->GetValue(), 0);
    EXPECT_FLOAT_EQ(bar->GetTargetValue(), 6);

    scene.Step(15); // 0.25 s: half way
    EXPECT_NEAR(bar->GetValue(), 3, 1e-3);
    EXPECT_NEAR(fill->GetFillAmount(), 0.3f, 1e-4);

    scene.Step(15);
    EXPECT_FALSE(bar->IsAnimating());
    EXPECT_FLOAT_EQ(bar->GetValue(), 6);
    EXPECT_FLOAT_EQ(bar->GetProgress(), 0.6f);
    EXPECT_FLOAT_EQ(fill->GetFillAmount(), 0.6f);
    EXPECT_EQ(finished, 1);
    // One notification for each of the 30 steps, and the sorted order shows that the value never
    // went back on the way.
    EXPECT_EQ(seen.size(), 30u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(ProgressorTest, NewSetDuringAMoveStartsFromWhereTheBarIs)
{
    bar->SetValue(10);
    scene.Step(15);
    // After half of the first move the bar stands at 5. The new move takes the full duration again
    // from there, so 15 more steps bring it to 2.5.
    bar->SetValue(0);
    scene.Step(15);
    EXPECT_NEAR(bar->GetValue(), 2.5f, 1e-3);
    scene.Step(15);
    EXPECT_FLOAT_EQ(bar->GetValue(), 0);
}

TEST_F(ProgressorTest, InstantSetStopsAMoveAndTakesEffectAtOnce)
{
    bar->SetValue(8);
    scene.Step(5);
    // A quarter of the range 0 to 10 is 2.5.
    bar->SetProgress(0.25f, true);

    EXPECT_FALSE(bar->IsAnimating());
    EXPECT_FLOAT_EQ(bar->GetValue(), 2.5f);
    EXPECT_FLOAT_EQ(fill->GetFillAmount(), 0.25f);
    // Long enough for the first move to reach 8 if it were still running.
    scene.Step(30);
    EXPECT_FLOAT_EQ(bar->GetValue(), 2.5f);
}

TEST_F(ProgressorTest, ValuesAreClampedToTheRangeAndTargetsCanInvert)
{
    auto& inverse = bar->GetNode().AddComponent<ProgressTargetRect>();
    RectTransform& stripe = scene.MakeRect(bar->GetNode(), "Stripe", 0, 0, 0, 0);
    inverse.rect = &stripe;
    inverse.targetProgress = TargetProgress::InverseProgress;
    bar->progressTargets.emplace_back(&inverse);

    // Clamped to 10, which is progress 1, so the inverted target gets 0. The negative progress
    // below ends at the opposite limits.
    bar->SetValue(25, true);
    EXPECT_FLOAT_EQ(bar->GetValue(), 10);
    EXPECT_FLOAT_EQ(stripe.anchorMax.x, 0.0f);

    bar->SetProgress(-3, true);
    EXPECT_FLOAT_EQ(bar->GetValue(), 0);
    EXPECT_FLOAT_EQ(stripe.anchorMax.x, 1.0f);
}

} // namespace
} // namespace engine::ui
