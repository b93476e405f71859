/*
 * Drives a real Engine one RunFrame at a time and checks on which frame a routine resumes. The
 * routines write their progress into ints or step lists owned by the test, so a check needs no
 * knowledge of the runner's inner state. Each routine is started through a component on a node of
 * the active scene, and that node's state decides whether it goes on. Timed waits are compared
 * under several time scales, then come the first segment, deactivation, nesting, stopping from
 * inside, and predicate waits.
 */
#include "engine/core/RoutineRunner.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

struct Host : Behaviour
{};

// The coroutine keeps the reference and not a copy, so the int must stay alive for as long as the
// routine can resume.
Routine CountSeconds(float seconds, int& resumed)
{
    co_await WaitSeconds(seconds);
    ++resumed;
}

Routine CountRealtime(float seconds, int& resumed)
{
    co_await WaitSecondsRealtime(seconds);
    ++resumed;
}

Routine EveryFrame(int& frames)
{
    while (true)
    {
        ++frames;
        co_await NextFrame();
    }
}

struct ScaleCase
{
    float timeScale;
    int framesUntilScaledWait; // -1: never within the run
};

class RoutineTimeScaleTest : public ::testing::TestWithParam<ScaleCase>
{};

// Frames last 1/60 s. At scale 6 each one adds 0.1 s of scaled time, so a one-second wait ends on
// frame 10; at scale 0 scaled time stands still and the wait never ends. The realtime wait takes
// 60 frames in each case.
TEST_P(RoutineTimeScaleTest, ScaledWaitFollowsTimeScaleRealtimeWaitDoesNot)
{
    Engine engine;
    engine.GetTime().SetTimeScale(GetParam().timeScale);
    Host& host = engine.GetScenes().GetActiveScene().CreateNode("h").AddComponent<Host>();
    int scaled = 0;
    int realtime = 0;
    host.StartRoutine(CountSeconds(1.0f, scaled));
    host.StartRoutine(CountRealtime(1.0f, realtime));
    int scaledFrame = -1;
    int realtimeFrame = -1;
    // 120 frames are two real seconds, twice the wait, which leaves room to notice a routine that
    // resumes late.
    for (int frame = 1; frame <= 120; ++frame)
    {
        engine.RunFrame(1.0 / 60.0);
        if (scaled && scaledFrame < 0)
        {
            scaledFrame = frame;
        }
        if (realtime && realtimeFrame < 0)
        {
            realtimeFrame = frame;
        }
    }
    EXPECT_EQ(scaledFrame, GetParam().framesUntilScaledWait);
    EXPECT_EQ(realtimeFrame, 60);
}

INSTANTIATE_TEST_SUITE_P(
    Scales,
    RoutineTimeScaleTest,
    ::testing::Values(ScaleCase{0.0f, -1}, ScaleCase{1.0f, 60}, ScaleCase{6.0f, 10}),
    [](const auto& info) { return "Scale" + std::to_string(static_cast<int>(info.param.timeScale)); });

TEST(RoutineRunnerTest, FirstSegmentRunsAtOnceThenOncePerFrame)
{
    Engine engine;
    Host& host = engine.GetScenes().GetActiveScene().CreateNode("h").AddComponent<Host>();
    int frames = 0;
    host.StartRoutine(EveryFrame(frames));
    // StartRoutine runs the body up to its first co_await before it returns, so the count is 1
    // before any frame; the two frames then make it 3.
    EXPECT_EQ(frames, 1);
    engine.RunFrame(1.0 / 60);
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(frames, 3);
}

TEST(RoutineRunnerTest, DeactivationStopsButDisablingDoesNot)
{
    Engine engine;
    Node& node = engine.GetScenes().GetActiveScene().CreateNode("h");
    Host& host = node.AddComponent<Host>();
    int frames = 0;
    RoutineHandle handle = host.StartRoutine(EveryFrame(frames));
    host.SetEnabled(false);
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(frames, 2);
    // Deactivating the node ends the routine at once, without waiting for a frame, and activating
    // it again does not bring the routine back.
    node.SetActive(false);
    EXPECT_FALSE(engine.GetRoutines().IsRunning(handle));
    node.SetActive(true);
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(engine.GetRoutines().Count(), 0u);
}

TEST(RoutineRunnerTest, StopFromInsideItselfAndAwaitChild)
{
    Engine engine;
    Host& host = engine.GetScenes().GetActiveScene().CreateNode("h").AddComponent<Host>();
    std::vector<std::string> steps;
    // Declared ahead of the lambdas so that parent can capture it. It is filled only when
    // StartRoutine returns, which is early enough because parent first reads it on a later frame,
    // after the child has ended.
    RoutineHandle self;
    auto child = [&]() -> Routine {
        steps.push_back("child start");
        co_await NextFrame();
        steps.push_back("child end");
    };
    // The lambda stays in a named local because its captures live in the closure object, not in
    // the coroutine frame.
    auto parent = [&]() -> Routine {
        co_await child();
        steps.push_back("parent after child");
        // Stopping itself does not cut the running segment short; the routine goes on to its next
        // co_await and is not resumed from there.
        host.StopRoutine(self);
        co_await NextFrame();
        steps.push_back("never");
    };
    self = host.StartRoutine(parent());
    for (int i = 0; i < 4; ++i)
    {
        engine.RunFrame(1.0 / 60);
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"child start", "child end", "parent after child"}));
    EXPECT_EQ(engine.GetRoutines().Count(), 0u);
}

TEST(RoutineRunnerTest, WaitUntilAndEndOfFrame)
{
    Engine engine;
    Host& host = engine.GetScenes().GetActiveScene().CreateNode("h").AddComponent<Host>();
    bool flag = false;
    int stage = 0;
    auto routine = [&]() -> Routine {
        co_await WaitUntil{[&] { return flag; }};
        stage = 1;
        co_await EndOfFrame();
        stage = 2;
    };
    host.StartRoutine(routine());
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(stage, 0);
    flag = true;
    engine.RunFrame(1.0 / 60);
    // The predicate wait and the end-of-frame wait both finish within this single frame, so stage
    // 1 is never seen from outside.
    EXPECT_EQ(stage, 2);
}

} // namespace
} // namespace engine
