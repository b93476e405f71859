/*
 * Finds a shared field by exact name; the first match wins, null if none.
 */
#include "TaskType.h"

namespace engine
{

const SharedFieldInfo* TaskType::FindShared(std::string_view name) const
{
    for (const SharedFieldInfo& field : sharedFields)
    {
        if (field.name == name)
        {
            return &field;
        }
    }
    return nullptr;
}

} // namespace engine
