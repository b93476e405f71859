/*
 * Fills the engine's type registry with the screen components, pairing each class with a string
 * name. The order of the calls matters, because a derived entry takes its base's fields at the
 * moment it is registered.
 */
#include "ScreenTypes.h"

#include "CollectAllCanvas.h"
#include "CounterGUI.h"
#include "InfoNotifyManager.h"
#include "ManagementViewStatus.h"
#include "NavigationLoader.h"
#include "ProductIcon.h"
#include "ScrollViewProductIcon.h"
#include "ViewBase.h"
#include "ViewCheckInUpgrade.h"
#include "ViewLockerRoomUpgrade.h"
#include "ViewMain.h"
#include "ViewManagement.h"
#include "ViewParkingUpgrade.h"
#include "ViewStoreUnlock.h"
#include "ViewStoreUpgrade.h"
#include "ViewWaiting.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

void RegisterScreenTypes(engine::TypeRegistry& types)
{
    // Bases first: derived entries copy their fields.
    types.Register<ViewBase>("ViewBase");
    // The name is a separate literal, not taken from the class, so renaming a class means changing
    // its string as well. A new component gets its own line in this list, below the line of its
    // base if that is registered here too.
    types.Register<ViewMain>("ViewMain");
    types.Register<ViewManagement>("ViewManagement");
    types.Register<ViewWaiting>("ViewWaiting");
    types.Register<InfoNotifyManager>("InfoNotifyManager");
    types.Register<ManagementViewStatus>("ManagementViewStatus");
    types.Register<CollectAllCanvas>("CollectAllCanvas");
    types.Register<NavigationLoader>("NavigationLoader");
    types.Register<ViewStoreUnlock>("ViewStoreUnlock");
    types.Register<ViewStoreUpgrade>("ViewStoreUpgrade");
    types.Register<ViewLockerRoomUpgrade>("ViewLockerRoomUpgrade");
    types.Register<ViewParkingUpgrade>("ViewParkingUpgrade");
    types.Register<ViewCheckInUpgrade>("ViewCheckInUpgrade");
    types.Register<CounterGUI>("CounterGUI");
    types.Register<ProductIcon>("ProductIcon");
    types.Register<ScrollViewProductIcon>("ScrollViewProductIcon");
}

} // namespace game
