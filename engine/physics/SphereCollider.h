#pragma once

#include "Collider.h"

namespace engine
{

/// A sphere around `center`; its radius grows with the node's largest scale axis.
class SphereCollider : public Collider
{
public:
    static void Describe(TypeBuilder<SphereCollider>& type);

    float radius = 0.5f;

    Vector3 WorldCenter() const;
    float WorldRadius() const;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds GetBounds() const override;
};

} // namespace engine
