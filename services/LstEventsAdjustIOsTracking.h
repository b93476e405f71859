#pragma once

namespace game
{

/// The second attribution service's event tokens on the other phone platform (six characters each), one per attribution
/// event. They are this build's local stand-in tokens: nothing reads them, and no event goes to that service.
struct LstEventsAdjustIOsTracking
{
    static constexpr const char* Session_start = "ioss01";
    static constexpr const char* First_open = "iosf02";
    static constexpr const char* Tutorial_start = "iost03";
    static constexpr const char* Tutorial_end = "iost04";
    static constexpr const char* Studio_unlock = "ioss05";
    static constexpr const char* Mission_claim = "iosm06";
    static constexpr const char* Offline_earning_claim = "ioso07";
    static constexpr const char* Reward_vipcar_open = "iosr08";
    static constexpr const char* Reward_investor_open = "iosr09";
    static constexpr const char* Reward_doubleprofit_open = "iosr10";
    static constexpr const char* Reward_bus_open = "iosr11";
    static constexpr const char* Reward_express_lane_open = "iosr12";
    static constexpr const char* Upgrade_checkin = "iosu13";
};

} // namespace game
