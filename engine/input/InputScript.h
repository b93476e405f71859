#pragma once

#include "KeyCode.h"
#include "engine/core/Math.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine
{

class InputSystem;

/// Scripted input: gestures played one after another on unscaled time, injected into the input system
/// as a device would. Tests and the headless `--script` use it.
///
///     script.Swipe({100, 300}, {400, 300}, 0.25);   // a finger moves right over a quarter second
///     script.Wait(0.5);
///     script.Tap({200, 200});
///
/// Execute() reads the same actions as text lines:
///     tap X Y | swipe X0 Y0 X1 Y1 [SECONDS] | pinch CX CY FROM TO [SECONDS] | scroll DY | key NAME | wait SECONDS
class InputScript
{
public:
    /// Finger ids the script uses (pinches use this and the next one).
    static constexpr int kScriptFingerId = 100;

    void Tap(Vector2 position);
    void Swipe(Vector2 from, Vector2 to, double seconds = 0.25);
    /// Two fingers around `center` moving from `fromDistance` to `toDistance` pixels apart.
    void Pinch(Vector2 center, float fromDistance, float toDistance, double seconds = 0.25);
    void Scroll(float delta);
    /// Presses and releases a key.
    void Key(KeyCode key);
    void Wait(double seconds);

    /// False with the reason in `error` for an unknown action or bad numbers.
    bool Execute(std::string_view line, std::string* error);

    bool IsIdle() const { return _actions.empty(); }

    /// Injects what is due at `now` (unscaled seconds); called when input is polled.
    void Advance(double now, InputSystem& input);

private:
    /// One action; returns true when it has finished. `elapsed` counts from the action's first frame.
    using Action = std::function<bool(double elapsed, int frame, InputSystem& input)>;

    struct Running
    {
        Action action;
        double startTime = -1.0;
        int frame = 0;
        /// Waits pass the frame they end in on to the next action.
        bool chains = false;
    };

    std::deque<Running> _actions;
};

} // namespace engine
