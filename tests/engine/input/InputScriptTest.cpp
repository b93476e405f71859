/*
 * Feeds scripted gestures to the input system and checks what the game would see frame by frame.
 * Actions, given as text lines or by direct calls, queue up in the script and play out one after
 * another as the engine runs frames. Results are read back through touches, keys, scroll and the
 * touch detector's gesture records. A last group checks that a bad line is refused with a full
 * message.
 */
#include "engine/input/InputScript.h"

#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

constexpr double kStep = 1.0 / 60.0;

TEST(InputScriptTest, AScriptedSwipeReadsBackAsAGestureRecord)
{
    Engine engine;
    InputSystem& input = InputSystem::Get();
    std::string error;
    ASSERT_TRUE(input.GetScript().Execute("swipe 100 300 400 300 0.25", &error)) << error;

    std::vector<GestureRecord> ended;
    std::vector<GestureType> gestures;
    input.GetTouchDetector().AddGestureListener([&](GestureType gesture, const GestureRecord& record) {
        gestures.push_back(gesture);
        ended.push_back(record);
    });
    bool sawMove = false;
    // The swipe takes 0.25 s, about 15 frames; 40 is only a bound so that a gesture that never
    // ends cannot hang the test. The loop stops at the first record.
    for (int frame = 0; frame < 40 && ended.empty(); ++frame)
    {
        engine.RunFrame(kStep);
        const GestureRecord* touch = TouchDetector::Instance().GetCurrentTouch();
        ASSERT_NE(touch, nullptr);
        EXPECT_EQ(touch->startPosition, Vector2(100, 300));
        if (touch->phase == TouchPhase::Moved)
        {
            sawMove = true;
            EXPECT_GT(touch->deltaPosition.x, 0.0f);
        }
    }
    EXPECT_TRUE(sawMove);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(gestures[0], GestureType::SwipeRight);
    EXPECT_EQ(ended[0].phase, TouchPhase::Ended);
    EXPECT_EQ(ended[0].startPosition, Vector2(100, 300));
    EXPECT_EQ(ended[0].position, Vector2(400, 300));
    // Phases change only on frame borders, so the measured time may be off by one step.
    EXPECT_NEAR(ended[0].Duration(), 0.25, kStep + 1e-9);
    EXPECT_TRUE(input.GetScript().IsIdle());
}

TEST(InputScriptTest, ActionsRunInTurnAndWaitsCountUnscaledTime)
{
    Engine engine;
    // With scaled time frozen, the script can get past its wait only if that wait counts unscaled
    // time.
    engine.GetTime().SetTimeScale(0.0f);
    InputSystem& input = InputSystem::Get();
    input.GetScript().Wait(0.5);
    input.GetScript().Tap({20, 30});
    input.GetScript().Key(KeyCode::Escape);
    int tapFrame = -1;
    int keyFrame = -1;
    for (int frame = 0; frame < 60; ++frame)
    {
        engine.RunFrame(kStep);
        if (tapFrame < 0 && input.TouchCount() == 1)
        {
            tapFrame = frame;
        }
        if (keyFrame < 0 && input.GetKeyDown(KeyCode::Escape))
        {
            keyFrame = frame;
        }
    }
    // The wait of 0.5 s fills 30 frames, numbered 0 to 29, so the finger is first seen down on
    // frame 30.
    EXPECT_EQ(tapFrame, 30);
    // A tap takes two frames, one for the finger going down and one for lifting; the key follows
    // on the next.
    EXPECT_EQ(keyFrame, tapFrame + 2);
}

TEST(InputScriptTest, APinchSpreadsTwoFingersAndAScrollLastsOneFrame)
{
    Engine engine;
    InputSystem& input = InputSystem::Get();
    std::string error;
    ASSERT_TRUE(input.GetScript().Execute("pinch 540 960 100 200 0.2", &error)) << error;
    // Queued behind the pinch, so it takes effect only after both fingers have lifted.
    ASSERT_TRUE(input.GetScript().Execute("scroll -1", &error)) << error;
    engine.RunFrame(kStep);
    ASSERT_EQ(input.TouchCount(), 2);
    // The third and fourth numbers of the pinch line are finger distances: the fingers start 100
    // apart and end 200 apart.
    EXPECT_FLOAT_EQ(glm::distance(input.GetTouch(0).position, input.GetTouch(1).position), 100.0f);
    float last = 100.0f;
    // The loop ends on the frame that reports the lift, which still carries the final positions,
    // so last holds the full spread.
    while (input.TouchCount() == 2 && !input.GetTouch(0).HasEnded())
    {
        engine.RunFrame(kStep);
        const float spread = glm::distance(input.GetTouch(0).position, input.GetTouch(1).position);
        EXPECT_GE(spread, last);
        last = spread;
    }
    EXPECT_FLOAT_EQ(last, 200.0f);
    engine.RunFrame(kStep);
    // The scroll shows on the first frame after the lift and is back to zero one frame later.
    EXPECT_EQ(input.MouseScrollDelta(), Vector2(0, -1));
    engine.RunFrame(kStep);
    EXPECT_EQ(input.MouseScrollDelta(), Vector2(0, 0));
}

struct BadLine
{
    const char* line;
    const char* error;
};

class InputScriptErrorTest : public ::testing::TestWithParam<BadLine>
{};

TEST_P(InputScriptErrorTest, SaysWhatIsWrong)
{
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.Execute(GetParam().line, &error));
    EXPECT_EQ(error, GetParam().error);
    // A refused line must queue nothing, not even the part before the mistake.
    EXPECT_TRUE(script.IsIdle());
}

// Each message quotes the whole line first. A wrong number of arguments is answered with the full
// list of commands, a bad value with that value alone.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    InputScriptErrorTest,
    ::testing::Values(
        BadLine{"tap 1 x", "input script line 'tap 1 x': 'x' is not a number"},
        BadLine{"key Nope", "input script line 'key Nope': unknown key 'Nope'"},
        BadLine{
            "swipe 1 2",
            "input script line 'swipe 1 2': expected tap X Y, swipe X0 Y0 X1 Y1 [S], pinch CX CY FROM TO [S], "
            "scroll DY, key NAME or wait S"}));

} // namespace
} // namespace engine
