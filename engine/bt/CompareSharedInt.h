#pragma once

#include "TaskType.h"

namespace engine
{

/// Succeeds when the shared int `variable` equals `compareTo`, fails otherwise.
class CompareSharedInt : public Conditional
{
public:
    SharedInt variable;
    SharedInt compareTo;

    static void Describe(TaskBuilder<CompareSharedInt>& type)
    {
        type.SharedField("variable", &CompareSharedInt::variable)
            .SharedField("compareTo", &CompareSharedInt::compareTo);
    }

    TaskStatus OnUpdate() override
    {
        return variable.Get() == compareTo.Get() ? TaskStatus::Success : TaskStatus::Failure;
    }
};

} // namespace engine
