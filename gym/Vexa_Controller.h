#pragma once

#include "CheckInManager.h"
#include "CusManager.h"
#include "DeptManager.h"
#include "DirectionMap.h"
#include "EmojiControl.h"
#include "LockerRoom.h"
#include "MapManager.h"
#include "ParkingLot.h"
#include "RootDriven.h"
#include "VisitRecord.h"
#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "framework/VEvent.h"
#include "presentation/CameraPreviewPoseControl.h"
#include "presentation/CameraRenderModelControl.h"
#include "presentation/FocusVirtualCamera.h"
#include "presentation/PanAndZoom.h"
#include "presentation/Raycaster.h"
#include "presentation/TutorialVirtualCamera.h"
#include "presentation/VFXChangeClothingCustomerControl.h"
#include "presentation/VFXDamageControl.h"
#include "presentation/VFXPayingCustomerControl.h"
#include "presentation/VFXReceiveDiamondControl.h"
#include "presentation/VFXReceiveMoneyControl.h"

#include <set>
#include <string>

namespace game
{

/// The root of the game scene: it holds every manager, screen and effect of the scene, starts them in
/// a fixed order one step per frame (`LoadingSmooth`), then drives their frame and late updates in a
/// fixed order while `isReady`. It also picks the first screen, offers the offline reward at start and
/// on resume, saves the leaving time on pause and schedules the comeback notifications.
///
/// Members whose classes are not built yet are `Ref<Component>`s that must implement `RootDriven` (the
/// tutorial control `ITutorialControl`); a missing or wrongly typed member is logged once by name when
/// the staged start begins, and its steps do nothing but still take their frames.
///
///     Vexa_Controller::instance()->LoadingSmooth(true);   // the loading scene, once the root exists
///     while (!Vexa_Controller::instance()->isReady()) co_await engine::NextFrame{};
class Vexa_Controller : public engine::Behaviour
{
public:
    static constexpr const char* CMD_ShowNotification = "CMD_ShowNotification";
    static constexpr const char* kNotificationTitle = "Ravelgrit";
    /// The scene that switches to the second studio.
    static constexpr int kStudioLoadingScene = 4;

    /// The live root; null before the game scene exists and after it is gone.
    static Vexa_Controller* instance() { return _instance.Get(); }

    engine::Ref<VEvent> event_appPause;
    engine::Ref<VEvent> event_appResume;
    engine::Ref<MapManager> mapManager;
    engine::Ref<CusManager> cusManager;
    engine::Ref<ParkingLot> parkingLot;
    engine::Ref<CheckInManager> checkInManager;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<PanAndZoom> panAndZoom;
    engine::Ref<VFXReceiveMoneyControl> receiveMoneyControlFx;
    engine::Ref<VFXReceiveDiamondControl> receiveDiamondControlFx;
    engine::Ref<VFXPayingCustomerControl> payingCusControlFx;
    engine::Ref<VFXDamageControl> damageControlFx;
    engine::Ref<VFXChangeClothingCustomerControl> changeClothingCusFx;
    engine::Ref<Raycaster> raycaster;
    engine::Ref<DirectionMap> directionMap;
    engine::Ref<DeptManager> deptManager;
    engine::Ref<LockerRoom> lockerRoom;
    engine::Ref<EmojiControl> emojiControl;
    engine::Ref<engine::Component> tutorialControl;
    engine::Ref<FocusVirtualCamera> focusVirtualCamera;
    engine::Ref<CameraPreviewPoseControl> cameraPreviewPoseControl;
    engine::Ref<engine::Component> infoNotifyManager;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Component> boxingRingManager;
    engine::Ref<TutorialVirtualCamera> tutorialVirtualCamera;
    engine::Ref<CameraRenderModelControl> cameraRenderModelControl;
    engine::Ref<engine::Component> viewMain;
    engine::Ref<engine::Component> viewManagement;
    engine::Ref<engine::Component> viewExtraBus;
    engine::Ref<engine::Component> viewOfflineReward;
    engine::Ref<engine::Component> viewRewardMoney;
    engine::Ref<engine::Component> viewRewardX2;
    engine::Ref<engine::Component> viewVipCar;
    engine::Ref<engine::Component> viewExpressLane;
    engine::Ref<engine::Component> viewExpressLine;
    engine::Ref<engine::Component> viewSettings;
    engine::Ref<engine::Component> viewParkingUpgrade;
    engine::Ref<engine::Component> viewStoreUpgrade;
    engine::Ref<engine::Component> viewStoreUnlock;
    engine::Ref<engine::Component> viewCheckInUpgrade;
    engine::Ref<engine::Component> viewLockerRoomUpgrade;
    engine::Ref<engine::Component> viewTutorial;
    engine::Ref<engine::Component> viewWaiting;
    engine::Ref<engine::Component> viewNextStudio;
    engine::Ref<engine::Component> viewNewEarningMultiplier;
    engine::Ref<engine::Component> viewShop;
    engine::Ref<engine::Component> viewMission;
    engine::Ref<engine::Component> viewBoxingRing;
    engine::Ref<engine::Component> viewRating;
    engine::Ref<engine::Component> viewUnlockCity;
    engine::Ref<engine::Component> viewCoverUI;
    /// What the visits came to (counted by the customers' tasks, read by the state dump); optional.
    engine::Ref<VisitRecord> visitRecord;

    /// Stops a running staged start and starts it anew from stage 0. With `uiStartGame` false (the
    /// studio switch) no first screen is chosen.
    void LoadingSmooth(bool uiStartGame);

    bool isReady() const { return _isReady; }

    /// The staged start's stage: -1 before it starts, 0..18 while it runs, 19 once it is done.
    int stage() const { return _stage; }

    /// The switch to the second studio: the studio scene replaces every loaded scene, this one too.
    void EnableLoadingScene();

    /// The offline-earning cap in minutes ("max_time_count_offline_earning_iap", 0 when absent).
    static float GetMaxTimeCountOfflineEarning();

    void HandleAppPause();
    void HandleAppResume();
    void HandleRenderCameraGame();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    static void Describe(engine::TypeBuilder<Vexa_Controller>& type);

private:
    static void RegisterApi();
    void WireSeams();
    /// Adds (or removes) the pause, resume and world-camera listeners.
    void Listen(bool listen);
    /// Logs each missing or wrongly typed member once, by field name.
    void CheckWiring();
    void Report(const char* field, const char* problem);

    engine::Routine ProcessLoad(bool uiStartGame);
    engine::Routine ProcessRegisterApi();
    engine::Routine ProcessLoadUI(bool uiStartGame);
    void UpdateCurrentAspectRatioUI();
    void HandleUIStartGame();
    void CoreLogicCheckShowOfflineEarningStartGame();
    void HandleOfflineRewardLogic();
    void OfferOfflineReward();
    void ScheduleComebackNotifications();

    /// Runs one start step; a step that throws is logged and the start goes on, so loading never hangs.
    template <class F>
    void Step(const char* what, F&& step);

    static engine::Ref<Vexa_Controller> _instance;

    engine::RoutineHandle _loadingSmooth;
    bool _isReady = false;
    int _stage = -1;
    std::set<std::string> _reported;
};

} // namespace game
