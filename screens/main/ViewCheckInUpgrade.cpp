/*
 * Shows the check-in counters as a scrolling list in which a row's position equals the counter's
 * index in the figures asset. Start-up refreshes that asset, looks the elements up by name and
 * fills the list. A game event then opens the panel, and RefreshUI() updates the existing rows,
 * adds rows for newly hired counters and keeps one more for the next hire. Per-frame and
 * money-change work is skipped while _status is false. The suggestion methods and the state dump
 * walk the same rows and pass over a row that no longer exists.
 */
#include "ViewCheckInUpgrade.h"

#include "CounterGUI.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Progressor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"
#include "framework/VisualState.h"
#include "gamedata/CheckInUIInfo.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/InfoStudioAsset.h"
#include "gamedata/UserInfo.h"
#include "presentation/AnimEvents.h"
#include "presentation/FocusVirtualCamera.h"
#include "presentation/GameUtilities.h"
#include "presentation/HoldButton.h"
#include "presentation/OptimizeLayoutUI.h"
#include "presentation/TutorialHandControl.h"

#include <nlohmann/json.hpp>

namespace game
{
namespace
{

void SetText(const engine::Ref<engine::ui::Text>& text, std::string value)
{
    if (engine::ui::Text* target = text.Get())
    {
        target->SetText(std::move(value));
    }
}

std::string TextOf(const engine::Ref<engine::ui::Text>& text)
{
    return text ? text->GetText() : std::string();
}

// Falls back to 1 when the globals, the studio asset or the current studio's row is missing, so
// the fee is then shown unscaled rather than as zero.
int EarningMultiplier()
{
    const InfoStudioAsset* studio = GlobalVA::isInited() ? GlobalVA::infoStudioAsset() : nullptr;
    const StudioInformation* row = studio ? studio->m_currentStudioInformation() : nullptr;
    return row ? row->earningMultiplier : 1;
}

} // namespace

// The result points into the asset's own list: the caller does not own it and should not keep it
// across a change to that list. A missing asset or an index outside the list gives null, so
// callers can probe an index without checking the range first.
CheckInUIInfo* ViewCheckInUpgrade::InfoAt(int index) const
{
    ListCheckInUIInfoAsset* asset = _listCheckInUIInfoAsset.Get();
    if (asset == nullptr || index < 0 || index >= static_cast<int>(asset->GetList()->size()))
    {
        return nullptr;
    }
    return &(*asset->GetList())[static_cast<size_t>(index)];
}

int ViewCheckInUpgrade::InfoCount() const
{
    ListCheckInUIInfoAsset* asset = _listCheckInUIInfoAsset.Get();
    return asset ? static_cast<int>(asset->GetList()->size()) : 0;
}

// The order matters: the asset is chosen and refreshed before its figures are read, the elements
// are found before RefreshUI() clones the row template, and a view that fails to load ends the
// set-up before m_view is dereferenced.
void ViewCheckInUpgrade::StartComponent()
{
    if (_listCheckInUIInfoAsset == nullptr && GlobalVA::isInited())
    {
        _listCheckInUIInfoAsset = GlobalVA::listCheckInUIInfoAsset();
    }
    if (ListCheckInUIInfoAsset* asset = _listCheckInUIInfoAsset.Get())
    {
        asset->RefreshData();
    }
    if (!LoadView("viewAnimator", "animEvent"))
    {
        return;
    }
    PrefabModule& view = *m_view;
    m_btnExit = view.GetElementT<engine::ui::Button>("btnExit");
    m_txtCustomerServedPerMin = view.GetElementT<engine::ui::Text>("txtCustomerServedPerMin");
    m_txtCheckInFee = view.GetElementT<engine::ui::Text>("txtCheckInFee");
    m_CounterPrefab = view.GetElementT<PrefabModule>("counterPrefab");
    engine::Node* container = view.GetElementT<engine::Node>("targetAttachCounterGui");
    // The layout names a node, but BuildRow() needs its RectTransform as the parent of the copies.
    // Without it no row is built.
    m_targetAttachCounterGui = container ? container->GetComponent<engine::ui::RectTransform>() : nullptr;
    m_scrollRectCounter = view.GetElementT<engine::ui::ScrollRect>("scrollRectCounter");
    m_baseViewAnimator = view.GetElementT<engine::Animator>("baseViewAnimator");
    m_descriptionTxt = view.GetElementT<engine::ui::Text>("descriptionTxt");
    // Starting from an empty list makes the RefreshUI() call below build the rows from index 0.
    lstCounterGUI.clear();
    if (engine::ui::Button* exit = m_btnExit.Get())
    {
        // Cleared first so that a repeated start does not leave two close handlers on the button.
        exit->onClick.RemoveAllListeners();
        exit->onClick.AddListener(*this, [this] { HandleButtonExitClick(); });
    }
    ListenMoney(true);
    // Starts as hidden. The refresh below still fills rows and texts, because RefreshUI() does not
    // test this flag.
    _status = false;
    InitCoreOptimizeUI(&view, canvasRender.Get());
    LoadTutorialHand();
    RefreshUI();
    GameUtilities::AddButtonAnimation(m_btnExit.Get());
    SetupTopBar();
}

void ViewCheckInUpgrade::OnMessage(const engine::ui::UiMessage& message)
{
    if (message.name != GEMessageName::GE_CheckInUpgrade)
    {
        return;
    }
    ApiSystem::Execute<bool>(FocusVirtualCamera::CMD_FocusVCameraCheckIn);
    ShowView();
}

// One index runs through all the steps. With 2 of 5 counters hired, the first call builds rows 0
// and 1, then row 2 as the one to hire. The next call refreshes all three and stops at row 2,
// whose level is below 0. Once that counter is hired the index reaches 3, the size of the list,
// and row 3 is added.
void ViewCheckInUpgrade::RefreshUI()
{
    const int count = ApiSystem::Execute<int>(UserInfo::CMD_GetNumberCheckInUnlock);
    int i = 0;
    float served = 0.0f;
    while (i < static_cast<int>(lstCounterGUI.size()))
    {
        CounterGUI* row = lstCounterGUI[static_cast<size_t>(i)].Get();
        if (row != nullptr)
        {
            row->RefreshUI();
        }
        const CheckInUIInfo* info = InfoAt(i);
        // A level below 0 marks a counter not hired yet. Leaving before the addition keeps its
        // figure out of the total, and leaving the index here tells the last step that the row to
        // hire already exists.
        if (info == nullptr || info->level < 0)
        {
            break;
        }
        served += info->customer_served;
        ++i;
    }
    // Bounded by both numbers, so an unlock count larger than the figures list cannot ask for a
    // row without figures.
    while (i < count && i < InfoCount())
    {
        BuildRow(i);
        if (const CheckInUIInfo* info = InfoAt(i))
        {
            served += info->level >= 0 ? info->customer_served : 0.0f;
        }
        ++i;
    }
    SetText(m_txtCustomerServedPerMin, SDK::GameUtilities::String::ShortValue(served) + "/min");
    const CheckInUIInfo* first = InfoAt(0);
    // The fee comes from the first counter alone and is scaled by the studio: a fee of 10 with a
    // multiplier of 3 is converted from 30. Without a fee the text is emptied.
    SetText(
        m_txtCheckInFee,
        first && first->fee
            ? SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(first->fee->numberValue() * EarningMultiplier())
            : std::string());
    const DeptInformation* row = DesignParse::GetDeptInformation("ENTRANCE");
    SetText(m_descriptionTxt, row ? row->description : std::string());
    // When the index equals the list size, each existing row belongs to a hired counter, so the
    // row for the next hire is due. A smaller index means that row is already there.
    if (i < InfoCount() && i == static_cast<int>(lstCounterGUI.size()))
    {
        BuildRow(i);
    }
    Prepare();
}

// Clones the template under the container, binds the copy's elements and then loads the counter's
// figures into it. A missing template, container or module ends the call without adding to the
// list.
void ViewCheckInUpgrade::BuildRow(int index)
{
    PrefabModule* source = m_CounterPrefab.Get();
    engine::ui::RectTransform* container = m_targetAttachCounterGui.Get();
    if (source == nullptr || container == nullptr)
    {
        return;
    }
    engine::Node* copy = GetEngine().Instantiate(source->GetNode(), &container->GetNode());
    PrefabModule* module = copy ? copy->GetComponent<PrefabModule>() : nullptr;
    if (module == nullptr)
    {
        return;
    }
    // Node names count from 1, so index 0 becomes "Counter1".
    copy->SetName("Counter" + std::to_string(index + 1));
    CounterGUI& row = copy->AddComponent<CounterGUI>();
    // The template is kept inactive, so the copy has to be switched on.
    copy->SetActive(true);
    row.MatchingRef(*module, *this);
    row.LoadGUI(index, DesignParse::GetCheckInUnlockInfo(index));
    // Appending in index order keeps list position and counter index the same, which RefreshUI()
    // relies on when it pairs lstCounterGUI[i] with InfoAt(i).
    lstCounterGUI.emplace_back(&row);
}

void ViewCheckInUpgrade::HandleEventResetButtonUpgrade()
{
    if (!_status)
    {
        return;
    }
    for (const engine::Ref<CounterGUI>& row : lstCounterGUI)
    {
        if (CounterGUI* live = row.Get())
        {
            live->RefreshButtonUpgrade();
        }
    }
}

void ViewCheckInUpgrade::HandleButtonExitClick()
{
    // Taken before the close so that the test below reflects the state at the moment of the click,
    // whatever HideView() does to _status.
    const bool wasShown = _status;
    HideView();
    if (AnimEvents* events = m_animEvent.Get(); wasShown && events != nullptr)
    {
        // After the hand-back registered by the close.
        events->AddActionEvent(
            eventAnimViewHideFinish,
            Action([this] {
                // Looked up when the hide animation ends, not when the click is handled, so an
                // optimizer that has gone by then is skipped.
                if (OptimizeLayoutUI* optimizer = m_optimizeLayoutUI.Get())
                {
                    optimizer->CleanFx();
                }
            }),
            false);
    }
}

// The scroll lock is decided before the rows run, from the press flags they left behind. Swapping
// the two passes would change which frame's flags it sees.
void ViewCheckInUpgrade::UpdateControl()
{
    if (!_status)
    {
        return;
    }
    if (engine::ui::ScrollRect* scroll = m_scrollRectCounter.Get(); scroll != nullptr && !lstCounterGUI.empty())
    {
        // Last frame's flags: holding an upgrade never scrolls the list.
        bool held = false;
        for (const engine::Ref<CounterGUI>& row : lstCounterGUI)
        {
            held = held || (row && row->btnUpgradeIsPress);
        }
        // Written again on each shown frame, so the list scrolls again as soon as no row reports a
        // press.
        scroll->SetEnabled(!held);
    }
    for (const engine::Ref<CounterGUI>& row : lstCounterGUI)
    {
        if (CounterGUI* live = row.Get())
        {
            live->UpdateControl();
        }
    }
}

void ViewCheckInUpgrade::UpdateLateControl()
{
    if (_status)
    {
        UpdateTopBar();
    }
}

// The pointers lead into the live rows and own nothing. Ask for the list again after rows have
// changed instead of storing it.
std::vector<FacilityTrack*> ViewCheckInUpgrade::Tracks()
{
    std::vector<FacilityTrack*> tracks;
    for (const engine::Ref<CounterGUI>& row : lstCounterGUI)
    {
        if (CounterGUI* live = row.Get())
        {
            tracks.push_back(&live->track);
        }
    }
    return tracks;
}

// Compares prices without looking at the player's money. For prices 500, -1, 200 and 200 the
// second row is skipped, the third replaces the first, and the fourth does not replace the third
// because the comparison is strict.
engine::ui::Button* ViewCheckInUpgrade::GetButtonSuggestion()
{
    CounterGUI* best = nullptr;
    for (const engine::Ref<CounterGUI>& row : lstCounterGUI)
    {
        CounterGUI* live = row.Get();
        // A row without a price cannot be bought, so it is never pointed at.
        if (live == nullptr || live->IsMax() || live->moneyUpgrade < 0.0)
        {
            continue;
        }
        if (best == nullptr || live->moneyUpgrade < best->moneyUpgrade)
        {
            best = live;
        }
    }
    return best ? best->m_btnUpgrade.Get() : nullptr;
}

// Wider than GetButtonSuggestion(): only rows whose button shows the maximum look, state 1, are
// left out, so a row without a price still counts.
std::vector<engine::ui::Button*> ViewCheckInUpgrade::SuggestionCandidates()
{
    std::vector<engine::ui::Button*> buttons;
    for (const engine::Ref<CounterGUI>& row : lstCounterGUI)
    {
        CounterGUI* live = row.Get();
        if (live != nullptr && !(live->m_vsBtnUpgrade && live->m_vsBtnUpgrade->State() == 1))
        {
            buttons.push_back(live->m_btnUpgrade.Get());
        }
    }
    return buttons;
}

// Matches by button identity. Without a suggested button the loop does not start, so a row that
// has no button cannot match by both being null.
int ViewCheckInUpgrade::SuggestedRow() const
{
    const engine::ui::Button* suggested = suggestedButton.Get();
    for (size_t i = 0; suggested != nullptr && i < lstCounterGUI.size(); ++i)
    {
        if (const CounterGUI* row = lstCounterGUI[i].Get(); row != nullptr && row->m_btnUpgrade.Get() == suggested)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Vanished rows are dropped, so a position in "rows" may differ from the counter's number; "index"
// carries the real one. "max", "button" and "fill" are read from the widgets and so report what is
// displayed.
nlohmann::json ViewCheckInUpgrade::DumpState() const
{
    nlohmann::json out;
    out["shown"] = _status;
    out["rows"] = nlohmann::json::array();
    for (const engine::Ref<CounterGUI>& ref : lstCounterGUI)
    {
        const CounterGUI* row = ref.Get();
        if (row == nullptr)
        {
            continue;
        }
        const CheckInUIInfo* info = row->Info();
        const HoldButton* hold = row->track.holdButton.Get();
        // Missing data has its own values here: level -1 without figures, and a JSON null for a
        // negative price, so that "no price" cannot be taken for a price of 0.
        out["rows"].push_back({
            {"index", row->indexData},
            {"hired", row->IsHired()},
            {"level", info ? info->level : -1},
            {"price", row->moneyUpgrade < 0.0 ? nlohmann::json() : nlohmann::json(row->moneyUpgrade)},
            {"max", row->m_vsBtnUpgrade && row->m_vsBtnUpgrade->State() == 1},
            {"colour", row->m_vsColorState ? row->m_vsColorState->State() : 0},
            {"button", hold && hold->isStateDisable() ? "Disabled" : "Normal"},
            {"fill", row->track.bar ? row->track.bar->GetProgress() : 0.0f},
            {"texts",
             {{"index", TextOf(row->m_txtIndex)},
              {"level", TextOf(row->m_txtLevelCounter)},
              {"served", TextOf(row->m_txtCustomerServedPerMin)},
              {"waiting", TextOf(row->m_txtPeopleWaitingInLine)},
              {"price", TextOf(row->m_txtPriceUpgrade)}}},
        });
    }
    out["texts"] = {
        {"served", TextOf(m_txtCustomerServedPerMin)},
        {"fee", TextOf(m_txtCheckInFee)},
        {"description", TextOf(m_descriptionTxt)}};
    const TutorialHandControl* hand = tutorialHandControl.Get();
    out["hand"] = hand != nullptr && hand->IsShown();
    const int suggested = SuggestedRow();
    // The internal -1 becomes a JSON null.
    out["suggestedRow"] = suggested < 0 ? nlohmann::json() : nlohmann::json(suggested);
    return out;
}

void ViewCheckInUpgrade::OnDestroy()
{
    // The click handler captures this panel, so it is removed before the panel goes.
    if (engine::ui::Button* exit = m_btnExit.Get())
    {
        exit->onClick.RemoveAllListeners();
    }
    FacilityPanel::OnDestroy();
}

// Only the authored asset is registered. The element references are filled by name in
// StartComponent().
void ViewCheckInUpgrade::Describe(engine::TypeBuilder<ViewCheckInUpgrade>& type)
{
    type.Base<ViewBase>().Field("_listCheckInUIInfoAsset", &ViewCheckInUpgrade::_listCheckInUIInfoAsset);
}

} // namespace game
