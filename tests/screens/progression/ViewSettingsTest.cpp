/*
 * Tests the settings screen: its switches, the save on close, its links and a money cheat.
 * SettingsScreen places it in a ShopWorld that records executed commands, so a switch is judged by
 * the player's flag, the command it ran and the state of its animator. Opening sends the commands
 * for the saved flags, a toggle flips its flag without saving, and closing saves and hands back to
 * the main screen. With the animation relay in place, that hand-over waits for the hide, so those
 * tests let half a second pass.
 */
#include "screens/progression/ViewSettings.h"

#include "ShopWorld.h"
#include "engine/core/Settings.h"
#include "engine/ui/Button.h"
#include "screens/progression/AppLinks.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

struct SettingsScreen
{
    SettingsScreen() { settings = &world.MakeScreen<ViewSettings>("ViewSettings", "view_settings"); }

    void Open() { world.Send("GE_Settings"); }

    ShopWorld world;
    ViewSettings* settings = nullptr;
};

// One saved setting for music and vibration, with the commands and the idle state that opening
// must produce from it.
struct SavedCase
{
    bool on;
    const char* music;
    const char* vibration;
    std::string_view idle;
};

// The second opening shows that the switches are applied again each time, not just when the screen
// is first built.
TEST(ViewSettingsTest, OpeningAppliesTheSavedSwitchesAgain)
{
    for (const SavedCase& c :
         {SavedCase{
              false,
              AudioController::CMD_DisableVolumeMusic,
              VibrationController::CMD_Vibration_DisableVibration,
              ViewSettings::kIdleOff},
          SavedCase{
              true,
              AudioController::CMD_EnableVolumeMusic,
              VibrationController::CMD_Vibration_EnableVibration,
              ViewSettings::kIdleOn}})
    {
        SettingsScreen s;
        s.world.info().enableMusic = c.on;
        s.world.info().enableVibration = c.on;
        for (int open = 0; open < 2; ++open)
        {
            // Clearing the record makes the counts below belong to this opening alone, without
            // commands from start-up or from the opening before.
            s.world.executed.clear();
            s.Open();
            EXPECT_EQ(s.world.Executed(c.music), 1) << c.on << " open " << open;
            EXPECT_EQ(s.world.Executed(c.vibration), 1);
            // The case leaves enableSound untouched, so the sound command is the enabling one in
            // both cases.
            EXPECT_EQ(s.world.Executed(AudioController::CMD_EnableVolumeSFX), 1) << "sound stays on";
            EXPECT_TRUE(ShopWorld::InState(s.settings->m_musicAnimator.Get(), c.idle));
            EXPECT_TRUE(ShopWorld::InState(s.settings->m_vibrationAnimator.Get(), c.idle));
            s.settings->ClickExitBtn();
            // The hide has to finish here so that the next opening starts from a hidden screen.
            s.world.Seconds(0.5);
        }
    }
}

// Follows the sound switch off and on again. At both steps the flag, the latest command and the
// select state have to agree.
TEST(ViewSettingsTest, TogglingTwiceReturnsTheFlagWithTheMatchingSelectState)
{
    SettingsScreen s;
    s.Open();
    s.settings->m_sfxBtn->onClick.Invoke();
    // One frame lets the animator act on the tap before its state is read.
    s.world.Frame();
    EXPECT_FALSE(s.world.info().enableSound);
    // Opening has already run the enabling command, so the latest of the two is compared, not a
    // count.
    EXPECT_EQ(
        s.world.LastOf({AudioController::CMD_EnableVolumeSFX, AudioController::CMD_DisableVolumeSFX}),
        AudioController::CMD_DisableVolumeSFX);
    EXPECT_TRUE(ShopWorld::InState(s.settings->m_sfxAnimator.Get(), ViewSettings::kSelectOff));
    s.settings->m_sfxBtn->onClick.Invoke();
    s.world.Frame();
    EXPECT_TRUE(s.world.info().enableSound);
    EXPECT_EQ(
        s.world.LastOf({AudioController::CMD_EnableVolumeSFX, AudioController::CMD_DisableVolumeSFX}),
        AudioController::CMD_EnableVolumeSFX);
    EXPECT_TRUE(ShopWorld::InState(s.settings->m_sfxAnimator.Get(), ViewSettings::kSelectOn));
    s.settings->m_vibrationBtn->onClick.Invoke();
    s.settings->m_musicBtn->onClick.Invoke();
    EXPECT_FALSE(s.world.info().enableVibration);
    EXPECT_FALSE(s.world.info().enableMusic);
    EXPECT_EQ(s.world.Executed(VibrationController::CMD_Vibration_DisableVibration), 1);
    // The player can flip several switches and cause a single write, when the screen closes.
    EXPECT_EQ(s.world.Executed(UserInfo::CMD_SaveUserData), 0) << "toggles save on close";
}

// The exit and the back button are pressed in the same frame, while the hide from the first press
// is still running. The second press must not save or hand back again.
TEST(ViewSettingsTest, ADoubleCloseSavesOnceAndHandsBackOnce)
{
    SettingsScreen s;
    s.Open();
    s.settings->ClickExitBtn();
    s.settings->m_backBtn->onClick.Invoke();
    s.world.Seconds(0.5);
    EXPECT_EQ(s.world.Executed(UserInfo::CMD_SaveUserData), 1);
    EXPECT_EQ(s.world.Count("GE_Main"), 1);
    EXPECT_FALSE(s.settings->IsShown());
}

// Without the relay there is no end of the hide to wait for, so both the hand-over and the save
// happen inside ClickExitBtn. No frame runs before the checks.
TEST(ViewSettingsTest, WithoutAnAnimationRelayTheCloseIsImmediate)
{
    SettingsScreen s;
    s.Open();
    s.settings->m_animEvent = nullptr;
    s.settings->ClickExitBtn();
    EXPECT_EQ(s.world.Count("GE_Main"), 1);
    EXPECT_EQ(s.world.Executed(UserInfo::CMD_SaveUserData), 1);
}

TEST(ViewSettingsTest, TheLinkButtonsOpenTheConfiguredAddresses)
{
    SettingsScreen s;
    // One address is set before the screen opens and the other two are left alone, so this link
    // must follow the setting while they use their defaults.
    engine::Settings::Get().SetString(AppLinks::kPrivacyKey, "https://example.org/our-privacy");
    s.Open();
    s.settings->m_policyBtn->onClick.Invoke();
    s.settings->m_FacebookBtn->onClick.Invoke();
    s.settings->m_DiscordBtn->onClick.Invoke();
    EXPECT_EQ(
        s.world.links().Opened(),
        (std::vector<std::string>{
            "https://example.org/our-privacy", AppLinks::kDefaultFacebook, AppLinks::kDefaultDiscord}));
}

// The cheat adds the square of the balance to it: 30 + 30 * 30 = 930. A balance of 0 would stay 0
// that way, so it gets 1,000,000 instead.
TEST(ViewSettingsTest, TheUnwiredCheatSquaresTheMoneyOrGivesAMillion)
{
    SettingsScreen s;
    EXPECT_EQ(s.settings->m_btnDoubleMoney.Get(), nullptr) << "not placed in the game's layout";
    s.world.info().money.SetValue(0.0);
    // With no button in the layout to press, the handler is called directly; it is static and
    // works on the shared player state.
    ViewSettings::OnButtonDoubleMoneyClick();
    EXPECT_DOUBLE_EQ(s.world.info().money.numberValue(), 1000000.0);
    s.world.info().money.SetValue(30.0);
    ViewSettings::OnButtonDoubleMoneyClick();
    EXPECT_DOUBLE_EQ(s.world.info().money.numberValue(), 930.0);
}

} // namespace
} // namespace game::test
