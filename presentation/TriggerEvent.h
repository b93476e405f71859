#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/TriggerReceiver.h"
#include "framework/VEvent.h"

#include <string>

namespace game
{

/// Raises an event when a collider with the tag `id` enters this node's trigger.
class TriggerEvent : public engine::Behaviour, public engine::TriggerReceiver
{
public:
    std::string id = "Player";
    engine::Ref<VEvent> eventTrigger;

    static void Describe(engine::TypeBuilder<TriggerEvent>& type);

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
