#pragma once

#include "Task.h"

namespace engine
{

/// Runs its children in order until one ends with `StopOn`, which is then its own status; when every
/// child ends otherwise (also with no children) it ends with the other status. Selector and Sequence.
template <TaskStatus StopOn>
class OrderedComposite : public Composite
{
public:
    static constexpr TaskStatus kOtherwise = StopOn == TaskStatus::Success ? TaskStatus::Failure : TaskStatus::Success;

    int CurrentChildIndex() const override { return _index; }

    bool CanExecute() const override { return _index < GetChildCount() && _last != StopOn; }

    void OnChildExecuted(int /*index*/, TaskStatus status) override
    {
        ++_index;
        _last = status;
    }

    TaskStatus OverrideStatus(TaskStatus /*lastChildStatus*/) override { return _last == StopOn ? StopOn : kOtherwise; }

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
