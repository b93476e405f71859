/*
 * Turns queued device events into one frame's input state. The Inject methods only append to
 * `_queue`; Tick calls Poll in the Input phase, and Poll lets the script add its events, clears
 * what lasted one frame, then applies events front first until one has to wait. Apply updates the
 * touches, button bits and key bits that the getters read. The finished touches go to the gesture
 * detector last, so its listeners run inside Poll and see this frame's state.
 */
#include "InputSystem.h"

#include <algorithm>

namespace engine
{

namespace
{

bool ValidButton(int button)
{
    return button >= 0 && button < 3;
}

size_t KeyIndex(KeyCode key)
{
    return static_cast<size_t>(key);
}

} // namespace

InputSystem::InputSystem(Engine& engine) : _engine(engine)
{
    // The destructor undoes this through the stored reference, so the engine has to outlive its
    // input system.
    engine.Subscribe(FramePhase::Input, *this);
}

InputSystem::~InputSystem()
{
    _engine.Unsubscribe(*this);
}

InputSystem& InputSystem::Get()
{
    return Engine::Current().GetService<InputSystem>();
}

void InputSystem::Tick(FramePhase phase, const Time& time)
{
    if (phase == FramePhase::Input)
    {
        Poll(time.RealtimeSinceStartup());
    }
}

// --- Injection ---

void InputSystem::InjectTouchDown(int fingerId, Vector2 position)
{
    _queue.push_back({EventKind::TouchDown, fingerId, position});
}

void InputSystem::InjectTouchMove(int fingerId, Vector2 position)
{
    _queue.push_back({EventKind::TouchMove, fingerId, position});
}

void InputSystem::InjectTouchUp(int fingerId)
{
    _queue.push_back({EventKind::TouchUp, fingerId});
}

void InputSystem::InjectTouchCancel(int fingerId)
{
    _queue.push_back({EventKind::TouchCancel, fingerId});
}

void InputSystem::InjectMouseMove(Vector2 position)
{
    _queue.push_back({EventKind::MouseMove, 0, position});
}

void InputSystem::InjectMouseButton(int button, bool down)
{
    // Apply uses the button as a bitset index without checking it again, so bad numbers are
    // dropped here.
    if (ValidButton(button))
    {
        _queue.push_back({EventKind::MouseButton, button, {}, down});
    }
}

void InputSystem::InjectScroll(Vector2 delta)
{
    _queue.push_back({EventKind::Scroll, 0, delta});
}

void InputSystem::InjectKey(KeyCode key, bool down)
{
    // `Count` is also the size of the key bitsets, so as an index it would lie one past the end.
    if (key != KeyCode::None && key != KeyCode::Count)
    {
        _queue.push_back({EventKind::Key, static_cast<int>(key), {}, down});
    }
}

// --- Poll ---

void InputSystem::Poll(double now)
{
    // The script injects before the queue is drained, so its events take effect in this same poll.
    _script.Advance(now, *this);

    // An ended touch stays listed for one frame so that readers see its last phase. It goes before
    // new events are applied, which frees its finger id for another touch.
    std::erase_if(_touches, [](const Touch& touch) { return touch.HasEnded(); });
    for (Touch& touch : _touches)
    {
        // Leaving Began here is what lets a release that waited in the queue go through in this
        // poll.
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2(0.0f);
    }
    // The down and up bits last one frame, while `_buttons` and `_keys` keep what is held. They
    // must be cleared before the queue is applied, or a waiting release would be held back again.
    _buttonsDown.reset();
    _buttonsUp.reset();
    _keysDown.reset();
    _keysUp.reset();
    _scrollDelta = Vector2(0.0f);

    // The first event that has to wait also holds back those behind it, which keeps their order.
    // With A down, A up, B down queued, this poll applies A down and the next one applies the
    // other two.
    while (!_queue.empty() && Apply(_queue.front()))
    {
        _queue.pop_front();
    }

    // On a phone the pointer is the first finger.
    auto real = std::find_if(
        _touches.begin(), _touches.end(), [](const Touch& touch) { return touch.fingerId != kMouseFingerId; });
    if (real != _touches.end())
    {
        _mousePosition = real->position;
    }
    _detector.Update(_touches, now);
}

// The result points into `_touches`, so it is good only until a touch is added or removed.
Touch* InputSystem::FindTouch(int fingerId)
{
    auto found = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& touch) {
        return touch.fingerId == fingerId && !touch.HasEnded();
    });
    return found == _touches.end() ? nullptr : &*found;
}

bool InputSystem::Apply(const Event& event)
{
    switch (event.kind)
    {
    case EventKind::TouchDown:
        // A second press of a finger that is already down counts as a move, so an id has at most
        // one live touch.
        if (FindTouch(event.id))
        {
            return Apply({EventKind::TouchMove, event.id, event.value});
        }
        if (std::any_of(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.fingerId == event.id; }))
        {
            // The same finger ended this frame: it comes down again next frame.
            return false;
        }
        _touches.push_back({event.id, event.value, Vector2(0.0f), TouchPhase::Began});
        return true;
    case EventKind::TouchMove:
        if (Touch* touch = FindTouch(event.id))
        {
            // Moves within one frame add up: from x 100 to 110 and then 130 gives a delta of 30. A
            // move for a finger that is not down is used up without effect.
            touch->deltaPosition += event.value - touch->position;
            touch->position = event.value;
            // A touch that moves in its first frame still reads as Began, so the start is not
            // hidden.
            if (touch->phase != TouchPhase::Began)
            {
                touch->phase = TouchPhase::Moved;
            }
        }
        return true;
    case EventKind::TouchUp:
    case EventKind::TouchCancel:
        if (Touch* touch = FindTouch(event.id))
        {
            // The touch began in this frame, so its end waits for the next poll.
            if (touch->phase == TouchPhase::Began)
            {
                return false;
            }
            touch->phase = event.kind == EventKind::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        }
        return true;
    case EventKind::MouseMove:
        _mousePosition = event.value;
        if (_mouseSimulatesTouch && _buttons[0])
        {
            return Apply({EventKind::TouchMove, kMouseFingerId, event.value});
        }
        return true;
    case EventKind::MouseButton:
    {
        const auto button = static_cast<size_t>(event.id);
        if (event.down)
        {
            if (_buttons[button])
            {
                return true;
            }
            // The touch is tried first and the button bits are set only if it succeeds. After a
            // release and a new press in one frame, both the button and its touch therefore start
            // again in the next.
            if (button == 0 && _mouseSimulatesTouch && !Apply({EventKind::TouchDown, kMouseFingerId, _mousePosition}))
            {
                return false;
            }
            _buttons[button] = true;
            _buttonsDown[button] = true;
            return true;
        }
        if (!_buttons[button])
        {
            return true;
        }
        if (_buttonsDown[button])
        {
            return false;
        }
        if (button == 0 && _mouseSimulatesTouch)
        {
            // The result can be ignored: the check above has already held back a release in the
            // frame of its press, so the touch begun by that press is past Began.
            Apply({EventKind::TouchUp, kMouseFingerId});
        }
        _buttons[button] = false;
        _buttonsUp[button] = true;
        return true;
    }
    case EventKind::Scroll:
        _scrollDelta += event.value;
        return true;
    case EventKind::Key:
    {
        const auto key = static_cast<size_t>(event.id);
        if (event.down)
        {
            // Repeated down events for a held key change nothing, so `_keysDown` is set only on
            // the first.
            if (!_keys[key])
            {
                _keys[key] = true;
                _keysDown[key] = true;
            }
            return true;
        }
        if (!_keys[key])
        {
            return true;
        }
        if (_keysDown[key])
        {
            return false;
        }
        _keys[key] = false;
        _keysUp[key] = true;
        return true;
    }
    }
    return true;
}

// --- State ---

Touch InputSystem::GetTouch(int index) const
{
    if (index < 0 || index >= TouchCount())
    {
        return Touch{};
    }
    return _touches[static_cast<size_t>(index)];
}

bool InputSystem::GetMouseButton(int button) const
{
    return ValidButton(button) && _buttons[static_cast<size_t>(button)];
}

bool InputSystem::GetMouseButtonDown(int button) const
{
    return ValidButton(button) && _buttonsDown[static_cast<size_t>(button)];
}

bool InputSystem::GetMouseButtonUp(int button) const
{
    return ValidButton(button) && _buttonsUp[static_cast<size_t>(button)];
}

bool InputSystem::GetKey(KeyCode key) const
{
    // A negative value becomes a huge size_t, so this one comparison rejects both ends of the
    // range.
    return KeyIndex(key) < _keys.size() && _keys[KeyIndex(key)];
}

bool InputSystem::GetKeyDown(KeyCode key) const
{
    return KeyIndex(key) < _keys.size() && _keysDown[KeyIndex(key)];
}

bool InputSystem::GetKeyUp(KeyCode key) const
{
    return KeyIndex(key) < _keys.size() && _keysUp[KeyIndex(key)];
}

} // namespace engine
