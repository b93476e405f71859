#pragma once

#include "Task.h"

namespace engine
{

/// Runs its child once and fails whatever the child reported.
class ReturnFailure : public Decorator
{
public:
    bool CanExecute() const override { return !_ran; }

    void OnChildExecuted(TaskStatus /*status*/) override { _ran = true; }

    void OnEnd() override { _ran = false; }

    TaskStatus Decorate(TaskStatus childStatus) override
    {
        return childStatus == TaskStatus::Running ? childStatus : TaskStatus::Failure;
    }

private:
    bool _ran = false;
};

} // namespace engine
