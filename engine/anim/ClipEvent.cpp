/*
 * Hands one clip event to the receivers on a node by collecting references first and calling them
 * afterwards, so a component added during a call misses this event.
 */
#include "engine/anim/ClipEvent.h"

#include "engine/core/Node.h"

#include <vector>

namespace engine
{

bool DeliverClipEvent(Node& node, const ClipEvent& event, const std::function<bool()>& isStillPlaying)
{
    // Taken first: a receiver may add or destroy components.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : node.GetAllComponents())
    {
        if (component->IsAlive() && dynamic_cast<ClipEventReceiver*>(component.get()))
        {
            receivers.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& receiver : receivers)
    {
        if (Component* alive = receiver.Get())
        {
            dynamic_cast<ClipEventReceiver*>(alive)->OnClipEvent(event);
        }
        // Asked after the last receiver too, so the caller also learns whether later events still
        // count.
        if (!isStillPlaying())
        {
            return false;
        }
    }
    return true;
}

} // namespace engine
