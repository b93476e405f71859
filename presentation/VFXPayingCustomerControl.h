#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace game
{

/// The floating money text over a paying customer, with the cashier sound, from the pool
/// `VFXPayingCustomerId`.
class VFXPayingCustomerControl : public engine::Behaviour
{
public:
    std::string VFXPayingCustomerId;
    /// Degrees: the rotation every text takes.
    engine::Vector3 eulerAnglesDefault{0.0f};
    /// The clip event that ends the effect.
    std::string eventAnimEffectPayingFinish;

    static void Describe(engine::TypeBuilder<VFXPayingCustomerControl>& type);

    /// `text` is the formatted amount.
    void ShowEffectPayingCustomer(engine::Vector3 position, const std::string& text);
    /// Developer button: "1123T" at the first customer; nothing without one.
    void ShowEffectPayingTest();
};

} // namespace game
