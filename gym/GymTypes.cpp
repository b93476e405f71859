/*
 * Ties the gym's component and asset classes to the text names they are known by. The work is
 * split over two independent functions: one fills the engine's type registry with components, the
 * other fills the asset library with the movers' configuration types. Neither keeps any state, and
 * each writes only to the object it is given, so the caller decides when each runs.
 */
#include "GymTypes.h"

#include "BasementSlot.h"
#include "BusCar.h"
#include "Car.h"
#include "CheckInCounter.h"
#include "CheckInManager.h"
#include "CusController.h"
#include "CusManager.h"
#include "DeptBase.h"
#include "DeptManager.h"
#include "DirectionMap.h"
#include "Emoji.h"
#include "EmojiControl.h"
#include "Locker.h"
#include "LockerRoom.h"
#include "MapManager.h"
#include "NavMeshAgentConfigAsset.h"
#include "NavMeshAgentMoveSimple.h"
#include "NavMeshAgentMoveWithNoise.h"
#include "NavMeshPathNoiseConfigAsset.h"
#include "NormalCar.h"
#include "ParkingLot.h"
#include "ParkingLotModule.h"
#include "ParkingSign.h"
#include "Slot.h"
#include "SlotControl.h"
#include "SlotLock.h"
#include "Vexa_Controller.h"
#include "VipCar.h"
#include "VisitRecord.h"
#include "engine/core/TypeRegistry.h"
#include "framework/VAssetLibrary.h"

namespace game
{

// A new component class needs its own line here. Each string spells its class name exactly, so
// renaming a class means changing both halves of its line together.
void RegisterGymTypes(engine::TypeRegistry& types)
{
    types.Register<Vexa_Controller>("Vexa_Controller");
    types.Register<DirectionMap>("DirectionMap");
    types.Register<VisitRecord>("VisitRecord");
    types.Register<DeptBase>("DeptBase");
    types.Register<DeptManager>("DeptManager");
    types.Register<CheckInCounter>("CheckInCounter");
    types.Register<CheckInManager>("CheckInManager");
    types.Register<SlotLock>("SlotLock");
    // LockerRoom also attaches Locker and SlotLock from code, by type, to the pooled models it
    // fetches.
    types.Register<Locker>("Locker");
    types.Register<LockerRoom>("LockerRoom");
    types.Register<MapManager>("MapManager");
    types.Register<NavMeshAgentMoveSimple>("NavMeshAgentMoveSimple");
    types.Register<NavMeshAgentMoveWithNoise>("NavMeshAgentMoveWithNoise");
    types.Register<Slot>("Slot");
    types.Register<BasementSlot>("BasementSlot");
    types.Register<SlotControl>("SlotControl");
    types.Register<ParkingSign>("ParkingSign");
    types.Register<ParkingLotModule>("ParkingLotModule");
    types.Register<ParkingLot>("ParkingLot");
    // The base first: the cars copy its fields.
    types.Register<Car>("Car");
    // A further kind of car that builds on Car belongs below it as well.
    types.Register<NormalCar>("NormalCar");
    types.Register<VipCar>("VipCar");
    types.Register<BusCar>("BusCar");
    types.Register<CusController>("CusController");
    types.Register<CusManager>("CusManager");
    types.Register<Emoji>("Emoji");
    types.Register<EmojiControl>("EmojiControl");
}

void RegisterGymAssets(VAssetLibrary& library)
{
    // These go to the library and not to the type registry, because they are configuration assets
    // and not components on a node.
    library.RegisterType<NavMeshAgentConfigAsset>("NavMeshAgentConfigAsset");
    library.RegisterType<NavMeshPathNoiseConfigAsset>("NavMeshPathNoiseConfigAsset");
}

} // namespace game
