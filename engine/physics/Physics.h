/*
 * Static shortcuts that forward raycasts and gravity to the current engine's PhysicsSystem and
 * keep no state themselves.
 */
#pragma once

#include "PhysicsSystem.h"

#include <limits>

namespace engine
{

/// The platform-shaped physics queries of the current engine.
class Physics
{
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The default mask of -1 has all bits set, so it filters out no layer.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = -1)
    {
        return PhysicsSystem::Get().Raycast(ray, hit, maxDistance, layerMask);
    }

    static Vector3 GetGravity() { return PhysicsSystem::Get().gravity; }

    static void SetGravity(Vector3 gravity) { PhysicsSystem::Get().gravity = gravity; }
};

} // namespace engine
