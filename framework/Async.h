#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace game
{

/// Runs callbacks later on unscaled real time: after a delay, once a condition holds, or repeatedly.
/// A callback may carry an id (a new one with the same id replaces the pending one) and a group.
///
///     Async::Call([this] { Save(); }, 0.0f, "UserInfo.dat");     // at this frame's pass
///     Async::Call(step, 0.15f, "AnimLoading")->Repeat(3, 0.15f);
///     Async::Kill("AnimLoading");
///
/// One instance for the whole run does the per-frame pass after the components' updates. The first
/// `Call` makes it (a node "~Async" kept alive across scene loads), and makes it again if it was
/// destroyed; entries pending at that time are kept, so a deferred save is never dropped. The queue
/// belongs to the running engine and ends with it. Callbacks run on the main thread; a callback that
/// throws is reported and the others still run.
class Async : public engine::Behaviour
{
public:
    class AsyncCallback;
    using CallbackPtr = std::shared_ptr<AsyncCallback>;

    /// Called at the start of every pass when set.
    static std::function<void()> onFrameUpdate;
    /// Real seconds since start-up, read at the start of each pass.
    static float realTime;
    /// Scaled game seconds, read at the start of each pass (for callers; the scheduler does not use it).
    static float gameTime;
    /// The entry being run during a pass; null outside one.
    static AsyncCallback* current;

    /// Runs `action` once, `delay` real seconds after the last pass (0: at the next pass). Null when no
    /// engine is running.
    static CallbackPtr Call(std::function<void()> action, float delay = 0.0f, std::string_view id = {});
    /// As Call, once `wait` also holds; the condition is checked at every pass from the due time on.
    static CallbackPtr
    Wait(std::function<bool()> wait, std::function<void()> action, float delay = 0.0f, std::string_view id = {});
    /// Removes the entry with this id; nothing runs.
    static void Kill(std::string_view id);
    /// Removes every entry of the group; an empty group matches entries without a group.
    static void KillGroup(std::string_view group);
    /// The instance, made when there is none while an engine runs.
    static Async* Api();
    static Async* CreateInstance();

    CallbackPtr GetById(std::string_view id) const;
    /// Moves the entry to `newId`, replacing any earlier mapping of it (that entry stays queued, unnamed).
    void SetId(AsyncCallback& callback, std::string newId);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct State;

    /// The scheduler's state of the running engine; null when no engine runs or it is shutting down.
    static State* CurrentState();
    engine::Routine PassLoop();
    void RunPass();
    static void
    ReportFailure(const std::string& message, const std::string& what, const std::function<void()>& callback);

    engine::RoutineHandle _pass;
    bool _isDuplicate = false;
};

/// A pending entry. The operations return the entry so they can be chained after Call.
class Async::AsyncCallback
{
public:
    bool isDie = false;
    std::function<void()> callback;
    std::function<bool()> WaitFunc;
    std::string id;
    std::string group;
    /// Runs left after the next one; dead once negative.
    int repeatCount = 0;
    /// Seconds between runs.
    float repeatDelay = 0.0f;
    /// Due time in `Async::realTime`.
    float time = 0.0f;
    /// The next due time counts from the previous due time, so a late entry catches up.
    bool speedUp = false;

    bool isAlive() const { return !isDie && repeatCount >= 0; }

    bool isWaiting() const { return WaitFunc && !WaitFunc(); }

    AsyncCallback& SetId(std::string newId);
    AsyncCallback& SetGroup(std::string newGroup);
    /// With `add`, due `delay` after the current real time; otherwise `delay` after its due time.
    AsyncCallback& Delay(float delay, bool add);
    /// Runs `count` more times after the next run, `interval` seconds apart when given.
    AsyncCallback& Repeat(int count);
    AsyncCallback& Repeat(int count, float interval);
    AsyncCallback& Stop();

    void AllowSpeedUp(bool value) { speedUp = value; }

private:
    friend class Async;
    bool _queued = false;
};

} // namespace game
