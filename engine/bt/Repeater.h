#pragma once

#include "TaskType.h"

namespace engine
{

/// Runs its child `count` times (or for ever), stopping early after a failure when `endOnFailure`.
/// Reports the child's last status. Each run of the child starts on a new tick.
class Repeater : public Decorator
{
public:
    SharedInt count = 1;
    SharedBool repeatForever = false;
    SharedBool endOnFailure = false;

    static void Describe(TaskBuilder<Repeater>& type)
    {
        type.SharedField("count", &Repeater::count)
            .SharedField("repeatForever", &Repeater::repeatForever)
            .SharedField("endOnFailure", &Repeater::endOnFailure);
    }

    bool CanExecute() const override
    {
        return (repeatForever.Get() || _runs < count.Get()) && !(endOnFailure.Get() && _last == TaskStatus::Failure);
    }

    void OnChildExecuted(TaskStatus status) override
    {
        ++_runs;
        _last = status;
    }

    void OnEnd() override
    {
        _runs = 0;
        _last = TaskStatus::Inactive;
    }

private:
    int _runs = 0;
    TaskStatus _last = TaskStatus::Inactive;
};

} // namespace engine
