#pragma once

#include "Touch.h"

#include <functional>
#include <vector>

namespace engine
{

/// What the touch detector remembers of a finger: where it started, where it is, its phase.
struct GestureRecord
{
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 startPosition{0.0f};
    Vector2 position{0.0f};
    /// Movement in this frame, in pixels.
    Vector2 deltaPosition{0.0f};
    /// Unscaled seconds since start-up when the finger went down, and now.
    double startTime = 0.0;
    double time = 0.0;

    Vector2 Travel() const { return position - startPosition; }

    double Duration() const { return time - startTime; }
};

enum class GestureType
{
    None,
    Tap,
    SwipeLeft,
    SwipeRight,
    SwipeUp,
    SwipeDown,
};

/// Our thresholds for telling a tap from a swipe (pixels and seconds).
struct GestureThresholds
{
    float tapMaxDistance = 20.0f;
    double tapMaxSeconds = 0.5;
    float swipeMinDistance = 80.0f;
};

/// The view package's touch detector: one record per finger, kept from its first frame to the frame it
/// ends, and a gesture raised when a finger lifts. Updated right after input is polled.
///
///     TouchDetector& detector = TouchDetector::Instance();
///     if (const GestureRecord* touch = detector.GetCurrentTouch(); touch && touch->phase == TouchPhase::Moved)
///         PlayTrail(touch->position, touch->deltaPosition);
class TouchDetector
{
public:
    using GestureListener = std::function<void(GestureType gesture, const GestureRecord& record)>;

    /// The current engine's detector.
    static TouchDetector& Instance();

    /// The first finger of this frame (also on the frame it ends), or null without touches.
    const GestureRecord* GetCurrentTouch() const { return _records.empty() ? nullptr : &_records.front(); }

    const std::vector<GestureRecord>& GetRecords() const { return _records; }

    static GestureType Classify(const GestureRecord& record, const GestureThresholds& thresholds);

    /// Listeners run in the order added, on the frame a finger lifts (not for cancelled touches).
    int AddGestureListener(GestureListener listener);
    void RemoveGestureListener(int id);

    GestureThresholds thresholds;

    void Update(const std::vector<Touch>& touches, double now);

private:
    std::vector<GestureRecord> _records;
    std::vector<std::pair<int, GestureListener>> _listeners;
    int _nextListenerId = 1;
};

} // namespace engine
