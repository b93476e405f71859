/*
 * Makes the game's data asset classes known to the asset library under their text names, then
 * connects the engine services that some of those assets depend on. The first part works with the
 * library alone; the second runs only when an engine exists, so the types can also be registered
 * without one. Register has to run before assets of these types are loaded.
 */
#include "GameDataAssets.h"

#include "CheckInUIInfo.h"
#include "DeptDetails.h"
#include "DesignTables.h"
#include "DsMissionAsset.h"
#include "GlobalVA.h"
#include "InfoStudioAsset.h"
#include "LockerRoomUIInfo.h"
#include "ManagementUIInfo.h"
#include "Money.h"
#include "ParkingLotUIInfo.h"
#include "StudioConfigAsset.h"
#include "SuggestInfo.h"
#include "UserInfoAsset.h"
#include "ViewBoxingRingUI.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace game
{

void GameDataAssets::Register(VAssetLibrary& library)
{
    // The template argument and the text are paired by hand, and the compiler can't notice a
    // mismatch. A renamed class can keep its old text, so data that uses that name still finds it.
    library.RegisterType<DsCheckInAsset>("DsCheckInAsset");
    library.RegisterType<DsCheckInUnlockAsset>("DsCheckInUnlockAsset");
    library.RegisterType<DsDeptAsset>("DsDeptAsset");
    library.RegisterType<DsSKUAsset>("DsSKUAsset");
    library.RegisterType<DsResearchToolAsset>("DsResearchToolAsset");
    library.RegisterType<DsCoachAsset>("DsCoachAsset");
    library.RegisterType<DsDeptInformationAsset>("DsDeptInformationAsset");
    library.RegisterType<DsStoreUnlockAsset>("DsStoreUnlockAsset");
    library.RegisterType<DsLockerRoomAsset>("DsLockerRoomAsset");
    library.RegisterType<DsParkingLotAsset>("DsParkingLotAsset");
    library.RegisterType<DsStudioInformationAsset>("DsStudioInformationAsset");
    library.RegisterType<DsTutorialAsset>("DsTutorialAsset");
    library.RegisterType<DsShopMoneyPrinterAsset>("DsShopMoneyPrinterAsset");
    library.RegisterType<DsMainCharHpAndPowerAsset>("DsMainCharHpAndPowerAsset");
    library.RegisterType<DsBossHpAndPowerAsset>("DsBossHpAndPowerAsset");
    library.RegisterType<DsMiscAsset>("DsMiscAsset");
    library.RegisterType<DsOfflineNotifyAsset>("DsOfflineNotifyAsset");
    library.RegisterType<SuggestInfoAsset>("SuggestInfoAsset");
    library.RegisterType<OfflineMoneyAsset>("OfflineMoneyAsset");
    // Facility info models.
    library.RegisterType<StudioConfigAsset>("StudioConfigAsset");
    library.RegisterType<ListDeptDetailsAsset>("ListDeptDetailsAsset");
    library.RegisterType<InfoStudioAsset>("InfoStudioAsset");
    library.RegisterType<ListCheckInUIInfoAsset>("ListCheckInUIInfoAsset");
    library.RegisterType<LockerRoomUIInfoAsset>("LockerRoomUIInfoAsset");
    library.RegisterType<ParkingLotUIInfoAsset>("ParkingLotUIInfoAsset");
    library.RegisterType<ManagementUIInfoAsset>("ManagementUIInfoAsset");
    library.RegisterType<ViewBoxingRingUIAsset>("ViewBoxingRingUIAsset");
    library.RegisterType<GlobalVA>("GlobalVA");
    library.RegisterType<UserInfoAsset>("UserInfoAsset");
    library.RegisterType<DsMissionAsset>("DsMissionAsset");
    // The registry names animator controllers; without their resolver it would not load at all.
    if (engine::Engine::HasCurrent())
    {
        engine::Engine& engine = engine::Engine::Current();
        // The resolver keeps a reference to the engine and not a copy, so the engine has to
        // outlive its use.
        engine.GetAssets().RegisterResolver(
            std::string(engine::AnimationSystem::kControllerKind), [&engine](const std::string& id) {
                // The service is looked up when an id is resolved, not at registration. The cast
                // gives the lambda the base pointer as its return type.
                return static_cast<engine::Object*>(engine.GetService<engine::AnimationSystem>().LoadController(id));
            });
        // Its mixer groups, likewise: the audio system registers their resolver when it starts.
        engine.GetService<engine::AudioSystem>();
    }
}

} // namespace game
