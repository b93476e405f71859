/*
 * Keeps callbacks in order and lets them change the list while it is being raised. Invoke and
 * InvokeEach both run through Raise, which counts nested raises in _raising. While that count is
 * above zero, Remove and Clear only mark entries, and Compact erases them when the outermost raise
 * ends.
 */
#include "ActionList.h"

#include <algorithm>

namespace game
{

void ActionList::Add(const Action& action)
{
    if (action)
    {
        _entries.push_back({action, false});
    }
}

bool ActionList::Remove(const Action& action)
{
    bool found = false;
    for (Entry& entry : _entries)
    {
        if (!entry.removed && entry.action == action)
        {
            // Marked entries are ignored by Contains and Count, so the removal shows at once even
            // if the entry is still stored. Duplicates are all marked in one call.
            entry.removed = true;
            found = true;
        }
    }
    if (found)
    {
        _hasRemoved = true;
        if (_raising == 0)
        {
            Compact();
        }
    }
    return found;
}

bool ActionList::Contains(const Action& action) const
{
    return std::any_of(
        _entries.begin(), _entries.end(), [&](const Entry& entry) { return !entry.removed && entry.action == action; });
}

size_t ActionList::Count() const
{
    return static_cast<size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& entry) { return !entry.removed; }));
}

void ActionList::Clear()
{
    for (Entry& entry : _entries)
    {
        entry.removed = true;
    }
    _hasRemoved = !_entries.empty();
    if (_raising == 0)
    {
        Compact();
    }
}

void ActionList::Compact()
{
    if (_hasRemoved)
    {
        std::erase_if(_entries, [](const Entry& entry) { return entry.removed; });
        _hasRemoved = false;
    }
}

void ActionList::Invoke()
{
    Raise(nullptr);
}

void ActionList::InvokeEach(const std::function<void()>& onFailure)
{
    Raise(&onFailure);
}

void ActionList::Raise(const std::function<void()>* onFailure)
{
    struct RaiseScope
    {
        ActionList& list;

        explicit RaiseScope(ActionList& owner) : list(owner) { ++list._raising; }

        // The destructor also runs when a callback's exception leaves Raise, so the count cannot
        // stay raised and block later sweeps.
        ~RaiseScope()
        {
            if (--list._raising == 0)
            {
                list.Compact();
            }
        }
    } scope(*this);

    // The count is fixed up front: with three entries, one added by a callback lands at index 3
    // and waits for the next raise. A nested raise takes its own count and does reach it.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i)
    {
        Entry& entry = _entries[i];
        if (entry.removed)
        {
            continue;
        }
        if (onFailure == nullptr)
        {
            entry.action();
            continue;
        }
        try
        {
            entry.action();
        }
        catch (...)
        {
            (*onFailure)();
        }
    }
}

} // namespace game
