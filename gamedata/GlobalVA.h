#pragma once

#include "DesignTables.h"
#include "Money.h"
#include "SuggestInfo.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "framework/AssetObject.h"
#include "framework/BoolAsset.h"
#include "framework/FloatAsset.h"
#include "framework/IntAsset.h"
#include "framework/VEvent.h"
#include "framework/VRefT.h"

#include <memory>
#include <vector>

namespace game
{

class InfoStudioAsset;
class ListDeptDetailsAsset;
class ListCheckInUIInfoAsset;
class ParkingLotUIInfoAsset;
class LockerRoomUIInfoAsset;
class UserInfoAsset;
class DsMissionAsset;
// Built by later work; the registry already hands them out by type (null until then).
class ManagementUIInfoAsset;
class ViewBoxingRingUIAsset;
class UserInfo;
struct LockerRoomUIInfo;

/// The registry through which code reaches the shared variable assets, events and design tables. It
/// is an authored asset ("variables/global_va.json") whose entries name other assets by id; the loading
/// sequence loads it and runs Init, after which the static properties below read its entries.
///
///     GlobalVA* registry = library.Get<GlobalVA>("global_va");
///     registry->Init();          // once per load; ReInit at the studio switch
///     DesignParse::Init();
///     float coach = GlobalVA::dsMiscAsset()->GetValueFloat(DsMiscKey::RoomCoach, 0);
///
/// Every property except cameraGame needs Init to have run: before it they throw std::logic_error,
/// so a use before the set-up fails loudly instead of reading nothing.
class GlobalVA : public AssetObject
{
public:
    static constexpr int kClosedPlaceId = 1000000;
    static constexpr int kCounterWrap = 2147483646;

    // --- Set-up ---
    void Init();
    void ReInit();

    static GlobalVA* instance() { return _instance.Get(); }

    /// False again once the registry that ran Init is gone (its engine ended).
    static bool isInited() { return _isInited && _instance.Get() != nullptr; }

    // --- Shared state ---
    static UserInfoAsset* userInfoAsset();
    static UserInfo& userInfo();
    static BoolAsset* toggleEnableTutorialCamera();
    static BoolAsset* togglePauseBehaviorManagerUpdate();
    static BoolAsset* togglePauseSpawnCar();
    static BoolAsset* togglePausePanAndZoom();
    static VRef_Transform* refTutorialCameraFollow();
    static SuggestInfoAsset* suggestInfoAsset();
    static SuggestInfo& suggestInfo();
    static OfflineMoneyAsset* offlineMoneyAsset();
    static BoolAsset* changeMoneyUIAsset();
    static BoolAsset* changeDiamondUIAsset();
    static VRef_Transform* refTutorialArrowTrans();
    static VEvent* eventNextStepTutorial();
    static BoolAsset* hasViewIsShow();
    static BoolAsset* isActiveExpressLaneAsset();
    static BoolAsset* isActiveExpressLineAsset();
    static BoolAsset* hasRenderCameraGame();
    static VEvent* actionStartCustomerMoveDept();
    static VEvent* actionSpawnCarTutorial();
    static VEvent* actionCameraFollowR01Room();
    static VEvent* actionShowTutorialArrowR01Room();
    static VEvent* actionCameraFollowLockerRoom();
    static VEvent* actionShowTutorialArrowLockerRoom();
    static VEvent* actionShowTutorialArrowParkingLot();
    static VEvent* actionCameraFollowParkingLot();
    static VEvent* callbackCheckFinishTutorial();
    static VEvent* userMoneyOnChange();
    static VEvent* userDiamondOnChange();
    static FloatAsset* aspectRatioCameraUI();
    static IntAsset* stateIconMissionNotify();
    static VEvent* evtSpawnCusFromBus();

    // --- Animator controllers of the training tools and of the customers training, by room type ---
    static engine::AnimatorController* toolR01RuntimeAnimator();
    static engine::AnimatorController* toolR02RuntimeAnimator();
    static engine::AnimatorController* toolR03RuntimeAnimator();
    static engine::AnimatorController* toolR04RuntimeAnimator();
    static engine::AnimatorController* toolR05RuntimeAnimator();
    static engine::AnimatorController* toolR06RuntimeAnimator();
    static engine::AnimatorController* cusR01RuntimeAnimator();
    static engine::AnimatorController* cusR02RuntimeAnimator();
    static engine::AnimatorController* cusR03RuntimeAnimator();
    static engine::AnimatorController* cusR04RuntimeAnimator();
    static engine::AnimatorController* cusR05RuntimeAnimator();
    static engine::AnimatorController* cusR06RuntimeAnimator();
    /// The world camera's object; null before Init or while nothing is published.
    static engine::Object* cameraGame();

    // --- Facility info models ---
    static InfoStudioAsset* infoStudioAsset();
    static ListCheckInUIInfoAsset* listCheckInUIInfoAsset();
    static ParkingLotUIInfoAsset* parkingLotUIInfoAsset();
    static LockerRoomUIInfoAsset* lockerRoomUIInfoAsset();
    /// The locker-room figures; null when the registry has no locker-room model.
    static LockerRoomUIInfo* lockerRoomUIInfo();

    // --- Design tables ("rows" give the table's row list) ---
    static DsMiscAsset* dsMiscAsset();
    static std::shared_ptr<std::vector<CheckInInfo>> dsCheckIn();
    static DsCheckInUnlockAsset* dsCheckInUnlockAsset();
    static std::shared_ptr<std::vector<ParkingLotInfo>> dsParkingLot();
    static std::shared_ptr<std::vector<StoreUnlockInfo>> dsStoreUnlock();
    static DsTutorialAsset* dsTutorialAsset();
    static std::shared_ptr<std::vector<TutorialInfo>> dsTutorial();
    static DsShopMoneyPrinterAsset* dsShopMoneyPrinterAsset();
    static std::shared_ptr<std::vector<DsSKU>> dsSKUR01();
    static std::shared_ptr<std::vector<DsSKU>> dsSKUR02();
    static std::shared_ptr<std::vector<DsSKU>> dsSKUR03();
    static std::shared_ptr<std::vector<DsSKU>> dsSKUR04();
    static std::shared_ptr<std::vector<DsSKU>> dsSKUR05();
    static std::shared_ptr<std::vector<DsSKU>> dsSKUR06();
    static DsOfflineNotifyAsset* dsOfflineNotifyAsset();
    static std::shared_ptr<std::vector<LockerRoomInfo>> dsLockerRoom();
    static std::shared_ptr<std::vector<DeptInformation>> dsDeptInformation();
    static std::shared_ptr<std::vector<StudioInformation>> dsStudioInformation();
    static DsCoachAsset* dsCoachAsset();
    static DsMainCharHpAndPowerAsset* dsMainCharHpAndPowerAsset();
    static DsBossHpAndPowerAsset* dsBossHpAndPowerAsset();

    // --- Missions, audio output, the income model and the ring screen ---
    static DsMissionAsset* dsMissionAsset();
    static engine::AudioMixerGroup* sfxGroup();
    static engine::AudioMixerGroup* musicGroup();
    /// Null, logged once, when the registry names no income model asset.
    static ManagementUIInfoAsset* managementUIInfoAsset();
    /// Null, logged once, when the registry names no ring state asset.
    static ViewBoxingRingUIAsset* viewBoxingRingUIAsset();

    // --- Customer ids and clocks ---
    static int generatorCounterCustomerIndex() { return _generatorCounterCustomerIndex; }

    /// 1,000,000 marks a service place that is not open, so it is skipped; the counter wraps to 0
    /// before the 32-bit limit.
    static void generatorCounterCustomerIndex(int value);

    /// Minutes since 1970-01-01 00:00 UTC, with fraction: the time base of every saved moment.
    static double GetTimeStampMins();
    static int GetTimeStampHours();
    static int GetTimeStampDays();

    /// When initialised: the leaving moment becomes now and the player state is written at once (the
    /// app is being left). Nothing before Init.
    static void SaveLastDateUserPlay();

    /// Copies local position, rotation and scale; nothing when either node is missing.
    static void CopyTransform(const engine::Node* from, engine::Node* to);

    static void Describe(engine::TypeBuilder<GlobalVA>& type);

private:
    static GlobalVA& Instance();

    engine::Ref<UserInfoAsset> _userInfo;
    engine::Ref<BoolAsset> _toggleEnableTutorialCamera;
    engine::Ref<BoolAsset> _togglePauseBehaviorManagerUpdate;
    engine::Ref<BoolAsset> _togglePauseSpawnCar;
    engine::Ref<BoolAsset> _togglePausePanAndZoom;
    engine::Ref<VRef_Transform> _refTutorialCameraFollow;
    engine::Ref<SuggestInfoAsset> _suggestInfoAsset;
    engine::Ref<OfflineMoneyAsset> _offlineMoneyAsset;
    engine::Ref<BoolAsset> _changeMoneyUIAsset;
    engine::Ref<BoolAsset> _changeDiamondUIAsset;
    engine::Ref<VRef_Transform> _refTutorialArrowTrans;
    engine::Ref<VEvent> _eventNextStepTutorial;
    engine::Ref<DsMiscAsset> _dsMisc;
    engine::Ref<DsCheckInAsset> _dsCheckIn;
    engine::Ref<DsCheckInUnlockAsset> _dsCheckInUnlockAsset;
    engine::Ref<DsParkingLotAsset> _dsParkingLot;
    engine::Ref<DsStoreUnlockAsset> _dsStoreUnlock;
    engine::Ref<DsTutorialAsset> _dsTutorialAsset;
    engine::Ref<DsShopMoneyPrinterAsset> _dsShopMoneyPrinterAsset;
    engine::Ref<DsSKUAsset> _dsSKUR01;
    engine::Ref<DsSKUAsset> _dsSKUR02;
    engine::Ref<DsSKUAsset> _dsSKUR03;
    engine::Ref<DsSKUAsset> _dsSKUR04;
    engine::Ref<DsSKUAsset> _dsSKUR05;
    engine::Ref<DsSKUAsset> _dsSKUR06;
    engine::Ref<VRef_EngineObject> refGameCamera;
    engine::Ref<BoolAsset> _hasViewIsShow;
    engine::Ref<DsOfflineNotifyAsset> _dsOfflineNotify;
    engine::Ref<BoolAsset> _isActiveExpressLane;
    engine::Ref<BoolAsset> _isActiveExpressLine;
    engine::Ref<DsLockerRoomAsset> _dsLockerRoom;
    engine::Ref<engine::AnimatorController> _toolR01RuntimeAnimator;
    engine::Ref<engine::AnimatorController> _toolR02RuntimeAnimator;
    engine::Ref<engine::AnimatorController> _toolR03RuntimeAnimator;
    engine::Ref<engine::AnimatorController> _toolR04RuntimeAnimator;
    engine::Ref<engine::AnimatorController> _toolR05RuntimeAnimator;
    engine::Ref<engine::AnimatorController> _toolR06RuntimeAnimator;
    engine::Ref<BoolAsset> _hasRenderCameraGame;
    engine::Ref<VEvent> _actionStartCustomerMoveDept;
    engine::Ref<VEvent> _actionSpawnCarTutorial;
    engine::Ref<VEvent> _actionCameraFollow_R01Room;
    engine::Ref<VEvent> _actionShowTutorialArrow_R01Room;
    engine::Ref<VEvent> _actionCameraFollow_LockerRoom;
    engine::Ref<VEvent> _actionShowTutorialArrow_LockerRoom;
    engine::Ref<VEvent> _actionShowTutorialArrow_ParkingLot;
    engine::Ref<VEvent> _actionCameraFollow_ParkingLot;
    engine::Ref<VEvent> _callbackCheckFinishTutorial;
    engine::Ref<VEvent> _userMoneyOnChange;
    engine::Ref<VEvent> _userDiamondOnChange;
    engine::Ref<engine::AnimatorController> _cusR01RuntimeAnimator;
    engine::Ref<engine::AnimatorController> _cusR02RuntimeAnimator;
    engine::Ref<engine::AnimatorController> _cusR03RuntimeAnimator;
    engine::Ref<engine::AnimatorController> _cusR04RuntimeAnimator;
    engine::Ref<engine::AnimatorController> _cusR05RuntimeAnimator;
    engine::Ref<engine::AnimatorController> _cusR06RuntimeAnimator;
    engine::Ref<DsDeptInformationAsset> _dsDeptInformation;
    engine::Ref<FloatAsset> _aspectRatioCameraUI;
    engine::Ref<DsStudioInformationAsset> _dsStudioInformation;
    engine::Ref<DsCoachAsset> _dsCoach;
    engine::Ref<IntAsset> _stateIconMissionNotify;
    engine::Ref<DsMainCharHpAndPowerAsset> _dsMainCharHpAndPowerAsset;
    engine::Ref<DsBossHpAndPowerAsset> _dsBossHpAndPowerAsset;
    engine::Ref<VEvent> _evtSpawnCusFromBus;
    // Facility info models.
    engine::Ref<InfoStudioAsset> _infoStudioAsset;
    engine::Ref<ListDeptDetailsAsset> _lstDeptDetailsAsset;
    engine::Ref<ListCheckInUIInfoAsset> _listCheckInUIInfoAsset;
    engine::Ref<ParkingLotUIInfoAsset> _parkingLotUIInfo;
    engine::Ref<LockerRoomUIInfoAsset> _lockerRoomUIInfo;
    // Missions and audio output.
    engine::Ref<DsMissionAsset> _dsMission;
    engine::Ref<ManagementUIInfoAsset> _managementUIInfoAsset;
    engine::Ref<ViewBoxingRingUIAsset> _viewBoxingRingUIAsset;
    engine::Ref<engine::AudioMixerGroup> _sfxGroup;
    engine::Ref<engine::AudioMixerGroup> _musicGroup;
    bool _loggedNoManagementUIInfo = false;
    bool _loggedNoViewBoxingRingUI = false;

    static engine::Ref<GlobalVA> _instance;
    static bool _isInited;
    static int _generatorCounterCustomerIndex;
};

} // namespace game
