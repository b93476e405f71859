/*
 * Solves ray entry distances for spheres and capsules; a capsule is tested as a cylinder side plus
 * two end spheres. The distances rely on the ray's direction having unit length.
 */
#include "ShapeMath.h"

#include <cmath>

namespace engine
{

float ShapeMath::RaySphere(const Ray& ray, Vector3 center, float radius)
{
    const Vector3 offset = ray.origin - center;
    const float c = glm::dot(offset, offset) - radius * radius;
    if (c <= 0.0f)
    {
        return -1.0f;
    }
    // The unit direction reduces the quadratic to b and c. From 5 units before the centre with
    // radius 1, c is 24, b is -5 and the discriminant 1, so entry is at 4. A positive b means the
    // ray heads away.
    const float b = glm::dot(offset, ray.direction);
    const float discriminant = b * b - c;
    if (b > 0.0f || discriminant < 0.0f)
    {
        return -1.0f;
    }
    return -b - std::sqrt(discriminant);
}

float ShapeMath::RayCapsule(const Ray& ray, Vector3 a, Vector3 b, float radius)
{
    const Vector3 axis = b - a;
    const float length = glm::length(axis);
    if (length < 1e-6f)
    {
        return RaySphere(ray, a, radius);
    }
    const Vector3 unit = axis / length;
    // Inside: the nearest point of the segment is within the radius.
    const float along = glm::clamp(glm::dot(ray.origin - a, unit), 0.0f, length);
    if (glm::distance(ray.origin, a + unit * along) <= radius)
    {
        return -1.0f;
    }
    float best = -1.0f;
    auto consider = [&](float t) {
        if (t > 0.0f && (best < 0.0f || t < best))
        {
            best = t;
        }
    };
    const Vector3 offset = ray.origin - a;
    // Removing the parts along the axis leaves a flat ray-circle test for the cylinder side.
    const Vector3 dPerp = ray.direction - unit * glm::dot(ray.direction, unit);
    const Vector3 oPerp = offset - unit * glm::dot(offset, unit);
    const float qa = glm::dot(dPerp, dPerp);
    const float qb = 2.0f * glm::dot(oPerp, dPerp);
    const float qc = glm::dot(oPerp, oPerp) - radius * radius;
    const float discriminant = qb * qb - 4.0f * qa * qc;
    // A ray parallel to the axis has qa near 0 and can enter only through an end sphere.
    if (qa > 1e-12f && discriminant >= 0.0f)
    {
        const float t = (-qb - std::sqrt(discriminant)) / (2.0f * qa);
        const float s = glm::dot(offset + ray.direction * t, unit);
        // The cylinder counts only between the end centres; beyond them the spheres decide.
        if (s >= 0.0f && s <= length)
        {
            consider(t);
        }
    }
    consider(RaySphere(ray, a, radius));
    consider(RaySphere(ray, b, radius));
    return best;
}

} // namespace engine
