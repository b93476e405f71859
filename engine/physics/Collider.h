#pragma once

#include "Ray.h"
#include "RaycastHit.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace engine
{

/// World-space axis-aligned bounds.
struct Bounds
{
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    bool Intersects(const Bounds& other) const
    {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
               min.z <= other.max.z && max.z >= other.min.z;
    }
};

/// A collision shape on a node's layer. Rays hit it while its node is active and it is enabled; a ray
/// that starts inside a shape does not hit that shape. A trigger reports what enters it to the
/// TriggerReceiver components of both nodes.
class Collider : public Behaviour
{
public:
    bool isTrigger = false;
    /// Shape centre in the node's local space.
    Vector3 center{0.0f};

    /// Nearest entry of the ray within `maxDistance`; fills `hit` and answers true.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    virtual Bounds GetBounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    template <class T>
    static void DescribeCollider(TypeBuilder<T>& type)
    {
        type.Field("isTrigger", static_cast<bool T::*>(&T::isTrigger))
            .Field("center", static_cast<Vector3 T::*>(&T::center));
    }
};

} // namespace engine
