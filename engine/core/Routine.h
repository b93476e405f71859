#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine
{

/// A staged routine: a C++20 coroutine that returns Routine and suspends on the awaitables below.
///
///     Routine Blink(Node& node)
///     {
///         while (true)
///         {
///             node.SetActive(!node.IsActiveSelf());
///             co_await WaitSeconds(0.5f);
///         }
///     }
///     RoutineHandle blink = StartRoutine(Blink(GetNode()));   // inside a Behaviour
///
/// A routine may also `co_await` another Routine: the inner one starts at once and the outer resumes
/// when it ends. Routines are owned by the engine's RoutineRunner; a handle only names one.
class Routine
{
public:
    enum class WaitKind
    {
        None,
        NextFrame,
        Seconds,
        SecondsRealtime,
        Until,
        EndOfFrame,
        Child,
    };

    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type
    {
        WaitKind wait = WaitKind::None;
        int64_t waitFrame = 0;
        double waitUntil = 0.0;
        std::function<bool()> predicate;
        Handle child;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }

        std::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter
        {
            bool await_ready() noexcept { return false; }

            std::coroutine_handle<> await_suspend(Handle self) noexcept
            {
                auto next = self.promise().continuation;
                return next ? next : std::noop_coroutine();
            }

            void await_resume() noexcept {}
        };

        FinalAwaiter final_suspend() noexcept { return {}; }

        void return_void() {}

        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;

    explicit Routine(Handle handle) : _handle(handle) {}

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}

    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(_handle); }

    bool IsDone() const { return !_handle || _handle.done(); }

    Handle GetHandle() const { return _handle; }

    /// The innermost routine of a chain of awaited routines: the one whose wait decides.
    Handle Leaf() const;

    /// Awaiting a routine runs it to its first suspension at once.
    struct ChildAwaiter
    {
        Routine& child;

        bool await_ready() { return child.IsDone(); }

        std::coroutine_handle<> await_suspend(Handle parent);
        void await_resume();
    };

    ChildAwaiter operator co_await() & { return {*this}; }

    ChildAwaiter operator co_await() && { return {*this}; }

private:
    Handle _handle;
};

/// Resumes in the next frame's routine phase.
struct NextFrame
{
    bool await_ready() { return false; }

    void await_suspend(Routine::Handle handle);

    void await_resume() {}
};

/// Resumes once this many seconds of scaled game time have passed (never while the time scale is 0).
struct WaitSeconds
{
    float seconds;

    bool await_ready() { return false; }

    void await_suspend(Routine::Handle handle);

    void await_resume() {}
};

/// Resumes once this many seconds of unscaled real time have passed.
struct WaitSecondsRealtime
{
    float seconds;

    bool await_ready() { return false; }

    void await_suspend(Routine::Handle handle);

    void await_resume() {}
};

/// Checks the predicate in each routine phase, from the next frame on, and resumes when it holds.
struct WaitUntil
{
    std::function<bool()> predicate;

    bool await_ready() { return false; }

    void await_suspend(Routine::Handle handle);

    void await_resume() {}
};

/// Resumes at the end of this frame, after drawing.
struct EndOfFrame
{
    bool await_ready() { return false; }

    void await_suspend(Routine::Handle handle);

    void await_resume() {}
};

/// Names a started routine. Empty when the start was refused; stays set after the routine ends.
struct RoutineHandle
{
    uint64_t id = 0;

    explicit operator bool() const { return id != 0; }
};

} // namespace engine
