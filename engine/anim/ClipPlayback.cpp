/*
 * Moves a clip's clock by one step and fires the events in the span it crossed. The clock is not
 * wrapped in a loop: it keeps growing, and dividing it by the length gives the pass number.
 */
#include "engine/anim/ClipPlayback.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void ClipPlayback::Reset(double seconds)
{
    _time = seconds;
    _fromInclusive = true;
}

void ClipPlayback::Advance(
    double seconds,
    double length,
    bool loop,
    const std::vector<ClipEvent>& events,
    const std::function<bool(const ClipEvent&)>& fire)
{
    if (seconds < 0.0)
    {
        return;
    }
    double from = _time;
    double to = _time + seconds;
    bool inclusive = _fromInclusive;
    // The clock moves before any event fires, so a receiver that reads it sees the new time.
    _time = to;
    _fromInclusive = false;
    // Open at the start, closed at the end: a step from 0.5 to 1.0 fires an event at 1.0 and the
    // next step does not repeat it. Right after Reset the start counts too.
    auto isPassed = [&](double at) { return (at > from || (inclusive && at >= from)) && at <= to; };
    if (events.empty())
    {
        return;
    }
    if (!loop || length <= 0.0)
    {
        for (const ClipEvent& event : events)
        {
            if (isPassed(event.time) && !fire(event))
            {
                return;
            }
        }
        return;
    }
    long firstPass = static_cast<long>(std::floor(from / length));
    long lastPass = static_cast<long>(std::floor(to / length));
    // With length 1, a step from 0 to 100 gives lastPass 100, so passes 37 to 100 fire, 64 in all.
    firstPass = std::max(firstPass, lastPass - kMaxPassesPerStep + 1);
    for (long pass = firstPass; pass <= lastPass; ++pass)
    {
        double start = static_cast<double>(pass) * length;
        for (const ClipEvent& event : events)
        {
            double at = start + event.time;
            if (at > to)
            {
                break;
            }
            if (isPassed(at) && !fire(event))
            {
                return;
            }
        }
    }
}

} // namespace engine
