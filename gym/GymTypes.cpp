#include "GymTypes.h"

#include "DeptBase.h"
#include "DeptManager.h"
#include "DirectionMap.h"
#include "SlotLock.h"
#include "Vexa_Controller.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

void RegisterGymTypes(engine::TypeRegistry& types)
{
    types.Register<Vexa_Controller>("Vexa_Controller");
    types.Register<DirectionMap>("DirectionMap");
    types.Register<DeptBase>("DeptBase");
    types.Register<DeptManager>("DeptManager");
    types.Register<SlotLock>("SlotLock");
}

} // namespace game
