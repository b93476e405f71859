#include "UiInputBridge.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"

namespace app
{

UiInputBridge::UiInputBridge(engine::Engine& engine) : _engine(engine)
{
    // Both services tick in the input phase before the bridge: touches are polled and rectangles laid out.
    engine.GetService<engine::InputSystem>();
    engine.GetService<engine::ui::UiSystem>();
    engine.Subscribe(engine::FramePhase::Input, *this);
}

void UiInputBridge::Tick(engine::FramePhase /*phase*/, const engine::Time& /*time*/)
{
    engine::ui::UiSystem& ui = _engine.GetService<engine::ui::UiSystem>();
    std::set<int> seen;
    for (const engine::Touch& touch : _engine.GetService<engine::InputSystem>().GetTouches())
    {
        if (touch.fingerId >= kFirstGestureFinger)
        {
            continue;
        }
        seen.insert(touch.fingerId);
        const bool known = _down.count(touch.fingerId) > 0;
        if (!known && touch.phase == engine::TouchPhase::Began)
        {
            ui.PointerDown(touch.fingerId, touch.position);
            _down.insert(touch.fingerId);
        }
        else if (known && touch.phase == engine::TouchPhase::Ended)
        {
            ui.PointerUp(touch.fingerId, touch.position);
            _down.erase(touch.fingerId);
        }
        else if (known && touch.phase == engine::TouchPhase::Canceled)
        {
            ui.PointerCancel(touch.fingerId);
            _down.erase(touch.fingerId);
        }
        else if (known)
        {
            ui.PointerMove(touch.fingerId, touch.position);
        }
    }
    // A finger that vanished without its end (a scene switch) must not stay pressed.
    for (auto it = _down.begin(); it != _down.end();)
    {
        if (seen.count(*it) == 0)
        {
            ui.PointerCancel(*it);
            it = _down.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

} // namespace app
