#pragma once

#include "ScrollFocusNextStudio.h"
#include "StudioSwitchView.h"

namespace engine::ui
{
class Button;
}

namespace game
{

/// The studio carousel ("GE_Prestige", which the game itself never sends: the options panel's screen
/// list and scripts open it): the first studio, the second with its price, multiplier and unlock
/// button, and a placeholder for a later one; the top bar counts while it is open.
class ViewNextStudio : public StudioSwitchView
{
public:
    // --- Elements ---
    engine::Ref<engine::ui::Button> m_exitBtn;
    engine::Ref<VisualState> m_groupNode;
    engine::Ref<ScrollFocus_NextStudio::ScrollView> m_scrollView;

    ScrollFocusNextStudio scrollFocusNextStudio;

    void StartComponent() override;
    void UpdateLateControl() override;
    void OnMessage(const engine::ui::UiMessage& message) override;

    void Show();
    void Hide();
    void RefreshUI();
    void HandleUnlockNewStudioBtn();

    /// The three cells' data: studio 1 owned, studio 2 locked or owned, the placeholder.
    std::vector<ScrollFocus_NextStudio::ItemData> GenerateData();
    /// The cell the carousel opens on: the second studio's while it is played, else the first's.
    static int StartIndex();

    static void Describe(engine::TypeBuilder<ViewNextStudio>& type);

private:
    engine::ui::ListenerId _exitListener = 0;
};

} // namespace game
