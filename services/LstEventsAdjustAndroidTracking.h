#pragma once

namespace game
{

/// The second attribution service's event tokens (six characters each), one per attribution event.
/// They are this build's local stand-in tokens: nothing reads them, and no event goes to that service.
struct LstEventsAdjustAndroidTracking
{
    static constexpr const char* Session_start = "ands01";
    static constexpr const char* First_open = "andf02";
    static constexpr const char* Tutorial_start = "andt03";
    static constexpr const char* Tutorial_end = "andt04";
    static constexpr const char* Studio_unlock = "ands05";
    static constexpr const char* Mission_claim = "andm06";
    static constexpr const char* Offline_earning_claim = "ando07";
    static constexpr const char* Reward_vipcar_open = "andr08";
    static constexpr const char* Reward_investor_open = "andr09";
    static constexpr const char* Reward_doubleprofit_open = "andr10";
    static constexpr const char* Reward_bus_open = "andr11";
    static constexpr const char* Reward_express_lane_open = "andr12";
    static constexpr const char* Upgrade_checkin = "andu13";
};

} // namespace game
