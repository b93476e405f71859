#pragma once

#include "gamedata/DsMission.h"
#include "screens/main/ViewBase.h"

#include <optional>
#include <vector>

namespace engine::ui
{
class Button;
}

namespace game
{

class MissionUI;

/// The missions screen ("GE_Mission"): one row per current mission, each with its claim button, and
/// the top bar. Closing it settles the missions button's notice, saves, and hands back to the main
/// screen at the end of the hide clip.
class ViewMission : public ViewBase
{
public:
    // --- Authored ---
    /// Raised when a claimed reward's flying diamonds arrive (the main screen listens to the same asset).
    engine::Ref<VEvent> eventPlayReceiveDiamondUI;

    // --- Elements ---
    engine::Ref<engine::ui::Button> m_exitBtn;
    std::vector<engine::Ref<PrefabModule>> m_lstMissionModule;
    std::vector<engine::Ref<MissionUI>> m_lstMissionPacks;
    /// The current missions as last listed; unset before the first listing.
    std::optional<std::vector<DsMission>> missionCurrentDs;

    void StartComponent() override;

    void UpdateControl() override {}

    void UpdateLateControl() override;
    void OnMessage(const engine::ui::UiMessage& message) override;

    void ShowView();
    /// Row i shows current mission i; the rows past the last mission are hidden.
    void RefreshUI();
    void ClickExitButton();

    static void Describe(engine::TypeBuilder<ViewMission>& type);

private:
    engine::ui::ListenerId _exitListener = 0;
};

} // namespace game
