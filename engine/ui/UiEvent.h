#pragma once

#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine::ui
{

/// Names one listener of a UiEvent; 0 is none.
using ListenerId = uint64_t;

/// An event with ordered listeners. Invoke runs the listeners present when it is called, in the order
/// they were added, over a snapshot: a listener that removes others (or all) does not stop them from
/// running this time, and one added during the call first runs next time. A listener bound to an
/// owner is skipped and dropped once that owner is destroyed.
template <class... Args>
class UiEvent
{
public:
    using Callback = std::function<void(Args...)>;

    ListenerId AddListener(Callback callback) { return Add(std::move(callback), nullptr); }

    ListenerId AddListener(const Object& owner, Callback callback)
    {
        return Add(std::move(callback), owner.GetLifeToken());
    }

    bool RemoveListener(ListenerId id)
    {
        for (auto it = _entries.begin(); it != _entries.end(); ++it)
        {
            if (it->id == id)
            {
                _entries.erase(it);
                return true;
            }
        }
        return false;
    }

    void RemoveAllListeners() { _entries.clear(); }

    size_t GetListenerCount() const
    {
        size_t count = 0;
        for (const Entry& entry : _entries)
        {
            count += entry.IsLive() ? 1 : 0;
        }
        return count;
    }

    /// A listener that throws is logged as an exception and the others still run.
    void Invoke(Args... args)
    {
        std::vector<Entry> snapshot = _entries;
        for (const Entry& entry : snapshot)
        {
            // Not pruned here: a listener may have destroyed this event's owner.
            if (!entry.IsLive())
            {
                continue;
            }
            try
            {
                (*entry.callback)(args...);
            }
            catch (const std::exception& error)
            {
                Log::Exception(std::string("UI event listener failed: ") + error.what());
            }
            catch (...)
            {
                Log::Exception("UI event listener failed with an unknown error");
            }
        }
    }

private:
    struct Entry
    {
        ListenerId id = 0;
        // Shared so that a listener removing itself mid-call does not free the code that is running.
        std::shared_ptr<Callback> callback;
        std::shared_ptr<LifeToken> owner;

        bool IsLive() const { return !owner || owner->alive; }
    };

    ListenerId Add(Callback callback, std::shared_ptr<LifeToken> owner)
    {
        if (!callback)
        {
            return 0;
        }
        std::erase_if(_entries, [](const Entry& entry) { return !entry.IsLive(); });
        ListenerId id = _nextId++;
        _entries.push_back({id, std::make_shared<Callback>(std::move(callback)), std::move(owner)});
        return id;
    }

    std::vector<Entry> _entries;
    ListenerId _nextId = 1;
};

} // namespace engine::ui
