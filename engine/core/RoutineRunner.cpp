/*
 * Keeps started routines in a list and resumes the innermost coroutine of each when its wait is
 * over. Start runs a routine to its first suspension, and the two resume phases then pick up those
 * that are due. Stopping only sets a flag; Collect frees the frames once the depth counter shows
 * that no pass or step is still running.
 */
#include "RoutineRunner.h"

#include "Component.h"
#include "Log.h"
#include "Time.h"

#include <algorithm>

namespace engine
{

namespace
{

// Tolerates the rounding of a fixed 1/60 s step summed over many frames.
constexpr double kTimeSlack = 1e-6;

bool IsDue(const Routine::promise_type& promise, const Time& time, bool endOfFrame)
{
    // Tested before the frame number, so an end-of-frame wait can finish in the frame it began.
    if (endOfFrame)
    {
        return promise.wait == Routine::WaitKind::EndOfFrame;
    }
    if (promise.waitFrame >= time.FrameCount())
    {
        return false;
    }
    switch (promise.wait)
    {
    case Routine::WaitKind::None:
    case Routine::WaitKind::NextFrame:
        return true;
    case Routine::WaitKind::Seconds:
        // With the slack, a wait until 0.5 is met at 0.4999999995 instead of slipping a whole
        // frame.
        return time.GameTime() + kTimeSlack >= promise.waitUntil;
    case Routine::WaitKind::SecondsRealtime:
        return time.RealtimeSinceStartup() + kTimeSlack >= promise.waitUntil;
    case Routine::WaitKind::Until:
        return !promise.predicate || promise.predicate();
    case Routine::WaitKind::EndOfFrame:
    case Routine::WaitKind::Child:
        return false;
    }
    return false;
}

} // namespace

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine, const Time& time)
{
    if (!routine.IsValid() || routine.IsDone())
    {
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = _nextId++;
    entry->owner = Ref<Component>(&owner);
    entry->routine = std::move(routine);
    entry->routine.GetHandle().promise().waitFrame = time.FrameCount();
    Entry& started = *entry;
    // Copied out before Step, which may free the entry if the routine finishes at once. The caller
    // then still gets a non-empty handle.
    RoutineHandle handle{started.id};
    // Listed before its first step so that the routine can be found and stopped while it runs.
    // Entries are held by pointer, so growth of the list does not move them.
    _entries.push_back(std::move(entry));
    Step(started);
    return handle;
}

void RoutineRunner::Stop(RoutineHandle handle)
{
    for (auto& entry : _entries)
    {
        // Ids start at 1, so an empty handle matches nothing.
        if (entry->id == handle.id)
        {
            entry->stopped = true;
        }
    }
    Collect();
}

void RoutineRunner::StopAll(const Component& owner)
{
    for (auto& entry : _entries)
    {
        if (entry->owner.Get() == &owner)
        {
            entry->stopped = true;
        }
    }
    Collect();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const
{
    return std::any_of(_entries.begin(), _entries.end(), [&](const auto& entry) {
        return entry->id == handle.id && !entry->stopped && !entry->routine.IsDone();
    });
}

void RoutineRunner::ResumeFramePhase(const Time& time)
{
    ResumeWhere(time, false);
}

void RoutineRunner::ResumeEndOfFrame(const Time& time)
{
    ResumeWhere(time, true);
}

size_t RoutineRunner::Count() const
{
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](const auto& entry) {
        return !entry->stopped && !entry->routine.IsDone();
    }));
}

void RoutineRunner::ResumeWhere(const Time& time, bool endOfFrame)
{
    // Holds off Collect for the whole pass; erasing entries midway would shift the indexes.
    ++_depth;
    // Routines started during this pass are appended and wait for their own next turn.
    size_t count = _entries.size();
    for (size_t i = 0; i < count && i < _entries.size(); ++i)
    {
        Entry& entry = *_entries[i];
        if (entry.stopped || entry.routine.IsDone())
        {
            continue;
        }
        // A routine ends with its owner: once the owner is destroyed, it is not resumed again.
        if (!entry.owner)
        {
            entry.stopped = true;
            continue;
        }
        Routine::Handle leaf = entry.routine.Leaf();
        if (IsDue(leaf.promise(), time, endOfFrame))
        {
            Step(entry);
        }
    }
    --_depth;
    Collect();
}

void RoutineRunner::Step(Entry& entry)
{
    ++_depth;
    Routine::Handle leaf = entry.routine.Leaf();
    // Cleared so that the old wait is not mistaken for a new one; the next await fills it in.
    leaf.promise().wait = Routine::WaitKind::None;
    leaf.resume();
    Routine::Handle top = entry.routine.GetHandle();
    // Only an exception that escaped the outermost routine is logged. One thrown in a child is
    // first rethrown in its parent, which may catch it.
    if (top.done() && top.promise().error)
    {
        try
        {
            std::rethrow_exception(top.promise().error);
        }
        catch (const std::exception& error)
        {
            Log::Exception(std::string("Routine stopped by an exception: ") + error.what());
        }
        catch (...)
        {
            Log::Exception("Routine stopped by an unknown exception");
        }
        top.promise().error = nullptr;
    }
    --_depth;
    Collect();
}

void RoutineRunner::Collect()
{
    // Frames are destroyed only when no routine is on the stack, since the one being stopped may be running.
    if (_depth > 0)
    {
        return;
    }
    std::erase_if(_entries, [](const auto& entry) { return entry->stopped || entry->routine.IsDone(); });
}

} // namespace engine
