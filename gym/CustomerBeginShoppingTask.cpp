/*
 * Raises the manager's shopping count in OnStart, so repeated updates cannot count twice.
 */
#include "CustomerBeginShoppingTask.h"

#include "CusManager.h"

namespace game
{

void CustomerBeginShoppingTask::OnStart()
{
    CustomerAction::OnStart();
    if (CusManager* customers = Customers())
    {
        customers->IncreaseNumberCusShopping();
    }
}

} // namespace game
