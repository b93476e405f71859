#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"

namespace game
{

/// When created, binds `button`'s click: a copy of `particle` under the particle's parent, cleared,
/// stopped and played. The copy comes from the pools when `particle` is a pooled template's copy, else
/// it is a plain copy of the node.
class TestHoldButton : public engine::Behaviour
{
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ParticleSystem> particle;

    static void Describe(engine::TypeBuilder<TestHoldButton>& type)
    {
        type.Field("button", &TestHoldButton::button).Field("particle", &TestHoldButton::particle);
    }

    void Awake() override;

    /// One click's burst; the copy's system, or null without a particle.
    engine::ParticleSystem* Burst();
};

} // namespace game
