/*
 * Collects actions under a mutex until the draining thread swaps the whole queue out and runs it
 * with the mutex released.
 */
#include "MainThreadDispatcher.h"

#include "engine/core/Log.h"

#include <exception>
#include <string>

namespace engine
{

MainThreadDispatcher::MainThreadDispatcher() : _mainThread(std::this_thread::get_id()) {}

void MainThreadDispatcher::Enqueue(std::function<void()> action)
{
    // Calling an empty std::function throws std::bad_function_call, so one is discarded here
    // rather than failing later in Drain.
    if (!action)
    {
        return;
    }
    std::lock_guard guard(_lock);
    _queue.push_back(std::move(action));
}

size_t MainThreadDispatcher::Drain()
{
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard guard(_lock);
        // The swap leaves _queue empty, so an action that enqueues more neither deadlocks on _lock
        // nor disturbs the loop over batch.
        batch.swap(_queue);
    }
    for (auto& action : batch)
    {
        try
        {
            action();
        }
        catch (const std::exception& error)
        {
            Log::Exception(std::string("A queued main-thread action failed: ") + error.what());
        }
        catch (...)
        {
            Log::Exception("A queued main-thread action failed with an unknown exception");
        }
    }
    return batch.size();
}

size_t MainThreadDispatcher::Pending() const
{
    std::lock_guard guard(_lock);
    return _queue.size();
}

} // namespace engine
