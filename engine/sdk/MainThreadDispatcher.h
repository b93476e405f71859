#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine
{

/// Hands work from other threads to the main thread: a lock-protected queue that the main thread drains
/// once per frame (SdkServices does it in the input phase). The main thread is the one that made the
/// dispatcher, which is the engine's.
class MainThreadDispatcher
{
public:
    MainThreadDispatcher();

    bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }

    /// Any thread. The action runs at the next Drain, in the order queued.
    void Enqueue(std::function<void()> action);

    /// Main thread. Runs the actions queued before the call (ones they queue wait for the next drain);
    /// an action that throws is logged as an exception and the others still run. Returns the count run.
    size_t Drain();

    size_t Pending() const;

private:
    std::thread::id _mainThread;
    mutable std::mutex _lock;
    std::vector<std::function<void()>> _queue;
};

} // namespace engine
