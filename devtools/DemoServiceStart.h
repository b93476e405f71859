#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// The service demo scene's own start of its services, as the splash scene starts them in the game:
/// ad mediation and the notification channel, the attribution allow-list, then the analytics service.
class DemoServiceStart : public engine::Behaviour
{
public:
    static void Describe(engine::TypeBuilder<DemoServiceStart>&) {}

    void Start() override;

private:
    engine::Routine Begin();
};

} // namespace game
