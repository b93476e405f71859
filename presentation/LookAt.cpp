/*
 * Computes a node's rotation in two steps: look at the target, then overwrite the locked angles.
 * LookAtUpdate is the guarded entry, while CalculateTranslate can be called directly and ignores
 * autoUpdate.
 */
#include "presentation/LookAt.h"

#include "engine/core/Node.h"

#include <glm/geometric.hpp>

namespace game::SDK
{

void LookAt::Describe(engine::TypeBuilder<LookAt>& type)
{
    type.Field("trans", &LookAt::trans)
        .Field("lookingTarget", &LookAt::lookingTarget)
        .Field("lockRotation", &LookAt::lockRotation)
        .Field("autoUpdate", &LookAt::autoUpdate)
        .Field("vectorUp", &LookAt::vectorUp)
        .Field("lockRotationX", &LookAt::lockRotationX)
        .Field("lockRotationY", &LookAt::lockRotationY)
        .Field("lockRotationZ", &LookAt::lockRotationZ);
}

void LookAt::LookAtUpdate()
{
    if (autoUpdate && lookingTarget)
    {
        CalculateTranslate();
    }
}

void LookAt::CalculateTranslate()
{
    engine::Node& turned = trans ? *trans : GetNode();
    // Without a target the node keeps its rotation, and only the locks below are applied.
    if (lookingTarget)
    {
        // A normalised vector shorter than 1e-5 counts as no up direction at all.
        engine::Vector3 up =
            glm::length(vectorUp) < engine::math::kEpsilon ? engine::Vector3(0.0f) : glm::normalize(vectorUp);
        turned.LookAt(lookingTarget->GetPosition(), up);
    }
    // Read after the turn, so unlocked axes keep the look result: with the defaults, (10, 40, 0)
    // becomes (10, 135, 0).
    engine::Vector3 euler = turned.GetEulerAngles();
    if (lockRotationX)
    {
        euler.x = lockRotation.x;
    }
    if (lockRotationY)
    {
        euler.y = lockRotation.y;
    }
    if (lockRotationZ)
    {
        euler.z = lockRotation.z;
    }
    turned.SetEulerAngles(euler);
}

} // namespace game::SDK
