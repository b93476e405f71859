#pragma once

#include "FacilityPanel.h"
#include "FacilityTrack.h"
#include "gamedata/Money.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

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

class ParkingLotUIInfoAsset;
class VisualState;
struct ParkingLotUIInfo;

/// The parking lot's panel ("GE_ParkingUpgrade"): the capacity track (more spaces) and the advertising
/// track (more cars a minute), each with its level, price, what the next level brings and a hold-to-repeat
/// button, and the spaces, the car rate and how full the lot is. In the parking part of the tutorial it
/// leads through one capacity upgrade, the advertising up to level 2 and the close.
class ViewParkingUpgrade : public FacilityPanel
{
public:
    /// The tutorial steps "UPGRADE_PARKING_LOT" "A4" (advertising) and "A5" (close).
    static constexpr int kStepAdvertising = 0;
    static constexpr int kStepClose = 1;

    // --- Authored ---
    engine::Ref<ParkingLotUIInfoAsset> parkingLotUiInfoAsset;

    // --- Elements ---
    engine::Ref<engine::ui::Text> m_titleTxt;
    engine::Ref<engine::ui::Text> m_spacesTxt;
    engine::Ref<engine::ui::Text> m_carEntryTxt;
    engine::Ref<engine::ui::Text> m_occupancyRateTxt;
    engine::Ref<engine::ui::Button> m_closeBtn;
    engine::Ref<engine::ui::Button> m_upgradeBtn;
    engine::Ref<engine::ui::Text> m_upgradeMoneyTxt;
    engine::Ref<engine::ui::Text> m_upgradeContent;
    engine::Ref<VisualState> m_vsMaxParkingLot;
    engine::Ref<engine::ui::Button> m_advertisingBtn;
    engine::Ref<engine::ui::Text> m_advertisingMoneyTxt;
    engine::Ref<engine::ui::Text> m_advertisingContent;
    engine::Ref<VisualState> m_vsMaxAdvertising;
    engine::Ref<engine::ui::Text> m_advertisingEntryTxt;
    engine::Ref<engine::Animator> m_animatorContent;
    engine::Ref<engine::ui::Text> m_levelCapacityTxt;
    engine::Ref<engine::ui::Text> m_levelAdvTxt;
    engine::Ref<engine::ui::Text> m_descriptionTxt;

    FacilityTrack capacity;
    FacilityTrack advertising;

    void StartComponent() override;
    void UpdateControl() override;
    void UpdateLateControl() override;
    void OnMessage(const engine::ui::UiMessage& message) override;

    /// ShowView without the camera command.
    void TestShow() { ShowView(); }

    /// Called by the tutorial at its advertising and close steps.
    void Tutorial_OnStepChanged(int state);

    void RefreshUI() override;
    void RefreshLevelUI();
    /// Money change (shown or not): the max looks by level and the buttons' affordability.
    void RefreshMoneyUI();
    void OnButtonUpgradeParkingClick();
    void OnButtonUpgradeAdvertisingClick();
    bool CheckMaxUpgradeParkingLot() const;
    bool CheckMaxUpgradeAdvertising() const;
    void CheckFinishTutorialUpgradeParkingLot();
    void CheckFinishTutorialUpgradeAdvertising();

    void Hide() { HideView(); }

    SuggestInfo::DeptSuggest SuggestionTarget() const override { return SuggestInfo::DeptSuggest::ParkingLot; }

    /// The whole percent full: the smallest whole number not below `rate`, clamped to 0..100; float noise
    /// just above a whole percent (3 of 5 spaces: 60.000004) stays on it.
    static int OccupancyPercent(float rate);
    /// What the next capacity level brings; "Increase parking lot" past the table.
    static std::string CapacityContent(int spaces, int spacesNextLevel);
    /// What the next advertising level brings; "Attract customers to your center" past the table.
    static std::string AdvertisingContent(float carsPerMin, float carsPerMinNextLevel);

    /// `panels.parking` of the state dump.
    nlohmann::json DumpState() const;

    static void Describe(engine::TypeBuilder<ViewParkingUpgrade>& type);

protected:
    std::vector<FacilityTrack*> Tracks() override { return {&capacity, &advertising}; }

    void RefreshButtons() override { RefreshMoneyUI(); }

    engine::ui::Button* GetButtonSuggestion() override;
    std::vector<engine::ui::Button*> SuggestionCandidates() override;

    bool ReparentSuggestionHand() const override { return false; }

    engine::ui::Button* CloseButton() const override { return m_closeBtn.Get(); }

    engine::Animator* SecondAnimator() const override { return m_animatorContent.Get(); }

    void RefreshTutorialStep() override;

private:
    ParkingLotUIInfo* Info() const;
    void RefreshInfo();
    /// Pays `command` with `price`; on success the haptic and the refreshed figures.
    void Upgrade(const char* command, const std::optional<Money>& price, VisualState* maxLook);
    void Listen(engine::ui::Button* button, engine::ui::ListenerId& slot, void (ViewParkingUpgrade::*check)());
    void StopListening(engine::ui::Button* button, engine::ui::ListenerId& slot);

    engine::ui::ListenerId _capacityListener = 0;
    engine::ui::ListenerId _advertisingListener = 0;
    engine::ui::ListenerId _closeListener = 0;
    engine::ui::ListenerId _tutorialCapacityListener = 0;
    engine::ui::ListenerId _tutorialAdvertisingListener = 0;
};

} // namespace game
