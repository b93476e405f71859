#pragma once

#include "ActionList.h"
#include "AssetObject.h"

#include <map>
#include <span>
#include <utility>
#include <vector>

namespace game
{

/// An authored event asset: components in different scenes share one event, some raise it and others
/// listen. Raise it through VUtils::SafeTrigger unless the caller wants listener exceptions.
/// Listeners added by a component must be removed by it when it goes away; a listener bound to a
/// destroyed component fails (and SafeTrigger logs it) instead of touching freed memory.
class VEvent : public AssetObject
{
public:
    /// Removes `ac` if listed, then appends it, so it is never listed twice. With `once`, it is also
    /// removed after the next raise.
    void AddListener(const Action& ac, bool once = false);
    void RemoveListener(const Action& ac);
    /// Adds (or, with `listen` false, removes) each pair's action on its event; missing events are skipped.
    static void Listen(std::span<const std::pair<VEvent*, Action>> listeners, bool listen);

    /// Calls every listener in order, then removes the once-listeners. Listener exceptions pass through,
    /// and the once-listeners then stay listed until a raise completes.
    virtual void Trigger();

    size_t ListenerCount() const { return evt.Count(); }

    /// The listener list.
    ActionList evt;
    /// Listeners added with `once`, removed from `evt` after the next raise.
    std::vector<Action> listRemove;
};

/// An event with a payload: the data of the last SetData, read by the listeners.
template <class T>
class VEventT : public VEvent
{
public:
    void SetData(T newData, bool triggerEvent)
    {
        data = std::move(newData);
        if (triggerEvent)
        {
            Trigger();
        }
    }

    T data{};
};

/// An event over an enumeration that also calls the handler list registered for the current data.
template <class T>
class VEnumEventT : public VEventT<T>
{
public:
    using VEvent::AddListener;
    using VEvent::RemoveListener;

    void Trigger() override
    {
        VEvent::Trigger();
        auto found = handlers.find(this->data);
        if (found != handlers.end() && !found->second.Empty())
        {
            found->second.Invoke();
        }
    }

    /// Lists `callback` once, last, for `gs`. Further (value, callback) pairs are applied in order.
    template <class... Rest>
    void AddListener(T gs, const Action& callback, const Rest&... rest)
    {
        ActionList& list = handlers[gs];
        list.Remove(callback);
        list.Add(callback);
        if constexpr (sizeof...(Rest) > 0)
        {
            AddListener(rest...);
        }
    }

    template <class... Rest>
    void RemoveListener(T gs, const Action& callback, const Rest&... rest)
    {
        auto found = handlers.find(gs);
        if (found != handlers.end())
        {
            found->second.Remove(callback);
        }
        if constexpr (sizeof...(Rest) > 0)
        {
            RemoveListener(rest...);
        }
    }

    std::map<T, ActionList> handlers;
};

} // namespace game
