#pragma once

#include "FacilityPanel.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace engine
{
class Animator;
}

namespace engine::ui
{
class Button;
class RectTransform;
class ScrollRect;
class Text;
} // namespace engine::ui

namespace game
{

class CounterGUI;
class ListCheckInUIInfoAsset;
class PrefabModule;
struct CheckInUIInfo;

/// The check-in panel ("GE_CheckInUpgrade"): a row per hired counter (level, customers served a minute,
/// the line coloured by its length, level bar, hold-to-repeat upgrade) and one for the next counter to
/// hire, the customers all hired counters serve a minute and the check-in fee.
class ViewCheckInUpgrade : public FacilityPanel
{
public:
    // --- Authored ---
    engine::Ref<ListCheckInUIInfoAsset> _listCheckInUIInfoAsset;

    // --- Elements ---
    engine::Ref<engine::ui::Button> m_btnExit;
    engine::Ref<engine::ui::Text> m_txtCheckInFee;
    engine::Ref<engine::ui::Text> m_txtCustomerServedPerMin;
    /// The row template, an inactive module inside the layout.
    engine::Ref<PrefabModule> m_CounterPrefab;
    std::vector<engine::Ref<CounterGUI>> lstCounterGUI;
    engine::Ref<engine::ui::RectTransform> m_targetAttachCounterGui;
    engine::Ref<engine::ui::ScrollRect> m_scrollRectCounter;
    engine::Ref<engine::Animator> m_baseViewAnimator;
    engine::Ref<engine::ui::Text> m_descriptionTxt;

    void StartComponent() override;
    void UpdateControl() override;
    void UpdateLateControl() override;
    void OnMessage(const engine::ui::UiMessage& message) override;

    /// Refreshes the rows, builds the missing ones and writes the totals.
    void RefreshUI() override;
    /// Money change: every row's affordability, only while shown.
    void HandleEventResetButtonUpgrade();
    void HandleButtonExitClick();

    /// Counter `index`'s figures; null outside the list.
    CheckInUIInfo* InfoAt(int index) const;
    /// The row whose button the suggestion hand is on; -1 without one.
    int SuggestedRow() const;

    SuggestInfo::DeptSuggest SuggestionTarget() const override { return SuggestInfo::DeptSuggest::CheckIn; }

    /// `panels.checkIn` of the state dump.
    nlohmann::json DumpState() const;

    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<ViewCheckInUpgrade>& type);

protected:
    std::vector<FacilityTrack*> Tracks() override;

    void RefreshButtons() override { HandleEventResetButtonUpgrade(); }

    /// The cheapest row below its maximum (rows to hire included); the earlier row on a tie.
    engine::ui::Button* GetButtonSuggestion() override;
    std::vector<engine::ui::Button*> SuggestionCandidates() override;

    engine::ui::Button* CloseButton() const override { return m_btnExit.Get(); }

    engine::Animator* SecondAnimator() const override { return m_baseViewAnimator.Get(); }

private:
    void BuildRow(int index);
    int InfoCount() const;
};

} // namespace game
