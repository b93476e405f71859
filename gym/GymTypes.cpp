#include "GymTypes.h"

#include "DirectionMap.h"
#include "MapManager.h"
#include "Vexa_Controller.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

void RegisterGymTypes(engine::TypeRegistry& types)
{
    types.Register<Vexa_Controller>("Vexa_Controller");
    types.Register<DirectionMap>("DirectionMap");
    types.Register<MapManager>("MapManager");
}

} // namespace game
