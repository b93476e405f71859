/*
 * Starts the walk to the door and succeeds at once, without waiting for arrival. A missing
 * controller counts as no door.
 */
#include "CustomerEnterMarketTask.h"

#include "CusController.h"

namespace game
{

engine::TaskStatus CustomerEnterMarketTask::OnUpdate()
{
    const engine::Vector3 door = Cus() ? Cus()->GetDoorMarket() : engine::Vector3(0.0f);
    if (door == engine::Vector3(0.0f))
    {
        return engine::TaskStatus::Failure;
    }
    Walk(door, true);
    return engine::TaskStatus::Success;
}

} // namespace game
