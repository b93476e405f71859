#pragma once

#include "engine/core/TypeRegistry.h"

namespace engine
{

/// Registers Spline and SplineFollower for authored data.
void RegisterSplineTypes(TypeRegistry& types);

} // namespace engine
