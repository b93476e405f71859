/*
 * Holds the game's shared assets in one registry object and hands them out through static getters.
 * Describe ties the JSON keys to the member references; Init then makes the object the shared
 * instance, builds the derived design data, puts the session flags back to their start values and
 * marks the registry ready. Getters go through Instance(), which throws until that is done, while
 * cameraGame and SaveLastDateUserPlay quietly do nothing instead. Once it is ready, a null result
 * from a pointer getter means that the registry has no such asset. The clocks and the customer
 * counter are static and work without a loaded registry.
 */
#include "GlobalVA.h"

#include "CheckInUIInfo.h"
#include "DsMissionAsset.h"
#include "InfoStudioAsset.h"
#include "LockerRoomUIInfo.h"
#include "ManagementUIInfo.h"
#include "ParkingLotUIInfo.h"
#include "UserInfoAsset.h"
#include "ViewBoxingRingUI.h"
#include "engine/core/Log.h"
#include "engine/core/SystemClock.h"

#include <cmath>
#include <stdexcept>

namespace game
{

// Filled by Init only while empty, so the first registry object stays the shared one, even across
// ReInit.
engine::Ref<GlobalVA> GlobalVA::_instance;
bool GlobalVA::_isInited = false;
// Shared by all customers and restarted at 0 by each full Init; later writes go through the
// setter, which applies the skip and wrap rules.
int GlobalVA::_generatorCounterCustomerIndex = 0;

// --- Section: set-up ---

void GlobalVA::Init()
{
    // A second call must change nothing, as the resets below would wipe flags that are in use by
    // then. ReInit is the way to force them.
    if (isInited())
    {
        return;
    }
    if (!_instance.Get())
    {
        _instance = this;
    }
    // An asset may be left out of the registry, so each one is tested before use. The tables are
    // generated before the ready flag is set, which keeps getters from handing them out too early.
    if (DsMiscAsset* misc = _dsMisc.Get())
    {
        misc->GenerateData();
    }
    if (DsCoachAsset* coach = _dsCoach.Get())
    {
        coach->GenerateData();
    }
    if (DsShopMoneyPrinterAsset* packs = _dsShopMoneyPrinterAsset.Get())
    {
        packs->GenerateData();
    }
    _generatorCounterCustomerIndex = 0;
    // The list holds copies of the references, but they point to the same assets, so SetValue
    // still reaches the shared flags. An entry that is not set is skipped.
    for (const engine::Ref<BoolAsset>& toggle :
         {_toggleEnableTutorialCamera, _togglePauseBehaviorManagerUpdate, _togglePauseSpawnCar, _togglePausePanAndZoom})
    {
        if (toggle.Get())
        {
            toggle->SetValue(false, std::nullopt, true, true);
        }
    }
    // Clears the follow target, so that the tutorial camera does not start on one left from an
    // earlier session.
    if (_refTutorialCameraFollow.Get())
    {
        _refTutorialCameraFollow->SetValue(nullptr, std::nullopt, true, true);
    }
    if (_hasViewIsShow.Get())
    {
        _hasViewIsShow->SetValue(false, std::nullopt, true, true);
    }
    for (const engine::Ref<BoolAsset>& express : {_isActiveExpressLane, _isActiveExpressLine})
    {
        if (express.Get())
        {
            express->SetValue(false);
        }
    }
    // Both the asset and the record inside it can be missing. Only the suggested department is
    // cleared; the other fields of the record keep their values.
    if (_suggestInfoAsset.Get() && _suggestInfoAsset->Value())
    {
        _suggestInfoAsset->Value()->dept = SuggestInfo::DeptSuggest::None;
    }
    // Unlike the flags above, this one starts as true.
    if (_hasRenderCameraGame.Get())
    {
        _hasRenderCameraGame->SetValue(true);
    }
    // Set last on purpose. Code run from the steps above, such as GenerateData or a listener to
    // one of the flags, cannot use the getters yet, since Instance() still throws.
    _isInited = true;
}

void GlobalVA::ReInit()
{
    // Dropping the flag lets Init pass its early return. Getters throw from here until Init ends.
    // The resets act on this object's own fields, so call it on the registered instance.
    _isInited = false;
    Init();
}

GlobalVA& GlobalVA::Instance()
{
    GlobalVA* registry = _instance.Get();
    // Both conditions are needed: the object is already set while Init is still running, but its
    // data is not complete. Failing loudly here points at a wrong start-up order instead of
    // passing a null on to distant code.
    if (!registry || !_isInited)
    {
        throw std::logic_error("GlobalVA is read before GlobalVA::Init ran: load the registry and call Init first");
    }
    return *registry;
}

// --- Section: entries ---

BoolAsset* GlobalVA::toggleEnableTutorialCamera()
{
    // The plain getters below follow this pattern: they throw before Init, and afterwards return
    // the asset or null when the registry entry is empty, so callers have to test the pointer.
    return Instance()._toggleEnableTutorialCamera.Get();
}

BoolAsset* GlobalVA::togglePauseBehaviorManagerUpdate()
{
    return Instance()._togglePauseBehaviorManagerUpdate.Get();
}

BoolAsset* GlobalVA::togglePauseSpawnCar()
{
    return Instance()._togglePauseSpawnCar.Get();
}

BoolAsset* GlobalVA::togglePausePanAndZoom()
{
    return Instance()._togglePausePanAndZoom.Get();
}

VRef_Transform* GlobalVA::refTutorialCameraFollow()
{
    return Instance()._refTutorialCameraFollow.Get();
}

SuggestInfoAsset* GlobalVA::suggestInfoAsset()
{
    // May be null; suggestInfo() further down reaches the record inside and throws instead.
    return Instance()._suggestInfoAsset.Get();
}

OfflineMoneyAsset* GlobalVA::offlineMoneyAsset()
{
    return Instance()._offlineMoneyAsset.Get();
}

BoolAsset* GlobalVA::changeMoneyUIAsset()
{
    return Instance()._changeMoneyUIAsset.Get();
}

BoolAsset* GlobalVA::changeDiamondUIAsset()
{
    return Instance()._changeDiamondUIAsset.Get();
}

VRef_Transform* GlobalVA::refTutorialArrowTrans()
{
    return Instance()._refTutorialArrowTrans.Get();
}

VEvent* GlobalVA::eventNextStepTutorial()
{
    // GlobalApi's tutorial command triggers this event after it has moved the player to the next
    // step.
    return Instance()._eventNextStepTutorial.Get();
}

BoolAsset* GlobalVA::hasViewIsShow()
{
    return Instance()._hasViewIsShow.Get();
}

BoolAsset* GlobalVA::isActiveExpressLaneAsset()
{
    // The express lane and the express line are two separate flags with almost the same name. Init
    // sets both to false.
    return Instance()._isActiveExpressLane.Get();
}

BoolAsset* GlobalVA::isActiveExpressLineAsset()
{
    return Instance()._isActiveExpressLine.Get();
}

BoolAsset* GlobalVA::hasRenderCameraGame()
{
    return Instance()._hasRenderCameraGame.Get();
}

VEvent* GlobalVA::actionStartCustomerMoveDept()
{
    return Instance()._actionStartCustomerMoveDept.Get();
}

VEvent* GlobalVA::actionSpawnCarTutorial()
{
    return Instance()._actionSpawnCarTutorial.Get();
}

VEvent* GlobalVA::actionCameraFollowR01Room()
{
    // The member and its JSON key have an underscore before the room name that the getter's name
    // drops; the same goes for the other camera and arrow events below.
    return Instance()._actionCameraFollow_R01Room.Get();
}

VEvent* GlobalVA::actionShowTutorialArrowR01Room()
{
    return Instance()._actionShowTutorialArrow_R01Room.Get();
}

VEvent* GlobalVA::actionCameraFollowLockerRoom()
{
    return Instance()._actionCameraFollow_LockerRoom.Get();
}

VEvent* GlobalVA::actionShowTutorialArrowLockerRoom()
{
    return Instance()._actionShowTutorialArrow_LockerRoom.Get();
}

VEvent* GlobalVA::actionShowTutorialArrowParkingLot()
{
    return Instance()._actionShowTutorialArrow_ParkingLot.Get();
}

VEvent* GlobalVA::actionCameraFollowParkingLot()
{
    return Instance()._actionCameraFollow_ParkingLot.Get();
}

VEvent* GlobalVA::callbackCheckFinishTutorial()
{
    return Instance()._callbackCheckFinishTutorial.Get();
}

VEvent* GlobalVA::userMoneyOnChange()
{
    return Instance()._userMoneyOnChange.Get();
}

VEvent* GlobalVA::userDiamondOnChange()
{
    return Instance()._userDiamondOnChange.Get();
}

FloatAsset* GlobalVA::aspectRatioCameraUI()
{
    return Instance()._aspectRatioCameraUI.Get();
}

IntAsset* GlobalVA::stateIconMissionNotify()
{
    return Instance()._stateIconMissionNotify.Get();
}

UserInfoAsset* GlobalVA::userInfoAsset()
{
    // The member and key are "_userInfo" without the Asset ending, although they hold the asset
    // and not the player state inside it.
    return Instance()._userInfo.Get();
}

UserInfo& GlobalVA::userInfo()
{
    UserInfoAsset* asset = userInfoAsset();
    // Returning a reference leaves no way to report a missing asset, so this throws. Code that can
    // do without the player state should test userInfoAsset() instead.
    if (!asset)
    {
        throw std::logic_error("GlobalVA has no player state: set \"_userInfo\" in variables/global_va.json");
    }
    return asset->info();
}

void GlobalVA::SaveLastDateUserPlay()
{
    // Leaving the app before the registry is ready must not throw, so there is simply nothing to
    // save in that case.
    if (!isInited())
    {
        return;
    }
    UserInfoAsset* asset = userInfoAsset();
    if (!asset)
    {
        return;
    }
    // The moment is stored in minutes since the Unix epoch, fractions included, so compare it with
    // GetTimeStampMins and not with the hour or day clock. It has to be set before SafeSave for
    // the save to contain it.
    asset->SetAppOutMoment(GetTimeStampMins());
    asset->SafeSave();
}

InfoStudioAsset* GlobalVA::infoStudioAsset()
{
    return Instance()._infoStudioAsset.Get();
}

ListCheckInUIInfoAsset* GlobalVA::listCheckInUIInfoAsset()
{
    return Instance()._listCheckInUIInfoAsset.Get();
}

ParkingLotUIInfoAsset* GlobalVA::parkingLotUIInfoAsset()
{
    return Instance()._parkingLotUIInfo.Get();
}

LockerRoomUIInfoAsset* GlobalVA::lockerRoomUIInfoAsset()
{
    return Instance()._lockerRoomUIInfo.Get();
}

LockerRoomUIInfo* GlobalVA::lockerRoomUIInfo()
{
    LockerRoomUIInfoAsset* asset = lockerRoomUIInfoAsset();
    // The raw pointer does not keep the record alive: use it at once and fetch it again later.
    // Null means that either the asset or its record is missing.
    return asset ? asset->Value().get() : nullptr;
}

VEvent* GlobalVA::evtSpawnCusFromBus()
{
    return Instance()._evtSpawnCusFromBus.Get();
}

engine::AnimatorController* GlobalVA::toolR01RuntimeAnimator()
{
    // Tool and customer animators come in two parallel sets, R01 to R06. Another room needs a
    // member, a getter and a Describe entry in both sets.
    return Instance()._toolR01RuntimeAnimator.Get();
}

engine::AnimatorController* GlobalVA::toolR02RuntimeAnimator()
{
    return Instance()._toolR02RuntimeAnimator.Get();
}

engine::AnimatorController* GlobalVA::toolR03RuntimeAnimator()
{
    return Instance()._toolR03RuntimeAnimator.Get();
}

engine::AnimatorController* GlobalVA::toolR04RuntimeAnimator()
{
    return Instance()._toolR04RuntimeAnimator.Get();
}

engine::AnimatorController* GlobalVA::toolR05RuntimeAnimator()
{
    return Instance()._toolR05RuntimeAnimator.Get();
}

engine::AnimatorController* GlobalVA::toolR06RuntimeAnimator()
{
    return Instance()._toolR06RuntimeAnimator.Get();
}

engine::AnimatorController* GlobalVA::cusR01RuntimeAnimator()
{
    return Instance()._cusR01RuntimeAnimator.Get();
}

engine::AnimatorController* GlobalVA::cusR02RuntimeAnimator()
{
    return Instance()._cusR02RuntimeAnimator.Get();
}

engine::AnimatorController* GlobalVA::cusR03RuntimeAnimator()
{
    return Instance()._cusR03RuntimeAnimator.Get();
}

engine::AnimatorController* GlobalVA::cusR04RuntimeAnimator()
{
    return Instance()._cusR04RuntimeAnimator.Get();
}

engine::AnimatorController* GlobalVA::cusR05RuntimeAnimator()
{
    return Instance()._cusR05RuntimeAnimator.Get();
}

engine::AnimatorController* GlobalVA::cusR06RuntimeAnimator()
{
    return Instance()._cusR06RuntimeAnimator.Get();
}

DsMiscAsset* GlobalVA::dsMiscAsset()
{
    // Init has already called GenerateData on this table, as it has for the coach and money
    // printer tables, so callers need not do it.
    return Instance()._dsMisc.Get();
}

DsCheckInUnlockAsset* GlobalVA::dsCheckInUnlockAsset()
{
    return Instance()._dsCheckInUnlockAsset.Get();
}

DsTutorialAsset* GlobalVA::dsTutorialAsset()
{
    // Gives the table asset itself; dsTutorial() below reads the same member but returns its rows.
    return Instance()._dsTutorialAsset.Get();
}

DsShopMoneyPrinterAsset* GlobalVA::dsShopMoneyPrinterAsset()
{
    return Instance()._dsShopMoneyPrinterAsset.Get();
}

DsOfflineNotifyAsset* GlobalVA::dsOfflineNotifyAsset()
{
    return Instance()._dsOfflineNotify.Get();
}

DsCoachAsset* GlobalVA::dsCoachAsset()
{
    return Instance()._dsCoach.Get();
}

DsMainCharHpAndPowerAsset* GlobalVA::dsMainCharHpAndPowerAsset()
{
    return Instance()._dsMainCharHpAndPowerAsset.Get();
}

DsBossHpAndPowerAsset* GlobalVA::dsBossHpAndPowerAsset()
{
    return Instance()._dsBossHpAndPowerAsset.Get();
}

std::shared_ptr<std::vector<CheckInInfo>> GlobalVA::dsCheckIn()
{
    auto* table = Instance()._dsCheckIn.Get();
    // The row getters below share this contract: a null pointer means that no table is set, which
    // differs from a table with an empty list. Test the result before looping. The shared_ptr
    // keeps the list alive for as long as the caller holds it.
    return table ? table->GetList() : nullptr;
}

std::shared_ptr<std::vector<ParkingLotInfo>> GlobalVA::dsParkingLot()
{
    auto* table = Instance()._dsParkingLot.Get();
    return table ? table->GetList() : nullptr;
}

std::shared_ptr<std::vector<StoreUnlockInfo>> GlobalVA::dsStoreUnlock()
{
    auto* table = Instance()._dsStoreUnlock.Get();
    return table ? table->GetList() : nullptr;
}

std::shared_ptr<std::vector<TutorialInfo>> GlobalVA::dsTutorial()
{
    auto* table = Instance()._dsTutorialAsset.Get();
    return table ? table->GetList() : nullptr;
}

std::shared_ptr<std::vector<DsSKU>> GlobalVA::dsSKUR01()
{
    // The six SKU tables have the same row type, one table for each of R01 to R06, so code that
    // picks by department has to choose the getter itself.
    auto* table = Instance()._dsSKUR01.Get();
    return table ? table->GetList() : nullptr;
}

std::shared_ptr<std::vector<DsSKU>> GlobalVA::dsSKUR02()
{
    auto* table = Instance()._dsSKUR02.Get();
    return table ? table->GetList() : nullptr;
}

std::shared_ptr<std::vector<DsSKU>> GlobalVA::dsSKUR03()
{
    auto* table = Instance()._dsSKUR03.Get();
    return table ? table->GetList() : nullptr;
}

std::shared_ptr<std::vector<DsSKU>> GlobalVA::dsSKUR04()
{
    auto* table = Instance()._dsSKUR04.Get();
    return table ? table->GetList() : nullptr;
}

std::shared_ptr<std::vector<DsSKU>> GlobalVA::dsSKUR05()
{
    auto* table = Instance()._dsSKUR05.Get();
    return table ? table->GetList() : nullptr;
}

std::shared_ptr<std::vector<DsSKU>> GlobalVA::dsSKUR06()
{
    auto* table = Instance()._dsSKUR06.Get();
    return table ? table->GetList() : nullptr;
}

std::shared_ptr<std::vector<LockerRoomInfo>> GlobalVA::dsLockerRoom()
{
    auto* table = Instance()._dsLockerRoom.Get();
    return table ? table->GetList() : nullptr;
}

std::shared_ptr<std::vector<DeptInformation>> GlobalVA::dsDeptInformation()
{
    auto* table = Instance()._dsDeptInformation.Get();
    return table ? table->GetList() : nullptr;
}

std::shared_ptr<std::vector<StudioInformation>> GlobalVA::dsStudioInformation()
{
    auto* table = Instance()._dsStudioInformation.Get();
    return table ? table->GetList() : nullptr;
}

SuggestInfo& GlobalVA::suggestInfo()
{
    SuggestInfoAsset* asset = suggestInfoAsset();
    // A missing asset and an asset without a record end in the same error, so the returned
    // reference refers to an existing record.
    if (!asset || !asset->Value())
    {
        throw std::logic_error("GlobalVA: variables/global_va.json names no suggestion asset");
    }
    return *asset->Value();
}

engine::Object* GlobalVA::cameraGame()
{
    GlobalVA* registry = _instance.Get();
    // Reads the instance directly instead of through Instance(), so asking for the camera too
    // early gives null and no exception. Null also covers a registry without a camera entry and an
    // entry that holds no camera at the moment.
    if (!registry || !_isInited || !registry->refGameCamera.Get())
    {
        return nullptr;
    }
    return registry->refGameCamera->Value().Get();
}

// --- Section: customer ids and clocks ---

void GlobalVA::generatorCounterCustomerIndex(int value)
{
    // Asking for kClosedPlaceId stores the number after it, so a customer id set here does not
    // collide with that reserved value. At kCounterWrap or above the count starts again at 0:
    // kCounterWrap - 1 is stored as it is, kCounterWrap becomes 0.
    if (value == kClosedPlaceId)
    {
        value = kClosedPlaceId + 1;
    }
    else if (value >= kCounterWrap)
    {
        value = 0;
    }
    _generatorCounterCustomerIndex = value;
}

double GlobalVA::GetTimeStampMins()
{
    // Keeps the fraction, so 90 seconds after the epoch gives 1.5; the hour and day clocks return
    // whole numbers.
    return engine::SystemClock::Get().UtcNow().ToUnixSeconds() / 60.0;
}

int GlobalVA::GetTimeStampHours()
{
    // Floor makes each number cover one full hour: 7199 seconds give 1 and 7200 give 2. A plain
    // cast would round times before the epoch up towards 0.
    return static_cast<int>(std::floor(engine::SystemClock::Get().UtcNow().ToUnixSeconds() / 3600.0));
}

int GlobalVA::GetTimeStampDays()
{
    // Days are counted in UTC, so the number changes at midnight UTC and not at the player's local
    // midnight: 86399 seconds give 0 and 86400 give 1.
    return static_cast<int>(std::floor(engine::SystemClock::Get().UtcNow().ToUnixSeconds() / 86400.0));
}

void GlobalVA::CopyTransform(const engine::Node* from, engine::Node* to)
{
    if (!from || !to)
    {
        return;
    }
    // Copies the placement relative to the parent; the parents themselves are left alone.
    // GlobalApi::CopyTransform behaves the same way, so keep the two in step.
    to->SetLocalPosition(from->GetLocalPosition());
    to->SetLocalRotation(from->GetLocalRotation());
    to->SetLocalScale(from->GetLocalScale());
}

// --- Section: missions, audio output, income model, ring screen ---

namespace
{

// Once per run: a missing owner is news, not noise.
void LogNotBuiltOnce(bool& logged, const char* entry, const char* type)
{
    // The flag is a member of the registry passed by reference, and Init does not clear it, so
    // ReInit does not bring the message back.
    if (!logged)
    {
        logged = true;
        engine::Log::Info(std::string("GlobalVA: ") + entry + " is empty: the game has no " + type + " yet");
    }
}

} // namespace

DsMissionAsset* GlobalVA::dsMissionAsset()
{
    // An empty entry is returned as null without a log line, unlike the two UI getters below.
    return Instance()._dsMission.Get();
}

engine::AudioMixerGroup* GlobalVA::sfxGroup()
{
    return Instance()._sfxGroup.Get();
}

engine::AudioMixerGroup* GlobalVA::musicGroup()
{
    // Null is a valid result here: GlobalApi passes it on to the music hook, which then uses the
    // player's own group.
    return Instance()._musicGroup.Get();
}

ManagementUIInfoAsset* GlobalVA::managementUIInfoAsset()
{
    // The registry is kept in a local because the once-only log flag is read and written on the
    // same object.
    GlobalVA& registry = Instance();
    ManagementUIInfoAsset* asset = registry._managementUIInfoAsset.Get();
    if (!asset)
    {
        LogNotBuiltOnce(registry._loggedNoManagementUIInfo, "managementUIInfoAsset", "ManagementUIInfoAsset");
    }
    return asset;
}

ViewBoxingRingUIAsset* GlobalVA::viewBoxingRingUIAsset()
{
    GlobalVA& registry = Instance();
    ViewBoxingRingUIAsset* asset = registry._viewBoxingRingUIAsset.Get();
    if (!asset)
    {
        LogNotBuiltOnce(registry._loggedNoViewBoxingRingUI, "viewBoxingRingUIAsset", "ViewBoxingRingUIAsset");
    }
    return asset;
}

void GlobalVA::Describe(engine::TypeBuilder<GlobalVA>& type)
{
    // The strings are the keys used in variables/global_va.json, so changing one means changing
    // that file too, while a C++ member can be renamed freely. A new asset member needs a line
    // here as well as a getter.
    type.Field("_userInfo", &GlobalVA::_userInfo);
    type.Field("_toggleEnableTutorialCamera", &GlobalVA::_toggleEnableTutorialCamera);
    type.Field("_togglePauseBehaviorManagerUpdate", &GlobalVA::_togglePauseBehaviorManagerUpdate);
    type.Field("_togglePauseSpawnCar", &GlobalVA::_togglePauseSpawnCar);
    type.Field("_togglePausePanAndZoom", &GlobalVA::_togglePausePanAndZoom);
    type.Field("_refTutorialCameraFollow", &GlobalVA::_refTutorialCameraFollow);
    type.Field("_suggestInfoAsset", &GlobalVA::_suggestInfoAsset);
    type.Field("_offlineMoneyAsset", &GlobalVA::_offlineMoneyAsset);
    type.Field("_changeMoneyUIAsset", &GlobalVA::_changeMoneyUIAsset);
    type.Field("_changeDiamondUIAsset", &GlobalVA::_changeDiamondUIAsset);
    type.Field("_refTutorialArrowTrans", &GlobalVA::_refTutorialArrowTrans);
    type.Field("_eventNextStepTutorial", &GlobalVA::_eventNextStepTutorial);
    // The endings are not uniform: some table keys end in "Asset", as "_dsTutorialAsset" does, and
    // others such as this one do not. Copy the key exactly when editing the JSON.
    type.Field("_dsMisc", &GlobalVA::_dsMisc);
    type.Field("_dsCheckIn", &GlobalVA::_dsCheckIn);
    type.Field("_dsCheckInUnlockAsset", &GlobalVA::_dsCheckInUnlockAsset);
    type.Field("_dsParkingLot", &GlobalVA::_dsParkingLot);
    type.Field("_dsStoreUnlock", &GlobalVA::_dsStoreUnlock);
    type.Field("_dsTutorialAsset", &GlobalVA::_dsTutorialAsset);
    type.Field("_dsShopMoneyPrinterAsset", &GlobalVA::_dsShopMoneyPrinterAsset);
    type.Field("_dsSKUR01", &GlobalVA::_dsSKUR01);
    type.Field("_dsSKUR02", &GlobalVA::_dsSKUR02);
    type.Field("_dsSKUR03", &GlobalVA::_dsSKUR03);
    type.Field("_dsSKUR04", &GlobalVA::_dsSKUR04);
    type.Field("_dsSKUR05", &GlobalVA::_dsSKUR05);
    type.Field("_dsSKUR06", &GlobalVA::_dsSKUR06);
    // This key has no leading underscore, unlike the others in the list.
    type.Field("refGameCamera", &GlobalVA::refGameCamera);
    type.Field("_hasViewIsShow", &GlobalVA::_hasViewIsShow);
    type.Field("_dsOfflineNotify", &GlobalVA::_dsOfflineNotify);
    // The keys for lane and line differ by one letter and fill different flags, so swapping them
    // would go unnoticed at load.
    type.Field("_isActiveExpressLane", &GlobalVA::_isActiveExpressLane);
    type.Field("_isActiveExpressLine", &GlobalVA::_isActiveExpressLine);
    type.Field("_dsLockerRoom", &GlobalVA::_dsLockerRoom);
    type.Field("_toolR01RuntimeAnimator", &GlobalVA::_toolR01RuntimeAnimator);
    type.Field("_toolR02RuntimeAnimator", &GlobalVA::_toolR02RuntimeAnimator);
    type.Field("_toolR03RuntimeAnimator", &GlobalVA::_toolR03RuntimeAnimator);
    type.Field("_toolR04RuntimeAnimator", &GlobalVA::_toolR04RuntimeAnimator);
    type.Field("_toolR05RuntimeAnimator", &GlobalVA::_toolR05RuntimeAnimator);
    type.Field("_toolR06RuntimeAnimator", &GlobalVA::_toolR06RuntimeAnimator);
    type.Field("_hasRenderCameraGame", &GlobalVA::_hasRenderCameraGame);
    type.Field("_actionStartCustomerMoveDept", &GlobalVA::_actionStartCustomerMoveDept);
    type.Field("_actionSpawnCarTutorial", &GlobalVA::_actionSpawnCarTutorial);
    type.Field("_actionCameraFollow_R01Room", &GlobalVA::_actionCameraFollow_R01Room);
    type.Field("_actionShowTutorialArrow_R01Room", &GlobalVA::_actionShowTutorialArrow_R01Room);
    type.Field("_actionCameraFollow_LockerRoom", &GlobalVA::_actionCameraFollow_LockerRoom);
    type.Field("_actionShowTutorialArrow_LockerRoom", &GlobalVA::_actionShowTutorialArrow_LockerRoom);
    type.Field("_actionShowTutorialArrow_ParkingLot", &GlobalVA::_actionShowTutorialArrow_ParkingLot);
    type.Field("_actionCameraFollow_ParkingLot", &GlobalVA::_actionCameraFollow_ParkingLot);
    type.Field("_callbackCheckFinishTutorial", &GlobalVA::_callbackCheckFinishTutorial);
    type.Field("_userMoneyOnChange", &GlobalVA::_userMoneyOnChange);
    type.Field("_userDiamondOnChange", &GlobalVA::_userDiamondOnChange);
    type.Field("_cusR01RuntimeAnimator", &GlobalVA::_cusR01RuntimeAnimator);
    type.Field("_cusR02RuntimeAnimator", &GlobalVA::_cusR02RuntimeAnimator);
    type.Field("_cusR03RuntimeAnimator", &GlobalVA::_cusR03RuntimeAnimator);
    type.Field("_cusR04RuntimeAnimator", &GlobalVA::_cusR04RuntimeAnimator);
    type.Field("_cusR05RuntimeAnimator", &GlobalVA::_cusR05RuntimeAnimator);
    type.Field("_cusR06RuntimeAnimator", &GlobalVA::_cusR06RuntimeAnimator);
    type.Field("_dsDeptInformation", &GlobalVA::_dsDeptInformation);
    type.Field("_aspectRatioCameraUI", &GlobalVA::_aspectRatioCameraUI);
    type.Field("_dsStudioInformation", &GlobalVA::_dsStudioInformation);
    type.Field("_dsCoach", &GlobalVA::_dsCoach);
    type.Field("_stateIconMissionNotify", &GlobalVA::_stateIconMissionNotify);
    type.Field("_dsMainCharHpAndPowerAsset", &GlobalVA::_dsMainCharHpAndPowerAsset);
    type.Field("_dsBossHpAndPowerAsset", &GlobalVA::_dsBossHpAndPowerAsset);
    type.Field("_evtSpawnCusFromBus", &GlobalVA::_evtSpawnCusFromBus);
    type.Field("_dsMission", &GlobalVA::_dsMission);
    type.Field("_managementUIInfoAsset", &GlobalVA::_managementUIInfoAsset);
    type.Field("_viewBoxingRingUIAsset", &GlobalVA::_viewBoxingRingUIAsset);
    type.Field("_sfxGroup", &GlobalVA::_sfxGroup);
    type.Field("_musicGroup", &GlobalVA::_musicGroup);
    type.Field("_infoStudioAsset", &GlobalVA::_infoStudioAsset);
    type.Field("_lstDeptDetailsAsset", &GlobalVA::_lstDeptDetailsAsset);
    type.Field("_listCheckInUIInfoAsset", &GlobalVA::_listCheckInUIInfoAsset);
    // These last two keys leave out the "Asset" ending that their getters, parkingLotUIInfoAsset
    // and lockerRoomUIInfoAsset, carry.
    type.Field("_parkingLotUIInfo", &GlobalVA::_parkingLotUIInfo);
    type.Field("_lockerRoomUIInfo", &GlobalVA::_lockerRoomUIInfo);
}

} // namespace game
