/*
 * Runs tweens through whole engine frames and checks the values they write, the order of their
 * callbacks and the ways they end. A tween reads its start through a getter, writes through a
 * setter on each update, and is removed on completion unless auto-kill is off. The fixture
 * advances time in quarter seconds, so progress can be worked out by counting frames. Ref handles
 * show whether a tween still exists, since a plain reference cannot tell. A separate parameterized
 * test covers tweens whose node is deactivated or destroyed.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine
{
namespace
{

// Frames of a quarter second: exact in binary, so elapsed times add up without rounding.
constexpr double kFrame = 0.25;

class TweenManagerTest : public ::testing::Test
{
protected:
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            _engine.RunFrame(kFrame);
        }
    }

    // Tweens the fixture's own value. The returned reference is good only while the tween lives,
    // so tests that look at it after completion hold a Ref or turn auto-kill off.
    FloatTween& TweenValue(float end, float duration)
    {
        return _tweens.To<float>([this] { return _value; }, [this](float value) { _value = value; }, end, duration);
    }

    // Must be declared before the manager and the node, because members are initialized in order
    // and both are taken from the engine.
    Engine _engine;
    TweenManager& _tweens = _engine.GetService<TweenManager>();
    Node& _node = _engine.GetScenes().GetActiveScene().CreateNode("target");
    float _value = 0.0f;
    std::vector<std::string> _calls;
};

TEST_F(TweenManagerTest, RunsItsCallbacksInOrderAndDiesOnCompletion)
{
    FloatTween& tween = TweenValue(10.0f, 1.0f);
    // The start callback runs before the first write and so sees 0, while each update callback
    // runs after its write and sees the new value.
    tween.SetEase(Ease::Linear)
        .OnStart([this] { _calls.push_back("start " + std::to_string(_value)); })
        .OnUpdate([this] { _calls.push_back("update " + std::to_string(_value)); })
        .OnComplete([this] { _calls.push_back("complete"); });
    Ref<Tween> handle(tween);

    Step(4);

    EXPECT_EQ(_value, 10.0f);
    EXPECT_EQ(
        _calls,
        (std::vector<std::string>{
            "start 0.000000",
            "update 2.500000",
            "update 5.000000",
            "update 7.500000",
            "update 10.000000",
            "complete"}));
    EXPECT_FALSE(handle) << "an auto-killed tween reads as gone";
    EXPECT_EQ(_tweens.CountActive(), 0u);
}

TEST_F(TweenManagerTest, StartValueIsReadWhenTheTweenStartsNotWhenItIsMade)
{
    TweenValue(4.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    _value = 2.0f; // changed after creation, before the delay ends

    Step(3); // 0.5 s of delay, then 0.25 s of the tween

    // The start is 2, read when the delay ends, so a quarter of the way to 4 is 2.5. A start taken
    // at creation would have given 1.
    EXPECT_FLOAT_EQ(_value, 2.5f);
}

TEST_F(TweenManagerTest, EaseShapesTheValues)
{
    TweenValue(1.0f, 1.0f).SetEase(Ease::OutCubic);

    Step(2);

    EXPECT_FLOAT_EQ(_value, 0.875f);
}

TEST_F(TweenManagerTest, DefaultEaseIsOutQuad)
{
    TweenValue(1.0f, 1.0f);

    Step(2);

    EXPECT_FLOAT_EQ(_value, EvaluateEase(kDefaultEase, 0.5f));
    // Pins the number as well as the constant, so changing kDefaultEase fails here: 1 - 0.5^2 =
    // 0.75.
    EXPECT_FLOAT_EQ(_value, 0.75f);
}

TEST_F(TweenManagerTest, KillByTargetDoesNotComplete)
{
    bool completed = false;
    float other = 0.0f;
    TweenValue(1.0f, 1.0f).SetEase(Ease::Linear).SetTarget(_node).OnComplete([&] { completed = true; });
    _tweens.To<float>([&] { return other; }, [&](float value) { other = value; }, 1.0f, 1.0f).SetEase(Ease::Linear);

    Step(2);
    // Kill returns how many tweens it removed. Only the first carries the node as its target, so
    // the other one is not counted.
    EXPECT_EQ(_tweens.Kill(_node), 1);
    // Enough frames for the killed tween to have reached its end, had it still been running.
    Step(4);

    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(_value, 0.5f) << "a killed tween leaves the value where it was";
    EXPECT_FLOAT_EQ(other, 1.0f) << "tweens of other targets go on";
    EXPECT_FALSE(_tweens.IsTweening(_node));
}

TEST_F(TweenManagerTest, KillWithCompleteWritesTheEndAndCompletes)
{
    bool completed = false;
    TweenValue(3.0f, 1.0f).SetTarget(_node).OnComplete([&] { completed = true; });

    Step(1);
    // The second argument asks for completion: the end value 3 is written and the callback runs,
    // although only a quarter of the duration has passed.
    _tweens.Kill(_node, true);

    EXPECT_TRUE(completed);
    EXPECT_EQ(_value, 3.0f);
    EXPECT_EQ(_tweens.CountActive(), 0u);
}

TEST_F(TweenManagerTest, KillAllKillsWithoutCompleting)
{
    int completed = 0;
    TweenValue(1.0f, 1.0f).OnComplete([&] { ++completed; });
    _tweens.Virtual(0.0f, 1.0f, 1.0f, [](float) {}).OnComplete([&] { ++completed; });

    // The count includes the virtual tween, which hands its values to a callback and has no
    // getter.
    EXPECT_EQ(_tweens.KillAll(), 2);
    Step(8);

    EXPECT_EQ(completed, 0);
    EXPECT_EQ(_tweens.CountActive(), 0u);
}

TEST_F(TweenManagerTest, RestartWithChangedValuesKeepsTheDelay)
{
    int completions = 0;
    FloatTween& tween = TweenValue(1.0f, 1.0f);
    // Auto-kill is off because a completed tween must survive to be restarted.
    tween.SetEase(Ease::Linear).SetDelay(0.5f).SetAutoKill(false).OnComplete([&] { ++completions; });
    Ref<FloatTween> kept(tween);
    // Six frames make 1.5 s: half a second of delay and the full second of the tween.
    Step(6);
    ASSERT_TRUE(kept) << "without auto-kill a completed tween stays";
    ASSERT_TRUE(kept->IsComplete());
    ASSERT_TRUE(kept->IsActive());
    ASSERT_EQ(_value, 1.0f);

    // New start, end and duration. The delay is not part of the change and applies again after
    // Restart.
    kept->ChangeValues(4.0f, 8.0f, 2.0f);
    kept->Restart();
    Step(1);
    EXPECT_EQ(_value, 1.0f) << "nothing moves during the delay";
    EXPECT_TRUE(kept->IsPlaying());
    // Six frames since the restart are 1.5 s. Less the 0.5 s delay, that is one of two seconds, so
    // 4 + 4 * 0.5 = 6.
    Step(5);
    EXPECT_FLOAT_EQ(_value, 6.0f) << "half of the new two seconds, from the new start";
    Step(4);
    EXPECT_EQ(_value, 8.0f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenManagerTest, RestartWithoutDelaySkipsIt)
{
    FloatTween& tween = TweenValue(1.0f, 1.0f);
    tween.SetEase(Ease::Linear).SetDelay(1.0f).SetAutoKill(false);
    Step(8);

    tween.ChangeStartValue(0.0f);
    // Passing false skips the one-second delay. With it, two frames would still be waiting and the
    // value would not have moved to 0.5.
    tween.Restart(false);
    Step(2);

    EXPECT_FLOAT_EQ(_value, 0.5f);
}

struct LinkCase
{
    const char* name;
    // Receives the parent, not the bound node, so a case can act on either one; the bound node is
    // child 0.
    std::function<void(Engine&, Node&)> loseNode;
    // Tells the test that the node is gone afterwards and must not be read.
    bool destroys;
};

class TweenLinkTest : public ::testing::TestWithParam<LinkCase>
{};

TEST_P(TweenLinkTest, BoundTweenStopsWithItsNode)
{
    Engine engine;
    TweenManager& tweens = engine.GetService<TweenManager>();
    Node& parent = engine.GetScenes().GetActiveScene().CreateNode("parent");
    Node& node = parent.CreateChild("moved");
    bool completed = false;
    // LocalMove ties the tween to the node by itself; the test sets no target or link.
    Vector3Tween& tween = tweens.LocalMove(node, {4.0f, 0.0f, 0.0f}, 1.0f);
    tween.SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Ref<Tween> handle(tween);
    engine.RunFrame(kFrame);
    ASSERT_FLOAT_EQ(node.GetLocalPosition().x, 1.0f);

    GetParam().loseNode(engine, parent);
    engine.RunFrame(kFrame);
    engine.RunFrame(kFrame);

    EXPECT_FALSE(handle);
    EXPECT_FALSE(completed);
    // After destruction the node reference dangles, so the position is checked only in the
    // deactivation cases. It must still be 1, a quarter of the way to 4.
    if (!GetParam().destroys)
    {
        EXPECT_FLOAT_EQ(node.GetLocalPosition().x, 1.0f) << "no write after the node went inactive";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    TweenLinkTest,
    ::testing::Values(
        LinkCase{"NodeDeactivated", [](Engine&, Node& parent) { parent.GetChild(0)->SetActive(false); }, false},
        LinkCase{"ParentDeactivated", [](Engine&, Node& parent) { parent.SetActive(false); }, false},
        LinkCase{"NodeDestroyed", [](Engine& engine, Node& parent) { engine.Destroy(parent.GetChild(0)); }, true},
        LinkCase{"ParentDestroyed", [](Engine& engine, Node& parent) { engine.Destroy(&parent); }, true}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST_F(TweenManagerTest, ScaledTweensWaitOutAPauseUnscaledOnesDoNot)
{
    float unscaled = 0.0f;
    TweenValue(1.0f, 1.0f).SetEase(Ease::Linear);
    _tweens.To<float>([&] { return unscaled; }, [&](float value) { unscaled = value; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUnscaledTime(true);
    _engine.GetTime().SetTimeScale(0.0f);

    Step(2);

    EXPECT_EQ(_value, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TweenManagerTest, IntAndDoubleTweensCountLikeCounters)
{
    int count = 0;
    double money = 100.0;
    _tweens.To<int>([&] { return count; }, [&](int value) { count = value; }, 3, 1.0f).SetEase(Ease::Linear);
    // The end value needs more digits than a float holds, so the exact comparison below would fail
    // if the value passed through float.
    _tweens.To<double>([&] { return money; }, [&](double value) { money = value; }, 1.0e12, 1.0f);

    Step(2);
    EXPECT_EQ(count, 2) << "1.5 rounds to 2";
    Step(2);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(money, 1.0e12) << "the end value lands exactly";
}

TEST_F(TweenManagerTest, FadeChangesOnlyTheAlpha)
{
    Color color{0.2f, 0.4f, 0.6f, 1.0f};
    _tweens.Fade([&] { return color; }, [&](Color value) { color = value; }, 0.0f, 1.0f).SetEase(Ease::Linear);

    Step(2);

    // Exact comparison works because the untouched channels are copied and not calculated.
    EXPECT_EQ(color.r, 0.2f);
    EXPECT_EQ(color.b, 0.6f);
    EXPECT_FLOAT_EQ(color.a, 0.5f);
}

TEST_F(TweenManagerTest, TweenMadeInACompletionStartsNextFrame)
{
    float second = 0.0f;
    // Lasts a single frame, so its completion creates the second tween in the middle of the first
    // Step. That tween takes no time from this frame, and one more frame is half of its 0.5 s.
    TweenValue(1.0f, 0.25f).OnComplete([&] {
        _tweens.To<float>([&] { return second; }, [&](float value) { second = value; }, 1.0f, 0.5f)
            .SetEase(Ease::Linear);
    });

    Step(1);
    EXPECT_EQ(second, 0.0f);
    Step(1);
    EXPECT_FLOAT_EQ(second, 0.5f);
}

} // namespace
} // namespace engine
