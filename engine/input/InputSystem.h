#pragma once

#include "InputScript.h"
#include "KeyCode.h"
#include "Touch.h"
#include "TouchDetector.h"
#include "engine/core/Engine.h"

#include <bitset>
#include <deque>
#include <vector>

namespace engine
{

/// The input of one engine. Devices (the desktop window, tests, the headless script) inject events at any
/// time; they are applied in order when input is polled, first in the frame. An event that would undo one
/// from the same frame (a release right after its press) waits for the next poll, so every press is seen
/// for at least one frame.
///
/// The mouse acts as one extra touch while its left button is held (the desktop build's finger), and
/// the pointer position follows the first real touch (as on a phone).
class InputSystem : public EngineService
{
public:
    /// The finger id of the touch the mouse plays.
    static constexpr int kMouseFingerId = -1;

    explicit InputSystem(Engine& engine);
    ~InputSystem() override;

    static InputSystem& Get();

    void Tick(FramePhase phase, const Time& time) override;
    /// Applies the waiting events; `now` is unscaled seconds since start-up.
    void Poll(double now);

    // --- Injection ---
    void InjectTouchDown(int fingerId, Vector2 position);
    void InjectTouchMove(int fingerId, Vector2 position);
    void InjectTouchUp(int fingerId);
    void InjectTouchCancel(int fingerId);
    void InjectMouseMove(Vector2 position);
    /// Buttons 0 (left), 1 (right), 2 (middle).
    void InjectMouseButton(int button, bool down);
    /// Wheel steps; y > 0 scrolls up.
    void InjectScroll(Vector2 delta);
    void InjectKey(KeyCode key, bool down);

    void SetMouseSimulatesTouch(bool enabled) { _mouseSimulatesTouch = enabled; }

    bool MouseSimulatesTouch() const { return _mouseSimulatesTouch; }

    void SetMousePresent(bool present) { _mousePresent = present; }

    bool MousePresent() const { return _mousePresent; }

    // --- This frame's state ---
    int TouchCount() const { return static_cast<int>(_touches.size()); }

    /// The touch at `index` in the order the fingers went down; a default touch when out of range.
    Touch GetTouch(int index) const;

    const std::vector<Touch>& GetTouches() const { return _touches; }

    Vector2 MousePosition() const { return _mousePosition; }

    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    Vector2 MouseScrollDelta() const { return _scrollDelta; }

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;

    bool AnyKeyDown() const { return _keysDown.any(); }

    TouchDetector& GetTouchDetector() { return _detector; }

    InputScript& GetScript() { return _script; }

private:
    enum class EventKind
    {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseMove,
        MouseButton,
        Scroll,
        Key,
    };

    struct Event
    {
        EventKind kind;
        int id = 0;
        Vector2 value{0.0f};
        bool down = false;
    };

    /// False when the event has to wait for the next frame.
    bool Apply(const Event& event);
    Touch* FindTouch(int fingerId);

    Engine& _engine;
    std::deque<Event> _queue;
    std::vector<Touch> _touches;
    Vector2 _mousePosition{0.0f};
    Vector2 _scrollDelta{0.0f};
    std::bitset<3> _buttons;
    std::bitset<3> _buttonsDown;
    std::bitset<3> _buttonsUp;
    std::bitset<static_cast<size_t>(KeyCode::Count)> _keys;
    std::bitset<static_cast<size_t>(KeyCode::Count)> _keysDown;
    std::bitset<static_cast<size_t>(KeyCode::Count)> _keysUp;
    bool _mouseSimulatesTouch = true;
    bool _mousePresent = true;
    TouchDetector _detector;
    InputScript _script;
};

} // namespace engine
