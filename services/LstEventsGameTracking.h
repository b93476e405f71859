/*
 * Holds event-name text as compile-time constants, with no state and no functions. Names that vary
 * by department sit in three parallel arrays, one per kind of action, so a caller picks the array
 * by action and the slot by department; the other names are single constants. The members are
 * static constexpr and thus implicitly inline, so several source files can include this header
 * without a separate definition. The string is what gets sent, so changing one starts a new event
 * name, while renaming a constant affects only the code.
 */
#pragma once

#include <array>

namespace game
{

/// The analytics event names the game sends. The per-department arrays are indexed by department
/// index 0 to 7 (the name's number is the index plus 1).
struct LstEventsGameTracking
{
    // Slot 0 holds "upgrade_shop_1" and slot 7 "upgrade_shop_8", so a one-based department number
    // must be reduced by one first. Operator [] does not check the range. When the size of 8 is
    // raised, add the new names too: missing initialisers become null pointers without a compile
    // error.
    static constexpr std::array<const char*, 8> UpgradeDept = {
        "upgrade_shop_1",
        "upgrade_shop_2",
        "upgrade_shop_3",
        "upgrade_shop_4",
        "upgrade_shop_5",
        "upgrade_shop_6",
        "upgrade_shop_7",
        "upgrade_shop_8",
    };
    // Keeps the same slot order as UpgradeDept, so one department index serves all three arrays;
    // for example, index 2 gives "unlock_shop_3" here and "upgrade_shop_3" there.
    static constexpr std::array<const char*, 8> UnlockDept = {
        "unlock_shop_1",
        "unlock_shop_2",
        "unlock_shop_3",
        "unlock_shop_4",
        "unlock_shop_5",
        "unlock_shop_6",
        "unlock_shop_7",
        "unlock_shop_8",
    };
    // Must grow together with the other two arrays, or an index valid for one would run past the
    // end of another.
    static constexpr std::array<const char*, 8> ClickDept = {
        "click_shop_1",
        "click_shop_2",
        "click_shop_3",
        "click_shop_4",
        "click_shop_5",
        "click_shop_6",
        "click_shop_7",
        "click_shop_8",
    };

    // Distinct from "session_start" below; the two constants are not interchangeable. As these are
    // plain character pointers, comparing them with == compares addresses, so compare the text
    // instead.
    static constexpr const char* Session = "session";
    static constexpr const char* Session_start = "session_start";
    static constexpr const char* FirstOpen = "first_open";
    static constexpr const char* GameLaunch = "game_launch";
    static constexpr const char* LoadingSplashScreen = "loading_splash_screen";
    static constexpr const char* LoadFirebase = "load_firebase";
    static constexpr const char* TutorialDialog = "tutorial_dialog";
    static constexpr const char* LoadConfig = "load_config";
    static constexpr const char* LoadGlobalVa = "load_global_va";
    static constexpr const char* LoadData = "load_data";
    static constexpr const char* PushFirebaseProperties = "push_firebase_properties";
    static constexpr const char* LoadGameScene = "load_game_scene";
    static constexpr const char* LoadDone = "load_done";
    static constexpr const char* GamePlay = "game_play";
    static constexpr const char* RewardReceived = "reward_received";
    static constexpr const char* LoadAsset = "load_asset";
    static constexpr const char* TutorialStart = "tutorial_start";
    static constexpr const char* TutorialEnd = "tutorial_end";
    static constexpr const char* ClickParking = "click_parking";
    static constexpr const char* ClickCheckIn = "click_check_in";
    static constexpr const char* ClickLockerRoom = "click_locker_room";
    static constexpr const char* UpgradeParking = "upgrade_parking";
    static constexpr const char* UpgradeAdvertising = "upgrade_advertising";
    static constexpr const char* UpgradeLockerRoom = "upgrade_locker_room";
    // Written "checkin" as one word, unlike "click_check_in" above. Anything that matches on the
    // text has to use each spelling exactly.
    static constexpr const char* UpgradeCheckIn = "upgrade_checkin";
    static constexpr const char* TutorialHandShow = "tutorial_hand_show";
    static constexpr const char* TutorialHandClick = "tutorial_hand_click";
    static constexpr const char* RewardVipcarShow = "reward_vipcar_show";
    static constexpr const char* RewardVipcarOpen = "reward_vipcar_open";
    static constexpr const char* RewardVipcarClick = "reward_vipcar_click";
    static constexpr const char* RewardInvestorShow = "reward_investor_show";
    static constexpr const char* RewardInvestorOpen = "reward_investor_open";
    static constexpr const char* RewardInvestorClick = "reward_investor_click";
    // This reward has open and click names but no show name, unlike the vipcar and investor
    // groups.
    static constexpr const char* RewardDoubleprofitOpen = "reward_doubleprofit_open";
    static constexpr const char* RewardDoubleprofitClick = "reward_doubleprofit_click";
    static constexpr const char* RewardBusShow = "reward_bus_show";
    static constexpr const char* RewardBusOpen = "reward_bus_open";
    static constexpr const char* RewardBusClick = "reward_bus_click";
    static constexpr const char* RewardExpressLaneShow = "reward_express_lane_show";
    static constexpr const char* RewardExpressLaneOpen = "reward_express_lane_open";
    static constexpr const char* RewardExpressLaneClick = "reward_express_lane_click";
    // The "line" names differ from the "lane" names above by one letter and are separate events,
    // so check which group a call site means.
    static constexpr const char* RewardExpressLineShow = "reward_express_line_show";
    static constexpr const char* RewardExpressLineOpen = "reward_express_line_open";
    static constexpr const char* RewardExpressLineClick = "reward_express_line_click";
    // The "all" group has show and click names, with no open name.
    static constexpr const char* RewardExpressAllShow = "reward_express_all_show";
    static constexpr const char* RewardExpressAllClick = "reward_express_all_click";
    static constexpr const char* RewardOfflineDoubleClick = "reward_offline_double_click";
    static constexpr const char* TransferCurrency = "transfer_currency";
    static constexpr const char* MissionInProgress = "mission_in_progress";
    static constexpr const char* MissionFinish = "mission_finish";
    static constexpr const char* MissionClaim = "mission_claim";
    // The constant pads the room number with a zero but the text does not: R01 sends
    // "permanent_update_room_1". Text built from a number must leave the padding out.
    static constexpr const char* PermanentUpdateRoom_R01 = "permanent_update_room_1";
    static constexpr const char* PermanentUpdateRoom_R02 = "permanent_update_room_2";
    static constexpr const char* PermanentUpdateRoom_R03 = "permanent_update_room_3";
    static constexpr const char* PermanentUpdateRoom_R04 = "permanent_update_room_4";
    static constexpr const char* PermanentUpdateRoom_R05 = "permanent_update_room_5";
    static constexpr const char* PermanentUpdateRoom_R06 = "permanent_update_room_6";
    static constexpr const char* StudioUnlock = "studio_unlock";
    static constexpr const char* OfflineEarningShow = "offline_earning_show";
    static constexpr const char* OfflineEarningClaim = "offline_earning_claim";
    static constexpr const char* OfflineEarningX2 = "offline_earning_x2";
};

} // namespace game
