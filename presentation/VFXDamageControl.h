#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace game
{

/// The floating damage numbers of the boxing ring, from the pool `VFXDamageId`.
class VFXDamageControl : public engine::Behaviour
{
public:
    std::string VFXDamageId;
    /// Degrees: the rotation every text takes.
    engine::Vector3 eulerAnglesDefault{0.0f};
    /// The clip event that ends the effect.
    std::string eventAnimEffectFinish;

    static void Describe(engine::TypeBuilder<VFXDamageControl>& type);

    /// `text` is the finished text ("-" and the damage).
    void ShowEffectDamage(engine::Vector3 position, const std::string& text);
    /// Developer button: "-99999" at the first customer; nothing without one.
    void ShowEffectDamageTest();
};

} // namespace game
