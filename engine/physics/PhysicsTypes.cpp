/*
 * Registers the concrete physics components with the type registry under the names that authored
 * data uses to refer to them.
 */
#include "PhysicsTypes.h"

#include "BoxCollider.h"
#include "CapsuleCollider.h"
#include "Rigidbody.h"
#include "SphereCollider.h"

namespace engine
{

void RegisterPhysicsTypes(TypeRegistry& types)
{
    types.Register<BoxCollider>("BoxCollider");
    types.Register<SphereCollider>("SphereCollider");
    types.Register<CapsuleCollider>("CapsuleCollider");
    types.Register<Rigidbody>("Rigidbody");
}

} // namespace engine
