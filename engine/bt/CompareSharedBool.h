#pragma once

#include "TaskType.h"

namespace engine
{

/// Succeeds when the shared bool `variable` equals `compareTo`, fails otherwise.
class CompareSharedBool : public Conditional
{
public:
    SharedBool variable;
    SharedBool compareTo;

    static void Describe(TaskBuilder<CompareSharedBool>& type)
    {
        type.SharedField("variable", &CompareSharedBool::variable)
            .SharedField("compareTo", &CompareSharedBool::compareTo);
    }

    TaskStatus OnUpdate() override
    {
        return variable.Get() == compareTo.Get() ? TaskStatus::Success : TaskStatus::Failure;
    }
};

} // namespace engine
