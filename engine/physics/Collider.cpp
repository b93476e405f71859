/*
 * Keeps a collider in the physics system's list from its OnEnable to its OnDisable.
 */
#include "Collider.h"

#include "PhysicsSystem.h"

namespace engine
{

void Collider::OnEnable()
{
    PhysicsSystem::Get().AddCollider(*this);
}

void Collider::OnDisable()
{
    if (PhysicsSystem* system = PhysicsSystem::Find())
    {
        system->RemoveCollider(*this);
    }
}

} // namespace engine
