#pragma once

#include "DsMission.h"
#include "Money.h"
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game
{

/// One department's saved levels. `lvlProfit` -1 means locked, 0 just unlocked.
struct DeptData
{
    std::string id;
    int lvlProfit = 0;
    int lvlHireSlot = 0;
    int lvlProductivity = 0;
    int lvlResearch1 = 0;
    int lvlResearch2 = 0;

    DeptData() = default;
    /// The five levels in order; `id` stays empty.
    DeptData(int profit, int hireSlot, int productivity, int research1, int research2);

    /// Copies the id and the five levels into `target`.
    void CloneData(DeptData& target) const;

    static void Describe(engine::TypeBuilder<DeptData>& type);
};

struct ParkingLotData
{
    int level = 0;
    int levelAdvertising = 0;

    static void Describe(engine::TypeBuilder<ParkingLotData>& type);
};

struct LockerRoomData
{
    int lvl = 0;

    static void Describe(engine::TypeBuilder<LockerRoomData>& type);
};

/// One check-in desk; `lvl` -1 while it is not hired.
struct CheckInData
{
    int lvl = 0;

    static void Describe(engine::TypeBuilder<CheckInData>& type);
};

/// The saved levels of every facility. The records are shared, so the commands can hand out the live
/// ones ("getDeptInfo", "CMD_GetAllCheckIn", "lockerRoomGetData").
struct DeptManagerInfo
{
    std::shared_ptr<ParkingLotData> parkingLotData = std::make_shared<ParkingLotData>();
    /// "STORE01" .. "STORE06" in order for a current save.
    std::vector<std::shared_ptr<DeptData>> arrDeptData;
    std::shared_ptr<LockerRoomData> lockerRoomData = std::make_shared<LockerRoomData>();
    /// Six desks, index 0 first.
    std::shared_ptr<std::vector<CheckInData>> arrCheckInData = std::make_shared<std::vector<CheckInData>>();

    static void Describe(engine::TypeBuilder<DeptManagerInfo>& type);
};

/// The player's one persistent record. Field order is the save file's key order. Times are minute
/// stamps (minutes since 1970-01-01 UTC) unless said otherwise.
class UserInfo
{
public:
    static constexpr int kDepartmentCount = 6;
    static constexpr int kCheckInCount = 6;

    int SAVE_VERSION = 0;
    int session = 0;
    bool enableSound = false;
    bool enableMusic = false;
    bool enableVibration = false;
    int statusTutorial = 0;
    bool isShowedRatting = false;
    int nFullAdsShow = 0;
    int nVideoAdsShow = 0;
    /// Local date-time ticks (100 ns since 0001-01-01) of the first day-count read; 0 until then.
    int64_t ticksFirstOpenTimeStamp = 0;
    int nVideoAdsInstantIncomeShow = 0;
    int nVideoAdsDoubleMoneyShown = 0;
    int nVideoAdsBusShown = 0;
    int nVideoAdsTrainingShow = 0;
    int currentStudioStay = 0;
    int currentBossUnlock = 0;
    int currentBossUserTry = 0;
    DeptManagerInfo deptManagerInfo;
    int diamond = 0;
    std::shared_ptr<std::vector<int>> lstMissionDone = std::make_shared<std::vector<int>>();
    std::shared_ptr<std::vector<DsMission>> lstMissionCurrent = std::make_shared<std::vector<DsMission>>();
    /// The stored amount, authoritative at load; `money` is the live one.
    double currency = 0.0;
    Money money;
    float moneyFactor = 1.0f;
    /// Day stamp (whole days since 1970-01-01 UTC) of the last load.
    int signInDays = 0;
    bool isRated = false;
    bool isClaimRewardFb = false;
    bool isClaimRewardDiscord = false;
    /// Banked offline minutes.
    double timeRewardOfflineNotReceived = 0.0;
    double appOutMoment = 0.0;
    double overMoneyX2Moment = 0.0;
    double timeEnoughTriggerNextBoss = 0.0;
    std::string currentTutorialId;
    std::string currentTutorialType;
    bool checkFinishTutorial = false;
    bool isFinishTutBoxingRing = false;

    /// Whole days since the first-open stamp, which the first read sets to now (local ticks).
    double userDay();
    /// `signInDays` = today's day stamp.
    void ResetNewDay();

    /// The new player's record at minute stamp `now`.
    static std::shared_ptr<UserInfo> NewPlayer(double now);
    /// A department with its id and levels.
    static std::shared_ptr<DeptData> MakeDept(const std::string& id, int lvlProfit);

    /// The save file's object: keys in field order, nested records as objects.
    nlohmann::ordered_json ToJson() const;
    /// Fills the keys present in `json` (absent ones keep their values, unknown ones are ignored). False
    /// with `error` naming the key when a value has the wrong kind; the record may then be half filled.
    /// A number out of its field's range keeps the field's value and is named in `outOfRange`.
    bool FromJson(const nlohmann::json& json, std::string& error, std::vector<std::string>* outOfRange = nullptr);

    static void Describe(engine::TypeBuilder<UserInfo>& type);

    // --- Command ids: money, settings, diamonds and session ---
    static constexpr const char* CMD_SaveUserData = "saveUserData";
    static constexpr const char* CMD_GetUserMoney = "getUserMoney";
    static constexpr const char* CMD_GetFactorRewardMoney = "getFactorRewardMoney";
    static constexpr const char* CMD_AddUserMoneyBonus = "addUserMoneyBonus";
    static constexpr const char* CMD_SetFactorRewardMoney = "setFactorRewardMoney";
    static constexpr const char* CMD_ChangeUserMoney = "changeUserMoney";
    static constexpr const char* CMD_CheckUserEnoughMoney = "checkUserEnoughMoney";
    static constexpr const char* CMD_GetSoundSetting = "getSoundSetting";
    static constexpr const char* CMD_GetVibrationSetting = "getVibrationSetting";
    static constexpr const char* CMD_GetMusicSetting = "getMusicSetting";
    static constexpr const char* CMD_ToggleSoundSetting = "toggleSoundSetting";
    static constexpr const char* CMD_ToggleVibrationSetting = "toggleVibrationSetting";
    static constexpr const char* CMD_ToggleMusicSetting = "toggleMusicSetting";
    static constexpr const char* CMD_GetUserDiamond = "getUserDiamond";
    static constexpr const char* CMD_ChangeUserDiamond = "changeUserDiamond";
    static constexpr const char* CMD_CheckUserEnoughDiamond = "checkUserEnoughDiamond";
    static constexpr const char* CMD_GetSession = "getSession";
    // --- Offline and double-income clocks ---
    static constexpr const char* CMD_ResetAppOutMoment = "resetAppOutMoment";
    static constexpr const char* CMD_GetOverMoneyX2Moment = "getOverMoneyX2Moment";
    static constexpr const char* CMD_CheckReceiveX2Money = "checkReceiveX2Money";
    static constexpr const char* CMD_GetTimeUserOffline = "getTimeUserOffline";
    static constexpr const char* CMD_GetTotalTimeOffReward = "getTotalOutTime";
    static constexpr const char* CMD_SetOverMoneyX2Moment = "setOverMoneyX2Moment";
    static constexpr const char* CMD_GetTimeRewardOfflineNotReceived = "getTimeRewardOfflineNotReceived";
    static constexpr const char* CMD_SetTimeRewardOfflineNotReceived = "setTimeRewardOfflineNotReceived";
    // --- Departments and studio ---
    static constexpr const char* CMD_GetDeptInfo = "getDeptInfo";
    static constexpr const char* CMD_CheckUnlockDept = "checkUnlockDept";
    static constexpr const char* CMD_UnlockDept = "unlockDept";
    static constexpr const char* CMD_GetLevelDept = "getLevelDept";
    static constexpr const char* CMD_GetTotalLevelAllDept = "getTotalLevelAllDept";
    static constexpr const char* CMD_IncreaseLevelDept = "increaseLevelDept";
    static constexpr const char* CMD_LimitLevelDept = "limitLevelDept";
    static constexpr const char* CMD_GetLevelSlot = "getLevelSlot";
    static constexpr const char* CMD_IncreaseLevelSlot = "increaseLevelSlot";
    static constexpr const char* CMD_LimitLevelSlot = "limitLevelSlot";
    static constexpr const char* CMD_GetLevelProductivity = "getLevelProductivity";
    static constexpr const char* CMD_IncreaseLevelProductivity = "increaseLevelProductivity";
    static constexpr const char* CMD_LimitLevelProductivity = "limitLevelProductivity";
    static constexpr const char* CMD_ClampNumberStudioCanSpawn = "clampNumberStudioCanSpawn";
    static constexpr const char* CMD_GetNumberStudioCanSpawn = "getNumberStudioCanSpawn";
    static constexpr const char* CMD_CheckPlayingStudio2 = "checkUnlockStudio2";
    static constexpr const char* CMD_SetPlayingStudio2 = "setPlayingStudio2";
    static constexpr const char* CMD_UnlockStudio2 = "unlockStudio2";
    static constexpr const char* CMD_GetLevelResearch1 = "getLevelResearch1";
    static constexpr const char* CMD_GetLevelResearch2 = "getLevelResearch2";
    static constexpr const char* CMD_IncreaseLevelResearch1 = "increaseLevelResearch1";
    static constexpr const char* CMD_IncreaseLevelResearch2 = "increaseLevelResearch2";
    static constexpr const char* CMD_LimitLevelResearch2 = "limitLevelResearch2";
    // --- Check-in, parking, locker room ---
    static constexpr const char* CMD_GetNumberCheckInUnlock = "CMD_GetNumberCheckInUnlock";
    static constexpr const char* CMD_CheckUnlockCheckIn = "CMD_CheckUnlockCheckIn";
    static constexpr const char* CMD_GetLevelCheckIn = "CMD_GetLevelCheckIn";
    static constexpr const char* CMD_IncreaseLevelCheckIn = "CMD_IncreaseLevelCheckIn";
    static constexpr const char* CMD_GetAllCheckIn = "CMD_GetAllCheckIn";
    static constexpr const char* CMD_ParkingLotGetLevel = "prkingLotGetLevel";
    static constexpr const char* CMD_ParkingLotGetLevelAdvertising = "parkingLotGetLevelAdvertising";
    static constexpr const char* CMD_ParkingLotIncreaseLevel = "parkingLotIncreaseLevel";
    static constexpr const char* CMD_ParkingLotIncreaseLevelAdvertising = "parkingLotIncreaseLevelAdvertising";
    static constexpr const char* CMD_LockerRoomGetLevel = "lockerRoomGetLevel";
    static constexpr const char* CMD_LockerRoomIncreaseLevel = "lockerRoomIncreaseLevel";
    static constexpr const char* CMD_LockerRoomGetData = "lockerRoomGetData";
    // --- Tutorial ---
    static constexpr const char* CMD_CheckFinishTutorial = "checkFinishTutorial";
    static constexpr const char* CMD_SetFinishTutorial = "setFinishTutorial";
    static constexpr const char* CMD_SetWorkTutorial = "setWorkTutorial";
    static constexpr const char* CMD_GetCurrentTutorialId = "getCurrentTutorialId";
    static constexpr const char* CMD_GetCurrentTutorialType = "getCurrentTutorialType";
    static constexpr const char* CMD_SetTutorialById = "setTutorialById";
    static constexpr const char* CMD_ForceTutorialId = "forceTutorialId";
    static constexpr const char* CMD_NextTutorialStep = "nextTutorialStep";
    static constexpr const char* CMD_IsAtTutorialIdType = "isAtTutorialIdType";
    static constexpr const char* CMD_CheckFinishTutBoxingRing = "CMD_CheckFinishTutBoxingRing";
    static constexpr const char* CMD_SetFinishTutBoxingRing = "CMD_SetFinishTutBoxingRing";
    // --- Missions ---
    static constexpr const char* CMD_GetListMissionDone = "getListMissionDone";
    static constexpr const char* CMD_AddMissionDone = "addMissionDone";
    static constexpr const char* CMD_GetListMissionCurrent = "getListMissionCurrent";
    static constexpr const char* CMD_UpdateListMissionCurrent = "updateListMissionCurrent";
    // --- Boss ---
    static constexpr const char* CMD_Boss_ChangeBossId = "CMD_Boss_ChangeBossId";
    static constexpr const char* CMD_Boss_GetCurrentBossId = "CMD_Boss_GetCurrentBossId";
    static constexpr const char* CMD_Boss_ChangeBossCurrentUserTry = "CMD_Boss_ChangeBossCurrentUserTry";
    static constexpr const char* CMD_Boss_GetCurrentBossCurrentUserTry = "CMD_Boss_GetCurrentBossCurrentUserTry";
    static constexpr const char* CMD_GetTimeEnoughTriggerNextBoss = "CMD_GetTimeEnoughTriggerNextBoss";
    static constexpr const char* CMD_SetTimeEnoughTriggerNextBoss = "CMD_SetTimeEnoughTriggerNextBoss";
    static constexpr const char* CMD_CheckEnoughTriggerNextBoss = "CMD_CheckEnoughTriggerNextBoss";
    // --- Rating and community rewards ---
    static constexpr const char* CMD_CheckAppIsRated = "CMD_CheckAppIsRated";
    static constexpr const char* CMD_SetAppIsRated = "CMD_SetAppIsRated";
    static constexpr const char* CMD_ClaimRewardFb = "CMD_ClaimRewardFb";
    static constexpr const char* CMD_CheckClaimRewardFb = "CMD_CheckClaimRewardFb";
    static constexpr const char* CMD_ClaimRewardDiscord = "CMD_ClaimRewardDiscord";
    static constexpr const char* CMD_CheckClaimRewardDiscord = "CMD_CheckClaimRewardDiscord";
};

} // namespace game
