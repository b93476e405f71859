#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace engine
{

enum class ForceMode
{
    /// A continuous force over the next step (newtons).
    Force,
    /// A change of momentum at once (newton-seconds), divided by the mass.
    Impulse,
    /// A change of velocity at once, whatever the mass.
    VelocityChange,
    /// A continuous acceleration over the next step, whatever the mass.
    Acceleration,
};

/// A body moved by the physics step (Motion phase, scaled time): gravity, forces and its velocity move
/// its node, and its colliders are pushed out of solid colliders of other nodes. A kinematic body is
/// moved only by its node (animation, code).
class Rigidbody : public Behaviour
{
public:
    static void Describe(TypeBuilder<Rigidbody>& type);

    float mass = 1.0f;
    /// Linear damping per second.
    float drag = 0.0f;
    bool useGravity = true;
    bool isKinematic = false;

    Vector3 GetVelocity() const { return _velocity; }

    void SetVelocity(Vector3 velocity) { _velocity = velocity; }

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    /// One step of `deltaTime` scaled seconds under `gravity`; called by PhysicsSystem.
    void Integrate(float deltaTime, Vector3 gravity);

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 _velocity{0.0f};
    Vector3 _pendingAcceleration{0.0f};
};

} // namespace engine
