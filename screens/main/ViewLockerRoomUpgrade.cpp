/*
 * Drives the panel through which the player upgrades the locker room. Start-up picks and refreshes
 * the figures asset, binds the elements and hands the bar and button to the track; a game event
 * then opens the panel. A click pays through a UserInfo command, reloads the figures and redraws.
 * While the panel is shown the customer counts are rewritten each frame. The tutorial methods put
 * a second listener on the same upgrade button and move the highlight to the exit button once the
 * level is high enough.
 */
#include "ViewLockerRoomUpgrade.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Progressor.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"
#include "framework/VisualState.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/LockerRoomUIInfo.h"
#include "gamedata/UserInfo.h"
#include "presentation/FocusVirtualCamera.h"
#include "presentation/GameUtilities.h"
#include "presentation/HoldButton.h"
#include "presentation/ParticleControl.h"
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

} // namespace

// The asset wins whenever there is one, even if its value is empty, in which case the result is
// null. The global figures are used only without an asset. Callers have to test for null.
LockerRoomUIInfo* ViewLockerRoomUpgrade::Info() const
{
    if (LockerRoomUIInfoAsset* asset = lockerRoomUIInfoAsset.Get())
    {
        return asset->Value().get();
    }
    return GlobalVA::isInited() ? GlobalVA::lockerRoomUIInfo() : nullptr;
}

// The figures are refreshed before the view loads, and a view that fails to load ends the set-up
// before m_view is dereferenced.
void ViewLockerRoomUpgrade::StartComponent()
{
    if (lockerRoomUIInfoAsset == nullptr && GlobalVA::isInited())
    {
        lockerRoomUIInfoAsset = GlobalVA::lockerRoomUIInfoAsset();
    }
    if (LockerRoomUIInfoAsset* asset = lockerRoomUIInfoAsset.Get())
    {
        asset->RefreshData();
    }
    if (!LoadView("viewAnimator", "animEvent"))
    {
        return;
    }
    PrefabModule& view = *m_view;
    m_exitBtn = view.GetElementT<engine::ui::Button>("exitBtn");
    m_upgradeBtn = view.GetElementT<engine::ui::Button>("upgradeBtn");
    m_moneyUpgradeTxt = view.GetElementT<engine::ui::Text>("moneyUpgradeTxt");
    m_levelTxt = view.GetElementT<engine::ui::Text>("levelTxt");
    m_quantityTxt = view.GetElementT<engine::ui::Text>("quantitySlot");
    m_waitingLineTxt = view.GetElementT<engine::ui::Text>("waitingLineTxt");
    m_vsBtnUpgrade = view.GetElementT<VisualState>("vsBtnUpgrade");
    m_descriptionTxt = view.GetElementT<engine::ui::Text>("descriptionTxt");
    m_baseViewAnimator = view.GetElementT<engine::Animator>("baseViewAnimator");
    if (engine::ui::Button* exit = m_exitBtn.Get())
    {
        GlobalApi::ButtonAddListener(exit->onClick, _exitListener, [this] { ClickExitButton(); });
        GameUtilities::AddButtonAnimation(exit);
    }
    if (engine::ui::Button* upgrade = m_upgradeBtn.Get())
    {
        GlobalApi::ButtonAddListener(upgrade->onClick, _upgradeListener, [this] { HandleButtonUpgradeClick(); });
    }
    // Takes the button and its visual state as they are now, so it has to follow the lookups
    // above.
    track.Bind(
        view.GetElementT<engine::ui::Progressor>("upgradeProgressionLevel"),
        view.GetElementT<ParticleControl>("particleFill"),
        m_upgradeBtn.Get(),
        m_vsBtnUpgrade.Get());
    ListenMoney(true);
    _status = false;
    InitCoreOptimizeUI(&view, canvasRender.Get());
    SetupTopBar();
    LoadTutorialHand();
}

void ViewLockerRoomUpgrade::OnMessage(const engine::ui::UiMessage& message)
{
    if (message.name != GEMessageName::GE_LockerRoomUpgrade)
    {
        return;
    }
    ApiSystem::Execute<bool>(FocusVirtualCamera::CMD_FocusVCameraLockerRoom);
    ShowView();
}

// The button part does nothing while the panel is hidden, but the texts and the bar are still
// written. Without figures the old texts stay.
void ViewLockerRoomUpgrade::RefreshUI()
{
    RefreshButtonUpgrade();
    const LockerRoomUIInfo* info = Info();
    if (info == nullptr)
    {
        return;
    }
    SetText(
        m_moneyUpgradeTxt,
        info->cost ? SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(info->cost->numberValue()) : std::string());
    // Levels are stored from 0 and shown from 1: level 3 reads "4". With indexMaxUpgrade at 11,
    // the bar below is then filled to 3 / 10, or 0.3.
    SetText(m_levelTxt, std::to_string(info->level + 1));
    // Full one level below the highest; float division so a one-level room reads full, not NaN.
    track.SetPercentFillWithTween(
        static_cast<float>(info->level) / static_cast<float>(info->indexMaxUpgrade - 1), FacilityTrack::kFillSeconds);
    WriteCounts();
    const DeptInformation* row = DesignParse::GetDeptInformation("LOCKER_ROOM");
    SetText(m_descriptionTxt, row ? row->description : std::string());
}

// Kept apart from RefreshUI() so that UpdateControl() can repeat just these two texts each frame.
// Twelve customers in twenty lockers read "12/20".
void ViewLockerRoomUpgrade::WriteCounts()
{
    if (const LockerRoomUIInfo* info = Info())
    {
        SetText(m_quantityTxt, std::to_string(info->totalCustomerUsing) + "/" + std::to_string(info->maxLockers));
        SetText(m_waitingLineTxt, std::to_string(info->customerWaiting));
    }
}

// Takes the level from UserInfo and not from Info(), so the answer does not depend on when the
// figures were last refreshed.
bool ViewLockerRoomUpgrade::CheckLockerRoomIsMaxUpgrade() const
{
    return DesignParse::LockerRoomIsMaxUpgrade(ApiSystem::Execute<int>(UserInfo::CMD_LockerRoomGetLevel));
}

// Settles the maximum first and looks at the price only below it.
void ViewLockerRoomUpgrade::RefreshButtonUpgrade()
{
    if (!_status)
    {
        return;
    }
    // The max look does not wait for a price: the table's last level has none.
    const bool isMax = CheckLockerRoomIsMaxUpgrade();
    // Called with either result, so the maximum look is also taken off when it no longer applies.
    track.SetMaxLook(isMax);
    if (isMax)
    {
        if (HoldButton* hold = track.holdButton.Get())
        {
            hold->ClearStateButton();
        }
        return;
    }
    const LockerRoomUIInfo* info = Info();
    // Without figures or a price, the affordability look stays as it was.
    if (info != nullptr && info->cost)
    {
        track.RefreshButtonUpgrade(info->cost->numberValue());
    }
}

// Runs one purchase per click. At the maximum, without figures, or when the command refuses, it
// returns before anything on the panel changes.
void ViewLockerRoomUpgrade::HandleButtonUpgradeClick()
{
    const LockerRoomUIInfo* info = Info();
    if (info == nullptr || CheckLockerRoomIsMaxUpgrade())
    {
        return;
    }
    // The price is put into its own value before the command runs, because the figures behind info
    // may be replaced during it. For the same reason info is not used after the command.
    const Dynamic price = info->cost ? Dynamic(*info->cost) : Dynamic();
    if (!ApiSystem::Execute<bool>(UserInfo::CMD_LockerRoomIncreaseLevel, price))
    {
        return;
    }
    GlobalApi::Vibration_PlayClickUpgradeVibration();
    // Looked up again: the locker room may have replaced its figures while rebuilding.
    if (LockerRoomUIInfoAsset* asset = lockerRoomUIInfoAsset.Get())
    {
        asset->RefreshData();
    }
    else if (LockerRoomUIInfo* fresh = Info())
    {
        // Without an asset the shared figures have to refresh themselves, or RefreshUI() would
        // draw the level from before the purchase.
        fresh->RefreshInfo();
    }
    RefreshUI();
}

void ViewLockerRoomUpgrade::ClickExitButton()
{
    HideView();
}

// The counts are polled, so customers coming and going show up without an event. The level, price
// and bar wait for RefreshUI().
void ViewLockerRoomUpgrade::UpdateControl()
{
    if (_status)
    {
        WriteCounts();
    }
}

void ViewLockerRoomUpgrade::UpdateLateControl()
{
    if (_status)
    {
        UpdateTopBar();
    }
}

// Null at the maximum, as there is nothing left to buy. Whether the player can afford the upgrade
// is not tested here.
engine::ui::Button* ViewLockerRoomUpgrade::GetButtonSuggestion()
{
    return CheckLockerRoomIsMaxUpgrade() ? nullptr : m_upgradeBtn.Get();
}

// Uses the same maximum test as GetButtonSuggestion(), so the two agree on whether the button may
// be suggested.
std::vector<engine::ui::Button*> ViewLockerRoomUpgrade::SuggestionCandidates()
{
    if (CheckLockerRoomIsMaxUpgrade())
    {
        return {};
    }
    return {m_upgradeBtn.Get()};
}

// --- Tutorial ---

void ViewLockerRoomUpgrade::RefreshTutorialStep()
{
    // The step is worked out from the current level on each call, so the previous highlight is
    // removed before a new target is chosen.
    ListenFinishTutorialOnce();
    RemoveHighlight();
    const LockerRoomUIInfo* info = Info();
    engine::ui::Button* target = nullptr;
    // Level 2 and up leads to the exit button. Missing figures fall through to the upgrade button,
    // as a lower level does.
    if (info != nullptr && info->level > 1)
    {
        ListenNextStepOnClose();
        target = m_exitBtn.Get();
    }
    else if (engine::ui::Button* upgrade = m_upgradeBtn.Get())
    {
        _buttonTutorialUpgrade = upgrade;
        // This can run again during the same step. Dropping the earlier listener first keeps one
        // click from running the check twice.
        upgrade->onClick.RemoveListener(_tutorialUpgradeListener);
        // Added after the upgrade's own listener, so it sees the new level.
        _tutorialUpgradeListener = upgrade->onClick.AddListener(*this, [this] { CheckFinishTutorialUpgrade(); });
        if (HoldButton* hold = track.holdButton.Get())
        {
            hold->SetEnabled(true);
        }
        target = upgrade;
    }
    AddCanvasButton(target);
}

void ViewLockerRoomUpgrade::CheckFinishTutorialUpgrade()
{
    const LockerRoomUIInfo* info = Info();
    // The same threshold as in RefreshTutorialStep(): level 1 keeps the upgrade step going, while
    // level 2 makes the refresh below choose the exit button.
    if (info == nullptr || info->level < 2)
    {
        return;
    }
    if (HoldButton* hold = track.holdButton.Get())
    {
        hold->ClearStateButton();
    }
    if (engine::ui::Button* upgrade = m_upgradeBtn.Get())
    {
        upgrade->onClick.RemoveListener(_tutorialUpgradeListener);
    }
    // Zero is the "no listener" value the field starts with, so the removed id is not kept.
    _tutorialUpgradeListener = 0;
    // The tutorial moves on before the highlight is worked out again, so the refresh below already
    // belongs to the next step.
    ApiSystem::Execute<bool>(GlobalApi::CMD_NextTutorialStep);
    RefreshTutorialStep();
    // Still the upgrade button, since choosing the exit button in the refresh above does not
    // reassign this field.
    BlockButtonOneFrame(_buttonTutorialUpgrade.Get());
}

// --- State dump ---

nlohmann::json ViewLockerRoomUpgrade::DumpState() const
{
    nlohmann::json out;
    out["shown"] = _status;
    // Without figures these keys are absent, not zero, so a reader of the dump has to allow for
    // that.
    if (const LockerRoomUIInfo* info = Info())
    {
        // The stored level, counted from 0; the "level" entry under "texts" is one higher.
        out["level"] = info->level;
        out["price"] = info->cost ? nlohmann::json(info->cost->numberValue()) : nlohmann::json();
        out["lockersInUse"] = info->totalCustomerUsing;
        out["lockers"] = info->maxLockers;
        out["waiting"] = info->customerWaiting;
    }
    // Read from the visual state and not from CheckLockerRoomIsMaxUpgrade(), so it reports the
    // look on display, which is updated only while the panel is shown.
    out["max"] = m_vsBtnUpgrade && m_vsBtnUpgrade->State() == 1;
    const engine::ui::Progressor* bar = track.bar.Get();
    out["fill"] = bar ? bar->GetProgress() : 0.0f;
    const HoldButton* hold = track.holdButton.Get();
    out["upgradeButton"] = hold && hold->isStateDisable() ? "Disabled" : "Normal";
    out["texts"] = {
        {"level", TextOf(m_levelTxt)},
        {"price", TextOf(m_moneyUpgradeTxt)},
        {"lockers", TextOf(m_quantityTxt)},
        {"waiting", TextOf(m_waitingLineTxt)},
        {"description", TextOf(m_descriptionTxt)}};
    const TutorialHandControl* hand = tutorialHandControl.Get();
    out["hand"] = hand != nullptr && hand->IsShown();
    const std::string suggested = SuggestedButtonName();
    out["suggestedButton"] = suggested.empty() ? nlohmann::json() : nlohmann::json(suggested);
    return out;
}

void ViewLockerRoomUpgrade::Describe(engine::TypeBuilder<ViewLockerRoomUpgrade>& type)
{
    type.Base<ViewBase>().Field("lockerRoomUIInfoAsset", &ViewLockerRoomUpgrade::lockerRoomUIInfoAsset);
}

} // namespace game
