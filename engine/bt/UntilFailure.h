#pragma once

#include "Task.h"

namespace engine
{

/// Runs its child again and again until it fails, then fails. Each run starts on a new tick.
class UntilFailure : public Decorator
{
public:
    bool CanExecute() const override { return _last != TaskStatus::Failure; }

    void OnChildExecuted(TaskStatus status) override { _last = status; }

    void OnEnd() override { _last = TaskStatus::Inactive; }

private:
    TaskStatus _last = TaskStatus::Inactive;
};

} // namespace engine
