#pragma once

#include "FacilityPanel.h"
#include "FacilityTrack.h"

#include <nlohmann/json_fwd.hpp>

namespace engine
{
class Animator;
}

namespace engine::ui
{
class Button;
class Text;
} // namespace engine::ui

namespace game
{

class LockerRoomUIInfoAsset;
class VisualState;
struct LockerRoomUIInfo;

/// The locker room's panel ("GE_LockerRoomUpgrade"): its level, the lockers in use out of the lockers it
/// has, the customers waiting for one, the level bar and the hold-to-repeat upgrade. During the locker
/// part of the tutorial it highlights the upgrade button until level 2, then the exit button.
class ViewLockerRoomUpgrade : public FacilityPanel
{
public:
    // --- Authored ---
    engine::Ref<LockerRoomUIInfoAsset> lockerRoomUIInfoAsset;

    // --- Elements ---
    engine::Ref<engine::ui::Button> m_exitBtn;
    engine::Ref<engine::ui::Button> m_upgradeBtn;
    engine::Ref<engine::ui::Text> m_moneyUpgradeTxt;
    engine::Ref<engine::ui::Text> m_levelTxt;
    engine::Ref<engine::ui::Text> m_quantityTxt;
    engine::Ref<engine::ui::Text> m_waitingLineTxt;
    engine::Ref<VisualState> m_vsBtnUpgrade;
    engine::Ref<engine::ui::Text> m_descriptionTxt;
    engine::Ref<engine::Animator> m_baseViewAnimator;

    /// The level bar, its particle and the upgrade button with its hold.
    FacilityTrack track;
    /// The upgrade button while it is the tutorial's target.
    engine::Ref<engine::ui::Button> _buttonTutorialUpgrade;

    void StartComponent() override;
    void UpdateControl() override;
    void UpdateLateControl() override;
    void OnMessage(const engine::ui::UiMessage& message) override;

    void RefreshUI() override;
    /// Money change: the button's affordability and its max look, only while shown.
    void RefreshButtonUpgrade();
    void HandleButtonUpgradeClick();
    /// The one maximum test of the panel: the level's next row is past the table or the studio's limit.
    bool CheckLockerRoomIsMaxUpgrade() const;
    void ClickExitButton();
    void CheckFinishTutorialUpgrade();

    SuggestInfo::DeptSuggest SuggestionTarget() const override { return SuggestInfo::DeptSuggest::LockerRoom; }

    /// `panels.lockerRoom` of the state dump.
    nlohmann::json DumpState() const;

    static void Describe(engine::TypeBuilder<ViewLockerRoomUpgrade>& type);

protected:
    std::vector<FacilityTrack*> Tracks() override { return {&track}; }

    void RefreshButtons() override { RefreshButtonUpgrade(); }

    engine::ui::Button* GetButtonSuggestion() override;
    std::vector<engine::ui::Button*> SuggestionCandidates() override;

    engine::ui::Button* CloseButton() const override { return m_exitBtn.Get(); }

    engine::Animator* SecondAnimator() const override { return m_baseViewAnimator.Get(); }

    void RefreshTutorialStep() override;

private:
    LockerRoomUIInfo* Info() const;
    void WriteCounts();

    engine::ui::ListenerId _upgradeListener = 0;
    engine::ui::ListenerId _exitListener = 0;
    engine::ui::ListenerId _tutorialUpgradeListener = 0;
};

} // namespace game
