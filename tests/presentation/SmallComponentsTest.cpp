/*
 * Checks small presentation components by calling them directly and reading the state of what they
 * drive: particle systems, animation clips, a knob on a circle, visual states, touch areas and
 * scroll data. Components that work on a neighbour are added to the same node as it, and are then
 * told to look it up before the checks begin. Where playback takes time, the scene is stepped past
 * or short of a known moment before the state is read. The final test registers the component
 * types and finds them by name.
 */
#include "PresentationTestScene.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Progressor.h"
#include "framework/VisualState.h"
#include "presentation/NonDrawingGraphicExtension.h"
#include "presentation/ParticleControl.h"
#include "presentation/PresentationTypes.h"
#include "presentation/ProgressTargetTransitionFollowCircle.h"
#include "presentation/ProgressTargetVisualState.h"
#include "presentation/ScrollSnap.h"
#include "presentation/TransitionFollowCircle.h"
#include "presentation/WrapperAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game
{
namespace
{

using Scene = testing::PresentationTestScene;

// --- ParticleControl ---

class ParticleControlTest : public ::testing::Test
{
public:
    ParticleControlTest()
    {
        engine::Node& node = scene.MakeRect("particleFill", 0, 0, 10, 10).GetNode();
        system = &node.AddComponent<engine::ParticleSystem>();
        // Stopped and emptied first, so that playing seen later can only come from the control.
        system->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
        control = &node.AddComponent<ParticleControl>();
        // Runs after the particle system was added, so that there is one to gather.
        control->GatheringParticleSystem();
    }

    Scene scene;
    engine::ParticleSystem* system = nullptr;
    ParticleControl* control = nullptr;
};

TEST_F(ParticleControlTest, TheFirstTurnOnIsSkippedAndTheSecondPlays)
{
    // This call only uses up the skip. The next, identical one is the first to reach the particle
    // system.
    control->TurnOn();
    EXPECT_FALSE(system->IsPlaying());
    control->TurnOn();
    EXPECT_TRUE(system->IsPlaying());
    control->TurnOff();
    // Emission is checked and not IsPlaying, so particles that are already out may finish their
    // life.
    EXPECT_FALSE(system->IsEmitting());
}

TEST_F(ParticleControlTest, AfterClearSkipFirstTimeTheFirstTurnOnPlays)
{
    control->Preload();
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->GetParticleCount(), 0);
    // Drops the skip in advance, so a single TurnOn is enough here, unlike in the test above.
    control->ClearSkipFirstTime();
    control->TurnOn();
    EXPECT_TRUE(system->IsPlaying());
}

TEST(ParticleControlWithoutSystemTest, AcceptsEveryCall)
{
    Scene scene;
    auto& control = scene.canvas->GetNode().AddComponent<ParticleControl>();
    control.Preload();
    // The first call uses up the skip and the second gets past it, so both paths run without a
    // particle system.
    control.TurnOn();
    control.TurnOn();
    control.TurnOff();
    EXPECT_FALSE(control.IsSkippingFirstTime());
}

// --- WrapperAnimation ---

class WrapperAnimationTest : public ::testing::Test
{
public:
    WrapperAnimationTest()
    {
        engine::Node& node = scene.MakeRect("deptPanel", 0, 0, 10, 10).GetNode();
        animation = &node.AddComponent<engine::LegacyAnimation>();
        for (const char* name : {"Show", "Hide", "Pulse"})
        {
            // Each clip lasts half a second and carries an event at 0.5 s, its very end, which
            // names HandlePlayEndClip.
            animation->AddClip({name, 0.5f, false, {{0.5f, "HandlePlayEndClip", ""}}});
        }
        wrapper = &node.AddComponent<WrapperAnimation>();
        // The clips must be added before this call, which lists them. Their order gives the
        // indices used below: Show is 0, Hide is 1 and Pulse is 2.
        wrapper->StartDev();
    }

    Scene scene;
    engine::LegacyAnimation* animation = nullptr;
    WrapperAnimation* wrapper = nullptr;
};

TEST_F(WrapperAnimationTest, StartDevListsTheClipsInOrder)
{
    EXPECT_EQ(wrapper->arrState, (std::vector<std::string>{"Show", "Hide", "Pulse"}));
    EXPECT_EQ(wrapper->targetAnimation.Get(), animation);
    // -1 stands for no clip played yet.
    EXPECT_EQ(wrapper->currentIndex, -1);
}

TEST_F(WrapperAnimationTest, PlaysByIndexOnceUnlessForced)
{
    wrapper->Play(2, false);
    EXPECT_TRUE(animation->IsPlaying("Pulse"));
    EXPECT_EQ(animation->wrapMode, engine::WrapMode::Once);
    EXPECT_EQ(animation->cullingType, engine::AnimationCullingType::AlwaysAnimate);
    scene.StepSeconds(0.2);
    double into = animation->GetTime();

    // The clip is 0.2 s into its half second, so this unforced repeat is ignored and the time does
    // not move. The forced call after it rewinds to 0.
    wrapper->Play(2, false);
    EXPECT_EQ(animation->GetTime(), into);

    wrapper->Play(2, true);
    EXPECT_EQ(animation->GetTime(), 0.0);
    EXPECT_TRUE(animation->IsPlaying("Pulse"));
}

TEST_F(WrapperAnimationTest, IndicesOutsideTheClipsAreIgnored)
{
    wrapper->Play(0, false);
    // With three clips the valid indices are 0 to 2, so -1 and 3 lie just outside. Even forced,
    // such a call must leave both the index and the running clip alone.
    for (int index : {-1, 3, 10})
    {
        wrapper->Play(index, true);
        EXPECT_EQ(wrapper->currentIndex, 0);
        EXPECT_TRUE(animation->IsPlaying("Show"));
    }
}

TEST_F(WrapperAnimationTest, PlayStopsTheOtherClipAndLoopKeepsPlaying)
{
    wrapper->Play(0, false);
    wrapper->PlayLoop(1, false);
    EXPECT_FALSE(animation->IsPlaying("Show"));
    EXPECT_TRUE(animation->IsPlaying("Hide"));
    // 1.2 s is more than two lengths of the clip, so it can only still be playing because it
    // loops.
    scene.StepSeconds(1.2);
    EXPECT_TRUE(animation->IsPlaying("Hide"));

    // The single play must not inherit the loop from before: after the same 1.2 s nothing is left
    // playing.
    wrapper->Play(0, false);
    scene.StepSeconds(1.2);
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(WrapperAnimationTest, TheEndOfClipCallbackRunsOnce)
{
    int ended = 0;
    wrapper->PlayWithCallBack(
        1, [&] { ++ended; }, false);
    // An ignored call leaves the kept callback in place.
    wrapper->PlayWithCallBack(
        1, [&] { ended += 100; }, false);
    // Passes the end event at 0.5 s. A count of 1 shows that the first callback ran and that the
    // 100 from the ignored call was never added.
    scene.StepSeconds(0.6);
    EXPECT_EQ(ended, 1);

    // The same clip reaches its end again, this time without a new callback. The count stays at 1,
    // so the old one was dropped after its run.
    wrapper->Play(1, true);
    scene.StepSeconds(0.6);
    EXPECT_EQ(ended, 1);
}

// --- TransitionFollowCircle and its progress target ---

TEST(TransitionFollowCircleTest, PlacesTheTargetOnTheCircle)
{
    struct Case
    {
        float percent;
        bool reverse;
        float offset;
        engine::Vector2 position;
    };

    // The angle is the percentage of 360 degrees, counter-clockwise from the right: 0.25 gives 90
    // degrees and (0, 100), or (0, -100) when reversed. Percentages are clamped to 0 to 1:
    // unclamped, 1.5 would be 540 degrees and land at (-100, 0). In the last row 270 plus the
    // offset of 180 is 450 degrees, the same place as 90.
    const std::vector<Case> cases = {
        {0.0f, false, 0.0f, {100.0f, 0.0f}},
        {0.25f, false, 0.0f, {0.0f, 100.0f}},
        {0.25f, true, 0.0f, {0.0f, -100.0f}},
        {0.5f, false, 0.0f, {-100.0f, 0.0f}},
        {1.5f, false, 0.0f, {100.0f, 0.0f}},
        {-0.2f, false, 0.0f, {100.0f, 0.0f}},
        {0.75f, false, 180.0f, {0.0f, 100.0f}},
    };
    Scene scene;
    engine::ui::RectTransform& knob = scene.MakeRect("knob", 0, 0, 10, 10);
    auto& circle = knob.GetNode().AddComponent<TransitionFollowCircle>();
    circle.target = &knob;
    circle.radius = 100.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::PrintToString(c.percent) + (c.reverse ? " reversed" : ""));
        circle.reverse = c.reverse;
        circle.degOffset = c.offset;
        circle.SetPercent(c.percent);
        // Sine and cosine in floats do not give exact zeros at the quarter turns, hence the
        // tolerance.
        EXPECT_NEAR(knob.anchoredPosition.x, c.position.x, 1e-3f);
        EXPECT_NEAR(knob.anchoredPosition.y, c.position.y, 1e-3f);
    }
    // Holds the turn from the percentage alone, 270 degrees; the last row's offset of 180 is not
    // part of it.
    EXPECT_EQ(circle.degRotate, 0.75f * 360.0f);
}

TEST(ProgressTargetTransitionFollowCircleTest, TheKnobFollowsTheBarOrItsInverse)
{
    Scene scene;
    engine::ui::RectTransform& knob = scene.MakeRect("knob", 0, 0, 10, 10);
    auto& circle = knob.GetNode().AddComponent<TransitionFollowCircle>();
    circle.target = &knob;
    circle.radius = 50.0f;
    auto& target = knob.GetNode().AddComponent<ProgressTargetTransitionFollowCircle>();
    // Looks up the circle on its own node, so the circle has to be added first.
    target.Reset();
    EXPECT_EQ(target.transitionFollowCircle.Get(), &circle);
    auto& bar = knob.GetNode().AddComponent<engine::ui::Progressor>();
    bar.progressTargets.emplace_back(&target);

    bar.SetProgress(0.25f, true);
    EXPECT_NEAR(knob.anchoredPosition.x, 0.0f, 1e-3f);
    EXPECT_NEAR(knob.anchoredPosition.y, 50.0f, 1e-3f);

    target.targetProgress = engine::ui::TargetProgress::InverseProgress;
    bar.SetProgress(0.25f, true);
    // The progress is the same 0.25 as before, so the targets are updated explicitly and do not
    // depend on a change. The inverse is 0.75, which is 270 degrees.
    bar.UpdateTargets();
    EXPECT_NEAR(circle.degRotate, 270.0f, 1e-3f);
}

TEST(ProgressTargetVisualStateTest, TheBarValuePicksTheNearestStateHalvesToEven)
{
    Scene scene;
    engine::Node& node = scene.MakeRect("upgradeProgressionLevel", 0, 0, 10, 10).GetNode();
    auto& states = node.AddComponent<VisualState>();
    states.stateNames = {"0", "1", "2", "3", "4"};
    auto& target = node.AddComponent<ProgressTargetVisualState>();
    target.Reset();
    EXPECT_EQ(target.visualState.Get(), &states);
    auto& bar = node.AddComponent<engine::ui::Progressor>();
    bar.SetRange(0.0f, 10.0f);
    scene.Step();

    struct Case
    {
        float value;
        int state;
    };

    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and 0.5 gives 0. The value 7 is
    // within the bar's range but beyond the five states, so it ends on the last one, 4.
    for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{1.4f, 1}, Case{0.5f, 0}, Case{7.0f, 4}, Case{0.0f, 0}})
    {
        SCOPED_TRACE(c.value);
        bar.SetValue(c.value, true);
        target.UpdateTarget(bar);
        EXPECT_EQ(states.State(), c.state);
    }
}

TEST(ProgressTargetVisualStateTest, WithoutStatesNothingIsPicked)
{
    Scene scene;
    engine::Node& node = scene.MakeRect("bar", 0, 0, 10, 10).GetNode();
    auto& states = node.AddComponent<VisualState>();
    auto& target = node.AddComponent<ProgressTargetVisualState>();
    auto& bar = node.AddComponent<engine::ui::Progressor>();
    // The first update has no visual state to drive, the second has one without any state names.
    // Both must pass without picking anything.
    target.UpdateTarget(bar);
    target.visualState = &states;
    bar.SetValue(0.5f, true);
    target.UpdateTarget(bar);
    EXPECT_EQ(states.State(), 0);
}

// --- NonDrawingGraphicExtension, ScrollSnap, registration ---

TEST(NonDrawingGraphicExtensionTest, TakesTouchesAndDrawsNothing)
{
    Scene scene;
    engine::Node& area = scene.MakeRect("touchArea", 100, 100, 200, 200).GetNode();
    auto& graphic = area.AddComponent<NonDrawingGraphicExtension>();
    graphic.SetVerticesDirty();
    graphic.SetMaterialDirty();
    // The point lies inside the area, so the graphic takes the touch although the loop below must
    // not find it among the drawn items.
    EXPECT_EQ(scene.ui.Raycast({150.0f, 150.0f}), &graphic);
    for (const auto& item : scene.ui.BuildDrawList())
    {
        EXPECT_NE(item.graphic, &graphic);
    }
}

TEST(ScrollSnapTest, ContextStartsWithNothingSelectedAndItemKeepsItsMessage)
{
    Quenfold::ScrollSnap::Context context;
    EXPECT_EQ(context.SelectedIndex(), -1);
    int clicked = -1;
    context.onCellClicked = [&](int index) { clicked = index; };
    context.onCellClicked(3);
    context.SetSelectedIndex(clicked);
    EXPECT_EQ(context.SelectedIndex(), 3);
    EXPECT_EQ(Quenfold::ScrollSnap::ItemData("STORE02").Message(), "STORE02");
}

TEST(PresentationTypesTest, TemplatesCanNameTheComponents)
{
    Scene scene;
    RegisterPresentationTypes(scene.engine.GetTypes());
    // Registering a second time must be harmless: the names still have to be found afterwards.
    RegisterPresentationTypes(scene.engine.GetTypes());
    for (const char* name :
         {"ButtonAnimation",
          "HoldButton",
          "OptimizeLayoutUI",
          "ParticleControl",
          "WrapperAnimation",
          "TransitionFollowCircle",
          "ProgressTargetTransitionFollowCircle",
          "NonDrawingGraphicExtension"})
    {
        SCOPED_TRACE(name);
        const engine::TypeInfo* type = scene.engine.GetTypes().Find(name);
        // Ends the whole test when a type is missing, since the pointer is used right after.
        // HoldButton is in this list, so its lookup below needs no check of its own.
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(type->IsComponent());
    }
    const engine::TypeInfo* hold = scene.engine.GetTypes().Find("HoldButton");
    EXPECT_NE(hold->FindField("maxRepeatDelay"), nullptr);
    EXPECT_NE(hold->FindField("useAnimator"), nullptr);
}

} // namespace
} // namespace game
