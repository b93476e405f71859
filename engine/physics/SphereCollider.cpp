/*
 * Answers rays and bounds for a sphere from its world centre and radius, both worked out from the
 * node on each call. ShapeMath does the ray test, and Raycast fills the hit only once the distance
 * is accepted.
 */
#include "SphereCollider.h"

#include "ShapeMath.h"
#include "engine/core/Node.h"

namespace engine
{

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type)
{
    DescribeCollider(type);
    type.Field("radius", &SphereCollider::radius);
}

Vector3 SphereCollider::WorldCenter() const
{
    return GetNode().TransformPoint(center);
}

float SphereCollider::WorldRadius() const
{
    const Vector3 scale = glm::abs(GetNode().GetLossyScale());
    // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale (1,
    // -4, 2) gives 2.
    return radius * std::max({scale.x, scale.y, scale.z});
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const
{
    const Vector3 worldCenter = WorldCenter();
    const float distance = ShapeMath::RaySphere(ray, worldCenter, WorldRadius());
    // A negative distance stands for a miss or a start inside.
    if (distance <= 0.0f || distance > maxDistance)
    {
        return false;
    }
    hit.collider = const_cast<SphereCollider*>(this);
    hit.node = &GetNode();
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = glm::normalize(hit.point - worldCenter);
    return true;
}

Bounds SphereCollider::GetBounds() const
{
    const Vector3 worldCenter = WorldCenter();
    const float worldRadius = WorldRadius();
    return {worldCenter - Vector3(worldRadius), worldCenter + Vector3(worldRadius)};
}

} // namespace engine
