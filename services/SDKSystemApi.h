#pragma once

namespace game
{

/// Command ids shared between the services and the game.
struct SDKSystemApi
{
    static constexpr const char* CMD_InfoNotifyNoAds = "CMD_InfoNotifyNoAds";
    static constexpr const char* CMD_ShowNotification = "CMD_ShowNotification";
    static constexpr const char* CMD_ViewWaitingShow = "CMD_ViewWaitingShow";
    static constexpr const char* CMD_ViewWaitingHide = "CMD_ViewWaitingHide";
    // Declared for callers; no component registers these.
    static constexpr const char* CMD_SaveLastDateUserPlay = "CMD_SaveLastDateUserPlay";
    static constexpr const char* CMD_FullAdsShowCounter = "CMD_FullAdsShowCounter";
    static constexpr const char* CMD_RewardAdsShowCounter = "CMD_RewardAdsShowCounter";
    static constexpr const char* CMD_GetVibrationSetting = "CMD_GetVibrationSetting";
};

} // namespace game
