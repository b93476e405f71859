#include "GymTypes.h"

#include "CheckInCounter.h"
#include "CheckInManager.h"
#include "DeptBase.h"
#include "DeptManager.h"
#include "DirectionMap.h"
#include "Locker.h"
#include "LockerRoom.h"
#include "MapManager.h"
#include "NavMeshAgentConfigAsset.h"
#include "NavMeshAgentMoveSimple.h"
#include "NavMeshAgentMoveWithNoise.h"
#include "NavMeshPathNoiseConfigAsset.h"
#include "SlotLock.h"
#include "Vexa_Controller.h"
#include "engine/core/TypeRegistry.h"
#include "framework/VAssetLibrary.h"

namespace game
{

void RegisterGymTypes(engine::TypeRegistry& types)
{
    types.Register<Vexa_Controller>("Vexa_Controller");
    types.Register<DirectionMap>("DirectionMap");
    types.Register<DeptBase>("DeptBase");
    types.Register<DeptManager>("DeptManager");
    types.Register<CheckInCounter>("CheckInCounter");
    types.Register<CheckInManager>("CheckInManager");
    types.Register<SlotLock>("SlotLock");
    types.Register<Locker>("Locker");
    types.Register<LockerRoom>("LockerRoom");
    types.Register<MapManager>("MapManager");
    types.Register<NavMeshAgentMoveSimple>("NavMeshAgentMoveSimple");
    types.Register<NavMeshAgentMoveWithNoise>("NavMeshAgentMoveWithNoise");
}

void RegisterGymAssets(VAssetLibrary& library)
{
    library.RegisterType<NavMeshAgentConfigAsset>("NavMeshAgentConfigAsset");
    library.RegisterType<NavMeshPathNoiseConfigAsset>("NavMeshPathNoiseConfigAsset");
}

} // namespace game
