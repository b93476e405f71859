#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine
{
class Node;
}

namespace engine::ui
{

/// One pointer's state as handlers see it. Transient: do not keep a reference past the call.
struct PointerEventData
{
    int pointerId = 0;
    Vector2 position{0.0f, 0.0f};
    Vector2 pressPosition{0.0f, 0.0f};
    /// Movement since the last event of this pointer, in screen pixels.
    Vector2 delta{0.0f, 0.0f};
    /// The node whose graphic the pointer is over now (may be null).
    Ref<Node> hovered;
    bool dragging = false;
    /// Wheel steps of a scroll event; y > 0 scrolls up.
    Vector2 scrollDelta{0.0f, 0.0f};
};

// Components implement the interfaces for the pointer events they want. An event goes to the
// first node, from the hit graphic's node upwards, that has an active and enabled handler for it;
// every such handler on that node receives it. Enter and exit go to each node along the way.

class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IPointerEnterHandler
{
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class IPointerExitHandler
{
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

class IBeginDragHandler
{
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler
{
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

class IScrollHandler
{
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& data) = 0;
};

} // namespace engine::ui
