#pragma once

#include "Ray.h"
#include "RaycastHit.h"
#include "engine/core/Engine.h"

#include <set>
#include <utility>
#include <vector>

namespace engine
{

class Collider;
class Rigidbody;

enum class QueryTriggerInteraction
{
    /// Follow PhysicsSystem::queriesHitTriggers.
    UseGlobal,
    Ignore,
    Collide,
};

/// The physics of one engine: registered colliders and bodies, gravity, raycasts and triggers. In the
/// Motion phase bodies integrate, are pushed out of solid colliders, and new trigger overlaps are told.
/// Trigger overlaps are tested on world bounding boxes, and need no rigid body on either side.
class PhysicsSystem : public EngineService
{
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;

    static PhysicsSystem& Get();
    static PhysicsSystem* Find();

    void Tick(FramePhase phase, const Time& time) override;
    void Step(float deltaTime);

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;

    /// The nearest hit on an active collider whose node's layer is in `layerMask`, within `maxDistance`.
    bool Raycast(
        const Ray& ray,
        RaycastHit& hit,
        float maxDistance,
        int layerMask = -1,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

private:
    void ResolveContacts(Rigidbody& body);
    void DetectTriggers();

    Engine& _engine;
    std::vector<Collider*> _colliders;
    std::vector<Rigidbody*> _bodies;
    /// Overlapping (trigger, other) pairs by instance id, from the last step.
    std::set<std::pair<int, int>> _overlaps;
};

} // namespace engine
