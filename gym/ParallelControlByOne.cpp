/*
 * Keeps one status per child and reports the first child's as its own. Ending or aborting sets the
 * statuses back to Inactive and the index to zero, so the next run starts with the first child.
 * OnAwake() must come first, because the child hooks index the list unchecked.
 */
#include "ParallelControlByOne.h"

#include <algorithm>

namespace game
{

using engine::TaskStatus;

void ParallelControlByOne::OnAwake()
{
    executionStatus.assign(static_cast<size_t>(GetChildCount()), TaskStatus::Inactive);
}

void ParallelControlByOne::OnEnd()
{
    OnConditionalAbort(0);
}

void ParallelControlByOne::OnChildStarted(int index)
{
    currentChildIndex += 1;
    executionStatus[static_cast<size_t>(index)] = TaskStatus::Running;
}

void ParallelControlByOne::OnChildExecuted(int index, TaskStatus status)
{
    executionStatus[static_cast<size_t>(index)] = status;
}

TaskStatus ParallelControlByOne::OverrideStatus(TaskStatus /*lastChildStatus*/)
{
    // With no first child there is nothing to wait for.
    return executionStatus.empty() ? TaskStatus::Success : executionStatus.front();
}

void ParallelControlByOne::OnConditionalAbort(int /*index*/)
{
    std::fill(executionStatus.begin(), executionStatus.end(), TaskStatus::Inactive);
    currentChildIndex = 0;
}

} // namespace game
