#pragma once

namespace engine
{

/// What a task reports after an update. Inactive: never started since the tree was built or reset.
enum class TaskStatus
{
    Inactive,
    Running,
    Success,
    Failure,
};

const char* ToString(TaskStatus status);

} // namespace engine
