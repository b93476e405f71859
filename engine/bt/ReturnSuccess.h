#pragma once

#include "Task.h"

namespace engine
{

/// Runs its child once and succeeds whatever the child reported.
class ReturnSuccess : public Decorator
{
public:
    bool CanExecute() const override { return !_ran; }

    void OnChildExecuted(TaskStatus /*status*/) override { _ran = true; }

    void OnEnd() override { _ran = false; }

    TaskStatus Decorate(TaskStatus childStatus) override
    {
        return childStatus == TaskStatus::Running ? childStatus : TaskStatus::Success;
    }

private:
    bool _ran = false;
};

} // namespace engine
