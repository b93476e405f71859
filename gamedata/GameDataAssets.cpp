#include "GameDataAssets.h"

#include "DesignTables.h"
#include "DsMission.h"
#include "GlobalVA.h"
#include "Money.h"
#include "SuggestInfo.h"
#include "UserInfoAsset.h"

namespace game
{

void GameDataAssets::Register(VAssetLibrary& library)
{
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
    library.RegisterType<GlobalVA>("GlobalVA");
    library.RegisterType<UserInfoAsset>("UserInfoAsset");
    library.RegisterType<DsMissionAsset>("DsMissionAsset");
}

} // namespace game
