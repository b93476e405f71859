#pragma once

#include "Task.h"

namespace engine
{

/// Runs its child again and again until it succeeds, then succeeds. Each run starts on a new tick.
class UntilSuccess : public Decorator
{
public:
    bool CanExecute() const override { return _last != TaskStatus::Success; }

    void OnChildExecuted(TaskStatus status) override { _last = status; }

    void OnEnd() override { _last = TaskStatus::Inactive; }

private:
    TaskStatus _last = TaskStatus::Inactive;
};

} // namespace engine
