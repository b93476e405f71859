/*
 * Fills one row of the check-in panel and carries out the action of its button. MatchingRef must
 * bind the elements first; LoadGUI then picks the counter and RefreshUI redraws the row and
 * rewires the click. The counter's figures are not stored here: Info fetches them from the panel
 * by indexData whenever they are needed. A click ends in Buy, which updates those figures and has
 * the whole panel redraw, while UpdateControl keeps the waiting line and the hold flag current
 * between redraws.
 */
#include "CounterGUI.h"

#include "ViewCheckInUpgrade.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Progressor.h"
#include "engine/ui/Text.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "framework/VisualState.h"
#include "gamedata/CheckInUIInfo.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "presentation/GameUtilities.h"
#include "presentation/HoldButton.h"
#include "presentation/ParticleControl.h"

#include <cstdio>

namespace game
{
namespace
{

// An element that is missing from the row is skipped, so callers need no null checks of their own.
void SetText(const engine::Ref<engine::ui::Text>& text, std::string value)
{
    if (engine::ui::Text* target = text.Get())
    {
        target->SetText(std::move(value));
    }
}

void SetState(const engine::Ref<VisualState>& look, int state)
{
    if (VisualState* target = look.Get())
    {
        target->SetState(state, true);
    }
}

// Gives 0 while the globals are not set up or the table is missing.
int CheckInLevels()
{
    auto rows = GlobalVA::isInited() ? GlobalVA::dsCheckIn() : nullptr;
    return rows ? static_cast<int>(rows->size()) : 0;
}

} // namespace

void CounterGUI::MatchingRef(PrefabModule& module, ViewCheckInUpgrade& view)
{
    m_module = &module;
    m_view = &view;
    m_vsStatusCounter = module.GetElementT<VisualState>("vsStatusCounter");
    m_txtLevelCounter = module.GetElementT<engine::ui::Text>("txtLevelCounter");
    m_txtCustomerServedPerMin = module.GetElementT<engine::ui::Text>("txtCustomerServedPerMin");
    m_txtPeopleWaitingInLine = module.GetElementT<engine::ui::Text>("txtPeopleWaitingInLine");
    m_txtPriceUpgrade = module.GetElementT<engine::ui::Text>("txtPriceUpgrade");
    m_btnUpgrade = module.GetElementT<engine::ui::Button>("btnUpgrade");
    m_vsBtnUpgrade = module.GetElementT<VisualState>("vsBtnUpgrade");
    m_txtIndex = module.GetElementT<engine::ui::Text>("txtIndex");
    m_vsColorState = module.GetElementT<VisualState>("vsColorState");
    // Comes last because it is handed the button and the button's look fetched above.
    track.Bind(
        module.GetElementT<engine::ui::Progressor>("upgradeProgressionLevel"),
        module.GetElementT<ParticleControl>("particleFill"),
        m_btnUpgrade.Get(),
        m_vsBtnUpgrade.Get());
}

void CounterGUI::LoadGUI(int index, const CheckInUnlockInfo* checkInUnlockInfo)
{
    indexData = index;
    // The hire data is copied, so the caller's pointer need not outlive this call. Null clears
    // what an earlier load left behind.
    m_dataUnlockInfo = checkInUnlockInfo ? std::optional<CheckInUnlockInfo>(*checkInUnlockInfo) : std::nullopt;
    // Counters are indexed from 0 but shown from 1: index 0 reads "1".
    SetText(m_txtIndex, std::to_string(index + 1));
    RefreshUI();
}

CheckInUIInfo* CounterGUI::Info() const
{
    ViewCheckInUpgrade* view = m_view.Get();
    return view ? view->InfoAt(indexData) : nullptr;
}

// A negative level marks a counter that is not hired yet; level 0 is already a hired one, shown as
// "Lv.1".
bool CounterGUI::IsHired() const
{
    const CheckInUIInfo* info = Info();
    return info != nullptr && info->level >= 0;
}

bool CounterGUI::IsMax() const
{
    const CheckInUIInfo* info = Info();
    return info != nullptr && info->level >= 0 && DesignParse::CheckInSlotIsMax(info->level);
}

// With the default maxServe of 7, 2 waiting gives 0.29 and state 0, 3 or 4 give 0.43 and 0.57 and
// state 1, and 5 gives 0.71 and state 2. A line longer than maxServe stays at 2.
int CounterGUI::ColorState(int waiting, int maxServe)
{
    const float r = static_cast<float>(waiting) / static_cast<float>(maxServe);
    if (r <= 0.33f)
    {
        return 0;
    }
    return r <= 0.66f ? 1 : 2;
}

void CounterGUI::RefreshUI()
{
    engine::ui::Button* button = m_btnUpgrade.Get();
    if (button != nullptr)
    {
        // A redraw can turn a hire row into an upgrade row, so the old action must go before the
        // new one is added. The early returns below rely on this too: they leave the button with
        // no click action.
        button->onClick.RemoveAllListeners();
    }
    _clickListener = 0;
    // Stays at -1 unless a price is found below, which tells RefreshButtonUpgrade to leave the
    // button alone.
    moneyUpgrade = -1.0;
    const CheckInUIInfo* info = Info();
    if (info == nullptr)
    {
        return;
    }
    std::optional<Money> price;
    void (CounterGUI::*action)() = nullptr;
    if (info->level < 0)
    {
        SetState(m_vsStatusCounter, 1);
        // Without hire data the price text and moneyUpgrade are not set, and a click finds nothing
        // to buy in HandleButtonHireClick.
        if (m_dataUnlockInfo)
        {
            price = m_dataUnlockInfo->costUnlock;
        }
        action = &CounterGUI::HandleButtonHireClick;
    }
    else
    {
        // Levels count from 0, so a table of 5 rows ends at level 4, and level 2 fills 2 / 4, half
        // of the bar.
        const int levels = CheckInLevels();
        // Float division: a one-row table gives a full bar, not NaN.
        track.SetPercentFillWithTween(
            static_cast<float>(info->level) / static_cast<float>(levels - 1), FacilityTrack::kFillSeconds);
        SetState(m_vsStatusCounter, 0);
        SetText(m_txtLevelCounter, "Lv." + std::to_string(info->level + 1));
        char served[32];
        std::snprintf(served, sizeof served, "%.1f/min", static_cast<double>(info->customer_served));
        SetText(m_txtCustomerServedPerMin, served);
        SetText(m_txtPeopleWaitingInLine, std::to_string(info->totalCustomerCheckIn));
        // On the last level there is nothing left to buy: the hold is cleared so a press in
        // progress does not carry on, and the row returns without a price or a listener.
        if (info->level >= levels - 1)
        {
            SetState(m_vsBtnUpgrade, 1);
            if (HoldButton* hold = track.holdButton.Get())
            {
                hold->ClearStateButton();
            }
            btnUpgradeIsPress = false;
            return;
        }
        SetState(m_vsBtnUpgrade, 0);
        price = info->cost;
        action = &CounterGUI::HandleButtonUpgradeClick;
    }
    if (price)
    {
        moneyUpgrade = price->numberValue();
        SetText(m_txtPriceUpgrade, SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(moneyUpgrade));
    }
    if (button != nullptr)
    {
        // The lambda holds the member pointer chosen above, so one listener serves both hiring and
        // upgrading.
        _clickListener = button->onClick.AddListener(*this, [this, action] { (this->*action)(); });
    }
    RefreshButtonUpgrade();
}

void CounterGUI::RefreshButtonUpgrade()
{
    if (moneyUpgrade < 0.0)
    {
        return;
    }
    track.RefreshButtonUpgrade(moneyUpgrade);
}

// Hiring and upgrading share this path, as both raise the counter's level by one command. With no
// figures, no price or a refused command, nothing is refreshed.
void CounterGUI::Buy(const std::optional<Money>& price)
{
    CheckInUIInfo* info = Info();
    if (info == nullptr || !price)
    {
        return;
    }
    if (!ApiSystem::Execute<bool>(UserInfo::CMD_IncreaseLevelCheckIn, info->indexData, *price))
    {
        return;
    }
    GlobalApi::Vibration_PlayClickUpgradeVibration();
    // Must precede the panel's redraw, because the rows read these same figures through Info.
    info->RefreshInfo();
    if (ViewCheckInUpgrade* view = m_view.Get())
    {
        view->RefreshUI();
    }
}

void CounterGUI::HandleButtonUpgradeClick()
{
    if (const CheckInUIInfo* info = Info())
    {
        // Copied because Buy takes a reference and refreshes the very record that this price comes
        // from.
        const std::optional<Money> price = info->cost;
        Buy(price);
    }
}

void CounterGUI::HandleButtonHireClick()
{
    if (m_dataUnlockInfo)
    {
        Buy(m_dataUnlockInfo->costUnlock);
    }
}

void CounterGUI::UpdateControl()
{
    const HoldButton* hold = track.holdButton.Get();
    // Set before the figures are checked, so the flag follows the button even on a row without a
    // counter.
    btnUpgradeIsPress = hold != nullptr && hold->isPress();
    const CheckInUIInfo* info = Info();
    if (info == nullptr)
    {
        return;
    }
    // Only a hired counter gets its line's text updated, while the colour state below is set for a
    // counter to hire as well.
    if (info->level >= 0)
    {
        SetText(m_txtPeopleWaitingInLine, std::to_string(info->totalCustomerCheckIn));
    }
    SetState(m_vsColorState, ColorState(info->totalCustomerCheckIn, maxCustomerServe));
}

void CounterGUI::OnDestroy()
{
    // The click listener captures this row, so it must not stay on the button after the row is
    // gone.
    if (engine::ui::Button* button = m_btnUpgrade.Get())
    {
        button->onClick.RemoveAllListeners();
    }
}

void CounterGUI::Describe(engine::TypeBuilder<CounterGUI>& type)
{
    type.Field("indexData", &CounterGUI::indexData).Field("maxCustomerServe", &CounterGUI::maxCustomerServe);
}

} // namespace game
