#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/ParticleSystem.h"

#include <string>

namespace game
{

/// The particle burst of a customer changing clothes, from the pool `VFXChangeClothingCustomerId`.
/// Each burst shows for 2 s of game time and then goes back to its pool.
class VFXChangeClothingCustomerControl : public engine::Behaviour
{
public:
    static constexpr float kBurstSeconds = 2.0f;

    std::string VFXChangeClothingCustomerId;
    /// The particle renderer of the last burst.
    engine::Ref<engine::ParticleSystemRenderer> m_particleSystem;
    /// Where the test operation shows a burst.
    engine::Ref<engine::Node> dummyTarget;

    static void Describe(engine::TypeBuilder<VFXChangeClothingCustomerControl>& type);

    void ShowEffectChangeClothing(engine::Vector3 position);
    /// Editor button: a burst at `dummyTarget`.
    void TestEffect();

    /// Kills the running bursts' timers (their objects then stay out of the pool).
    void OnDisable() override;
};

} // namespace game
