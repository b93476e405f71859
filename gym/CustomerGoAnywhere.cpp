/*
 * Switches the customer to the wandering agent on start, gives a disabled agent a few updates,
 * then walks to a random stand. Success means the walk has begun, not that it has ended.
 */
#include "CustomerGoAnywhere.h"

#include "CusController.h"
#include "engine/nav/NavMeshAgent.h"

namespace game
{

void CustomerGoAnywhere::OnStart()
{
    CustomerAction::OnStart();
    if (CusController* cus = Cus())
    {
        cus->SetAgentTypeCustomerMoveAround();
    }
    _counter = 0;
}

engine::TaskStatus CustomerGoAnywhere::OnUpdate()
{
    CusController* cus = Cus();
    if (cus == nullptr)
    {
        return engine::TaskStatus::Failure;
    }
    if (outOfTimeShopping.Get())
    {
        // OnStart set the wandering type, so the normal one is put back before the visit ends.
        cus->SetAgentTypeCustomer();
        return engine::TaskStatus::Failure;
    }
    engine::NavMeshAgent* agent = cus->m_agent.Get();
    // With a limit of 3, a disabled agent gives Running three times; the fourth update enables it
    // here.
    if (agent != nullptr && !agent->IsEnabled() && _counter < kAgentWaits)
    {
        ++_counter;
        return engine::TaskStatus::Running;
    }
    if (agent != nullptr)
    {
        agent->SetEnabled(true);
    }
    const engine::Vector3 target = cus->GetRandomStand();
    if (target == engine::Vector3(0.0f))
    {
        return engine::TaskStatus::Failure;
    }
    Walk(target, false);
    return engine::TaskStatus::Success;
}

} // namespace game
