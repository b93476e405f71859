/*
 * The tree drives this composite by asking for `_index`, starting that child and reporting its
 * end, while `_statuses` keeps one slot per child. OverrideStatus reads those slots to decide the
 * result. OnAwake must come first, since it sizes the slots and the other hooks index them
 * unchecked.
 */
#pragma once

#include "Task.h"

#include <algorithm>
#include <vector>

namespace engine
{

/// Runs all its children side by side. Fails as soon as one fails (the others are cut off), succeeds
/// when all have succeeded.
class Parallel : public Composite
{
public:
    void OnAwake() override { _statuses.assign(static_cast<size_t>(GetChildCount()), TaskStatus::Inactive); }

    bool CanRunParallelChildren() const override { return true; }

    int CurrentChildIndex() const override { return _index; }

    bool CanExecute() const override { return _index < GetChildCount(); }

    void OnChildStarted(int index) override
    {
        // Moves on at start rather than at end, so the next child can start while this one runs.
        ++_index;
        _statuses[static_cast<size_t>(index)] = TaskStatus::Running;
    }

    void OnChildExecuted(int index, TaskStatus status) override { _statuses[static_cast<size_t>(index)] = status; }

    TaskStatus OverrideStatus(TaskStatus /*lastChildStatus*/) override
    {
        // One failure decides the result even if other slots are still Running.
        if (std::find(_statuses.begin(), _statuses.end(), TaskStatus::Failure) != _statuses.end())
        {
            return TaskStatus::Failure;
        }
        // Both tests are needed: unstarted children are Inactive, not Running. With no children 0
        // >= 0 holds, giving Success.
        bool allDone = _index >= GetChildCount() &&
                       std::find(_statuses.begin(), _statuses.end(), TaskStatus::Running) == _statuses.end();
        return allDone ? TaskStatus::Success : TaskStatus::Running;
    }

    // The index is ignored: an abort forgets every result and starts again from child 0.
    void OnConditionalAbort(int /*index*/) override { OnEnd(); }

    void OnEnd() override
    {
        _index = 0;
        std::fill(_statuses.begin(), _statuses.end(), TaskStatus::Inactive);
    }

private:
    int _index = 0;
    std::vector<TaskStatus> _statuses;
};

} // namespace engine
