/*
 * Reduces a capsule in its node's local space to a world segment and a radius, and answers rays
 * and bounds from those. Raycast and GetBounds both call GetWorldSegment afresh, so nothing is
 * cached and a moved or scaled node counts at once.
 */
#include "CapsuleCollider.h"

#include "ShapeMath.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace engine
{

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type)
{
    DescribeCollider(type);
    type.Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::GetWorldSegment(Vector3& a, Vector3& b, float& worldRadius) const
{
    // The direction is used as a vector index below, so authored values outside 0 to 2 are
    // clamped.
    const int axis = std::clamp(direction, 0, 2);
    const Vector3 scale = glm::abs(GetNode().GetLossyScale());
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
    {
        across = i == axis ? across : std::max(across, scale[i]);
    }
    worldRadius = radius * across;
    // The half height is at least the radius, so a short capsule becomes a sphere with a equal to
    // b. Radius 0.5, height 2, direction 1 and scale (1, 3, 2) give radius 1, half height 3 and
    // centres 2 either side of the middle.
    const float worldHalf = std::max(height * 0.5f * scale[axis], worldRadius);
    Vector3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    const Vector3 worldCenter = GetNode().TransformPoint(center);
    const Vector3 worldAxis = glm::normalize(GetNode().GetRotation() * localAxis);
    a = worldCenter - worldAxis * (worldHalf - worldRadius);
    b = worldCenter + worldAxis * (worldHalf - worldRadius);
}

bool CapsuleCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const
{
    Vector3 a;
    Vector3 b;
    float worldRadius = 0.0f;
    GetWorldSegment(a, b, worldRadius);
    const float distance = ShapeMath::RayCapsule(ray, a, b, worldRadius);
    if (distance <= 0.0f || distance > maxDistance)
    {
        return false;
    }
    hit.collider = const_cast<CapsuleCollider*>(this);
    hit.node = &GetNode();
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    const Vector3 axis = b - a;
    const float length2 = glm::dot(axis, axis);
    // The normal points away from the nearest segment point; a zero-length segment keeps s at 0
    // instead of dividing by zero.
    const float s = length2 > 0.0f ? glm::clamp(glm::dot(hit.point - a, axis) / length2, 0.0f, 1.0f) : 0.0f;
    hit.normal = glm::normalize(hit.point - (a + axis * s));
    return true;
}

Bounds CapsuleCollider::GetBounds() const
{
    Vector3 a;
    Vector3 b;
    float worldRadius = 0.0f;
    GetWorldSegment(a, b, worldRadius);
    return {glm::min(a, b) - Vector3(worldRadius), glm::max(a, b) + Vector3(worldRadius)};
}

} // namespace engine
