/*
 * Names task statuses as text; a value outside the enum gives "?".
 */
#include "TaskStatus.h"

namespace engine
{

const char* ToString(TaskStatus status)
{
    switch (status)
    {
    case TaskStatus::Inactive:
        return "Inactive";
    case TaskStatus::Running:
        return "Running";
    case TaskStatus::Success:
        return "Success";
    case TaskStatus::Failure:
        return "Failure";
    }
    return "?";
}

} // namespace engine
