#include "GymTypes.h"

#include "DirectionMap.h"
#include "Vexa_Controller.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

void RegisterGymTypes(engine::TypeRegistry& types)
{
    types.Register<Vexa_Controller>("Vexa_Controller");
    types.Register<DirectionMap>("DirectionMap");
}

} // namespace game
