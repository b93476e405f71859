#pragma once

#include "Delegate.h"

#include <cstddef>
#include <deque>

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

private:
    struct Entry
    {
        Action action;
        bool removed = false;
    };

    void Compact();

    // A deque keeps entries in place while callbacks append during a raise; removals only mark the
    // entry and are swept once the outermost raise ends.
    std::deque<Entry> _entries;
    int _raising = 0;
    bool _hasRemoved = false;
};

} // namespace game
