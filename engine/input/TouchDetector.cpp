/*
 * Follows each finger across frames and names the gesture when it lifts. Update rebuilds the
 * records from the frame's touches, carrying over where and when a finger started, then classifies
 * those that ended and calls the listeners. It needs one call per input frame, with a clock that
 * does not run backwards.
 */
#include "TouchDetector.h"

#include "InputSystem.h"

#include <algorithm>
#include <cmath>

namespace engine
{

TouchDetector& TouchDetector::Instance()
{
    return InputSystem::Get().GetTouchDetector();
}

GestureType TouchDetector::Classify(const GestureRecord& record, const GestureThresholds& thresholds)
{
    const Vector2 travel = record.Travel();
    const float distance = glm::length(travel);
    // A finger held too long in place is no gesture, and neither is travel between the two
    // distances: by default 50 pixels is over 20 but under 80.
    if (distance <= thresholds.tapMaxDistance)
    {
        return record.Duration() <= thresholds.tapMaxSeconds ? GestureType::Tap : GestureType::None;
    }
    if (distance < thresholds.swipeMinDistance)
    {
        return GestureType::None;
    }
    // Screen y grows upward.
    if (std::abs(travel.x) >= std::abs(travel.y))
    {
        // An exact diagonal counts as horizontal, because the comparison above includes equality.
        return travel.x > 0.0f ? GestureType::SwipeRight : GestureType::SwipeLeft;
    }
    return travel.y > 0.0f ? GestureType::SwipeUp : GestureType::SwipeDown;
}

int TouchDetector::AddGestureListener(GestureListener listener)
{
    // Ids count up and are not reused, so a stale id cannot remove a newer listener.
    const int id = _nextListenerId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void TouchDetector::RemoveGestureListener(int id)
{
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

void TouchDetector::Update(const std::vector<Touch>& touches, double now)
{
    std::vector<GestureRecord> records;
    records.reserve(touches.size());
    for (const Touch& touch : touches)
    {
        // Ended records are passed over, so a finger id that comes back starts a new gesture.
        auto previous = std::find_if(_records.begin(), _records.end(), [&](const GestureRecord& record) {
            return record.fingerId == touch.fingerId &&
                   !(record.phase == TouchPhase::Ended || record.phase == TouchPhase::Canceled);
        });
        GestureRecord record;
        if (previous != _records.end() && touch.phase != TouchPhase::Began)
        {
            record = *previous;
        }
        else
        {
            record.fingerId = touch.fingerId;
            record.startPosition = touch.position;
            record.startTime = now;
        }
        record.phase = touch.phase;
        record.position = touch.position;
        record.deltaPosition = touch.deltaPosition;
        record.time = now;
        records.push_back(record);
    }
    // Stored before the listeners run, so a listener that asks for the records gets this frame's.
    _records = std::move(records);
    // A snapshot, so a listener may add or remove listeners.
    const auto listeners = _listeners;
    for (const GestureRecord& record : _records)
    {
        if (record.phase != TouchPhase::Ended)
        {
            continue;
        }
        const GestureType gesture = Classify(record, thresholds);
        for (const auto& [id, listener] : listeners)
        {
            // Because of the snapshot, a listener removed during this loop is still called until
            // the loop ends, and one just added waits for a later update.
            listener(gesture, record);
        }
    }
}

} // namespace engine
