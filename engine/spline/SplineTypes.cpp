/*
 * Passes each spline type to the registry with a string name.
 */
#include "SplineTypes.h"

#include "SplineFollower.h"

namespace engine
{

void RegisterSplineTypes(TypeRegistry& types)
{
    types.Register<Spline>("Spline");
    types.Register<SplineFollower>("SplineFollower");
}

} // namespace engine
