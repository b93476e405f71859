#pragma once

#include "Ref.h"
#include "Routine.h"

#include <memory>
#include <vector>

namespace engine
{

class Component;
class Time;

/// Owns every started routine and resumes them in the frame's routine phase and at end of frame.
/// Stopping is safe from anywhere, also from inside the routine being stopped.
class RoutineRunner
{
public:
    RoutineHandle Start(Component& owner, Routine routine, const Time& time);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;

    /// Resumes routines waiting on the next frame, on time or on a condition.
    void ResumeFramePhase(const Time& time);
    /// Resumes routines waiting for the end of the frame.
    void ResumeEndOfFrame(const Time& time);

    size_t Count() const;

private:
    struct Entry
    {
        uint64_t id = 0;
        Ref<Component> owner;
        Routine routine;
        bool stopped = false;
    };

    void Step(Entry& entry);
    void ResumeWhere(const Time& time, bool endOfFrame);
    void Collect();

    std::vector<std::unique_ptr<Entry>> _entries;
    uint64_t _nextId = 1;
    int _depth = 0;
};

} // namespace engine
