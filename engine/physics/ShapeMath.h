#pragma once

#include "Ray.h"

namespace engine
{

/// Ray-shape entry tests shared by the colliders. Each answers the entry distance > 0, or a negative
/// value when the ray misses or starts inside.
class ShapeMath
{
public:
    static float RaySphere(const Ray& ray, Vector3 center, float radius);
    static float RayCapsule(const Ray& ray, Vector3 a, Vector3 b, float radius);
};

} // namespace engine
