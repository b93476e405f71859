#pragma once

#include "BusTask.h"

namespace game
{

/// Waits until the bus has driven off and hidden.
class BusWaitMoveOutBusStopTask : public BusTask
{
public:
    static void Describe(engine::TaskBuilder<BusWaitMoveOutBusStopTask>& /*type*/) {}

    engine::TaskStatus OnUpdate() override
    {
        if (Bus() == nullptr)
        {
            return engine::TaskStatus::Failure;
        }
        return HasStatus(BusCarStatus::Hide) ? engine::TaskStatus::Success : engine::TaskStatus::Running;
    }
};

} // namespace game
