/*
 * Passes a trigger contact on to an event when the entering collider's node carries the configured
 * tag.
 */
#include "presentation/TriggerEvent.h"

#include "engine/physics/Collider.h"
#include "framework/VUtils.h"

namespace game
{

void TriggerEvent::Describe(engine::TypeBuilder<TriggerEvent>& type)
{
    type.Field("id", &TriggerEvent::id).Field("eventTrigger", &TriggerEvent::eventTrigger);
}

void TriggerEvent::OnTriggerEnter(engine::Collider& other)
{
    // The state is tested here, so a disabled component raises nothing even if the contact is
    // still reported.
    if (IsActiveAndEnabled() && other.GetNode().CompareTag(id))
    {
        VUtils::SafeTrigger(eventTrigger.Get());
    }
}

} // namespace game
