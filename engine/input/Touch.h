#pragma once

#include "engine/core/Math.h"

namespace engine
{

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

/// One finger on the screen this frame. Positions are pixels from the bottom-left corner.
struct Touch
{
    int fingerId = 0;
    Vector2 position{0.0f};
    /// Movement since the last frame.
    Vector2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;

    /// The finger left the screen this frame (the touch is gone next frame).
    bool HasEnded() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

} // namespace engine
