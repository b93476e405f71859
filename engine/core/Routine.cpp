/*
 * Manages ownership of coroutine frames and records what a suspended routine waits for. The
 * awaitables for frames, time and conditions only write to the promise; whoever drives the routine
 * reads it and resumes the leaf. Awaiting a child instead passes control straight to it and leaves
 * a continuation for the way back.
 */
#include "Routine.h"

#include "Engine.h"

namespace engine
{

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other)
    {
        if (_handle)
        {
            _handle.destroy();
        }
        // Emptying the source leaves one owner, so the frame is destroyed once.
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (_handle)
    {
        _handle.destroy();
    }
}

Routine::Handle Routine::Leaf() const
{
    Handle leaf = _handle;
    // The child handle is not cleared when that child ends, so it is followed only while the wait
    // kind says Child.
    while (leaf && !leaf.done() && leaf.promise().wait == WaitKind::Child && leaf.promise().child)
    {
        leaf = leaf.promise().child;
    }
    return leaf;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent)
{
    parent.promise().wait = WaitKind::Child;
    parent.promise().child = child.GetHandle();
    child.GetHandle().promise().continuation = parent;
    return child.GetHandle();
}

void Routine::ChildAwaiter::await_resume()
{
    Handle handle = child.GetHandle();
    // The handle is empty when an empty Routine was awaited, since that counts as done and never
    // suspends. A child's exception continues in the parent here.
    if (handle && handle.promise().error)
    {
        std::rethrow_exception(handle.promise().error);
    }
}

void NextFrame::await_suspend(Routine::Handle handle)
{
    auto& promise = handle.promise();
    promise.wait = Routine::WaitKind::NextFrame;
    promise.waitFrame = Engine::Current().GetTime().FrameCount();
}

void WaitSeconds::await_suspend(Routine::Handle handle)
{
    auto& promise = handle.promise();
    promise.wait = Routine::WaitKind::Seconds;
    // The frame number keeps even a zero-second wait from resuming in the frame it began.
    promise.waitFrame = Engine::Current().GetTime().FrameCount();
    promise.waitUntil = Engine::Current().GetTime().GameTime() + seconds;
}

void WaitSecondsRealtime::await_suspend(Routine::Handle handle)
{
    auto& promise = handle.promise();
    promise.wait = Routine::WaitKind::SecondsRealtime;
    promise.waitFrame = Engine::Current().GetTime().FrameCount();
    promise.waitUntil = Engine::Current().GetTime().RealtimeSinceStartup() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle handle)
{
    auto& promise = handle.promise();
    promise.wait = Routine::WaitKind::Until;
    promise.waitFrame = Engine::Current().GetTime().FrameCount();
    promise.predicate = std::move(predicate);
}

void EndOfFrame::await_suspend(Routine::Handle handle)
{
    handle.promise().wait = Routine::WaitKind::EndOfFrame;
}

} // namespace engine
