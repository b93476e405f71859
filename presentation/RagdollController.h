#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"

#include <vector>

namespace game
{

/// Switches a model between its animators and ragdoll physics, with an optional knock-back push.
class RagdollController : public engine::Behaviour
{
public:
    std::vector<engine::Ref<engine::Rigidbody>> _arrRigidbodyInModel;
    std::vector<engine::Ref<engine::Animator>> _arrAnimator;
    bool useForce = false;
    engine::Vector3 directionForce{0.0f};
    float forcePower = 0.0f;

    static void Describe(engine::TypeBuilder<RagdollController>& type);

    /// Active: bodies fall and animators stop; with `useForce` every body gets one push
    /// ((fwd.x * dir.z + r) * p, dir.y * p, fwd.z * dir.z * p), r uniform in [-0.25, 0.25] once per call.
    void UpdateStatus(bool activeRagdoll);
    /// The impulse UpdateStatus gives each body for the random value `r`.
    engine::Vector3 Impulse(float r) const;
    /// Authoring tool: fills both lists from the model's children.
    void CollectValue();
};

} // namespace game
