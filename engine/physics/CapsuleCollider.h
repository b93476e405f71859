#pragma once

#include "Collider.h"

namespace engine
{

/// A capsule of total `height` along a local axis (0 x, 1 y, 2 z) around `center`.
class CapsuleCollider : public Collider
{
public:
    static void Describe(TypeBuilder<CapsuleCollider>& type);

    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    /// The world centres of the two end spheres and their radius.
    void GetWorldSegment(Vector3& a, Vector3& b, float& worldRadius) const;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds GetBounds() const override;
};

} // namespace engine
