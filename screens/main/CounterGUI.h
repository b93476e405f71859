#pragma once

#include "FacilityTrack.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiEvent.h"
#include "gamedata/DesignRows.h"

#include <optional>

namespace engine::ui
{
class Button;
class Text;
} // namespace engine::ui

namespace game
{

class PrefabModule;
class ViewCheckInUpgrade;
class VisualState;
struct CheckInUIInfo;

/// One row of the check-in panel, added to each copy of the row template: a hired counter with its level,
/// the customers it serves a minute, its line (coloured by length), its level bar and a hold-to-repeat
/// upgrade; or the next counter to hire with its price and a hire button.
class CounterGUI : public engine::Behaviour
{
public:
    engine::Ref<ViewCheckInUpgrade> m_view;
    /// The counter this row shows (its entry in the panel's counter figures).
    int indexData = 0;
    /// The counter's hire row of the design table; none without one.
    std::optional<CheckInUnlockInfo> m_dataUnlockInfo;
    engine::Ref<PrefabModule> m_module;
    engine::Ref<VisualState> m_vsStatusCounter;
    engine::Ref<engine::ui::Text> m_txtLevelCounter;
    engine::Ref<engine::ui::Text> m_txtCustomerServedPerMin;
    engine::Ref<engine::ui::Text> m_txtPeopleWaitingInLine;
    engine::Ref<engine::ui::Text> m_txtPriceUpgrade;
    engine::Ref<engine::ui::Button> m_btnUpgrade;
    engine::Ref<VisualState> m_vsBtnUpgrade;
    engine::Ref<engine::ui::Text> m_txtIndex;
    engine::Ref<VisualState> m_vsColorState;
    bool btnUpgradeIsPress = false;
    /// The level bar, its particle and the button's hold.
    FacilityTrack track;
    /// Price of the row's action; -1 when it has none.
    double moneyUpgrade = -1.0;
    /// The line length that fills the colour scale.
    int maxCustomerServe = 7;

    /// Takes the row's elements, adds the hold to its button and warms the fill particle up.
    void MatchingRef(PrefabModule& module, ViewCheckInUpgrade& view);
    void LoadGUI(int index, const CheckInUnlockInfo* checkInUnlockInfo);
    void RefreshUI();
    /// Normal while the money covers the row's price, else Disabled; a row without a price is left alone.
    void RefreshButtonUpgrade();
    void HandleButtonUpgradeClick();
    void HandleButtonHireClick();
    /// Per frame while the panel is shown: the hold flag, the line and its colour.
    void UpdateControl();

    /// The counter's figures; null when the list has no such counter.
    CheckInUIInfo* Info() const;
    bool IsHired() const;
    /// A hired counter on the check-in table's last level.
    bool IsMax() const;
    /// The line colour: 0 up to a third of `maxServe`, 1 up to two thirds, else 2.
    static int ColorState(int waiting, int maxServe);

    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<CounterGUI>& type);

private:
    void Buy(const std::optional<Money>& price);

    engine::ui::ListenerId _clickListener = 0;
};

} // namespace game
