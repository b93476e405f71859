#pragma once

#include "engine/anim/ClipEvent.h"

#include <functional>
#include <vector>

namespace engine
{

/// The clock of one playing clip: its time, and the events that time passes. Shared by animator states,
/// legacy clips and timeline tracks so that all of them fire events the same way: in time order, once
/// per pass, also when one long step passes several events or several loops.
class ClipPlayback
{
public:
    /// Most loops one step fires events for; a huge step beyond it fires the last ones only.
    static constexpr long kMaxPassesPerStep = 64;

    /// Puts the clock at `seconds`; the next step also fires events lying exactly there.
    void Reset(double seconds = 0.0);

    double GetTime() const { return _time; }

    /// Puts the clock at `seconds` without firing events lying there again (a clip held at its end).
    void HoldAt(double seconds) { _time = seconds; }

    /// Moves the clock `seconds` forward (negative steps are ignored) and fires each passed event of
    /// `events` (sorted by time) through `fire`. `fire` returns false when the playback was changed under
    /// it (a new state, a stop, a destroyed node); the remaining events are then dropped.
    /// Advance for a clip without events.
    void Advance(double seconds)
    {
        if (seconds >= 0.0)
        {
            _time += seconds;
            _fromInclusive = false;
        }
    }

    void Advance(
        double seconds,
        double length,
        bool loop,
        const std::vector<ClipEvent>& events,
        const std::function<bool(const ClipEvent&)>& fire);

private:
    double _time = 0.0;
    bool _fromInclusive = true;
};

} // namespace engine
