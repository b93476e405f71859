#pragma once

#include "Collider.h"

namespace engine
{

/// A box of `size` around `center`, turned and scaled with its node.
class BoxCollider : public Collider
{
public:
    static void Describe(TypeBuilder<BoxCollider>& type);

    Vector3 size{1.0f};

    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds GetBounds() const override;
};

} // namespace engine
