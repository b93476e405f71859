/*
 * Schedules callbacks against real time and runs the due ones from a coroutine that wakes each
 * frame. Call and Wait build an entry and put it into a state service of the running engine, which
 * holds the queue and the id map; Kill, KillGroup and SetId change them there. RunPass refreshes
 * the clocks, copies the queue and walks the copy from newest to oldest, so callbacks can schedule
 * and remove entries during the walk. A finished or stopped entry is dropped by a later pass once
 * its due time has come.
 */
#include "Async.h"

#include "DiscordLogger.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace game
{
namespace
{

std::string Demangled(const char* name)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence the free deleter. On failure the raw
    // name is used.
    std::unique_ptr<char, decltype(&std::free)> text(abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(name);
}

} // namespace

std::function<void()> Async::onFrameUpdate;
float Async::realTime = 0.0f;
float Async::gameTime = 0.0f;
Async::AsyncCallback* Async::current = nullptr;

/// The queue and id map of one engine run. Every change happens under `locker`; callbacks run with it
/// released, since they call Call and Kill themselves.
struct Async::State : engine::EngineService
{
    explicit State(engine::Engine& /*engine*/) {}

    std::mutex locker;
    std::vector<CallbackPtr> queue;
    std::unordered_map<std::string, CallbackPtr> idMap;
    engine::Ref<Async> api;

    void Add(const CallbackPtr& callback)
    {
        std::lock_guard lock(locker);
        if (!callback->id.empty())
        {
            auto [it, inserted] = idMap.try_emplace(callback->id, callback);
            if (!inserted)
            {
                // The older entry with this id leaves the queue here, so at most one queued entry
                // is mapped to an id. If a pass already holds it in its snapshot, the cleared
                // `_queued` makes that pass skip it.
                RemoveLocked(it->second);
                it->second = callback;
            }
        }
        callback->_queued = true;
        queue.push_back(callback);
    }

    void RemoveLocked(const CallbackPtr& callback)
    {
        if (callback->_queued)
        {
            callback->_queued = false;
            std::erase(queue, callback);
        }
    }

    // Unmaps the entry's id only when the id still names this entry.
    void UnmapLocked(const CallbackPtr& callback)
    {
        if (callback->id.empty())
        {
            return;
        }
        const auto it = idMap.find(callback->id);
        if (it != idMap.end() && it->second == callback)
        {
            idMap.erase(it);
        }
    }
};

Async::State* Async::CurrentState()
{
    if (!engine::Engine::HasCurrent() || engine::Engine::Current().IsShuttingDown())
    {
        return nullptr;
    }
    return &engine::Engine::Current().GetService<State>();
}

// --- Scheduling ---

Async::CallbackPtr Async::Call(std::function<void()> action, float delay, std::string_view id)
{
    return Wait(nullptr, std::move(action), delay, id);
}

Async::CallbackPtr
Async::Wait(std::function<bool()> wait, std::function<void()> action, float delay, std::string_view id)
{
    // Api() has to come before the due time is computed: a newly made instance sets `realTime` in
    // Awake. With the clock at 12.0 and a delay of 0.5 the entry is due at 12.5; without that step
    // it would count from a stale clock.
    State* state = CurrentState();
    if (state == nullptr || Api() == nullptr)
    {
        return nullptr;
    }
    auto callback = std::make_shared<AsyncCallback>();
    callback->id = std::string(id);
    callback->callback = std::move(action);
    callback->WaitFunc = std::move(wait);
    callback->time = realTime + delay;
    state->Add(callback);
    return callback;
}

void Async::Kill(std::string_view id)
{
    if (id.empty())
    {
        engine::Log::Warning("Kill Error - id should not be null or empty");
        return;
    }
    State* state = CurrentState();
    if (state == nullptr)
    {
        return;
    }
    std::lock_guard lock(state->locker);
    // Entries without an id are not in the map, so they can be removed only by group or by
    // stopping them.
    const auto it = state->idMap.find(std::string(id));
    if (it != state->idMap.end())
    {
        state->RemoveLocked(it->second);
        state->idMap.erase(it);
    }
}

void Async::KillGroup(std::string_view group)
{
    State* state = CurrentState();
    if (state == nullptr)
    {
        return;
    }
    // Last to first, one entry per lock, as removals shift only the entries after it.
    for (std::size_t i = state->queue.size(); i-- > 0;)
    {
        std::lock_guard lock(state->locker);
        if (i >= state->queue.size() || state->queue[i]->group != group)
        {
            continue;
        }
        // This must be a copy. A reference to the queue slot would point into the vector while
        // RemoveLocked erases from it.
        const CallbackPtr callback = state->queue[i];
        state->UnmapLocked(callback);
        state->RemoveLocked(callback);
    }
}

Async::CallbackPtr Async::GetById(std::string_view id) const
{
    if (id.empty())
    {
        engine::Log::Warning("GetById Error - id should not be null or empty");
        return nullptr;
    }
    State* state = CurrentState();
    if (state == nullptr)
    {
        return nullptr;
    }
    std::lock_guard lock(state->locker);
    const auto it = state->idMap.find(std::string(id));
    return it == state->idMap.end() ? nullptr : it->second;
}

void Async::SetId(AsyncCallback& callback, std::string newId)
{
    if (newId == callback.id)
    {
        return;
    }
    State* state = CurrentState();
    if (state == nullptr)
    {
        callback.id = std::move(newId);
        return;
    }
    std::lock_guard lock(state->locker);
    const auto queued = std::find_if(
        state->queue.begin(), state->queue.end(), [&](const CallbackPtr& entry) { return entry.get() == &callback; });
    // An entry that already left the queue only gets the new text. It must not enter the map,
    // where it would displace a pending entry of that name.
    if (queued == state->queue.end())
    {
        callback.id = std::move(newId);
        return;
    }
    const CallbackPtr self = *queued;
    // Unmapping looks the entry up by its present id, so it has to happen before the id is
    // changed.
    state->UnmapLocked(self);
    self->id = std::move(newId);
    if (!self->id.empty())
    {
        state->idMap[self->id] = self;
    }
}

// --- Instance ---

Async* Async::Api()
{
    State* state = CurrentState();
    if (state == nullptr)
    {
        return nullptr;
    }
    if (Async* api = state->api.Get())
    {
        return api;
    }
    return CreateInstance();
}

// Returns the registered instance if there is one, otherwise adds the component to a new node. The
// final read of `state->api` relies on Awake having registered the component by then.
Async* Async::CreateInstance()
{
    State* state = CurrentState();
    if (state == nullptr)
    {
        return nullptr;
    }
    if (Async* api = state->api.Get())
    {
        return api;
    }
    engine::Engine& engine = engine::Engine::Current();
    engine::Node& node = engine.GetScenes().GetActiveScene().CreateNode("~Async");
    // The run's saves go through the scheduler, so it outlives every scene.
    engine.GetScenes().KeepAlive(node);
    node.AddComponent<Async>();
    return state->api.Get();
}

void Async::Awake()
{
    State& state = GetEngine().GetService<State>();
    if (Async* registered = state.api.Get(); registered != nullptr && registered != this)
    {
        engine::Log::Warning("Multiple Async found!!!");
        // Set before the destroy request, so that this component starts no second pass loop in
        // OnEnable and does not clear the real instance's registration in OnDestroy.
        _isDuplicate = true;
        GetEngine().Destroy(this);
        return;
    }
    // Entries left by a destroyed instance stay queued and run from this one's passes.
    state.api = this;
    // Until the first pass, delays count from now (the clock may belong to a new engine).
    realTime = static_cast<float>(GetEngine().GetTime().RealtimeSinceStartup());
    gameTime = static_cast<float>(GetEngine().GetTime().GameTime());
}

void Async::OnEnable()
{
    if (_isDuplicate)
    {
        return;
    }
    // Stopping the earlier routine first keeps a single loop per instance; two would run the pass
    // twice a frame.
    StopRoutine(_pass);
    _pass = StartRoutine(PassLoop());
}

void Async::OnDisable()
{
    StopRoutine(_pass);
}

void Async::OnDestroy()
{
    if (_isDuplicate)
    {
        return;
    }
    if (State* state = CurrentState())
    {
        // Clearing the registration lets the next Call make a new instance, while the queue itself
        // stays in the service.
        state->api = nullptr;
    }
    current = nullptr;
}

// --- The pass ---

engine::Routine Async::PassLoop()
{
    while (true)
    {
        co_await engine::NextFrame{};
        RunPass();
    }
}

void Async::RunPass()
{
    const engine::Time& time = GetEngine().GetTime();
    realTime = static_cast<float>(time.RealtimeSinceStartup());
    gameTime = static_cast<float>(time.GameTime());
    if (onFrameUpdate)
    {
        onFrameUpdate();
    }
    // Entries added during the walk wait for the next pass; removed ones are skipped.
    State& state = GetEngine().GetService<State>();
    // The copied shared pointers also keep an entry and its closure alive when its own callback
    // kills it.
    std::vector<CallbackPtr> snapshot;
    {
        std::lock_guard lock(state.locker);
        snapshot = state.queue;
    }
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
    {
        const CallbackPtr& entry = *it;
        // The due time is checked before liveness, so a stopped entry keeps its queue place and
        // its id until it would have been due.
        if (!entry->_queued || entry->time > realTime)
        {
            continue;
        }
        if (!entry->isAlive())
        {
            entry->isDie = true;
            std::lock_guard lock(state.locker);
            state.UnmapLocked(entry);
            state.RemoveLocked(entry);
            continue;
        }
        current = entry.get();
        try
        {
            // A condition that does not hold yet changes nothing in the entry, so it is asked
            // again at the next pass.
            if (entry->isWaiting())
            {
                continue;
            }
            // The condition gates only the first run; repeats depend on time alone.
            entry->WaitFunc = nullptr;
            // Count and due time are updated before the callback, so a callback that calls Repeat
            // or Delay on its own entry has the last word. Repeat(3) gives four runs: the count
            // goes from 3 to 2, 1, 0 and then -1, which is dead.
            entry->repeatCount -= 1;
            // For an entry due at 1.0 with a repeat delay of 0.5, run by a pass at 2.2, the next
            // due time is 2.7, or 1.5 with `speedUp`, which makes it due again at the next pass.
            entry->time = entry->repeatDelay + (entry->speedUp ? entry->time : realTime);
            if (entry->callback)
            {
                entry->callback();
            }
        }
        catch (const std::exception& error)
        {
            ReportFailure(error.what(), Demangled(typeid(error).name()), entry->callback);
        }
        catch (...)
        {
            ReportFailure("unknown exception", "unknown", entry->callback);
        }
    }
    current = nullptr;
}

// Logs the message locally, then hands the logger a longer text with the exception type, the
// callback's type and the stack at this point.
void Async::ReportFailure(const std::string& message, const std::string& what, const std::function<void()>& callback)
{
    engine::Log::Error("Async callback failed: " + message);
    // The exception's own stack is gone by now, and every failure is caught here: the callback's own type
    // and the message tell two failures apart, so each gets its report.
    const std::string origin = callback ? Demangled(callback.target_type().name()) : std::string("no callback");
    DiscordLogger::HandleLog(
        message,
        what + ": " + message + "\nin " + origin + "\n" + engine::Log::CurrentStack(),
        engine::LogLevel::Exception);
}

// --- AsyncCallback ---

Async::AsyncCallback& Async::AsyncCallback::SetId(std::string newId)
{
    // Goes through the scheduler because a queued entry's id is also a map key. Writing the field
    // alone would leave the old key pointing here.
    if (newId != id)
    {
        if (Async* api = Async::Api())
        {
            api->SetId(*this, std::move(newId));
        }
        else
        {
            id = std::move(newId);
        }
    }
    return *this;
}

Async::AsyncCallback& Async::AsyncCallback::SetGroup(std::string newGroup)
{
    group = std::move(newGroup);
    return *this;
}

Async::AsyncCallback& Async::AsyncCallback::Delay(float delay, bool add)
{
    // With `realTime` at 3.0 and the entry due at 4.0, a delay of 2 gives 5.0 with `add` and 6.0
    // without.
    time = (add ? Async::realTime : time) + delay;
    return *this;
}

Async::AsyncCallback& Async::AsyncCallback::Repeat(int count)
{
    // Leaves `repeatDelay` as it is; at its default of 0 the repeats come on successive passes.
    repeatCount = count;
    return *this;
}

Async::AsyncCallback& Async::AsyncCallback::Repeat(int count, float interval)
{
    repeatCount = count;
    repeatDelay = interval;
    return *this;
}

Async::AsyncCallback& Async::AsyncCallback::Stop()
{
    // Only marks the entry. A pass removes it from the queue and the map later, and GetById can
    // still return it until then.
    isDie = true;
    return *this;
}

} // namespace game
