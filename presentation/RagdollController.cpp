/*
 * Hands a set of bodies over between animation and physics. CollectValue fills the two lists,
 * UpdateStatus flips every listed body and animator to opposite states, and Impulse computes the
 * optional push. Empty references in the lists are skipped.
 */
#include "presentation/RagdollController.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"

namespace game
{

void RagdollController::Describe(engine::TypeBuilder<RagdollController>& type)
{
    type.Field("_arrRigidbodyInModel", &RagdollController::_arrRigidbodyInModel)
        .Field("_arrAnimator", &RagdollController::_arrAnimator)
        .Field("useForce", &RagdollController::useForce)
        .Field("directionForce", &RagdollController::directionForce)
        .Field("forcePower", &RagdollController::forcePower);
}

// With forward (0, 0, 1), directionForce (0, 1, 2), forcePower 3 and r 0.25, the result is (0.75,
// 3, 6): r shifts only world x and is scaled by the power too.
engine::Vector3 RagdollController::Impulse(float r) const
{
    engine::Vector3 forward = GetNode().Forward();
    return {
        (forward.x * directionForce.z + r) * forcePower,
        directionForce.y * forcePower,
        forward.z * directionForce.z * forcePower};
}

void RagdollController::UpdateStatus(bool activeRagdoll)
{
    for (const auto& body : _arrRigidbodyInModel)
    {
        if (body)
        {
            body->useGravity = activeRagdoll;
            body->isKinematic = !activeRagdoll;
        }
    }
    for (const auto& animator : _arrAnimator)
    {
        if (animator)
        {
            animator->SetEnabled(!activeRagdoll);
        }
    }
    if (!activeRagdoll || !useForce)
    {
        return;
    }
    // The push follows the loop that ends kinematic mode, since forces act on non-kinematic
    // bodies.
    engine::Vector3 impulse = Impulse(engine::Random::Get().Range(-0.25f, 0.25f));
    for (const auto& body : _arrRigidbodyInModel)
    {
        if (body)
        {
            body->AddForce(impulse, engine::ForceMode::Impulse);
        }
    }
}

void RagdollController::CollectValue()
{
    // Clearing first keeps a repeated run from listing components twice.
    _arrRigidbodyInModel.clear();
    _arrAnimator.clear();
    for (auto* body : GetNode().GetComponentsInChildren<engine::Rigidbody>(true))
    {
        _arrRigidbodyInModel.emplace_back(body);
    }
    for (auto* animator : GetNode().GetComponentsInChildren<engine::Animator>(true))
    {
        _arrAnimator.emplace_back(animator);
    }
}

} // namespace game
