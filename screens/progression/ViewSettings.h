#pragma once

#include "screens/main/ViewBase.h"

#include <string_view>

namespace engine::ui
{
class Button;
}

namespace game
{

/// The settings pop-up ("GE_Settings"): the sound, music and vibration switches, kept in the player
/// state and applied to the mixer and the haptics every time it opens and every time one flips; the
/// privacy and community links. Closing it saves the player state.
class ViewSettings : public ViewBase
{
public:
    static constexpr std::string_view kIdleOn = "Idle On";
    static constexpr std::string_view kIdleOff = "Idle Off";
    static constexpr std::string_view kSelectOn = "Select On";
    static constexpr std::string_view kSelectOff = "Selet Off";
    static constexpr double kCheatMoney = 1000000.0;

    // --- Elements ---
    engine::Ref<engine::ui::Button> m_exitBtn;
    engine::Ref<engine::ui::Button> m_sfxBtn;
    engine::Ref<engine::ui::Button> m_musicBtn;
    engine::Ref<engine::ui::Button> m_vibrationBtn;
    engine::Ref<engine::Animator> m_sfxAnimator;
    engine::Ref<engine::Animator> m_musicAnimator;
    engine::Ref<engine::Animator> m_vibrationAnimator;
    engine::Ref<engine::ui::Button> m_btnDoubleMoney;
    engine::Ref<engine::ui::Button> m_backBtn;
    engine::Ref<engine::ui::Button> m_policyBtn;
    engine::Ref<engine::ui::Button> m_FacebookBtn;
    engine::Ref<engine::ui::Button> m_DiscordBtn;

    void StartComponent() override;
    void OnMessage(const engine::ui::UiMessage& message) override;

    void ShowView();
    void RefreshUI();
    static void HandleSFXBtn(bool on);
    static void HandleMusicBtn(bool on);
    static void CallApiVibrationHandle(bool on);
    void ClickSFXBtn();
    void ClickMusicBtn();
    void ClickVibrationBtn();
    void ClickExitBtn();
    static void HandleExitBtn();
    static void OnButtonPolicyClick();
    static void OnButtonFacebookClick();
    static void OnButtonDiscordClick();
    /// A developer cheat that nothing wires: +1,000,000 without money, else the money squared is added.
    static void OnButtonDoubleMoneyClick();

    static void Describe(engine::TypeBuilder<ViewSettings>& type);

private:
    static void PlayIdle(engine::Animator* animator, bool on);
    static void PlaySelect(engine::Animator* animator, bool on);
    void AfterToggle(bool on);
};

} // namespace game
