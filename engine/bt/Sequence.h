#pragma once

#include "Task.h"

namespace engine
{

/// Runs its children in order until one fails. Succeeds when all succeed (also with no children).
class Sequence : public Composite
{
public:
    int CurrentChildIndex() const override { return _index; }

    bool CanExecute() const override { return _index < GetChildCount() && _last != TaskStatus::Failure; }

    void OnChildExecuted(int /*index*/, TaskStatus status) override
    {
        ++_index;
        _last = status;
    }

    TaskStatus OverrideStatus(TaskStatus /*lastChildStatus*/) override
    {
        return _last == TaskStatus::Failure ? TaskStatus::Failure : TaskStatus::Success;
    }

    void OnConditionalAbort(int index) override
    {
        _index = index;
        _last = TaskStatus::Inactive;
    }

    void OnEnd() override { OnConditionalAbort(0); }

private:
    int _index = 0;
    TaskStatus _last = TaskStatus::Inactive;
};

} // namespace engine
