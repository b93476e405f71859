/*
 * Runs visual states inside a real engine and checks what they write to a Gauge. The fixture's
 * Make wires a state to the gauge's count and to three event counters, and Frames then moves time
 * on in exact steps, so tests can name the value expected after a given number of frames. Helper,
 * slider and bar tests share that setup, while the easing tests at the end call the functions
 * directly and need no engine.
 */
#include "framework/VisualState.h"

#include "VSTestTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "framework/BlendState.h"
#include "framework/FrameworkComponents.h"
#include "framework/SliderToState.h"
#include "framework/VisualStateHelper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game
{
namespace
{

using testing::Gauge;
using testing::MakeProperty;

class VisualStateTest : public ::testing::Test
{
protected:
    VisualStateTest()
    {
        engine::Log::SetEcho(false);
        RegisterFrameworkComponents(_engine);
        _engine.GetTypes().Register<Gauge>("Gauge");
    }

    /// A visual state with states "off", "on", "max" and an int property worth 0, 10, 20.
    VisualState& Make(engine::Node& node)
    {
        // The gauge has to exist before the property is built, since MakeProperty takes its
        // address as the target. _gauge follows the latest call, so a test that calls Make twice
        // loses sight of the first gauge.
        _gauge = &node.GetOrAddComponent<Gauge>();
        auto& state = node.AddComponent<VisualState>();
        state.stateNames = {"off", "on", "max"};
        // One value for each entry of stateNames, in the same order.
        state.listValue.push_back(MakeProperty(_gauge, "count", {"0", "10", "20"}));
        state.OnBeforeChange.Add(Action([this] { ++_before; }));
        state.OnUpdateChange.Add(Action([this] { ++_updates; }));
        state.OnAfterChange.Add(Action([this] { ++_after; }));
        return state;
    }

    // The node is active, so a forced SetState writes to the gauge at once, without a frame in
    // between.
    VisualState& Make() { return Make(_engine.GetScenes().GetActiveScene().CreateNode("Button")); }

    // 64 frames make one second of unscaled time, which is the length of a whole blend in these
    // tests; 32 frames stand half way.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            _engine.RunFrame(1.0 / 64.0); // exact in binary, so sums of steps are exact
        }
    }

    engine::Engine _engine;
    Gauge* _gauge = nullptr;
    int _before = 0;
    int _updates = 0;
    int _after = 0;
};

TEST_F(VisualStateTest, ASwitchBeforeTheComponentWakesIsRememberedAndTheLastOneWins)
{
    engine::Node& node = _engine.GetScenes().GetActiveScene().CreateNode("Hidden");
    // Must come before Make, so that the components are added to an inactive node and have not
    // woken when SetState is called.
    node.SetActive(false);
    VisualState& state = Make(node);
    state.SetState(2, true);
    state.SetState(1, true);
    EXPECT_EQ(_gauge->count, 0);
    EXPECT_EQ(_before, 0);
    // No frame runs after this: waking alone applies the remembered switch. The counters at 1 show
    // that the replaced switch to state 2 raised no events of its own.
    node.SetActive(true);
    EXPECT_EQ(_gauge->count, 10);
    EXPECT_EQ(state.State(), 1);
    EXPECT_EQ(_before, 1);
    EXPECT_EQ(_after, 1);
}

TEST_F(VisualStateTest, ASwitchToTheCurrentStateNeedsForce)
{
    VisualState& state = Make();
    state.SetState(1, true);
    // 99 belongs to no state, so finding it again proves that the unforced switch wrote nothing.
    _gauge->count = 99;
    state.SetState(1);
    EXPECT_EQ(_gauge->count, 99);
    EXPECT_EQ(_before, 1);
    state.SetState(1, true);
    EXPECT_EQ(_gauge->count, 10);
    EXPECT_EQ(_before, 2);
    EXPECT_EQ(_after, 2);
    EXPECT_EQ(_gauge->changes, 2); // the target heard each write

    state.SetState(std::string("max"), true);
    EXPECT_EQ(_gauge->count, 20);
    // An unknown name is ignored even when forced, and the state stays at 2 from the switch to
    // "max".
    state.SetState(std::string("nope"), true);
    EXPECT_EQ(state.State(), 2);
    state.State(0); // writing the property forces
    EXPECT_EQ(_gauge->count, 0);
    EXPECT_EQ(state.nStates(), 3);
}

TEST_F(VisualStateTest, ABlendFollowsScaledFrameTimeAndEndsOnTheNewValue)
{
    VisualState& state = Make();
    state.useAnim = true;
    _engine.GetTime().SetTimeScale(2.0f);
    state.SetState(1);
    EXPECT_TRUE(state.isTweening);
    EXPECT_EQ(_after, 0);
    // 16 frames of 1/64 s at time scale 2 give 0.5 s, half of the blend from 0 to 10, hence 5. The
    // update event comes once per frame, whatever the scale.
    Frames(16); // 0.5 s of game time
    EXPECT_EQ(_gauge->count, 5);
    EXPECT_EQ(_updates, 16);
    Frames(16);
    EXPECT_EQ(_gauge->count, 10);
    EXPECT_FALSE(state.isTweening);
    EXPECT_EQ(_after, 1);
    Frames(5);
    EXPECT_EQ(_updates, 32); // the step is gone
}

TEST_F(VisualStateTest, AForcedSwitchDuringABlendStopsTheBlend)
{
    VisualState& state = Make();
    state.useAnim = true;
    state.SetState(1);
    // Leaves the blend unfinished, about a third of the way. The 64 frames after the forced switch
    // would reveal a leftover step, because it would overwrite the 20.
    Frames(20);
    state.SetState(2, true);
    EXPECT_EQ(_gauge->count, 20);
    EXPECT_FALSE(state.isTweening);
    Frames(64);
    EXPECT_EQ(_gauge->count, 20);
}

TEST_F(VisualStateTest, ASwitchDuringABlendGoesOnFromWhereTheBlendStands)
{
    VisualState& state = Make();
    state.useAnim = true;
    state.SetState(1);
    Frames(32); // half way from 0 to 10
    state.SetState(0);
    // The way back begins with half of its time already counted, so 32 frames are enough to reach
    // 0. A fresh blend from 10 to 0 would still show 5 at that point.
    EXPECT_NEAR(state.countTime, 0.5f, 1e-3f);
    Frames(32);
    EXPECT_EQ(_gauge->count, 0);
    EXPECT_FALSE(state.isTweening);
}

TEST_F(VisualStateTest, PingpongBlendsBackAndForth)
{
    VisualState& state = Make();
    state.useAnim = true;
    state.loopType = LoopType::Pingpong;
    state.SetState(1);
    Frames(64);
    EXPECT_EQ(_gauge->count, 10);
    // State() names the end the blend is heading for: at the moment count reaches 10, the return
    // leg has already made it 0.
    EXPECT_EQ(state.State(), 0); // on its way back
    Frames(32);
    EXPECT_EQ(_gauge->count, 5);
    Frames(32);
    EXPECT_EQ(_gauge->count, 0);
    Frames(64);
    EXPECT_EQ(_gauge->count, 10);
}

// The frame that completes the blend also puts the start value back, so 10 is not seen after it.
// Another 32 frames then give 5, as in a first run.
TEST_F(VisualStateTest, RestartJumpsBackAndBlendsAgain)
{
    VisualState& state = Make();
    state.useAnim = true;
    state.loopType = LoopType::Restart;
    state.SetState(1);
    Frames(64);
    EXPECT_EQ(_gauge->count, 0); // jumped back at the end
    EXPECT_TRUE(state.isTweening);
    Frames(32);
    EXPECT_EQ(_gauge->count, 5);
}

TEST_F(VisualStateTest, WeightsSpreadOverAllStates)
{
    VisualState& state = Make();
    // Three states leave two equal spans, 0 to 0.5 and 0.5 to 1. An amount of 0.25 is half way
    // through the first, between 0 and 10, giving 5; 0.75 is half way through the second, giving
    // 15.
    const std::pair<float, int> cases[] = {{0.0f, 0}, {0.25f, 5}, {0.5f, 10}, {0.75f, 15}, {1.0f, 20}};
    for (const auto& [amount, expected] : cases)
    {
        state.SetAmountForAll(amount);
        EXPECT_EQ(_gauge->count, expected) << amount;
    }
    // Mixes states 0 and 2 directly, passing over state 1: half way from 0 to 20 is 10. The loop
    // left count at 20, so the 10 must come from this call.
    state.SetStateAmount(0, 2, 0.5f);
    EXPECT_EQ(_gauge->count, 10);
}

TEST_F(VisualStateTest, TheDefaultStateIsAppliedWhenTheComponentStarts)
{
    VisualState& state = Make();
    // Set after the component was added and still in time, because the default is applied in the
    // first frame and not on creation.
    state.setDefaultStateOnStart = true;
    state.defaultState = 2;
    EXPECT_EQ(_gauge->count, 0);
    Frames(1);
    EXPECT_EQ(_gauge->count, 20);
    EXPECT_EQ(state.oldState, 0);
}

TEST_F(VisualStateTest, AHelperIsMadeOnceAndASecondRemovesItself)
{
    VisualStateHelper& helper = VisualStateHelper::Instance();
    EXPECT_EQ(helper.GetNode().GetName(), "@VSHelper");
    EXPECT_EQ(&VisualStateHelper::Instance(), &helper);
    engine::Node& other = _engine.GetScenes().GetActiveScene().CreateNode("Other");
    // The Ref tests false once its component is destroyed, which lets the test watch the second
    // helper go without touching a dead object.
    engine::Ref<VisualStateHelper> second(&other.AddComponent<VisualStateHelper>());
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(&VisualStateHelper::Instance(), &helper);
}

TEST_F(VisualStateTest, OneFailingStepDoesNotHoldBackTheOthers)
{
    engine::LogCapture log;
    VisualStateHelper& helper = VisualStateHelper::Instance();
    int later = 0;
    // Added first on purpose: if the exception escaped the loop over the steps, the counter behind
    // it would not run. It is thrown in both frames, and later still reaches 2.
    helper.OnUpdate.Add(Action([] { throw std::runtime_error("broken blend"); }));
    helper.OnUpdate.Add(Action([&later] { ++later; }));
    Frames(2);
    EXPECT_EQ(later, 2);
    EXPECT_TRUE(log.ContainsText("Exception: "));
    EXPECT_TRUE(log.ContainsText("broken blend"));
}

TEST_F(VisualStateTest, ASliderMixesTwoStatesAndBarsMixThemAll)
{
    engine::Node& node = _engine.GetScenes().GetActiveScene().CreateNode("Mixer");
    VisualState& state = Make(node);
    auto& bar = node.AddComponent<engine::ui::Progressor>();
    auto& slider = node.AddComponent<SliderToState>();
    slider.fromState = 0;
    slider.toState = 2;
    // The slider was given no visualState; it finds the one on its own node during this frame, so
    // the bar can be moved only afterwards.
    Frames(1);
    ASSERT_EQ(slider.visualState.Get(), &state) << "taken from its own object";
    bar.SetValue(0.5f, true);
    EXPECT_EQ(_gauge->count, 10);
    bar.SetValue(1.0f, true);
    EXPECT_EQ(_gauge->count, 20);

    engine::Node& bars = _engine.GetScenes().GetActiveScene().CreateNode("Bars");
    auto& blend = bars.AddComponent<BlendState>();
    blend.visualState = engine::Ref<VisualState>(&state);
    std::vector<engine::ui::Progressor*> perState;
    for (int i = 0; i < 3; ++i)
    {
        perState.push_back(&bars.CreateChild("bar").AddComponent<engine::ui::Progressor>());
        blend.sliders.emplace_back(perState.back());
    }
    // The blend sizes amounts to its three sliders in this frame, before any bar moves.
    Frames(1);
    ASSERT_EQ(blend.amounts.size(), 3u);
    perState[1]->SetValue(0.5f, true);
    perState[2]->SetValue(0.5f, true);
    // The first bar is untouched, and the others weigh states 1 and 2 by half each: 10 * 0.5 + 20
    // * 0.5 = 15.
    EXPECT_EQ(_gauge->count, 15);
}

TEST_F(VisualStateTest, LogWarningOnceWritesEachTextOnce)
{
    engine::LogCapture log;
    // The function is static, so what it has already written is not kept in a VisualState object.
    // Use a text that no other test logs, or the count here could drop to 0.
    VisualState::LogWarningOnce("vs: once only");
    VisualState::LogWarningOnce("vs: once only");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST(VSEasingTest, EveryEaseStartsAtTheStartAndEndsAtTheEnd)
{
    // Relies on punch being the last enumerator and on values without gaps; an ease added after
    // punch would not be covered.
    for (int type = 0; type <= static_cast<int>(EaseType::punch); ++type)
    {
        VSEasing::Function ease = VSEasing::Get(static_cast<EaseType>(type));
        EXPECT_NEAR(ease(2.0f, 5.0f, 0.0f), 2.0f, 1e-4f) << type;
        EXPECT_NEAR(ease(2.0f, 5.0f, 1.0f), 5.0f, 1e-4f) << type;
    }
}

TEST(VSEasingTest, MidpointsFollowTheStandardEquations)
{
    // Some midpoints lie outside the range from 0 to 1: easeInBack gives 0.25 * (1.35079 -
    // 1.70158), about -0.088, since it first pulls back behind the start. For easeOutBounce, 0.5
    // falls in the second arc, between 1 / 2.75 and 2 / 2.75, which gives about 0.7656.
    const std::pair<EaseType, float> cases[] = {
        {EaseType::linear, 0.5f},
        {EaseType::easeInQuad, 0.25f},
        {EaseType::easeOutQuad, 0.75f},
        {EaseType::easeInOutQuad, 0.5f},
        {EaseType::easeInCubic, 0.125f},
        {EaseType::easeOutCubic, 0.875f},
        {EaseType::easeInQuart, 0.0625f},
        {EaseType::easeInQuint, 0.03125f},
        {EaseType::easeInSine, 1.0f - std::cos(0.25f * 3.14159265f)},
        {EaseType::easeInExpo, 0.03125f},
        {EaseType::easeOutBounce, 7.5625f * std::pow(0.5f - 1.5f / 2.75f, 2.0f) + 0.75f},
        {EaseType::easeInBack, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {EaseType::easeInElastic, -std::pow(2.0f, -5.0f) * std::sin((-0.5f - 0.075f) * 2 * 3.14159265f / 0.3f)},
        {EaseType::punch, 0.5f}, // no state easing: linear
    };
    for (const auto& [type, expected] : cases)
    {
        EXPECT_NEAR(VSEasing::Get(type)(0.0f, 1.0f, 0.5f), expected, 1e-4f) << static_cast<int>(type);
    }
    // Clerp takes the short way round the circle and does not wrap its result: from 350 to 10 is
    // +20 degrees, so half way is 360, and from 10 to 350 is -20, so half way is 0.
    EXPECT_NEAR(VSEasing::Clerp(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(VSEasing::Clerp(10.0f, 350.0f, 0.5f), 0.0f, 1e-4f);
    EXPECT_EQ(VSEasing::Punch(1.0f, 0.0f), 0.0f);
}

} // namespace
} // namespace game
