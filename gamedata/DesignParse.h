#pragma once

#include "DesignTables.h"
#include "Money.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game
{

/// The one place where design-table rows become figures: prices, income per minute, training times,
/// model ids, parking, locker-room, fighter, shop, studio and tutorial rows. A static class; every query
/// is a pure lookup over the tables.
///
/// Usage: after GlobalVA::Init (or ReInit) the loading sequence runs DesignParse::Init(), which caches
/// the row lists of the check-in, check-in unlock, department information, locker-room, parking, unlock,
/// studio and tutorial tables. Misc, fighter and money-printer tables are read through GlobalVA at each
/// call; department, product and research tables are passed in.
///
/// Results: a price is the table's own amount (do not keep it past a re-import), or null when there is
/// none; ints give -1 and texts "" when there is no such value. A level that lies outside its table, a
/// missing table and a training time of 0 or less give that "none" answer instead of reading out of
/// range or dividing by zero.
class DesignParse
{
public:
    // --- Set-up ---
    static void Init();
    static void InitCheckInInfo();
    static void InitParkingLotInfo();
    static void InitStoreUnlockInfo();
    static void InitTutorialInfo();
    static void InitLockerRoomInfo();
    static void InitDeptInformation();
    static void InitStudioInformation();

    /// The current studio configuration's map number and locker-room limit, set by the studio model
    /// whenever it picks its configuration. Until then map 1 and no limit.
    static void SetCurrentStudioConfig(int mapNum, int lockerRoomLevelMaxUpgrade);

    static constexpr const char* moneyPack1Id = "MONEY_PACK_1";
    static constexpr const char* moneyPack2Id = "MONEY_PACK_2";
    static constexpr const char* moneyPack3Id = "MONEY_PACK_3";

    // --- Check-in counters (row L = counter level L) ---
    static bool CheckInSlotIsMax(int level);
    /// Counter `slot` 1..5 pays cost_2..cost_6, any other counter cost_1.
    static const Money* CheckInGetCostUpgrade(int level, int slot);
    static const CheckInUnlockInfo* GetCheckInUnlockInfo(int index);
    static const Money* CheckInGetCostUnlock(int index);
    static const Money* CheckInGetFee(int level);
    /// Customers per minute; the last row's when `level` is out of range.
    static float CheckInGetCustomerServed(int level);
    static std::string CheckInGetPrefabId(int level);

    // --- Department levels ---
    static const Money* GetUpgradeProfitPrice(DsDeptAsset* table, int level);
    static const Money* GetUpgradeSlotPrice(DsDeptAsset* table, int level);
    /// The number of leading rows with a hire price.
    static int SetMaxLevelSlot(DsDeptAsset* table);
    static const Money* GetUpgradeProductivityPrice(DsDeptAsset* table, int level);
    static int SetMaxLevelProductivity(DsDeptAsset* table);
    static const Money* GetIncomePerCustomer(DsDeptAsset* table, int level);
    static int GetMaxCusWaiting(DsDeptAsset* table, int level);
    static std::string GetName(DsDeptAsset* table, int level);
    /// The row's model id with the current map number inserted: "room_r01_05" on map 2 gives
    /// "room_r01_02_05".
    static std::string GetPrefabId(DsDeptAsset* table, int level);
    /// Seconds per training at productivity `level`.
    static float GetProcessing(int maxLevelProductivity, DsDeptAsset* table, int level);
    /// Trainings per minute of one slot, without the coach's cut; 0 for no training time.
    static float GetCustomerServed(int maxLevelProductivity, DsDeptAsset* table, int level);
    /// Income per minute of the department.
    static std::optional<Money> GetTotalProduct(
        DsDeptAsset* table,
        int levelProfit,
        int levelProduct,
        int levelSlot,
        int maxLevelProductivity,
        int levelResearch1,
        int levelResearch2,
        DsResearchToolAsset* research,
        int maxLevelResearchTool2);
    /// The gain in income per minute of the next profit level; -1 when either side has no income.
    static double GetIncreaseProductPrice(
        int maxLevelProfit,
        DsDeptAsset* table,
        int levelProfit,
        int levelProduct,
        int levelSlot,
        int maxLevelProduct,
        int levelResearch1,
        int levelResearch2,
        DsResearchToolAsset* research,
        int maxLevelResearchTool2);
    /// What one training pays with the research bonus.
    static std::optional<Money> GetEachProductPerSession(
        DsDeptAsset* table,
        int levelProfit,
        int levelResearch2,
        DsResearchToolAsset* research,
        int maxLevelResearchTool2);

    // --- Products (`level` is the profit level) ---
    static const DsSKU* GetSKU(DsDeptAsset* table, DsSKUAsset* products, const std::string& skuId);
    static const DsSKU* GetNextSKU(DsDeptAsset* table, DsSKUAsset* products, const std::string& skuId);
    static std::string GetNameProduct(DsDeptAsset* table, DsSKUAsset* products, int level);
    static std::string GetDescriptionProduct(DsDeptAsset* table, DsSKUAsset* products, int level);
    static std::string GetPoseId(DsDeptAsset* table, DsSKUAsset* products, int level);
    static int GetLevelUnlockCurrentProduct(DsDeptAsset* table, DsSKUAsset* products, int level);
    static int GetLevelUnlockNextProduct(DsDeptAsset* table, DsSKUAsset* products, int level);
    static int GetCoefficient(DsDeptAsset* table, DsSKUAsset* products, int level);
    static int GetNextCoefficient(DsDeptAsset* table, DsSKUAsset* products, int level);
    static int GetNextLevelCoefficient(DsDeptAsset* table, DsSKUAsset* products, int level);

    // --- Research ---
    /// The profit bonus as a fraction (50 % gives 0.5); -1 outside 0..maxLevelResearchTool2.
    static float
    GetResearchPercentIncreaseProfit(int maxLevelResearchTool2, DsResearchToolAsset* research, int levelResearch2);
    static int
    GetResearchIncreaseProfitDiamondPrice(int maxLevelResearchTool2, DsResearchToolAsset* research, int levelResearch2);
    /// The coach's cut of the training time: 0 below level 1, "room_coach" / 100 at level 1, -1 above.
    static float GetResearchPercentReduceTrainingTime(int levelResearch1);

    // --- Locker room (row L = level L) ---
    static const Money* LockerRoomGetUpgradeCost(int lvl);
    static int LockerRoomGetAmount(int lvl);
    static bool LockerRoomIsMaxUpgrade(int lvlCurrent);

    // --- Parking lot ---
    static const Money* GetParkingLotPriceUpgrade(int lvl);
    static const Money* GetParkingLotAdvertisingPriceUpgrade(int lvlAdvertising);
    static int GetParkingLotSpaces(int lvl);
    static float GetParkingLotCarsEntryPerMin(int lvl);
    static int GetLevelMaxCapacity();
    static int GetLevelMaxAdvertising();
    static float GetParkingLotTimeVipAppear();
    static float GetParkingLotTimeVipDisappear();
    static int GetParkingLotMultiplyRewardVipTimes1();
    static int GetParkingLotMultiplyRewardVipTimes2();
    static int GetParkingLotMultiplyRewardVipTimes3();

    // --- Fighters ---
    static const DsBossHpAndPower* GetCurrentBossInfo(int bossId);
    static const DsMainCharHpAndPower* GetMainInfo(int index);

    // --- Shop ---
    static const DsShopMoneyPrinter* GetInfoMoneyPack1();
    static const DsShopMoneyPrinter* GetInfoMoneyPack2();
    static const DsShopMoneyPrinter* GetInfoMoneyPack3();

    // --- Unlock prices, texts and studios ---
    static const Money* GetPriceUnlockForDept(const std::string& storeID);
    static const DeptInformation* GetDeptInformation(const std::string& deptId);
    static const StudioInformation* GetStudioInformation(const std::string& studioId);
    static const StudioInformation* GetStudioInformationNext(const std::string& currentStudioId);

    // --- Tutorial (ids and types compare exactly) ---
    static std::string GetFirstTutorialId();
    static std::string GetFirstTutorialTypeByID(const std::string& id);
    static const TutorialInfo* GetNextTutorialInfo(const std::string& id, const std::string& type);
    static bool TutorialStepIsMessage(const std::string& id, const std::string& type);
    /// The matching message row and the message rows of the same id right after it.
    static std::optional<std::vector<TutorialInfo>>
    GetListTutorialMessageInfo(const std::string& id, const std::string& type);
    static std::string GetNextTutorialId(const std::string& id);
    static std::string GetLastTutorialId();
    static std::string GetEmojiString(const std::string& id, const std::string& type);
    static int GetEmojiId(const std::string& id, const std::string& type);

private:
    static const DsShopMoneyPrinter* GetInfoMoneyPack(const char* id);

    static std::shared_ptr<std::vector<CheckInInfo>> _dsCheckIn;
    static std::shared_ptr<std::vector<CheckInUnlockInfo>> _dsCheckInUnlock;
    static std::shared_ptr<std::vector<DeptInformation>> _dsDeptInformation;
    static std::shared_ptr<std::vector<LockerRoomInfo>> _dsLockerRoom;
    static std::shared_ptr<std::vector<ParkingLotInfo>> dsParkingLot;
    static std::shared_ptr<std::vector<StoreUnlockInfo>> dsStoreUnlock;
    static std::shared_ptr<std::vector<StudioInformation>> _dsStudioInformation;
    static std::shared_ptr<std::vector<TutorialInfo>> dsTutorial;
    static int _mapNum;
    static int _lockerRoomLevelMaxUpgrade;
};

} // namespace game
