#pragma once

#include "Task.h"

namespace engine
{

/// Runs its child once and swaps Success and Failure.
class Inverter : public Decorator
{
public:
    bool CanExecute() const override { return !_ran; }

    void OnChildExecuted(TaskStatus /*status*/) override { _ran = true; }

    void OnEnd() override { _ran = false; }

    TaskStatus Decorate(TaskStatus childStatus) override
    {
        if (childStatus == TaskStatus::Success)
        {
            return TaskStatus::Failure;
        }
        return childStatus == TaskStatus::Failure ? TaskStatus::Success : childStatus;
    }

private:
    bool _ran = false;
};

} // namespace engine
