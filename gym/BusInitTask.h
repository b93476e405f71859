#pragma once

#include "BusTask.h"

namespace game
{

/// Starts the drive in of a bus that was sent (status MoveIn); fails for any other, so a bus that was
/// not sent never drives.
class BusInitTask : public BusTask
{
public:
    static void Describe(engine::TaskBuilder<BusInitTask>& /*type*/) {}

    engine::TaskStatus OnUpdate() override
    {
        if (!HasStatus(BusCarStatus::MoveIn))
        {
            return engine::TaskStatus::Failure;
        }
        Bus()->MoveIn();
        return engine::TaskStatus::Success;
    }
};

} // namespace game
