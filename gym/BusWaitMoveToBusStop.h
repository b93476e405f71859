#pragma once

#include "BusTask.h"

namespace game
{

/// Waits for the bus stop, then lets the passengers out.
class BusWaitMoveToBusStop : public BusTask
{
public:
    static void Describe(engine::TaskBuilder<BusWaitMoveToBusStop>& /*type*/) {}

    engine::TaskStatus OnUpdate() override
    {
        if (Bus() == nullptr)
        {
            return engine::TaskStatus::Failure;
        }
        if (!HasStatus(BusCarStatus::Parked))
        {
            return engine::TaskStatus::Running;
        }
        Bus()->TriggerEvtSpawnCusFromBus();
        return engine::TaskStatus::Success;
    }
};

} // namespace game
