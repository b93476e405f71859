/*
 * Tests rays against a box given in its node's local space and computes the world-aligned bounds
 * of that box. Both read the node's current matrix on each call, so its rotation and scale are
 * included.
 */
#include "BoxCollider.h"

#include "engine/core/Node.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <limits>

namespace engine
{

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type)
{
    DescribeCollider(type);
    type.Field("size", &BoxCollider::size);
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const
{
    // In local space the box is axis-aligned; the ray's parameter stays the world distance because the
    // map is affine and the world direction has length 1.
    const Matrix4 toWorld = GetNode().GetLocalToWorld();
    const Matrix4 toLocal = glm::inverse(toWorld);
    const Vector3 origin(toLocal * Vector4(ray.origin, 1.0f));
    // Not normalized again: under a node scale of 2 it has length 0.5, which keeps `t` in world
    // units.
    const Vector3 direction(toLocal * Vector4(ray.direction, 0.0f));
    const Vector3 low = center - size * 0.5f;
    const Vector3 high = center + size * 0.5f;
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    // The ray is inside the box from the latest entry to the earliest exit over the three axes.
    for (int axis = 0; axis < 3; ++axis)
    {
        if (std::abs(direction[axis]) < 1e-12f)
        {
            if (origin[axis] < low[axis] || origin[axis] > high[axis])
            {
                return false;
            }
            continue;
        }
        // For a box from -1 to 1, origin -5 and direction 1 this gives 4 and 6, with the normal on
        // the low side (-1). From the opposite side the two swap and the sign becomes 1.
        float t0 = (low[axis] - origin[axis]) / direction[axis];
        float t1 = (high[axis] - origin[axis]) / direction[axis];
        float sign = -1.0f;
        if (t0 > t1)
        {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        if (t0 > enter)
        {
            enter = t0;
            enterAxis = axis;
            enterSign = sign;
        }
        leave = std::min(leave, t1);
    }
    // An entry at or below 0 means the ray starts in or on the box, or the box lies behind it;
    // neither counts as a hit.
    if (enterAxis < 0 || enter > leave || enter <= 0.0f || enter > maxDistance)
    {
        return false;
    }
    Vector3 localNormal(0.0f);
    localNormal[enterAxis] = enterSign;
    hit.collider = const_cast<BoxCollider*>(this);
    hit.node = &GetNode();
    hit.distance = enter;
    hit.point = ray.GetPoint(enter);
    // The inverse transpose keeps the normal perpendicular to the face under uneven scale.
    hit.normal = glm::normalize(Vector3(glm::inverseTranspose(toWorld) * Vector4(localNormal, 0.0f)));
    return true;
}

Bounds BoxCollider::GetBounds() const
{
    const Matrix4 toWorld = GetNode().GetLocalToWorld();
    Bounds bounds{Vector3(std::numeric_limits<float>::max()), Vector3(std::numeric_limits<float>::lowest())};
    const Vector3 half = size * 0.5f;
    for (int i = 0; i < 8; ++i)
    {
        // The bits of `i` choose the corner: 5 is binary 101, so +x, -y, +z.
        const Vector3 local =
            center + Vector3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
        const Vector3 world(toWorld * Vector4(local, 1.0f));
        bounds.min = glm::min(bounds.min, world);
        bounds.max = glm::max(bounds.max, world);
    }
    return bounds;
}

} // namespace engine
