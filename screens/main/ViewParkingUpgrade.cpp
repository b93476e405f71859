/*
 * Fills the parking lot panel from the lot's info and sends its two purchases, capacity and
 * advertising. StartComponent finds the widgets by name and hooks up the buttons; after that the
 * refresh methods copy figures from the ParkingLotUIInfo behind the asset into them. A tap goes
 * through Upgrade, which pays, refreshes the asset and only then redraws, because the widgets are
 * drawn from the asset's figures. The tutorial methods put a second listener on the same two
 * buttons; it reads the level after the purchase and moves the tutorial on.
 */
#include "ViewParkingUpgrade.h"

#include "UpgradeButton.h"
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
#include "gamedata/ParkingLotUIInfo.h"
#include "gamedata/UserInfo.h"
#include "presentation/FocusVirtualCamera.h"
#include "presentation/GameUtilities.h"
#include "presentation/HoldButton.h"
#include "presentation/ParticleControl.h"
#include "presentation/TutorialHandControl.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace game
{
namespace
{

void SetText(const engine::Ref<engine::ui::Text>& text, std::string value)
{
    // An element that was not found is skipped, so the refresh methods can write their texts
    // without checking each reference.
    if (engine::ui::Text* target = text.Get())
    {
        target->SetText(std::move(value));
    }
}

std::string TextOf(const engine::Ref<engine::ui::Text>& text)
{
    return text ? text->GetText() : std::string();
}

std::string PriceText(const std::optional<Money>& price)
{
    // "-1" stands in for a missing price; the max look hides it.
    return price ? SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(price->numberValue()) : std::string("-1");
}

std::string PerMinute(double value)
{
    return SDK::GameUtilities::String::ShortValue(value) + "/min";
}

// A missing price counts as not affordable. The && also keeps numberValue from being read on an
// empty optional and saves the command call.
bool Affordable(const std::optional<Money>& price)
{
    return price && ApiSystem::Execute<bool>(UserInfo::CMD_CheckUserEnoughMoney, price->numberValue());
}

void SetAffordable(FacilityTrack& track, bool affordable)
{
    if (HoldButton* hold = track.holdButton.Get())
    {
        if (affordable)
        {
            hold->SetStateNormal();
        }
        else
        {
            hold->SetStateDisable();
        }
    }
}

// State 1 is the max look and 0 the look with a price; DumpState reads the same numbers back.
void SetLook(const engine::Ref<VisualState>& look, bool isMax)
{
    if (VisualState* state = look.Get())
    {
        state->SetState(isMax ? 1 : 0, true);
    }
}

} // namespace

// The result points into the asset's own value and is null without an asset, so callers test it on
// each use and do not keep it across frames.
ParkingLotUIInfo* ViewParkingUpgrade::Info() const
{
    if (ParkingLotUIInfoAsset* asset = parkingLotUiInfoAsset.Get())
    {
        return asset->Value().get();
    }
    return nullptr;
}

void ViewParkingUpgrade::StartComponent()
{
    // An asset set in the scene wins; the global one only fills an empty field, and only once
    // GlobalVA is initialised.
    if (parkingLotUiInfoAsset == nullptr && GlobalVA::isInited())
    {
        parkingLotUiInfoAsset = GlobalVA::parkingLotUIInfoAsset();
    }
    // Nothing below may run without a loaded view, since m_view is dereferenced right after this
    // check.
    if (!LoadView("animator", "animEvent"))
    {
        return;
    }
    PrefabModule& view = *m_view;
    m_titleTxt = view.GetElementT<engine::ui::Text>("titleTxt");
    m_spacesTxt = view.GetElementT<engine::ui::Text>("spacesTxt");
    m_carEntryTxt = view.GetElementT<engine::ui::Text>("carEntryTxt");
    m_occupancyRateTxt = view.GetElementT<engine::ui::Text>("occupancyRateTxt");
    m_closeBtn = view.GetElementT<engine::ui::Button>("closeBtn");
    m_upgradeBtn = view.GetElementT<engine::ui::Button>("upgradeBtn");
    m_upgradeMoneyTxt = view.GetElementT<engine::ui::Text>("upgradeMoneyTxt");
    m_upgradeContent = view.GetElementT<engine::ui::Text>("upgradeContent");
    m_vsMaxParkingLot = view.GetElementT<VisualState>("vsMaxParkingLot");
    m_advertisingBtn = view.GetElementT<engine::ui::Button>("advertisingBtn");
    m_advertisingMoneyTxt = view.GetElementT<engine::ui::Text>("advertisingMoneyTxt");
    m_advertisingContent = view.GetElementT<engine::ui::Text>("advertisingContent");
    m_vsMaxAdvertising = view.GetElementT<VisualState>("vsMaxAdvertising");
    m_advertisingEntryTxt = view.GetElementT<engine::ui::Text>("advertisingEntryTxt");
    m_animatorContent = view.GetElementT<engine::Animator>("animatorContent");
    m_levelCapacityTxt = view.GetElementT<engine::ui::Text>("levelCapacityTxt");
    m_levelAdvTxt = view.GetElementT<engine::ui::Text>("levelAdvTxt");
    m_descriptionTxt = view.GetElementT<engine::ui::Text>("descriptionTxt");
    // Bind is handed the button and max look found above, so those lookups have to come first. The
    // same holds for the advertising track.
    capacity.Bind(
        view.GetElementT<engine::ui::Progressor>("upgradeProgressionCapacityLevel"),
        view.GetElementT<ParticleControl>("particleFillCapacityLevel"),
        m_upgradeBtn.Get(),
        m_vsMaxParkingLot.Get());
    advertising.Bind(
        view.GetElementT<engine::ui::Progressor>("upgradeProgressionAdvertisingLevel"),
        view.GetElementT<ParticleControl>("particleFillAdvertisingLevel"),
        m_advertisingBtn.Get(),
        m_vsMaxAdvertising.Get());
    _status = false;
    InitCoreOptimizeUI(&view, canvasRender.Get());
    ListenMoney(true);
    if (engine::ui::Button* button = m_upgradeBtn.Get())
    {
        GlobalApi::ButtonAddListener(button->onClick, _capacityListener, [this] { OnButtonUpgradeParkingClick(); });
    }
    if (engine::ui::Button* button = m_advertisingBtn.Get())
    {
        GlobalApi::ButtonAddListener(
            button->onClick, _advertisingListener, [this] { OnButtonUpgradeAdvertisingClick(); });
    }
    if (engine::ui::Button* close = m_closeBtn.Get())
    {
        // Clearing comes before adding; the other way round it would drop the Hide listener as
        // well.
        close->onClick.RemoveAllListeners();
        _closeListener = close->onClick.AddListener(*this, [this] { Hide(); });
        GameUtilities::AddButtonAnimation(close);
    }
    SetupTopBar();
    LoadTutorialHand();
}

void ViewParkingUpgrade::OnMessage(const engine::ui::UiMessage& message)
{
    if (message.name != GEMessageName::GE_ParkingUpgrade)
    {
        return;
    }
    ApiSystem::Execute<bool>(FocusVirtualCamera::CMD_FocusVCameraParkingLot);
    ShowView();
}

// --- Figures ---

int ViewParkingUpgrade::OccupancyPercent(float rate)
{
    // Written as a negated comparison so that NaN also ends here as 0; `rate <= 0` would let it
    // through to the integer cast, where it has no defined result.
    if (!(rate > 0.0f))
    {
        return 0;
    }
    // A rate of 60.4 becomes 60.3999 and rounds up to 61, while 60.000004 becomes 59.999904 and
    // stays at 60. Clamping before the cast turns 130 into 100 and keeps huge values inside the
    // range of int.
    return static_cast<int>(std::clamp(std::ceil(static_cast<double>(rate) - 0.0001), 0.0, 100.0));
}

std::string ViewParkingUpgrade::CapacityContent(int spaces, int spacesNextLevel)
{
    // -1 marks that there is no next level. Without this branch a lot of 20 spaces would promise
    // -21 more; with 10 spaces now and 14 next the text below says 4.
    if (spacesNextLevel == -1)
    {
        return "Increase parking lot";
    }
    return "Increase parking lot with \n " + std::to_string(spacesNextLevel - spaces) + " more parking spaces";
}

std::string ViewParkingUpgrade::AdvertisingContent(float carsPerMin, float carsPerMinNextLevel)
{
    // The same -1 marker, compared with a tolerance because the rate is a float. Otherwise the
    // text shows the gain, not the new rate: from 2.5 to 4 cars a minute it formats 1.5.
    if (UpgradeButton::Approximately(carsPerMinNextLevel, -1.0f))
    {
        return "Attract customers to your center";
    }
    return "Attract customers to your \n center by +" +
           SDK::GameUtilities::String::ShortValue(carsPerMinNextLevel - carsPerMin) + "/min";
}

// The level pass sets the max looks by missing price and the money pass sets them again by level,
// so the level decides what is finally shown. The description comes from the design table and is
// blank if the table has no such row.
void ViewParkingUpgrade::RefreshUI()
{
    RefreshLevelUI();
    RefreshMoneyUI();
    const DeptInformation* row = DesignParse::GetDeptInformation("PARKING_LOT");
    SetText(m_descriptionTxt, row ? row->description : std::string());
}

void ViewParkingUpgrade::RefreshLevelUI()
{
    // Set before the info check, so the panel has its title even when there are no figures yet.
    SetText(m_titleTxt, "PARKING LOT");
    const ParkingLotUIInfo* info = Info();
    if (info == nullptr)
    {
        return;
    }
    // Levels count from 0 in the info but from 1 on screen: lvl 0 reads "Lv.1".
    SetText(m_levelCapacityTxt, "Lv." + std::to_string(info->lvl + 1));
    SetText(m_levelAdvTxt, "Lv." + std::to_string(info->lvlAdvertising + 1));
    SetText(m_spacesTxt, std::to_string(info->spaces));
    SetText(m_upgradeMoneyTxt, PriceText(info->priceUpgradeParking));
    // No price means nothing left to buy, so the max look covers the "-1" that PriceText has just
    // written.
    SetLook(m_vsMaxParkingLot, !info->priceUpgradeParking);
    SetLook(m_vsMaxAdvertising, !info->priceUpgradeAdvertising);
    SetText(m_advertisingMoneyTxt, PriceText(info->priceUpgradeAdvertising));
    SetText(m_carEntryTxt, PerMinute(info->carsEntryPerMin));
    SetText(m_advertisingEntryTxt, PerMinute(info->carsEntryPerMin));
    SetText(m_upgradeContent, CapacityContent(info->spaces, info->spacesNextLevel));
    SetText(m_advertisingContent, AdvertisingContent(info->carsEntryPerMin, info->carsEntryPerMinNextLevel));
    // Float division: a table of one level gives a full bar, not NaN.
    capacity.SetPercentFillWithTween(
        UpgradeButton::Clamp01(static_cast<float>(info->lvl) / static_cast<float>(info->maxLevelCapacity)),
        FacilityTrack::kFillSeconds);
    // Advertising level 2 of 8 fills a quarter of the bar. In whole numbers the division would
    // give 0 for each level below the last and the bar would stay empty until then.
    advertising.SetPercentFillWithTween(
        UpgradeButton::Clamp01(
            static_cast<float>(info->lvlAdvertising) / static_cast<float>(info->maxLevelAdvertising)),
        FacilityTrack::kFillSeconds);
}

// Missing info counts as not at the maximum, so the panel keeps its normal look until figures
// exist. Using >= also covers a level beyond the table's end.
bool ViewParkingUpgrade::CheckMaxUpgradeParkingLot() const
{
    const ParkingLotUIInfo* info = Info();
    return info != nullptr && info->lvl >= info->maxLevelCapacity;
}

bool ViewParkingUpgrade::CheckMaxUpgradeAdvertising() const
{
    const ParkingLotUIInfo* info = Info();
    return info != nullptr && info->lvlAdvertising >= info->maxLevelAdvertising;
}

void ViewParkingUpgrade::RefreshMoneyUI()
{
    const ParkingLotUIInfo* info = Info();
    if (info == nullptr)
    {
        return;
    }
    // Only the balance is asked for again; the prices are those already in the info, so a money
    // change needs no RefreshInfo. A track without a next price comes out false and its hold
    // button is disabled.
    const bool canCapacity = Affordable(info->priceUpgradeParking);
    const bool canAdvertising = Affordable(info->priceUpgradeAdvertising);
    SetLook(m_vsMaxParkingLot, CheckMaxUpgradeParkingLot());
    SetLook(m_vsMaxAdvertising, CheckMaxUpgradeAdvertising());
    SetAffordable(capacity, canCapacity);
    SetAffordable(advertising, canAdvertising);
}

// --- Upgrades ---

void ViewParkingUpgrade::RefreshInfo()
{
    if (ParkingLotUIInfoAsset* asset = parkingLotUiInfoAsset.Get())
    {
        asset->RefreshParkingInfo();
    }
}

// The price is taken by reference and must not point into the info, which RefreshInfo rewrites;
// both callers pass a local copy.
void ViewParkingUpgrade::Upgrade(const char* command, const std::optional<Money>& price, VisualState* maxLook)
{
    // The look follows the price before anything is paid, so a tap on a finished track still puts
    // its max look right and then leaves at the next check.
    if (maxLook != nullptr)
    {
        maxLook->SetState(price ? 0 : 1, true);
    }
    // Without a price the command is not sent at all. If the command refuses, there is no
    // vibration and no redraw.
    if (!price || !ApiSystem::Execute<bool>(command, *price))
    {
        return;
    }
    GlobalApi::Vibration_PlayClickUpgradeVibration();
    // The order matters: RefreshUI only reads the info, so redrawing first would show the old
    // level and price.
    RefreshInfo();
    RefreshUI();
}

void ViewParkingUpgrade::OnButtonUpgradeParkingClick()
{
    if (const ParkingLotUIInfo* info = Info())
    {
        // A copy: the refresh after the upgrade rewrites the figures.
        const std::optional<Money> price = info->priceUpgradeParking;
        Upgrade(UserInfo::CMD_ParkingLotIncreaseLevel, price, m_vsMaxParkingLot.Get());
    }
}

void ViewParkingUpgrade::OnButtonUpgradeAdvertisingClick()
{
    if (const ParkingLotUIInfo* info = Info())
    {
        // Copied for the same reason as the capacity price.
        const std::optional<Money> price = info->priceUpgradeAdvertising;
        Upgrade(UserInfo::CMD_ParkingLotIncreaseLevelAdvertising, price, m_vsMaxAdvertising.Get());
    }
}

// --- Per frame ---

void ViewParkingUpgrade::UpdateControl()
{
    // Shown or not: the text follows the lot.
    if (const ParkingLotUIInfo* info = Info(); info != nullptr && m_occupancyRateTxt)
    {
        // RefreshLevelUI leaves this text out; it is written here every frame instead, so a
        // changing occupancy needs no refresh call.
        SetText(m_occupancyRateTxt, std::to_string(OccupancyPercent(info->occupancyRate)) + "%");
    }
}

void ViewParkingUpgrade::UpdateLateControl()
{
    // The top bar is only kept up to date while the panel is shown.
    if (_status)
    {
        UpdateTopBar();
    }
}

// --- Suggestion ---

engine::ui::Button* ViewParkingUpgrade::GetButtonSuggestion()
{
    const ParkingLotUIInfo* info = Info();
    if (info == nullptr)
    {
        return nullptr;
    }
    const std::optional<Money>& cap = info->priceUpgradeParking;
    const std::optional<Money>& adv = info->priceUpgradeAdvertising;
    // Picks the cheaper upgrade. With capacity at 100 and advertising at 80 it is advertising; at
    // equal prices it is capacity. If one track has no price the other wins, and with neither the
    // result is null.
    if (adv && (!cap || cap->numberValue() > adv->numberValue()))
    {
        return m_advertisingBtn.Get();
    }
    return cap ? m_upgradeBtn.Get() : nullptr;
}

// Both buttons are listed whatever their price, and an entry is null if the view lacks that
// button.
std::vector<engine::ui::Button*> ViewParkingUpgrade::SuggestionCandidates()
{
    return {m_upgradeBtn.Get(), m_advertisingBtn.Get()};
}

// --- Tutorial ---

void ViewParkingUpgrade::Listen(
    engine::ui::Button* button, engine::ui::ListenerId& slot, void (ViewParkingUpgrade::*check)())
{
    if (button != nullptr)
    {
        // Taking off the earlier listener first keeps a repeated tutorial refresh from stacking
        // checks; two of them would ask for the next step twice after one purchase.
        button->onClick.RemoveListener(slot);
        // After the upgrade's own listener, so the check sees the new level.
        slot = button->onClick.AddListener(*this, [this, check] { (this->*check)(); });
    }
}

void ViewParkingUpgrade::StopListening(engine::ui::Button* button, engine::ui::ListenerId& slot)
{
    if (button != nullptr)
    {
        button->onClick.RemoveListener(slot);
    }
    // Cleared even without a button, so the slot never keeps the id of a listener that is gone.
    slot = 0;
}

void ViewParkingUpgrade::RefreshTutorialStep()
{
    ListenFinishTutorialOnce();
    RemoveHighlight();
    // A level above 0 means the capacity purchase is already made. The old highlight is gone by
    // then, and no new check or highlight is added.
    if (ApiSystem::Execute<int>(UserInfo::CMD_ParkingLotGetLevel) > 0)
    {
        return;
    }
    Listen(m_upgradeBtn.Get(), _tutorialCapacityListener, &ViewParkingUpgrade::CheckFinishTutorialUpgradeParkingLot);
    if (HoldButton* hold = capacity.holdButton.Get())
    {
        hold->SetEnabled(true);
    }
    AddCanvasButton(m_upgradeBtn.Get());
}

void ViewParkingUpgrade::CheckFinishTutorialUpgradeParkingLot()
{
    // Runs on each tap of the button. A tap that bought nothing leaves the level at 0, so the
    // listener and the hand stay for the next try.
    if (ApiSystem::Execute<int>(UserInfo::CMD_ParkingLotGetLevel) < 1)
    {
        return;
    }
    if (HoldButton* hold = capacity.holdButton.Get())
    {
        hold->ClearStateButton();
    }
    // The check is taken off before the step command goes out, so further taps cannot advance the
    // tutorial again.
    StopListening(m_upgradeBtn.Get(), _tutorialCapacityListener);
    ApiSystem::Execute<bool>(GlobalApi::CMD_NextTutorialStep);
    if (TutorialHandControl* hand = tutorialHandControl.Get())
    {
        hand->HideRender();
    }
}

void ViewParkingUpgrade::Tutorial_OnStepChanged(int state)
{
    // Removes the former step's highlight first; a state that is neither of the two below does
    // only this.
    RemoveHighlight();
    TutorialHandControl* hand = tutorialHandControl.Get();
    if (state == kStepClose)
    {
        // Each step blocks the button that the step before was played on: advertising here,
        // capacity in the branch below.
        BlockButtonOneFrame(m_advertisingBtn.Get());
        ListenNextStepOnClose();
        if (hand != nullptr)
        {
            hand->ShowRender();
        }
        AddCanvasButton(m_closeBtn.Get());
    }
    else if (state == kStepAdvertising)
    {
        // Matches the finish check, which passes from level 2 on. At level 2 or above no listener,
        // hand or highlight is added, and only the capacity button is blocked.
        if (ApiSystem::Execute<int>(UserInfo::CMD_ParkingLotGetLevelAdvertising) <= 1)
        {
            Listen(
                m_advertisingBtn.Get(),
                _tutorialAdvertisingListener,
                &ViewParkingUpgrade::CheckFinishTutorialUpgradeAdvertising);
            if (HoldButton* hold = advertising.holdButton.Get())
            {
                hold->SetEnabled(true);
            }
            if (hand != nullptr)
            {
                hand->ShowRender();
            }
            AddCanvasButton(m_advertisingBtn.Get());
        }
        BlockButtonOneFrame(m_upgradeBtn.Get());
    }
}

void ViewParkingUpgrade::CheckFinishTutorialUpgradeAdvertising()
{
    // Reaching level 1 is not enough: the method returns with listener and hand in place until a
    // later purchase brings level 2.
    if (ApiSystem::Execute<int>(UserInfo::CMD_ParkingLotGetLevelAdvertising) < 2)
    {
        return;
    }
    if (HoldButton* hold = advertising.holdButton.Get())
    {
        hold->ClearStateButton();
    }
    StopListening(m_advertisingBtn.Get(), _tutorialAdvertisingListener);
    ApiSystem::Execute<bool>(GlobalApi::CMD_NextTutorialStep);
    if (TutorialHandControl* hand = tutorialHandControl.Get())
    {
        hand->HideRender();
    }
}

// --- State dump ---

nlohmann::json ViewParkingUpgrade::DumpState() const
{
    nlohmann::json out;
    out["shown"] = _status;
    // A missing price is dumped as JSON null, not as the "-1" the label carries.
    auto price = [](const std::optional<Money>& p) { return p ? nlohmann::json(p->numberValue()) : nlohmann::json(); };
    // Without info these keys are left out altogether, so a reader of the dump must not count on
    // them.
    if (const ParkingLotUIInfo* info = Info())
    {
        out["level"] = info->lvl;
        out["advertisingLevel"] = info->lvlAdvertising;
        out["prices"] = {
            {"capacity", price(info->priceUpgradeParking)}, {"advertising", price(info->priceUpgradeAdvertising)}};
        out["spaces"] = info->spaces;
        out["occupancyRate"] = info->occupancyRate;
    }
    // Read from the widgets and not from the levels, so the dump tells what the panel displays. A
    // missing widget counts as false.
    out["max"] = {
        {"capacity", m_vsMaxParkingLot && m_vsMaxParkingLot->State() == 1},
        {"advertising", m_vsMaxAdvertising && m_vsMaxAdvertising->State() == 1}};
    // The fill is the bar's own progress, not the level share it was told to reach; a track
    // without a bar reports 0.
    auto bar = [](const FacilityTrack& track) { return track.bar ? track.bar->GetProgress() : 0.0f; };
    out["fills"] = {{"capacity", bar(capacity)}, {"advertising", bar(advertising)}};
    out["texts"] = {
        {"title", TextOf(m_titleTxt)},
        {"capacityLevel", TextOf(m_levelCapacityTxt)},
        {"advertisingLevel", TextOf(m_levelAdvTxt)},
        {"spaces", TextOf(m_spacesTxt)},
        {"carEntry", TextOf(m_carEntryTxt)},
        {"occupancy", TextOf(m_occupancyRateTxt)},
        {"capacityPrice", TextOf(m_upgradeMoneyTxt)},
        {"advertisingPrice", TextOf(m_advertisingMoneyTxt)},
        {"capacityContent", TextOf(m_upgradeContent)},
        {"advertisingContent", TextOf(m_advertisingContent)}};
    const TutorialHandControl* hand = tutorialHandControl.Get();
    out["hand"] = hand != nullptr && hand->IsShown();
    const std::string suggested = SuggestedButtonName();
    out["suggestedButton"] = suggested.empty() ? nlohmann::json() : nlohmann::json(suggested);
    return out;
}

void ViewParkingUpgrade::Describe(engine::TypeBuilder<ViewParkingUpgrade>& type)
{
    // Only the authored asset is registered here; StartComponent finds the widgets by name.
    type.Base<ViewBase>().Field("parkingLotUiInfoAsset", &ViewParkingUpgrade::parkingLotUiInfoAsset);
}

} // namespace game
