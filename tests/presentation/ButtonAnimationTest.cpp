/*
 * Checks how pointer events and direct state requests turn into a sequence of looks played on a
 * button. The fixture builds a scene with one button, sends pointer events through the scene's UI,
 * steps time and compares the names and start times noted by the scene's recorder with the
 * expected order. A look takes time to play, so the tests step the scene between a request and the
 * check of what followed. The last test stands outside the fixture, because it needs a button made
 * without an animator.
 */
#include "presentation/ButtonAnimation.h"

#include "PresentationTestScene.h"
#include "presentation/GameUtilities.h"
#include "presentation/HoldButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game
{
namespace
{

using State = ButtonAnimation::AnimationState;
using Scene = testing::PresentationTestScene;
using Names = std::vector<std::string>;

class ButtonAnimationTest : public ::testing::Test
{
public:
    // Members are initialised in declaration order: the button is made by the scene and the
    // animation is added to the button, so these three cannot be reordered.
    Scene scene;
    engine::ui::Button& button = scene.MakeButton();
    ButtonAnimation& looks = *GameUtilities::AddButtonAnimation(&button);

    void Press() { scene.ui.PointerDown(0, Scene::kOnButton); }

    void Release() { scene.ui.PointerUp(0, Scene::kOnButton); }

    void Leave() { scene.ui.PointerMove(0, Scene::kOffButton); }
};

TEST_F(ButtonAnimationTest, AddButtonAnimationTakesTheAnimatorOnce)
{
    EXPECT_TRUE(looks.useAnimator);
    EXPECT_TRUE(looks.btnAnimator);
    // A second call on the same button hands back the component that is already there, and a null
    // button gives null.
    EXPECT_EQ(GameUtilities::AddButtonAnimation(&button), &looks);
    EXPECT_EQ(GameUtilities::AddButtonAnimation(nullptr), nullptr);
}

TEST_F(ButtonAnimationTest, PointerSequencesGiveTheirLooksInOrder)
{
    struct Case
    {
        const char* name;
        std::vector<void (ButtonAnimationTest::*)()> steps;
        Names looks;
    };

    // Each step is followed by one second, long enough for every look to finish.
    const std::vector<Case> cases = {
        {"press", {&ButtonAnimationTest::Press}, {"Pressed"}},
        {"press, release", {&ButtonAnimationTest::Press, &ButtonAnimationTest::Release}, {"Pressed", "Normal"}},
        {"press, leave", {&ButtonAnimationTest::Press, &ButtonAnimationTest::Leave}, {"Pressed", "Normal"}},
        {"press, release, press",
         {&ButtonAnimationTest::Press, &ButtonAnimationTest::Release, &ButtonAnimationTest::Press},
         {"Pressed", "Normal", "Pressed"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one button, so each begins by cancelling the pointer left down by the
        // case before, letting a running look end and forgetting the state. The recorder is
        // cleared last, since the cancel may itself add a look.
        scene.ui.PointerCancel(0);
        scene.StepSeconds(1.0);
        looks.ResetButtonAnimation();
        scene.recorder->looks.clear();
        for (auto step : c.steps)
        {
            (this->*step)();
            scene.StepSeconds(1.0);
        }
        EXPECT_EQ(scene.recorder->Names(), c.looks);
    }
}

TEST_F(ButtonAnimationTest, ReleaseDuringThePressedLookWaitsForItsEnd)
{
    Press();
    scene.Step();
    double pressedAt = scene.recorder->looks.at(0).time;
    Release();
    scene.StepSeconds(1.0);

    ASSERT_EQ(scene.recorder->Names(), (Names{"Pressed", "Normal"}));
    double normalAt = scene.recorder->looks[1].time;
    // The lower bound shows that the release did not cut the pressed look short, the upper one
    // that Normal follows within three frames of its end.
    EXPECT_GE(normalAt - pressedAt, Scene::kPressedLength);
    EXPECT_LE(normalAt - pressedAt, Scene::kPressedLength + 3 * Scene::kFrame);
    EXPECT_EQ(looks.lastState, State::Normal);
    EXPECT_FALSE(looks.IsStateRoutineRunning());
}

TEST_F(ButtonAnimationTest, DisabledLookIgnoresThePointerUntilSetNormal)
{
    looks.SetStateDisable();
    scene.StepSeconds(1.0);
    Press();
    scene.StepSeconds(1.0);
    // Neither the pointer nor the press and highlight requests add a look while disabled.
    // SetStateNormal below is what lets a later press be recorded again.
    Release();
    looks.SetStatePress();
    looks.SetStateHighlight();
    scene.StepSeconds(1.0);
    EXPECT_EQ(scene.recorder->Names(), (Names{"Disabled"}));
    EXPECT_TRUE(looks.isStateDisable());

    looks.SetStateNormal();
    scene.StepSeconds(1.0);
    Press();
    scene.StepSeconds(1.0);
    EXPECT_EQ(scene.recorder->Names(), (Names{"Disabled", "Normal", "Pressed"}));
}

TEST_F(ButtonAnimationTest, HighlightFallsBackToNormalAfterOnePlaying)
{
    looks.SetStateHighlight();
    scene.StepSeconds(1.0);
    EXPECT_EQ(scene.recorder->Names(), (Names{"Highlight", "Normal"}));
    EXPECT_EQ(looks.currentState, State::Normal);
}

TEST_F(ButtonAnimationTest, AskingForThePlayingLookAgainCutsItsWaitShort)
{
    Press();
    scene.Step();
    EXPECT_TRUE(looks.IsStateRoutineRunning());
    looks.SetStatePress();
    EXPECT_FALSE(looks.IsStateRoutineRunning());
    // Nothing new: the pressed look is not played a second time, and a new request plays at once.
    looks.SetStateNormal();
    scene.Step();
    EXPECT_EQ(scene.recorder->Names(), (Names{"Pressed", "Normal"}));
    // A gap shorter than the pressed look proves that Normal did not wait for it.
    EXPECT_LT(scene.recorder->looks[1].time - scene.recorder->looks[0].time, Scene::kPressedLength);
}

TEST_F(ButtonAnimationTest, DisablingTheNodeForgetsTheLooks)
{
    Press();
    scene.Step();
    // Deactivation sets both states to None, so the press after reactivation counts as new. Were
    // Pressed still remembered, the request would be taken as a repeat and not be played.
    button.GetNode().SetActive(false);
    EXPECT_EQ(looks.currentState, State::None);
    EXPECT_EQ(looks.lastState, State::None);
    EXPECT_FALSE(looks.IsStateRoutineRunning());

    button.GetNode().SetActive(true);
    looks.SetStatePress();
    scene.Step();
    EXPECT_EQ(scene.recorder->Names(), (Names{"Pressed", "Pressed"}));
}

TEST_F(ButtonAnimationTest, ResetStopsTheRoutineAndClearLeavesItRunning)
{
    Press();
    scene.Step();
    looks.ClearButtonAnimation();
    EXPECT_EQ(looks.currentState, State::None);
    EXPECT_TRUE(looks.IsStateRoutineRunning());

    // The first look's routine is still running here, so this request has not been played when the
    // reset stops the routine. That is why one Pressed is recorded and not two.
    looks.SetStatePress();
    looks.ResetButtonAnimation();
    EXPECT_EQ(looks.currentState, State::None);
    EXPECT_FALSE(looks.IsStateRoutineRunning());
    scene.StepSeconds(1.0);
    EXPECT_EQ(scene.recorder->Names(), (Names{"Pressed"}));
}

TEST(ButtonAnimationWithoutAnimatorTest, AcceptsEveryCallAndShowsNothing)
{
    Scene scene;
    engine::ui::Button& button = scene.MakeButton(false);
    ButtonAnimation& looks = *GameUtilities::AddButtonAnimation(&button);
    EXPECT_FALSE(looks.useAnimator);

    looks.SetStatePress();
    looks.SetStateHighlight();
    looks.SetStateDisable();
    scene.ui.Tap(Scene::kOnButton);
    looks.SetStateNormal();
    looks.PlayAnimation();
    looks.ClearButtonAnimation();
    looks.ResetButtonAnimation();
    scene.StepSeconds(0.5);
    EXPECT_EQ(looks.currentState, State::None);
    EXPECT_FALSE(looks.IsStateRoutineRunning());
}

} // namespace
} // namespace game
