// The player-state commands of the facilities: departments and studio, check-in desks, parking lot and
// locker room. Every upgrade pays through "changeUserMoney" (or "changeUserDiamond"), whose deferred
// save also writes the raised level.
//
// --- Section: helpers ---
// --- Section: departments and studio ---
// --- Section: check-in ---
// --- Section: parking ---
// --- Section: locker room ---

#include "DeptDetails.h"
#include "DeptUIInfo.h"
#include "DesignParse.h"
#include "GlobalApi.h"
#include "GlobalVA.h"
#include "InfoStudioAsset.h"
#include "UserInfoAsset.h"
#include "engine/bt/BehaviorManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/VUtils.h"

#include <array>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

namespace game
{

namespace
{

// --- Section: helpers ---

// Analytics event names by department index (the name's number is the index + 1).
constexpr std::array<const char*, 8> kUpgradeDeptEvents = {
    "upgrade_shop_1",
    "upgrade_shop_2",
    "upgrade_shop_3",
    "upgrade_shop_4",
    "upgrade_shop_5",
    "upgrade_shop_6",
    "upgrade_shop_7",
    "upgrade_shop_8"};
// Indexed in step with the upgrade names above; the index check looks only at that table's size,
// so both tables must keep the same length.
constexpr std::array<const char*, 8> kUnlockDeptEvents = {
    "unlock_shop_1",
    "unlock_shop_2",
    "unlock_shop_3",
    "unlock_shop_4",
    "unlock_shop_5",
    "unlock_shop_6",
    "unlock_shop_7",
    "unlock_shop_8"};

// The coach is bought once: its cut of the training time exists at level 1 only.
constexpr int kMaxLevelResearch1 = 1;

// Must pass before either event table is indexed, because the lookups do no bounds check of their
// own. With eight names, 0 to 7 pass while -1 and 8 are refused.
bool IsDeptIndex(int deptIndex)
{
    return deptIndex >= 0 && deptIndex < static_cast<int>(kUpgradeDeptEvents.size());
}

/// A price argument: a boxed Money; null is "none" (the design queries' null price).
std::optional<Money> ReadPrice(ArgList args, size_t index)
{
    if (args[index].IsNull())
    {
        // An absent price stays distinct from a price of 0: the purchase commands refuse the
        // first, while a 0 still goes on to the payment.
        return std::nullopt;
    }
    return args.Get<Money>(index);
}

/// The studio's details of a department; null before the registry and the studio model are set up.
DeptDetails* DetailsOf(const std::string& deptId)
{
    if (!GlobalVA::isInited())
    {
        // Callers treat a missing result as "no design limits and nothing to refresh"; the
        // purchase itself still goes through.
        return nullptr;
    }
    InfoStudioAsset* studio = GlobalVA::infoStudioAsset();
    return studio ? studio->GetDeptDetail(deptId) : nullptr;
}

/// The customers' trees read a department's training time from their float global "rNNTimeProcess".
void UpdateServiceTime(const DeptDetails& details, const DeptData& dept)
{
    const std::string name = UserInfoAsset::GetIdTimeProcessBehaviourCus(dept.id);
    if (name.empty() || !engine::Engine::HasCurrent())
    {
        // Leaving early loses nothing from the purchase, since callers raise the level before they
        // come here.
        return;
    }
    auto& trees = engine::Engine::Current().GetService<engine::BehaviorManager>();
    if (!trees.HasGlobalFloat(name))
    {
        // Only a global that already exists is overwritten; this function never creates one.
        return;
    }
    // The time is worked out afresh from the levels, not from the global's present value, so
    // repeated calls do not stack the coach's cut. For instance, 20 seconds with a cut of 0.25
    // gives 20 - 20 * 0.25 = 15.
    const float seconds =
        DesignParse::GetProcessing(details.maxLevelProductivity, details.dsDept.Get(), dept.lvlProductivity);
    const float cut = DesignParse::GetResearchPercentReduceTrainingTime(dept.lvlResearch1);
    trees.SetGlobalFloat(name, seconds - seconds * cut);
}

// Expects an index that has passed IsDeptIndex and a level that has already been raised. Stored
// levels start at 0 and the event counts from 1, so a raise from 4 to 5 is sent as 6.
void SendUpgradeEvent(int deptIndex, const char* kind, int newLevel)
{
    GlobalApi::AnalyticSystemLogFirebaseUnity(
        kUpgradeDeptEvents[static_cast<size_t>(deptIndex)],
        {Dynamic("type"), Dynamic(kind), Dynamic("level"), Dynamic(newLevel + 1)});
}

// Takes the level after the raise and sends it counted from 1: going from 3 to 4 is reported as 5.
void SendLevelEvent(const char* eventName, int newLevel)
{
    GlobalApi::AnalyticSystemLogFirebaseUnity(eventName, {Dynamic("level"), Dynamic(newLevel + 1)});
}

} // namespace

// Charges the player by sending the negated price to the money command, and returns that command's
// answer. Since a true result means the money has been taken, callers put this last in their
// conditions, after every check that could still refuse the purchase.
bool UserInfoAsset::PayPrice(const Money& price)
{
    const double amount = price.numberValue();
    // A negative price would be an income; NaN is refused by the payment itself.
    if (amount < 0.0)
    {
        return false;
    }
    return ApiSystem::Execute<bool>(UserInfo::CMD_ChangeUserMoney, -amount);
}

// The callback is optional; while none is set this does nothing, so commands can call it without a
// check.
void UserInfoAsset::RefreshMissionIcon()
{
    if (updateMissionIconStatus)
    {
        updateMissionIconStatus();
    }
}

// --- Section: departments and studio ---

bool UserInfoAsset::UnlockDept(ArgList args)
{
    const std::string deptId = args.Get<std::string>(0);
    const std::optional<Money> price = ReadPrice(args, 1);
    const int deptIndex = args.Get<int>(2);
    std::shared_ptr<DeptData> dept = GetStoreData(deptId);
    if (!dept)
    {
        return false;
    }
    // A profit level below 0 marks a locked department. One that is already open reports success
    // before the price and index are looked at, so repeating the command does not charge again.
    if (dept->lvlProfit >= 0)
    {
        return true;
    }
    // The short-circuit order matters: a missing price or a bad index ends the test before
    // PayPrice can take money.
    if (!price || !IsDeptIndex(deptIndex) || !PayPrice(*price))
    {
        return false;
    }
    // Level 0 is the first open level, and writing it is what unlocks the department for the other
    // commands, which test for a value of at least 0.
    dept->lvlProfit = 0;
    Notice();
    DelaySave();
    RefreshMissionIcon();
    const char* eventName = kUnlockDeptEvents[static_cast<size_t>(deptIndex)];
    GlobalApi::AnalyticSystemLogFirebaseUnity(eventName, {});
    // Only the second and third departments, "unlock_shop_2" and "unlock_shop_3", are also
    // reported to AppsFlyer.
    if (deptIndex == 1 || deptIndex == 2)
    {
        GlobalApi::AnalyticSystemLogAppsflyer(eventName, {});
    }
    // The unlock is complete by now; without details only the UI reset and the unlock event are
    // skipped, and the result is still true.
    if (DeptDetails* details = DetailsOf(deptId))
    {
        if (details->deptUIInfo)
        {
            // The new department starts at level 0; research bought in the first gym stays.
            const DeptData fresh(0, 0, 0, dept->lvlResearch1, dept->lvlResearch2);
            // The UI values are reset before the unlock event is triggered, so that its listeners
            // find the new department's numbers and not the earlier ones.
            details->deptUIInfo->ResetDeptInfo(fresh);
            details->deptUIInfo->ResetProductivityInfo(fresh);
            details->deptUIInfo->ResetSlotInfo(fresh);
            details->deptUIInfo->ResetResearch1Info(fresh);
            details->deptUIInfo->ResetResearch2Info(fresh);
        }
        VUtils::SafeTrigger(details->eventNotifyUnlockStore.Get());
    }
    return true;
}

// One path serves all three levels: the kind selects which level to raise, its limit and its event
// text, and the checks, payment and notifications that follow are shared. A refusal returns false
// with the level untouched.
bool UserInfoAsset::UpgradeDeptLevel(ArgList args, DeptLevel kind)
{
    const std::string deptId = args.Get<std::string>(0);
    const std::optional<Money> cost = ReadPrice(args, 1);
    const int deptIndex = args.Get<int>(2);
    std::shared_ptr<DeptData> dept = GetStoreData(deptId);
    // A locked department is bought with "unlockDept", not raised.
    if (!dept || !cost || !IsDeptIndex(deptIndex) || dept->lvlProfit < 0)
    {
        return false;
    }
    DeptDetails* details = DetailsOf(deptId);
    // Points into the record that dept holds, so it stays usable across the payment for as long as
    // dept is in scope.
    int* level = nullptr;
    // Without details there is no known limit, and INT_MAX lets every practical level through. A
    // level of INT_MAX itself is still refused, so the increment cannot overflow.
    int max = INT_MAX;
    const char* kindName = nullptr;
    switch (kind)
    {
    case DeptLevel::Profit:
        level = &dept->lvlProfit;
        max = details ? details->maxLevelProfit : INT_MAX;
        kindName = "profit";
        break;
    case DeptLevel::Slot:
        level = &dept->lvlHireSlot;
        max = details ? details->maxLevelSlot : INT_MAX;
        kindName = "employee";
        break;
    case DeptLevel::Productivity:
        level = &dept->lvlProductivity;
        max = details ? details->maxLevelProductivity : INT_MAX;
        kindName = "productivity";
        break;
    }
    // The limit is tested before paying. With a maximum of 10, level 9 is charged and becomes 10,
    // while level 10 is refused at no cost.
    if (*level >= max || !PayPrice(*cost))
    {
        return false;
    }
    *level += 1;
    // Comes after the raise so that observers are told about the new level.
    Notice();
    if (kind == DeptLevel::Profit)
    {
        RefreshMissionIcon();
    }
    SendUpgradeEvent(deptIndex, kindName, *level);
    if (details)
    {
        VUtils::SafeTrigger(details->eventRefreshStore.Get());
        // Of the three kinds only productivity enters the training time, so the trees' global is
        // left alone for the other two.
        if (kind == DeptLevel::Productivity)
        {
            UpdateServiceTime(*details, *dept);
        }
    }
    return true;
}

// The diamond counterpart of UpgradeDeptLevel: the flag picks the coach (research 1) or research
// 2, and the order is again check, pay, raise, notify. Research needs an open department, too.
bool UserInfoAsset::UpgradeDeptResearch(ArgList args, bool coach)
{
    const std::string deptId = args.Get<std::string>(0);
    const int diamonds = args.Get<int>(1);
    const int deptIndex = args.Get<int>(2);
    std::shared_ptr<DeptData> dept = GetStoreData(deptId);
    // A negative price would give diamonds; a research table's "none" price (-1) is one.
    if (!dept || diamonds < 0 || !IsDeptIndex(deptIndex) || dept->lvlProfit < 0)
    {
        return false;
    }
    DeptDetails* details = DetailsOf(deptId);
    // A reference into the record, so the increment below changes the department's own level and
    // UpdateServiceTime then reads the raised value.
    int& level = coach ? dept->lvlResearch1 : dept->lvlResearch2;
    // The coach's limit is fixed and holds even without details; research 2 takes its limit from
    // the design data and is unbounded when there is none.
    const int max = coach ? kMaxLevelResearch1 : (details ? details->maxLevelResearchTool2 : INT_MAX);
    // For the coach, level 0 is charged and becomes 1, and the next attempt stops at 1 >= 1 before
    // any diamonds are taken. Negating the price cannot overflow, as negative prices were refused
    // above.
    if (level >= max || !ApiSystem::Execute<bool>(UserInfo::CMD_ChangeUserDiamond, -diamonds))
    {
        return false;
    }
    level += 1;
    Notice();
    SendUpgradeEvent(deptIndex, coach ? "research1" : "research2", level);
    if (details)
    {
        VUtils::SafeTrigger(details->eventRefreshStore.Get());
        // Research 2 plays no part in the training time formula, so only the coach changes the
        // trees' global.
        if (coach)
        {
            UpdateServiceTime(*details, *dept);
        }
    }
    return true;
}

// The handlers capture this object, so it must outlive their registration. For an unknown
// department the level queries answer -1, the changing commands answer false and the info query
// answers null.
void UserInfoAsset::RegisterDeptApis()
{
    AddCommand(UserInfo::CMD_GetDeptInfo, [this](ArgList args) -> Dynamic {
        std::shared_ptr<DeptData> dept = GetStoreData(args.Get<std::string>(0));
        return dept ? Dynamic(dept) : Dynamic();
    });
    AddCommand(UserInfo::CMD_CheckUnlockDept, [this](ArgList args) -> Dynamic {
        std::shared_ptr<DeptData> dept = GetStoreData(args.Get<std::string>(0));
        return dept != nullptr && dept->lvlProfit >= 0;
    });
    AddCommand(UserInfo::CMD_UnlockDept, [this](ArgList args) -> Dynamic { return UnlockDept(args); });
    // A negative answer covers both an unknown department and a locked one; callers that must tell
    // them apart need the info query.
    AddCommand(UserInfo::CMD_GetLevelDept, [this](ArgList args) -> Dynamic {
        std::shared_ptr<DeptData> dept = GetStoreData(args.Get<std::string>(0));
        return dept ? dept->lvlProfit : -1;
    });
    AddCommand(UserInfo::CMD_GetTotalLevelAllDept, [this](ArgList) -> Dynamic { return GetTotalLevelAllStore(); });
    AddCommand(UserInfo::CMD_IncreaseLevelDept, [this](ArgList args) -> Dynamic {
        return UpgradeDeptLevel(args, DeptLevel::Profit);
    });
    AddCommand(UserInfo::CMD_LimitLevelDept, [this](ArgList args) -> Dynamic {
        engine::Log::Warning("CMD_LimitLevelDept");
        std::shared_ptr<DeptData> dept = GetStoreData(args.Get<std::string>(0));
        if (!dept)
        {
            return false;
        }
        // Stores the argument as the level instead of clamping to it: level 7 with an argument of
        // 12 becomes 12. A negative argument locks the department again.
        dept->lvlProfit = args.Get<int>(1);
        Notice();
        return true;
    });
    AddCommand(UserInfo::CMD_GetLevelSlot, [this](ArgList args) -> Dynamic {
        std::shared_ptr<DeptData> dept = GetStoreData(args.Get<std::string>(0));
        return dept ? dept->lvlHireSlot : -1;
    });
    AddCommand(UserInfo::CMD_IncreaseLevelSlot, [this](ArgList args) -> Dynamic {
        return UpgradeDeptLevel(args, DeptLevel::Slot);
    });
    AddCommand(UserInfo::CMD_LimitLevelSlot, [this](ArgList args) -> Dynamic {
        std::shared_ptr<DeptData> dept = GetStoreData(args.Get<std::string>(0));
        if (!dept)
        {
            return false;
        }
        // Sets the slot level directly, up or down, without a payment.
        dept->lvlHireSlot = args.Get<int>(1);
        Notice();
        return true;
    });
    AddCommand(UserInfo::CMD_GetLevelProductivity, [this](ArgList args) -> Dynamic {
        std::shared_ptr<DeptData> dept = GetStoreData(args.Get<std::string>(0));
        return dept ? dept->lvlProductivity : -1;
    });
    AddCommand(UserInfo::CMD_IncreaseLevelProductivity, [this](ArgList args) -> Dynamic {
        return UpgradeDeptLevel(args, DeptLevel::Productivity);
    });
    AddCommand(UserInfo::CMD_LimitLevelProductivity, [this](ArgList args) -> Dynamic {
        std::shared_ptr<DeptData> dept = GetStoreData(args.Get<std::string>(0));
        if (!dept)
        {
            return false;
        }
        dept->lvlProductivity = args.Get<int>(1);
        Notice();
        return true;
    });
    AddCommand(UserInfo::CMD_ClampNumberStudioCanSpawn, [this](ArgList) -> Dynamic {
        int& studio = info().currentStudioStay;
        // Brings the stored studio number into 1 to 2, in place: 0 becomes 1 and 5 becomes 2.
        studio = studio <= 0 ? 1 : (studio > 2 ? 2 : studio);
        return true;
    });
    AddCommand(UserInfo::CMD_GetNumberStudioCanSpawn, [](ArgList) -> Dynamic {
        // Run for its effect on the stored studio number; the count returned below is a constant
        // and does not depend on it.
        ApiSystem::Execute<bool>(UserInfo::CMD_ClampNumberStudioCanSpawn);
        return UserInfo::kDepartmentCount;
    });
    AddCommand(UserInfo::CMD_CheckPlayingStudio2, [this](ArgList) -> Dynamic { return info().currentStudioStay == 2; });
    AddCommand(UserInfo::CMD_SetPlayingStudio2, [this](ArgList) -> Dynamic {
        info().currentStudioStay = 2;
        RefreshMissionIcon();
        return true;
    });
    AddCommand(UserInfo::CMD_UnlockStudio2, [this](ArgList args) -> Dynamic {
        const std::optional<Money> price = ReadPrice(args, 0);
        // Payment comes before the new life is released, so a refused price leaves the present
        // progress as it is.
        if (!price || !PayPrice(*price))
        {
            return false;
        }
        ReleaseNewLife();
        Notice();
        return true;
    });
    AddCommand(UserInfo::CMD_GetLevelResearch1, [this](ArgList args) -> Dynamic {
        std::shared_ptr<DeptData> dept = GetStoreData(args.Get<std::string>(0));
        return dept ? dept->lvlResearch1 : -1;
    });
    AddCommand(UserInfo::CMD_GetLevelResearch2, [this](ArgList args) -> Dynamic {
        std::shared_ptr<DeptData> dept = GetStoreData(args.Get<std::string>(0));
        return dept ? dept->lvlResearch2 : -1;
    });
    AddCommand(UserInfo::CMD_IncreaseLevelResearch1, [this](ArgList args) -> Dynamic {
        return UpgradeDeptResearch(args, true);
    });
    AddCommand(UserInfo::CMD_IncreaseLevelResearch2, [this](ArgList args) -> Dynamic {
        return UpgradeDeptResearch(args, false);
    });
    AddCommand(UserInfo::CMD_LimitLevelResearch2, [this](ArgList args) -> Dynamic {
        std::shared_ptr<DeptData> dept = GetStoreData(args.Get<std::string>(0));
        if (!dept)
        {
            return false;
        }
        dept->lvlResearch2 = args.Get<int>(1);
        Notice();
        return true;
    });
}

// --- Section: check-in ---

bool UserInfoAsset::UpgradeCheckIn(ArgList args)
{
    const int index = args.Get<int>(0);
    const std::optional<Money> price = ReadPrice(args, 1);
    std::vector<CheckInData>& desks = *info().deptManagerInfo.arrCheckInData;
    // Checked before the array is indexed; a bad index or a missing price ends here, ahead of any
    // charge.
    if (index < 0 || index >= static_cast<int>(desks.size()) || !price)
    {
        return false;
    }
    // This reference is held across the payment, so the desk array must not be resized before the
    // function returns.
    CheckInData& desk = desks[static_cast<size_t>(index)];
    // Desks are hired in order: one whose predecessor is not hired would be paid for and never counted.
    if (desk.lvl < 0 && index > 0 && desks[static_cast<size_t>(index) - 1].lvl < 0)
    {
        return false;
    }
    // An unhired desk cannot be at its maximum, so a "yes" for level -1 is taken to mean that
    // there is no table, and the limit is then not applied.
    const bool tableKnown = !DesignParse::CheckInSlotIsMax(-1);
    // Hiring, from level -1, skips the maximum test; it applies only to desks already hired.
    if ((desk.lvl >= 0 && tableKnown && DesignParse::CheckInSlotIsMax(desk.lvl)) || !PayPrice(*price))
    {
        return false;
    }
    // Sent before the increment because the old level tells a hire from an upgrade. The number is
    // the new stored level: a hire sends 0, and a raise from 2 to 3 sends 3.
    GlobalApi::AnalyticSystemLogFirebaseUnity(
        "upgrade_checkin", {Dynamic(desk.lvl == -1 ? "hire" : "upgrade"), Dynamic(desk.lvl + 1)});
    desk.lvl += 1;
    Notice();
    RefreshMissionIcon();
    VUtils::SafeTrigger(eventRefreshCheckIn.Get());
    return true;
}

void UserInfoAsset::RegisterCheckInApis()
{
    AddCommand(UserInfo::CMD_GetNumberCheckInUnlock, [this](ArgList) -> Dynamic {
        int count = 0;
        for (const CheckInData& desk : *info().deptManagerInfo.arrCheckInData)
        {
            // Counting stops at the first unhired desk, which relies on desks being hired in
            // order: levels 3, 0, -1, -1 give 2.
            if (desk.lvl < 0)
            {
                break;
            }
            ++count;
        }
        return count;
    });
    AddCommand(UserInfo::CMD_CheckUnlockCheckIn, [this](ArgList args) -> Dynamic {
        const int index = args.Get<int>(0);
        const std::vector<CheckInData>& desks = *info().deptManagerInfo.arrCheckInData;
        // The range test comes first, so an index outside the array answers false without being
        // used.
        return index >= 0 && index < static_cast<int>(desks.size()) && desks[static_cast<size_t>(index)].lvl >= 0;
    });
    AddCommand(UserInfo::CMD_GetLevelCheckIn, [this](ArgList args) -> Dynamic {
        const int index = args.Get<int>(0);
        const std::vector<CheckInData>& desks = *info().deptManagerInfo.arrCheckInData;
        // An index outside the array gets -1, the same answer as an unhired desk.
        return index >= 0 && index < static_cast<int>(desks.size()) ? desks[static_cast<size_t>(index)].lvl : -1;
    });
    AddCommand(UserInfo::CMD_IncreaseLevelCheckIn, [this](ArgList args) -> Dynamic { return UpgradeCheckIn(args); });
    AddCommand(
        UserInfo::CMD_GetAllCheckIn, [this](ArgList) -> Dynamic { return info().deptManagerInfo.arrCheckInData; });
}

// --- Section: parking ---

void UserInfoAsset::RegisterParkingApis()
{
    AddCommand(UserInfo::CMD_ParkingLotGetLevel, [this](ArgList) -> Dynamic {
        return info().deptManagerInfo.parkingLotData->level;
    });
    AddCommand(UserInfo::CMD_ParkingLotGetLevelAdvertising, [this](ArgList) -> Dynamic {
        return info().deptManagerInfo.parkingLotData->levelAdvertising;
    });
    AddCommand(UserInfo::CMD_ParkingLotIncreaseLevel, [this](ArgList args) -> Dynamic {
        const std::optional<Money> price = ReadPrice(args, 0);
        int& level = info().deptManagerInfo.parkingLotData->level;
        // A maximum below 0 means there is no parking table to test against.
        const int max = DesignParse::GetLevelMaxCapacity();
        // With a maximum of 5, level 4 is charged and becomes 5, after which the command refuses
        // without charging.
        if (!price || (max >= 0 && level >= max) || !PayPrice(*price))
        {
            return false;
        }
        level += 1;
        SendLevelEvent("upgrade_parking", level);
        Notice();
        RefreshMissionIcon();
        VUtils::SafeTrigger(eventUpdateParkingLot.Get());
        return true;
    });
    AddCommand(UserInfo::CMD_ParkingLotIncreaseLevelAdvertising, [this](ArgList args) -> Dynamic {
        const std::optional<Money> price = ReadPrice(args, 0);
        int& level = info().deptManagerInfo.parkingLotData->levelAdvertising;
        // Advertising has its own maximum, and as with the lot's level a negative one turns the
        // limit off.
        const int max = DesignParse::GetLevelMaxAdvertising();
        if (!price || (max >= 0 && level >= max) || !PayPrice(*price))
        {
            return false;
        }
        level += 1;
        SendLevelEvent("upgrade_advertising", level);
        Notice();
        // Shares its event with the lot's level, so listeners are called for a raise of either;
        // unlike that command, this one does not refresh the mission icon.
        VUtils::SafeTrigger(eventUpdateParkingLot.Get());
        return true;
    });
}

// --- Section: locker room ---

void UserInfoAsset::RegisterLockerRoomApis()
{
    AddCommand(UserInfo::CMD_LockerRoomGetLevel, [this](ArgList) -> Dynamic {
        return info().deptManagerInfo.lockerRoomData->lvl;
    });
    AddCommand(UserInfo::CMD_LockerRoomIncreaseLevel, [this](ArgList args) -> Dynamic {
        const std::optional<Money> price = ReadPrice(args, 0);
        int& level = info().deptManagerInfo.lockerRoomData->lvl;
        // A negative amount for level 0 stands for a missing table; the maximum is then not tested
        // and the price alone decides.
        const bool tableKnown = DesignParse::LockerRoomGetAmount(0) >= 0;
        if (!price || (tableKnown && DesignParse::LockerRoomIsMaxUpgrade(level)) || !PayPrice(*price))
        {
            return false;
        }
        // The level is a reference into the locker room's data, so this changes the stored value
        // that the level query reads.
        level += 1;
        SendLevelEvent("upgrade_locker_room", level);
        Notice();
        RefreshMissionIcon();
        VUtils::SafeTrigger(eventRefreshLockerRoom.Get());
        return true;
    });
    AddCommand(
        UserInfo::CMD_LockerRoomGetData, [this](ArgList) -> Dynamic { return info().deptManagerInfo.lockerRoomData; });
}

} // namespace game
