#pragma once

#include "Delegate.h"

#include <cstddef>
#include <deque>
#include <functional>

namespace game
{

/// An ordered multicast list of callbacks without arguments, safe to change while it is raised:
/// - callbacks added during a raise are first called by the next raise;
/// - callbacks removed during a raise are skipped if their turn has not come yet;
/// - a callback may raise the same list again (nested raises are plain nested calls).
/// Exceptions of callbacks are not caught; the list stays consistent when one passes through.
class ActionList
{
public:
    /// Appends `action` (duplicates are the caller's concern; VEvent removes first).
    void Add(const Action& action);
    /// Removes every entry equal to `action`; false when there was none.
    bool Remove(const Action& action);
    bool Contains(const Action& action) const;
    size_t Count() const;

    bool Empty() const { return Count() == 0; }

    void Clear();

    /// Calls every listed callback in order.
    void Invoke();
    /// Calls every listed callback in order; one that throws is handed to `onFailure` (called inside the
    /// catch, so the exception is current) and the later ones still run.
    void InvokeEach(const std::function<void()>& onFailure);

private:
    struct Entry
    {
        Action action;
        bool removed = false;
    };

    void Compact();
    void Raise(const std::function<void()>* onFailure);

    // A deque keeps entries in place while callbacks append during a raise; removals only mark the
    // entry and are swept once the outermost raise ends.
    std::deque<Entry> _entries;
    int _raising = 0;
    bool _hasRemoved = false;
};

} // namespace game
