#pragma once

#include "engine/sdk/DebugPanel.h"

#include <array>
#include <string_view>
#include <vector>

namespace game
{

/// The debug panel's options: game speed, money and diamond cheats, the two audio channels, the ad
/// mediation debugger, the UI camera, the ring's god mode and the attribution test events. It keeps no state: each
/// option acts on the running game when pressed. Only the developer tools add it to the panel.
class SROptions
{
public:
    /// The attribution test events, in the panel's order.
    static constexpr std::array<std::string_view, 11> kTestEvents = {
        "first_open",
        "mission_claim",
        "offline_earning_x2",
        "reward_bus_click",
        "reward_express_all_click",
        "reward_offline_double_click",
        "reward_vipcar_click",
        "session_start",
        "studio_unlock",
        "unlock_shop_2",
        "unlock_shop_3"};

    /// Every option in declaration order, buttons and the two channel values.
    std::vector<engine::DebugOption> Options();

    /// A developer report with the save attached ("Upload Save Data _ yyyy-MM-dd HH:mm:ss", local time).
    void UploadSaveData();
    void DoubleSpeed();
    void NormalSpeed();
    void CheatMoney();
    void SplitMoney();
    void ResetMoney();
    void CheatDiamond();
    void SplitDiamond();
    void ResetDiamond();
    float GetSfxChanel() const;
    void SetSfxChanel(float decibels);
    float GetMusicChanel() const;
    void SetMusicChanel(float decibels);
    void ShowDebugMenuAds();
    void TurnOffCameraUI();
    void TurnOnCameraUI();
    void TurnOffGodMod();
    void TurnOnGodMod();
    /// Sends one attribution event by name, with no parameters, through the allow-list.
    void SendTestEvent(std::string_view name);

    /// max(2, money x money).
    static double CheatedMoney(double money);
    /// The square in single precision, rounded down, at most the largest int, then at least 2.
    static int CheatedDiamond(int diamonds);

private:
    /// Writes the money and raises its change event; nothing before the registry is ready.
    static void SetMoney(double money);
    static void SetDiamond(int diamonds);
    /// The ring's god mode, when the game scene's root has its ring manager.
    static void SetGodMod(bool on);
};

} // namespace game
