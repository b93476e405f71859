/*
 * Takes a customer off the shopping count and sends it walking to its car.
 */
#include "CustomerPullCarOutOfParkingTask.h"

#include "CusController.h"
#include "CusManager.h"

namespace game
{

void CustomerPullCarOutOfParkingTask::OnStart()
{
    CustomerAction::OnStart();
    if (CusManager* customers = Customers())
    {
        // Done in OnStart so that one run lowers the count once, including when the update then
        // fails for lack of a car spot.
        customers->DecreaseNumberCusShopping();
    }
}

engine::TaskStatus CustomerPullCarOutOfParkingTask::OnUpdate()
{
    const engine::Vector3 car = Cus() ? Cus()->GetCarPosition() : engine::Vector3(0.0f);
    if (car == engine::Vector3(0.0f))
    {
        return engine::TaskStatus::Failure;
    }
    Walk(car, true);
    return engine::TaskStatus::Success;
}

} // namespace game
