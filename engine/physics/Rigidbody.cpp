/*
 * Gathers forces between steps and turns them into velocity and node movement when PhysicsSystem
 * calls Integrate. Continuous forces wait in _pendingAcceleration for one step, while impulses
 * change _velocity at once.
 */
#include "Rigidbody.h"

#include "PhysicsSystem.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace engine
{

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type)
{
    type.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic);
}

void Rigidbody::OnEnable()
{
    PhysicsSystem::Get().AddBody(*this);
}

void Rigidbody::OnDisable()
{
    if (PhysicsSystem* system = PhysicsSystem::Find())
    {
        system->RemoveBody(*this);
    }
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode)
{
    if (isKinematic)
    {
        return;
    }
    // The lower limit keeps a zero or negative mass from dividing by zero or reversing the force.
    const float safeMass = std::max(mass, 1e-6f);
    switch (mode)
    {
    case ForceMode::Force:
        _pendingAcceleration += force / safeMass;
        break;
    case ForceMode::Acceleration:
        _pendingAcceleration += force;
        break;
    case ForceMode::Impulse:
        _velocity += force / safeMass;
        break;
    case ForceMode::VelocityChange:
        _velocity += force;
        break;
    }
}

void Rigidbody::Integrate(float deltaTime, Vector3 gravity)
{
    if (isKinematic)
    {
        // Forces gathered before the body became kinematic are dropped, so they do not fire when
        // it turns dynamic again.
        _pendingAcceleration = Vector3(0.0f);
        return;
    }
    Vector3 acceleration = _pendingAcceleration;
    if (useGravity)
    {
        acceleration += gravity;
    }
    _pendingAcceleration = Vector3(0.0f);
    _velocity += acceleration * deltaTime;
    // Dividing keeps the factor between 0 and 1 for any drag from 0 up: drag 2 over 0.5 seconds
    // halves the speed.
    _velocity *= 1.0f / (1.0f + drag * deltaTime);
    GetNode().SetPosition(GetNode().GetPosition() + _velocity * deltaTime);
}

} // namespace engine
