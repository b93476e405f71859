/*
 * Binds the navigation component classes to the type names under which the given registry knows
 * them.
 */
#include "NavTypes.h"

#include "NavMeshAgent.h"
#include "NavMeshModifierVolume.h"
#include "NavMeshSource.h"
#include "NavMeshSurface.h"

namespace engine
{

void RegisterNavTypes(TypeRegistry& types)
{
    types.Register<NavMeshSurface>("NavMeshSurface");
    types.Register<NavMeshSource>("NavMeshSource");
    types.Register<NavMeshModifierVolume>("NavMeshModifierVolume");
    types.Register<NavMeshAgent>("NavMeshAgent");
}

} // namespace engine
