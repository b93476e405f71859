/*
 * Gives the lookup texts of two data tables as compile-time constants, so code can name a row by
 * identifier instead of repeating a literal. An identifier can be renamed freely, but its text has
 * to match the table's key character for character, which the compiler can't check. The constants
 * are C string pointers and carry no value or value type, so compare them by content, for example
 * through std::string_view, and not with ==.
 */
#pragma once

namespace game
{

/// The keys of the misc tuning table (DsMiscAsset); each reader passes its own default.
class DsMiscKey
{
public:
    static constexpr const char* R02UnderConstruction = "r02_under_construction";
    static constexpr const char* R03UnderConstruction = "r03_under_construction";
    static constexpr const char* CheckinCounterUnderConstruction = "checkin_counter_under_construction";
    static constexpr const char* CustomerBonusMaxInBus = "customer_bonus_max_in_bus";
    static constexpr const char* CustomerConfigDivideValue = "customer_config_divide_value";
    static constexpr const char* CustomerSpeedMove = "customer_speed_move";
    static constexpr const char* EnableUseSuggestButton = "enable_use_suggest_button";
    // The Lane and Line keys differ by one letter in both identifier and text. They are separate
    // keys, so neither can stand in for the other.
    static constexpr const char* ExpressLaneMaxCustomerWait = "express_lane_max_customer_wait";
    static constexpr const char* ExpressLaneMinuteAffect = "express_lane_minute_affect";
    static constexpr const char* ExpressLineMaxCustomerWait = "express_line_max_customer_wait";
    static constexpr const char* ExpressLineMinuteAffect = "express_line_minute_affect";
    static constexpr const char* R04UnderConstruction = "r04_under_construction";
    // A key of its own that begins with the whole text of max_time_count_offline_earning, so a
    // lookup has to match complete keys and not prefixes.
    static constexpr const char* MaxTimeCountOfflineEarningIap = "max_time_count_offline_earning_iap";
    /// Shown only, by the offline reward screen.
    static constexpr const char* MaxTimeCountOfflineEarning = "max_time_count_offline_earning";
    static constexpr const char* MinTimeCountOfflineEarning = "min_time_count_offline_earning";
    static constexpr const char* MultiplyMoneyRewardAd = "multiply_money_reward_ad";
    // The number is part of the text; code that builds this key from a count has to stay within 1
    // to 3.
    static constexpr const char* MultiplyRewardVipCarTimes1 = "multiply_reward_vip_car_times_1";
    static constexpr const char* MultiplyRewardVipCarTimes2 = "multiply_reward_vip_car_times_2";
    static constexpr const char* MultiplyRewardVipCarTimes3 = "multiply_reward_vip_car_times_3";
    static constexpr const char* OfflineRewardFactor = "offline_reward_factor";
    static constexpr const char* RewardMultiplyProfitBack = "reward_multiply_profit_back";
    static constexpr const char* RewardMultiplyProfitFactor = "reward_multiply_profit_factor";
    static constexpr const char* RewardMultiplyProfitTime = "reward_multiply_profit_time";
    static constexpr const char* RewardRandomMoneyBack = "reward_random_money_back";
    static constexpr const char* TimeHideExtraBus = "time_hide_extra_bus";
    static constexpr const char* TimeShowExtraBus = "time_show_extra_bus";
    static constexpr const char* TimeShowSuggestButton = "time_show_suggest_button";
    // The text has perstore as one word, unlike the identifier, so total_employee_per_store would
    // not match it.
    static constexpr const char* TotalEmployeePerStore = "total_employee_perstore";
    static constexpr const char* VersionTestCurrent = "version_test_current";
    // vipcar is one word here and in the next key, while the multiply_reward_vip_car_times keys
    // split it.
    static constexpr const char* VipCarTimeAppear = "vipcar_time_appear";
    static constexpr const char* VipCarTimeDisappear = "vipcar_time_disappear";
    static constexpr const char* R05UnderConstruction = "r05_under_construction";
    static constexpr const char* R06UnderConstruction = "r06_under_construction";
    static constexpr const char* RoomCoach = "room_coach";
    static constexpr const char* ExpressAllMinuteAffect = "express_all_minute_affect";
};

/// The keys of the comeback-notification table (DsOfflineNotifyAsset).
class DsOfflineNotifyKey
{
public:
    // The unnumbered text is also the beginning of the three numbered ones below.
    static constexpr const char* NotifyComebackContent = "notify_comeback_content";
    static constexpr const char* NotifyComebackContentNo1 = "notify_comeback_content_no_1";
    static constexpr const char* NotifyComebackContentNo2 = "notify_comeback_content_no_2";
    static constexpr const char* NotifyComebackContentNo3 = "notify_comeback_content_no_3";
};

} // namespace game
