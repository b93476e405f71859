/*
 * Opens the settings pop-up on its UI message, sends the stored sound, music and vibration flags
 * out to the audio and vibration commands, and lets the player flip them. The flags live behind
 * UserInfo commands and are not cached here: opening reads them, a click toggles one and works
 * with the value that comes back. Both paths then apply the value and play the matching switch
 * animation. Exit and back share one handler, which saves the player state before the view closes
 * towards the main screen.
 */
#include "ViewSettings.h"

#include "AppLinks.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/UserInfo.h"
#include "presentation/AnimEvents.h"
#include "presentation/AudioController.h"
#include "presentation/GameUtilities.h"
#include "services/VibrationController.h"

namespace game
{
namespace
{

// Old listeners go first, so wiring the same button again leaves one handler; with two, one click
// would toggle a setting twice and end where it began. A null button is skipped.
void Wire(engine::ui::Button* button, std::function<void()> onClick)
{
    if (button == nullptr)
    {
        return;
    }
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(*button, std::move(onClick));
}

void Execute(const char* command)
{
    ApiSystem::Execute(command, ApiSystem::NO_PARAMS());
}

} // namespace

void ViewSettings::StartComponent()
{
    // The dereference of m_view below relies on this load having succeeded.
    if (!LoadView())
    {
        return;
    }
    PrefabModule& view = *m_view;
    m_exitBtn = view.GetElementT<engine::ui::Button>("exitBtn");
    m_sfxBtn = view.GetElementT<engine::ui::Button>("sfxBtn");
    m_musicBtn = view.GetElementT<engine::ui::Button>("musicBtn");
    m_vibrationBtn = view.GetElementT<engine::ui::Button>("vibrationBtn");
    m_sfxAnimator = view.GetElementT<engine::Animator>("sfxAnimator");
    m_musicAnimator = view.GetElementT<engine::Animator>("musicAnimator");
    m_vibrationAnimator = view.GetElementT<engine::Animator>("vibrationAnimator");
    // The cheat is not placed in the game's layout; a layout that has it gets a button that does nothing.
    m_btnDoubleMoney = view.GetElementT<engine::ui::Button>("btnDoubleMoney", false);
    m_backBtn = view.GetElementT<engine::ui::Button>("backBtn");
    m_policyBtn = view.GetElementT<engine::ui::Button>("btnPolicy");
    m_FacebookBtn = view.GetElementT<engine::ui::Button>("btnFacebook");
    m_DiscordBtn = view.GetElementT<engine::ui::Button>("btnDiscord");
    if (engine::ui::Button* cheat = m_btnDoubleMoney.Get())
    {
        cheat->onClick.RemoveAllListeners();
    }
    // Marks the view as closed; ClickExitBtn ignores clicks while this is false.
    _status = false;
    InitCoreOptimizeUI(&view, canvasRender.Get());
    Wire(m_exitBtn.Get(), [this] { ClickExitBtn(); });
    // Back closes as exit does, rather than being a button that does nothing.
    Wire(m_backBtn.Get(), [this] { ClickExitBtn(); });
    Wire(m_sfxBtn.Get(), [this] { ClickSFXBtn(); });
    Wire(m_musicBtn.Get(), [this] { ClickMusicBtn(); });
    Wire(m_vibrationBtn.Get(), [this] { ClickVibrationBtn(); });
    Wire(m_policyBtn.Get(), [] { OnButtonPolicyClick(); });
    Wire(m_FacebookBtn.Get(), [] { OnButtonFacebookClick(); });
    Wire(m_DiscordBtn.Get(), [] { OnButtonDiscordClick(); });
    for (engine::ui::Button* button : {m_exitBtn.Get(), m_FacebookBtn.Get(), m_DiscordBtn.Get()})
    {
        GameUtilities::AddButtonAnimation(button);
    }
}

void ViewSettings::OnMessage(const engine::ui::UiMessage& message)
{
    if (message.name == GEMessageName::GE_Settings)
    {
        ShowView();
    }
}

void ViewSettings::ShowView()
{
    if (!OpenGuarded(false))
    {
        return;
    }
    // Refreshed before the show animation starts, so the switches already stand in their stored
    // positions when the pop-up appears.
    RefreshUI();
    PlayShow();
}

void ViewSettings::RefreshUI()
{
    const bool sound = ApiSystem::Execute<bool>(UserInfo::CMD_GetSoundSetting);
    HandleSFXBtn(sound);
    PlayIdle(m_sfxAnimator.Get(), sound);
    const bool music = ApiSystem::Execute<bool>(UserInfo::CMD_GetMusicSetting);
    HandleMusicBtn(music);
    PlayIdle(m_musicAnimator.Get(), music);
    const bool vibration = ApiSystem::Execute<bool>(UserInfo::CMD_GetVibrationSetting);
    CallApiVibrationHandle(vibration);
    PlayIdle(m_vibrationAnimator.Get(), vibration);
    // One Prepare call covers the three flags: with music on and the others off it runs once, with
    // all three off it is skipped.
    if (sound || music || vibration)
    {
        Prepare();
    }
}

void ViewSettings::HandleSFXBtn(bool on)
{
    Execute(on ? AudioController::CMD_EnableVolumeSFX : AudioController::CMD_DisableVolumeSFX);
}

void ViewSettings::HandleMusicBtn(bool on)
{
    Execute(on ? AudioController::CMD_EnableVolumeMusic : AudioController::CMD_DisableVolumeMusic);
}

void ViewSettings::CallApiVibrationHandle(bool on)
{
    Execute(
        on ? VibrationController::CMD_Vibration_EnableVibration : VibrationController::CMD_Vibration_DisableVibration);
}

void ViewSettings::ClickSFXBtn()
{
    // The toggle command's result is taken as the new setting, so no second read is needed.
    const bool on = ApiSystem::Execute<bool>(UserInfo::CMD_ToggleSoundSetting);
    HandleSFXBtn(on);
    PlaySelect(m_sfxAnimator.Get(), on);
    AfterToggle(on);
}

void ViewSettings::ClickMusicBtn()
{
    const bool on = ApiSystem::Execute<bool>(UserInfo::CMD_ToggleMusicSetting);
    HandleMusicBtn(on);
    PlaySelect(m_musicAnimator.Get(), on);
    AfterToggle(on);
}

void ViewSettings::ClickVibrationBtn()
{
    const bool on = ApiSystem::Execute<bool>(UserInfo::CMD_ToggleVibrationSetting);
    CallApiVibrationHandle(on);
    PlaySelect(m_vibrationAnimator.Get(), on);
    AfterToggle(on);
}

// Common tail of the three switch clicks. The vibration request comes last, so for the vibration
// switch the enable or disable command has already gone out by then.
void ViewSettings::AfterToggle(bool on)
{
    if (on)
    {
        Prepare();
    }
    Vibrate(VibrationController::CMD_Vibration_PlayTypeSelection);
}

void ViewSettings::ClickExitBtn()
{
    // A closed view neither saves nor sends GE_Main again.
    if (!_status)
    {
        return;
    }
    // Saved ahead of the branch, so both ways of closing keep the changed settings.
    Execute(UserInfo::CMD_SaveUserData);
    // With animation events, CloseGuarded takes over and is told to go on to the main screen.
    // Without them the steps below do it directly: clear _status, vibrate, send GE_Main.
    if (m_animEvent)
    {
        CloseGuarded(false, AfterHide::Main);
        return;
    }
    _status = false;
    Vibrate(VibrationController::CMD_Vibration_PlayTypeSelection);
    HandleExitBtn();
}

void ViewSettings::HandleExitBtn()
{
    SendGameEvent(GEMessageName::GE_Main);
}

void ViewSettings::OnButtonPolicyClick()
{
    AppLinks::Open(AppLinks::Privacy());
}

void ViewSettings::OnButtonFacebookClick()
{
    AppLinks::Open(AppLinks::Facebook());
}

void ViewSettings::OnButtonDiscordClick()
{
    AppLinks::Open(AppLinks::Discord());
}

void ViewSettings::OnButtonDoubleMoneyClick()
{
    const double money = ApiSystem::Execute<double>(UserInfo::CMD_GetUserMoney);
    // With 500 held the bonus asked for is 250,000; with 0 the square would add nothing, hence the
    // fixed amount.
    ApiSystem::Execute<bool>(UserInfo::CMD_AddUserMoneyBonus, money <= 0.0 ? kCheatMoney : money * money);
}

// Resting pose for a switch, used on opening when nothing has just changed; PlaySelect is for a
// flip by the player.
void ViewSettings::PlayIdle(engine::Animator* animator, bool on)
{
    if (animator != nullptr)
    {
        animator->Play(on ? kIdleOn : kIdleOff);
    }
}

void ViewSettings::PlaySelect(engine::Animator* animator, bool on)
{
    if (animator != nullptr)
    {
        animator->Play(on ? kSelectOn : kSelectOff);
    }
}

void ViewSettings::Describe(engine::TypeBuilder<ViewSettings>& type)
{
    type.Base<ViewBase>();
}

} // namespace game
