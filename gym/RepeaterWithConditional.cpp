/*
 * Decides after each run of the child whether it may run again, and what the node reports.
 * OnChildExecuted stores the run count and last status that CanExecute tests, while Decorate looks
 * only at the stop switch.
 */
#include "RepeaterWithConditional.h"

namespace game
{

using engine::TaskStatus;

void RepeaterWithConditional::Describe(engine::TaskBuilder<RepeaterWithConditional>& type)
{
    type.SharedField("count", &RepeaterWithConditional::count)
        .SharedField("repeatForever", &RepeaterWithConditional::repeatForever)
        .SharedField("toggleStopRepeater", &RepeaterWithConditional::toggleStopRepeater)
        .SharedField("endOnFailure", &RepeaterWithConditional::endOnFailure);
}

bool RepeaterWithConditional::CanExecute() const
{
    if (toggleStopRepeater.Get())
    {
        return false;
    }
    // With a count of 3 the child runs at executionCount 0, 1 and 2 and is refused at 3.
    if (!repeatForever.Get() && executionCount >= count.Get())
    {
        return false;
    }
    if (endOnFailure.Get() && executionStatus == TaskStatus::Failure)
    {
        return false;
    }
    return true;
}

void RepeaterWithConditional::OnChildExecuted(TaskStatus status)
{
    executionCount += 1;
    executionStatus = status;
}

TaskStatus RepeaterWithConditional::Decorate(TaskStatus /*childStatus*/)
{
    if (!toggleStopRepeater.Get())
    {
        return TaskStatus::Running;
    }
    // Cleared here, or the next entry into this node would stop before running its child.
    toggleStopRepeater = false;
    return TaskStatus::Success;
}

void RepeaterWithConditional::OnEnd()
{
    // Without this reset a later entry would start with its repeats already used up.
    executionCount = 0;
    executionStatus = TaskStatus::Inactive;
}

void RepeaterWithConditional::OnReset()
{
    // Fresh unbound values, as a node reset in the authoring tool has.
    count = engine::SharedInt(0);
    endOnFailure = engine::SharedBool(true);
}

} // namespace game
