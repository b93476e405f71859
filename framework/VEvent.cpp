/*
 * Keeps an event's listeners and calls them on a raise; those added for one raise are also noted
 * in a second list, which is worked off after the calls return.
 */
#include "VEvent.h"

namespace game
{

void VEvent::AddListener(const Action& ac, bool once)
{
    evt.Remove(ac);
    evt.Add(ac);
    if (once)
    {
        listRemove.push_back(ac);
    }
}

void VEvent::RemoveListener(const Action& ac)
{
    evt.Remove(ac);
}

void VEvent::Listen(std::span<const std::pair<VEvent*, Action>> listeners, bool listen)
{
    for (const auto& [event, handler] : listeners)
    {
        if (event == nullptr)
        {
            continue;
        }
        if (listen)
        {
            // These are added without once, so they stay until removed.
            event->AddListener(handler);
        }
        else
        {
            event->RemoveListener(handler);
        }
    }
}

void VEvent::Trigger()
{
    evt.Invoke();
    for (size_t i = listRemove.size(); i-- > 0;)
    {
        evt.Remove(listRemove[i]);
    }
    listRemove.clear();
}

} // namespace game
