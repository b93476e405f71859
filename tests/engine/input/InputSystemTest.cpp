/*
 * Injects raw touch, mouse, key and scroll events and checks the state the game reads after each
 * frame. Events wait until RunFrame takes them in, so a test injects first, steps once and then
 * reads through the static Input calls. The cases cover touch phases, events that fall in one
 * frame, the mouse acting as a finger, and the order of several fingers. A separate table checks
 * how SDL key symbols map to key codes.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

namespace engine
{
namespace
{

constexpr double kStep = 1.0 / 60.0;

class InputSystemTest : public ::testing::Test
{
protected:
    // Must stay above input: members are initialised in order, and the input system is fetched
    // once the engine exists.
    Engine engine;
    InputSystem& input = InputSystem::Get();
};

TEST_F(InputSystemTest, TouchGoesThroughItsPhases)
{
    input.InjectTouchDown(3, {10, 20});
    engine.RunFrame(kStep);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);

    engine.RunFrame(kStep);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    // Two moves within one frame merge into one: from (10, 20) to (16, 22) the delta is (6, 2),
    // and the point between is not reported.
    input.InjectTouchMove(3, {15, 18});
    input.InjectTouchMove(3, {16, 22});
    engine.RunFrame(kStep);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(6, 2));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(16, 22));

    input.InjectTouchUp(3);
    engine.RunFrame(kStep);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetTouch(0).HasEnded());

    // An ended touch is reported for one frame only, then leaves the list.
    engine.RunFrame(kStep);
    EXPECT_EQ(Input::TouchCount(), 0);
    // Asking for a touch past the end gives an empty one with finger id 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

// Events keep their order, and a release cannot share a frame with its own press. The touch
// release therefore waits for the second frame and holds back the key press behind it; the key
// release in turn waits for the third. Without this delay a fast tap would go unseen.
TEST_F(InputSystemTest, PressAndReleaseInOneFrameAreSeenOnTwoFrames)
{
    input.InjectTouchDown(1, {5, 5});
    input.InjectTouchUp(1);
    input.InjectKey(KeyCode::Space, true);
    input.InjectKey(KeyCode::Space, false);
    engine.RunFrame(kStep);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    engine.RunFrame(kStep);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    engine.RunFrame(kStep);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    engine.RunFrame(kStep);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputSystemTest, MouseIsOneTouchWhileTheLeftButtonIsHeld)
{
    input.InjectMouseMove({100, 50});
    input.InjectMouseButton(0, true);
    engine.RunFrame(kStep);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, InputSystem::kMouseFingerId);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 50));

    // Moving with the button held drags the simulated finger, so its delta is 120 - 100 = 20
    // across.
    input.InjectMouseMove({120, 50});
    engine.RunFrame(kStep);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(20, 0));

    input.InjectMouseButton(0, false);
    engine.RunFrame(kStep);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    // Turning the simulation off removes only the touch; the button itself is still reported.
    input.SetMouseSimulatesTouch(false);
    input.InjectMouseButton(0, true);
    engine.RunFrame(kStep);
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputSystemTest, PointerFollowsTheFirstFingerAndScrollLastsOneFrame)
{
    input.InjectTouchDown(7, {30, 40});
    input.InjectScroll({0, 1});
    // Scroll events of one frame add up, here to 2, and the sum is cleared on the next frame.
    input.InjectScroll({0, 1});
    engine.RunFrame(kStep);
    // No mouse event was injected, so this position comes from the finger.
    EXPECT_EQ(Input::MousePosition(), Vector2(30, 40));
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 2));
    engine.RunFrame(kStep);
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 0));
}

TEST_F(InputSystemTest, TwoFingersKeepTheOrderTheyWentDown)
{
    // The higher id goes down first, which tells press order apart from sorting by id.
    input.InjectTouchDown(9, {0, 0});
    input.InjectTouchDown(4, {50, 0});
    engine.RunFrame(kStep);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 9);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 4);
}

} // namespace
} // namespace engine

namespace engine
{
namespace
{

TEST(KeyCodeTest, WindowKeysMapOntoTheGamesKeys)
{
    // The mapping is not one to one: Return and keypad Enter share a key code, and symbols without
    // a counterpart, such as F13 and Caps Lock, give None.
    const std::pair<int32_t, KeyCode> cases[] = {
        {SDLK_a, KeyCode::A},
        {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_KP_ENTER, KeyCode::Return},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_LCTRL, KeyCode::LeftControl},
        {SDLK_F13, KeyCode::None},
        {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (auto [symbol, key] : cases)
    {
        // Streaming the symbol tells which row of the table failed.
        EXPECT_EQ(KeyCodeFromSdl(symbol), key) << symbol;
    }
}

} // namespace
} // namespace engine
