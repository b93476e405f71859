/*
 * Defines the UI event names as compile-time string views and gathers them in one array, so code
 * can use a single name or walk through the whole set. The array is written out by hand and does
 * not follow the constants by itself. The views point at string literals, which live as long as
 * the program, so they can be stored without copying the text.
 */
#pragma once

#include <array>
#include <string_view>

namespace game
{

/// The UI game events that open and close screens through the view package; each value is its own
/// name.
class GEMessageName
{
public:
    // The four boxing names lack the GE_ prefix of the others, so a filter on that prefix would
    // miss them.
    static constexpr std::string_view Boxing_SwipeLeft = "Boxing_SwipeLeft";
    static constexpr std::string_view Boxing_SwipeRight = "Boxing_SwipeRight";
    static constexpr std::string_view Boxing_SwipeUp = "Boxing_SwipeUp";
    static constexpr std::string_view Boxing_Tap = "Boxing_Tap";
    static constexpr std::string_view GE_Main = "GE_Main";
    static constexpr std::string_view GE_Settings = "GE_Settings";
    static constexpr std::string_view GE_Management = "GE_Management";
    static constexpr std::string_view GE_StoreUpgrade = "GE_StoreUpgrade";
    static constexpr std::string_view GE_StoreUnlock = "GE_StoreUnlock";
    static constexpr std::string_view GE_RewardMoney = "GE_RewardMoney";
    static constexpr std::string_view GE_Rewardx2 = "GE_Rewardx2";
    static constexpr std::string_view GE_VipCar = "GE_VipCar";
    static constexpr std::string_view GE_ParkingUpgrade = "GE_ParkingUpgrade";
    static constexpr std::string_view GE_FinishLoad = "GE_FinishLoad";
    static constexpr std::string_view GE_Tutorial = "GE_Tutorial";
    // GE_Portal_ names are events of their own. BoxingRing, Tutorial and Rating exist with and
    // without Portal_, but OfflineReward has only this form.
    static constexpr std::string_view GE_Portal_OfflineReward = "GE_Portal_OfflineReward";
    static constexpr std::string_view GE_ExtraBus = "GE_ExtraBus";
    // Lane and Line are two events that differ by one letter, so check which one a caller means.
    static constexpr std::string_view GE_ExpressLane = "GE_ExpressLane";
    static constexpr std::string_view GE_ExpressLine = "GE_ExpressLine";
    static constexpr std::string_view GE_CheckInUpgrade = "GE_CheckInUpgrade";
    static constexpr std::string_view GE_LockerRoomUpgrade = "GE_LockerRoomUpgrade";
    static constexpr std::string_view GE_Shop = "GE_Shop";
    // The prefix here is Portable_, not Portal_, so a search for GE_Portal_ does not find it.
    static constexpr std::string_view GE_Portable_Loading = "GE_Portable_Loading";
    static constexpr std::string_view GE_Loading = "GE_Loading";
    static constexpr std::string_view GE_Prestige = "GE_Prestige";
    static constexpr std::string_view GE_NewEarningMultiplier = "GE_NewEarningMultiplier";
    static constexpr std::string_view GE_Mission = "GE_Mission";
    static constexpr std::string_view GE_BoxingRing = "GE_BoxingRing";
    static constexpr std::string_view GE_Portal_BoxingRing = "GE_Portal_BoxingRing";
    static constexpr std::string_view GE_Portal_Tutorial = "GE_Portal_Tutorial";
    static constexpr std::string_view GE_TutBoxingRing = "GE_TutBoxingRing";
    static constexpr std::string_view GE_Rating = "GE_Rating";
    static constexpr std::string_view GE_Portal_Rating = "GE_Portal_Rating";
    // A further name also needs an entry in kAll and a larger array size. An entry too many fails
    // to compile, but a size raised without an entry leaves an empty view at the end.
    static constexpr std::string_view GE_UnlockCity = "GE_UnlockCity";

    /// Every name, in declaration order.
    static constexpr std::array<std::string_view, 34> kAll = {
        Boxing_SwipeLeft,
        Boxing_SwipeRight,
        Boxing_SwipeUp,
        Boxing_Tap,
        GE_Main,
        GE_Settings,
        GE_Management,
        GE_StoreUpgrade,
        GE_StoreUnlock,
        GE_RewardMoney,
        GE_Rewardx2,
        GE_VipCar,
        GE_ParkingUpgrade,
        GE_FinishLoad,
        GE_Tutorial,
        GE_Portal_OfflineReward,
        GE_ExtraBus,
        GE_ExpressLane,
        GE_ExpressLine,
        GE_CheckInUpgrade,
        GE_LockerRoomUpgrade,
        GE_Shop,
        GE_Portable_Loading,
        GE_Loading,
        GE_Prestige,
        GE_NewEarningMultiplier,
        GE_Mission,
        GE_BoxingRing,
        GE_Portal_BoxingRing,
        GE_Portal_Tutorial,
        GE_TutBoxingRing,
        GE_Rating,
        GE_Portal_Rating,
        GE_UnlockCity,
    };
};

} // namespace game
