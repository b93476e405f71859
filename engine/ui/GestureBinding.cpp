/*
 * Listens to the touch detector while enabled and passes each gesture to Handle, which picks the
 * event name, checks that the touch began on this node, then sends the event and, for a tap, calls
 * the listeners.
 */
#include "GestureBinding.h"

#include "Graphic.h"
#include "UiNavigation.h"
#include "UiSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/InputSystem.h"

namespace engine::ui
{

void GestureBinding::OnEnable()
{
    Listen(true);
}

void GestureBinding::OnDisable()
{
    Listen(false);
}

void GestureBinding::OnDestroy()
{
    Listen(false);
}

void GestureBinding::Listen(bool listen)
{
    // With no current engine the detector is left alone and the stored id stays as it is.
    if (!Engine::HasCurrent())
    {
        return;
    }
    TouchDetector& detector = TouchDetector::Instance();
    // Zero means not registered. Removing the old listener first keeps one registration after
    // repeated enabling, and makes disabling followed by destruction harmless.
    if (_listener != 0)
    {
        detector.RemoveGestureListener(_listener);
        _listener = 0;
    }
    if (listen)
    {
        // Holding a Ref instead of a plain pointer lets the callback check that the binding still
        // exists.
        Ref<GestureBinding> self(this);
        _listener = detector.AddGestureListener([self](GestureType gesture, const GestureRecord& record) {
            if (GestureBinding* binding = self.Get())
            {
                binding->Handle(gesture, record);
            }
        });
    }
}

bool GestureBinding::StartsHere(const GestureRecord& record) const
{
    if (!IsEnabled() || !GetNode().IsActiveInHierarchy())
    {
        return false;
    }
    Graphic* top = GetEngine().GetService<UiSystem>().Raycast(record.startPosition);
    // Nodes are compared by address, and only the start counts, so a swipe may end elsewhere.
    return top != nullptr && &top->GetNode() == &GetNode();
}

bool GestureBinding::Handle(GestureType gesture, const GestureRecord& record)
{
    const std::string* event = nullptr;
    switch (gesture)
    {
    case GestureType::Tap:
        event = &tapEvent;
        break;
    case GestureType::SwipeLeft:
        event = &swipeLeftEvent;
        break;
    case GestureType::SwipeRight:
        event = &swipeRightEvent;
        break;
    case GestureType::SwipeUp:
        event = &swipeUpEvent;
        break;
    default:
        return false;
    }
    if (!StartsHere(record))
    {
        return false;
    }
    // Gestures with an empty event name are counted too.
    ++_handled;
    if (!event->empty())
    {
        UiNavigation::Get().SendGameEvent(*event);
    }
    if (gesture == GestureType::Tap)
    {
        onTap.Invoke(record);
    }
    return true;
}

void GestureBinding::Describe(TypeBuilder<GestureBinding>& type)
{
    type.Field("tapEvent", &GestureBinding::tapEvent)
        .Field("swipeLeftEvent", &GestureBinding::swipeLeftEvent)
        .Field("swipeRightEvent", &GestureBinding::swipeRightEvent)
        .Field("swipeUpEvent", &GestureBinding::swipeUpEvent);
}

} // namespace engine::ui
