#pragma once

#include "engine/core/TypeRegistry.h"

namespace engine
{

/// Registers the navigation components for authored data: NavMeshSurface, NavMeshSource,
/// NavMeshModifierVolume and NavMeshAgent.
void RegisterNavTypes(TypeRegistry& types);

} // namespace engine
