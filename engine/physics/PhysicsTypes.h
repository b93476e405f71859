#pragma once

#include "engine/core/TypeRegistry.h"

namespace engine
{

/// Registers BoxCollider, SphereCollider, CapsuleCollider and Rigidbody for authored data.
void RegisterPhysicsTypes(TypeRegistry& types);

} // namespace engine
