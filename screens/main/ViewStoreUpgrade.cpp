/*
 * Runs the upgrade popup of one training room: level, slot and productivity purchases on the
 * general tab, two diamond-priced improvements on the permanent tab. StartComponent binds the
 * elements and clicks; after that a GE_StoreUpgrade message leads through ShowDeptView, which sets
 * the _deptDetails and m_deptUiInfo that the refreshes and clicks read. A purchase goes through
 * Buy, then the record it reads back is applied to m_deptUiInfo, and the texts are redrawn from
 * there. The tutorial steps, the cheapest-row hint and the boss notice hang on the same buttons,
 * the open and close steps and a counter of late updates.
 */
#include "ViewStoreUpgrade.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Progressor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"
#include "framework/VisualState.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/DeptUIInfo.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/InfoStudioAsset.h"
#include "gamedata/UserInfo.h"
#include "gamedata/UserInfoAsset.h"
#include "gym/DeptBase.h"
#include "gym/MapManager.h"
#include "presentation/ButtonAnimation.h"
#include "presentation/CameraPreviewPoseControl.h"
#include "presentation/FocusVirtualCamera.h"
#include "presentation/GameUtilities.h"
#include "presentation/HoldButton.h"
#include "presentation/TutorialHandControl.h"
#include "presentation/WrapperAnimation.h"
#include "services/VibrationController.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <utility>

namespace game
{
namespace
{

// An element the prefab does not have leaves an empty reference; the text is then dropped, so
// callers need no check of their own.
void SetText(const engine::Ref<engine::ui::Text>& text, std::string value)
{
    if (engine::ui::Text* target = text.Get())
    {
        target->SetText(std::move(value));
    }
}

std::string MoneyText(double value)
{
    return SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(value);
}

std::string PlusPercent(int percent)
{
    return "+" + std::to_string(percent) + "%";
}

// Compares with the node's own active flag first, so a refresh that changes nothing does not
// toggle the node.
void SetActive(const engine::Ref<engine::ui::Button>& button, bool active)
{
    if (engine::ui::Button* target = button.Get(); target != nullptr && target->GetNode().IsActiveSelf() != active)
    {
        target->GetNode().SetActive(active);
    }
}

// Without an initialised GlobalVA, a studio asset or a current row the multiplier is 1, which
// leaves the income unchanged.
int EarningMultiplier()
{
    const InfoStudioAsset* studio = GlobalVA::isInited() ? GlobalVA::infoStudioAsset() : nullptr;
    const StudioInformation* row = studio ? studio->m_currentStudioInformation() : nullptr;
    return row ? row->earningMultiplier : 1;
}

// Both the stored _beginCurrentBossId and the later comparison use this clamped value; mixing in
// the raw id could report a new boss where only the clamping differs.
int ClampedBossId()
{
    return GlobalApi::ClampBossIdCanSpawn(ApiSystem::Execute<int>(UserInfo::CMD_Boss_GetCurrentBossId));
}

engine::ui::RectTransform* RectOf(engine::ui::Button* button)
{
    return button ? button->GetNode().GetComponent<engine::ui::RectTransform>() : nullptr;
}

// A missing price goes to the command as an empty Dynamic, which stays distinct from a price of
// zero.
Dynamic PriceArg(const std::optional<Money>& price)
{
    return price ? Dynamic(*price) : Dynamic();
}

// A missing price becomes JSON null, so the dump can tell it from a price of 0.
nlohmann::json PriceJson(const std::optional<Money>& price)
{
    return price ? nlohmann::json(price->numberValue()) : nlohmann::json();
}

} // namespace

// --- Registration and start-up ---

void ViewStoreUpgrade::RegisterApi()
{
    // A negative counter marks the quiet time after a boss notice. The command ends that time
    // early: it takes the present boss as the new baseline, so the same boss is not announced
    // again, and restarts the count. With the counter at zero or above it changes nothing and
    // still returns true.
    ApiSystem::AddCommand(
        CMD_ViewStoreUpgrade_BoxingRingLogic_ResetTimeCounter,
        CommandHandler(
            *this,
            [this](ArgList) -> Dynamic {
                if (_timeCounterCheckCompareBossIdForNotify < 0)
                {
                    _beginCurrentBossId = ClampedBossId();
                    _timeCounterCheckCompareBossIdForNotify = 0;
                }
                return true;
            }),
        true);
}

// The order matters: the view is loaded before its elements are looked up, and the tutorial comes
// last because RefreshTutorialStep adds its own click listeners, which the RemoveAllListeners
// calls above it would wipe out.
void ViewStoreUpgrade::StartComponent()
{
    if (!LoadView("viewAnimator", "animEvent"))
    {
        return;
    }
    PrefabModule& view = *m_view;
    m_exitBtn = view.GetElementT<engine::ui::Button>("exitBtn");
    m_employeeTxt = view.GetElementT<engine::ui::Text>("employeeTxt");
    m_processingTxt = view.GetElementT<engine::ui::Text>("processingTxt");
    m_nameStoreTxt = view.GetElementT<engine::ui::Text>("nameStoreTxt");
    m_descriptionTxt = view.GetElementT<engine::ui::Text>("descriptionTxt");
    m_namePoseTxt = view.GetElementT<engine::ui::Text>("namePoseTxt");
    m_descriptionPoseTxt = view.GetElementT<engine::ui::Text>("descriptionPoseTxt");
    m_contentWAnim = view.GetElementT<WrapperAnimation>("contentWAnim");
    m_generalVS = view.GetElementT<VisualState>("generalVS");
    m_permanentVS = view.GetElementT<VisualState>("permanentVS");
    // The tab buttons have no element names of their own; each is taken from the node that carries
    // the tab's VisualState, and stays null when that look is missing.
    m_generalBtn = m_generalVS ? m_generalVS->GetNode().GetComponent<engine::ui::Button>() : nullptr;
    m_permanentBtn = m_permanentVS ? m_permanentVS->GetNode().GetComponent<engine::ui::Button>() : nullptr;
    m_txtLevelDept = view.GetElementT<engine::ui::Text>("txtLevelDept");
    m_txtCurrentCoefficient = view.GetElementT<engine::ui::Text>("txtCurrentMul");
    m_txtNextLevelCoefficient = view.GetElementT<engine::ui::Text>("txtNextLevelMul");
    m_txtNextCoefficient = view.GetElementT<engine::ui::Text>("txtNextMul");
    m_baseViewAnimator = view.GetElementT<engine::Animator>("baseViewAnimator");
    m_txtEarning = view.GetElementT<engine::ui::Text>("txtEarning");
    m_toolNumberTitleTxt = view.GetElementT<engine::ui::Text>("toolNumberTitleTxt");
    InitCoreOptimizeUI(&view, canvasRender.Get());

    // Cleared first so that a second run does not append the rows twice and shift the indexes used
    // below.
    m_arrPrefabBtn.clear();
    if (auto rows = view.GetElementsT<PrefabModule>("btnPrefabModule"))
    {
        for (PrefabModule* row : *rows)
        {
            m_arrPrefabBtn.emplace_back(row);
        }
    }
    // The three upgrade rows are bound by position, so with fewer than three none is loaded. Code
    // that touches the rows as a group checks this flag first.
    hasRows = m_arrPrefabBtn.size() >= 3;
    if (hasRows)
    {
        // Row order in the prefab is the contract: index 0 is the room level, 1 the slots, 2
        // productivity. The handler table below must keep the same order, or a button would buy
        // another row's upgrade.
        UpgradeButton* rows[] = {&deptBtn, &employeeBtn, &productivityBtn};
        void (ViewStoreUpgrade::*clicks[])() = {
            &ViewStoreUpgrade::ClickDeptButton,
            &ViewStoreUpgrade::ClickEmployeeButton,
            &ViewStoreUpgrade::ClickProductivityButton};
        for (size_t i = 0; i < 3; ++i)
        {
            rows[i]->Load(m_arrPrefabBtn[i].Get());
            if (engine::ui::Button* button = rows[i]->m_upgradeBtn.Get())
            {
                // Copied out of the table because the lambda outlives this loop and the local
                // array.
                auto click = clicks[i];
                button->onClick.RemoveAllListeners();
                button->onClick.AddListener(*this, [this, click] { (this->*click)(); });
            }
        }
    }
    ListenCurrencies(true);
    if (engine::ui::Button* close = m_exitBtn.Get())
    {
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener(*this, [this] { ClickExitButton(); });
        GameUtilities::AddButtonAnimation(close);
    }
    if (engine::ui::Button* general = m_generalBtn.Get())
    {
        general->onClick.RemoveAllListeners();
        general->onClick.AddListener(*this, [this] { ClickGeneralButton(); });
    }
    if (engine::ui::Button* permanent = m_permanentBtn.Get())
    {
        permanent->onClick.RemoveAllListeners();
        permanent->onClick.AddListener(*this, [this] { ClickPermanentButton(); });
    }
    SetupTopBar();
    InitPermanent();
    HandleGeneralButton();
    // The hand is created only for an unfinished tutorial; the other tutorial methods therefore
    // test the reference before using it.
    if (!hasFinishedTutorial())
    {
        tutorialHandControl = &TutorialHandControl::On(GetNode());
        tutorialHandControl->InitTutorial();
        RefreshTutorialStep();
    }
}

// --- Open ---

void ViewStoreUpgrade::OnMessage(const engine::ui::UiMessage& message)
{
    if (message.name != GEMessageName::GE_StoreUpgrade)
    {
        return;
    }
    // The message carries the tapped department itself; a message without one is ignored and the
    // popup stays as it was.
    DeptBase* dept = message.GetCustomObject<DeptBase>();
    if (dept == nullptr)
    {
        return;
    }
    // The tutorial plays out in STORE01, so the hand starts moving only when that room is opened
    // while the tutorial is unfinished.
    if (dept->deptDetails && dept->deptDetails->id == "STORE01" && !hasFinishedTutorial())
    {
        PlayAnimationTutorialHand();
    }
    ShowDeptView(dept->deptDetails, dept->deptIndexInDeptManager);
}

// Opens the popup for one room. The room data is stored before the refreshes, since they all read
// _deptDetails and m_deptUiInfo rather than taking arguments. Null details still open the popup,
// but the texts and rows that need the room's data keep their earlier content.
void ViewStoreUpgrade::ShowDeptView(std::shared_ptr<DeptDetails> details, int deptIndexInDeptManager)
{
    // A swallow request left over from the tutorial must not eat the first level purchase of a new
    // opening.
    _skipReleaseClick = false;
    // When the guard refuses, the method leaves before the room is replaced, so the room already
    // set stays the one that the buttons buy for.
    if (!OpenGuarded(true))
    {
        return;
    }
    _deptDetails = std::move(details);
    _deptIndexInManager = deptIndexInDeptManager;
    m_deptUiInfo = _deptDetails ? _deptDetails->deptUIInfo : nullptr;
    ApiSystem::Execute<bool>(FocusVirtualCamera::CMD_FocusVCameraDept, _deptIndexInManager);
    if (hasRows && m_deptUiInfo)
    {
        if (engine::ui::Progressor* slots = employeeBtn.m_fillProgress.Get(); slots != nullptr && _deptDetails)
        {
            // The slot bar counts hired slots out of the room's maximum.
            slots->SetRange(0.0f, static_cast<float>(std::max(1, _deptDetails->maxLevelSlot)));
        }
        // Bars are set for the new room before the show animation, so it does not start with the
        // previous room's fill. Level and productivity are passed as fractions from 0 to 1.
        deptBtn.SetPercentFillProgressClamp01(m_deptUiInfo->GetPercentUpgradeDept(), true);
        // The slot bar takes the plain slot level, not a fraction, because its range was just set
        // to the room's maximum: level 3 of 10 is passed as 3 on a range of 0 to 10.
        employeeBtn.SetPercentFillProgressNoClamp(static_cast<float>(m_deptUiInfo->lvlHireSlot), true);
        productivityBtn.SetPercentFillProgressClamp01(m_deptUiInfo->GetPercentUpgradeProductivity(), true);
        for (UpgradeButton* row : {&deptBtn, &employeeBtn, &productivityBtn})
        {
            if (HoldButton* hold = row->m_holdBtn.Get())
            {
                // Clears a press animation that may be left from the last time the row was held.
                hold->ResetButtonAnimation();
            }
        }
    }
    ResetUIStore();
    PlayShow({m_baseViewAnimator.Get()});
    // The popup opens on the general tab, whichever tab was in front when it was last closed.
    HandleGeneralButton();
    RefreshPermanentInfo();
    ShowSuggestion();
    RefreshStateButtonUpgrade();
    // Baseline for the notice at closing: a boss id that changes while the popup is open differs
    // from this one in CheckBossNotice.
    _beginCurrentBossId = ClampedBossId();
}

void ViewStoreUpgrade::TestShow()
{
    const InfoStudioAsset* studio = GlobalVA::isInited() ? GlobalVA::infoStudioAsset() : nullptr;
    // The index comes from an authored field, so both ends are checked before it is used on the
    // studio's list.
    if (studio == nullptr || debugStoreIndexTest < 0 || debugStoreIndexTest >= static_cast<int>(studio->Value.size()))
    {
        return;
    }
    ShowDeptView(studio->Value[static_cast<size_t>(debugStoreIndexTest)], debugStoreIndexTest);
}

const std::string& ViewStoreUpgrade::DeptId() const
{
    // A static empty string gives the returned reference something lasting to point at when no
    // room is set.
    static const std::string none;
    return _deptDetails ? _deptDetails->id : none;
}

// --- General tab ---

std::string ViewStoreUpgrade::ToolLabel(const std::string& deptId)
{
    // The labels keep their trailing colon and space because the text is shown as it stands. An id
    // outside the table, including the empty one of a popup without a room, falls back to "Tool:
    // ".
    static const std::pair<const char*, const char*> kLabels[] = {
        {"STORE01", "Jump Pad: "},
        {"STORE02", "Machine: "},
        {"STORE03", "Bag: "},
        {"STORE04", "Tool: "},
        {"STORE05", "Bag: "},
        {"STORE06", "Hammer: "}};
    for (const auto& [id, label] : kLabels)
    {
        if (deptId == id)
        {
            return label;
        }
    }
    return "Tool: ";
}

// Redraws the general tab from m_deptUiInfo, without reading the user record. After a purchase the
// new record must be applied to m_deptUiInfo first, or the old levels and prices are drawn again.
void ViewStoreUpgrade::ResetUIStore()
{
    const DeptUIInfo* info = m_deptUiInfo.get();
    // Set ahead of the null check, since the label depends only on the room id and has a fallback.
    SetText(m_toolNumberTitleTxt, ToolLabel(DeptId()));
    if (info == nullptr)
    {
        return;
    }
    SetText(m_nameStoreTxt, info->name);
    // Levels are stored from zero and shown from one: a stored 0 reads "1". The slot count and the
    // next coefficient level below are shifted the same way.
    SetText(m_txtLevelDept, std::to_string(info->lvlDept + 1));
    SetText(m_txtCurrentCoefficient, "x" + std::to_string(info->coefficient));
    // A negative value means there is no next coefficient; the text is emptied so the previous
    // room's value does not stay on screen.
    SetText(
        m_txtNextCoefficient, info->nextCoefficient < 0 ? std::string() : "x" + std::to_string(info->nextCoefficient));
    // The same rule with the shift by one: a stored 24 reads "Level 25", a negative value reads as
    // nothing.
    SetText(
        m_txtNextLevelCoefficient,
        info->nextLevelCoefficient < 0 ? std::string() : "Level " + std::to_string(info->nextLevelCoefficient + 1));
    SetText(m_employeeTxt, std::to_string(info->lvlHireSlot + 1));
    char processing[32];
    // Two decimals and a unit, so 1.5 reads "1.50s"; snprintf cuts a longer result to the buffer.
    std::snprintf(processing, sizeof processing, "%.2fs", static_cast<double>(info->processing));
    SetText(m_processingTxt, processing);
    RefreshEarning();
    SetText(m_descriptionTxt, info->descriptionDept);
    SetText(m_namePoseTxt, info->nameProduct);
    SetText(m_descriptionPoseTxt, info->descriptionProduct);
    if (hasRows && _deptDetails)
    {
        // Each row gets its price and whether it is at its maximum. The test is >=, so a stored
        // level beyond the limit also counts as the maximum.
        deptBtn.ResetButtonUpgrade(info->deptUpgradePrice, info->lvlDept >= _deptDetails->maxLevelProfit);
        employeeBtn.ResetButtonUpgrade(info->slotUpgradePrice, info->lvlHireSlot >= _deptDetails->maxLevelSlot);
        productivityBtn.ResetButtonUpgrade(
            info->productivityUpgradePrice, info->lvlProductivity >= _deptDetails->maxLevelProductivity);
    }
    ApiSystem::Execute<bool>(CameraPreviewPoseControl::CMD_PreviewCharacterYoga, DeptId(), false);
}

// Refreshes one row with the same price and maximum test as ResetUIStore, leaving the texts and
// the other rows alone.
void ViewStoreUpgrade::RefreshButtonDept()
{
    if (m_deptUiInfo && _deptDetails)
    {
        deptBtn.ResetButtonUpgrade(
            m_deptUiInfo->deptUpgradePrice, m_deptUiInfo->lvlDept >= _deptDetails->maxLevelProfit);
    }
}

void ViewStoreUpgrade::RefreshButtonEmployee()
{
    if (m_deptUiInfo && _deptDetails)
    {
        employeeBtn.ResetButtonUpgrade(
            m_deptUiInfo->slotUpgradePrice, m_deptUiInfo->lvlHireSlot >= _deptDetails->maxLevelSlot);
    }
}

void ViewStoreUpgrade::RefreshButtonProductivity()
{
    if (m_deptUiInfo && _deptDetails)
    {
        productivityBtn.ResetButtonUpgrade(
            m_deptUiInfo->productivityUpgradePrice,
            m_deptUiInfo->lvlProductivity >= _deptDetails->maxLevelProductivity);
    }
}

// Also the listener of the money event, which can fire while the popup is closed or before three
// rows are bound; both cases end here.
void ViewStoreUpgrade::RefreshStateButtonUpgrade()
{
    if (!_status || !hasRows)
    {
        return;
    }
    deptBtn.RefreshStateButtonUpgrade();
    employeeBtn.RefreshStateButtonUpgrade();
    productivityBtn.RefreshStateButtonUpgrade();
}

std::shared_ptr<DeptData> ViewStoreUpgrade::ReadRecord()
{
    // Reads by the current room id, so it must run while that room is still the one shown. Callers
    // test the pointer before using it.
    return ApiSystem::Execute<std::shared_ptr<DeptData>>(UserInfo::CMD_GetDeptInfo, DeptId());
}

void ViewStoreUpgrade::ClickDeptButton()
{
    // Swallows one click when the tutorial has just moved on under a held button. The exchange
    // resets the flag in the same step, so the next click buys again.
    if (std::exchange(_skipReleaseClick, false))
    {
        return;
    }
    std::shared_ptr<DeptData> record;
    // The null test comes first because the price argument reads m_deptUiInfo. A refused purchase
    // leaves the texts and the bar untouched.
    if (!m_deptUiInfo || !Buy(UserInfo::CMD_IncreaseLevelDept, PriceArg(m_deptUiInfo->deptUpgradePrice), record))
    {
        return;
    }
    if (record)
    {
        // Updates the shown data in place; ResetUIStore and the bar below then read the new level.
        m_deptUiInfo->ResetDeptInfo(*record);
    }
    ResetUIStore();
    // The target fraction is computed after the record was applied; taken earlier, the bar would
    // run to the old level.
    deptBtn.SetPercentFillWithTween(m_deptUiInfo->GetPercentUpgradeDept(), UpgradeButton::kFillSeconds);
}

void ViewStoreUpgrade::ClickEmployeeButton()
{
    std::shared_ptr<DeptData> record;
    if (!m_deptUiInfo || !Buy(UserInfo::CMD_IncreaseLevelSlot, PriceArg(m_deptUiInfo->slotUpgradePrice), record))
    {
        return;
    }
    if (record)
    {
        // A slot purchase refreshes the slot, productivity and level values in turn, since
        // ResetUIStore draws from all three.
        m_deptUiInfo->ResetSlotInfo(*record);
        m_deptUiInfo->ResetProductivityInfo(*record);
        m_deptUiInfo->ResetDeptInfo(*record);
    }
    ResetUIStore();
    // Passes the plain slot level, matching the range set in ShowDeptView, where the other two
    // rows pass a fraction.
    employeeBtn.SetPercentFillProgressNoClamp(static_cast<float>(m_deptUiInfo->lvlHireSlot), false);
}

void ViewStoreUpgrade::ClickProductivityButton()
{
    std::shared_ptr<DeptData> record;
    if (!m_deptUiInfo ||
        !Buy(UserInfo::CMD_IncreaseLevelProductivity, PriceArg(m_deptUiInfo->productivityUpgradePrice), record))
    {
        return;
    }
    if (record)
    {
        // Productivity is applied before the level info, the same order as after a slot or coach
        // purchase.
        m_deptUiInfo->ResetProductivityInfo(*record);
        m_deptUiInfo->ResetDeptInfo(*record);
    }
    ResetUIStore();
    productivityBtn.SetPercentFillWithTween(m_deptUiInfo->GetPercentUpgradeProductivity(), UpgradeButton::kFillSeconds);
}

// --- Tabs ---

void ViewStoreUpgrade::HandleGeneralButton()
{
    if (VisualState* general = m_generalVS.Get())
    {
        // State 1 is the selected tab and 0 the other one. The two looks must be changed together;
        // DumpState tells the open tab from the permanent one.
        general->SetState(1, true);
    }
    if (VisualState* permanent = m_permanentVS.Get())
    {
        permanent->SetState(0, true);
    }
    Prepare();
    if (WrapperAnimation* content = m_contentWAnim.Get())
    {
        content->Play(kClipGeneral);
    }
}

void ViewStoreUpgrade::ClickGeneralButton()
{
    Vibrate(VibrationController::CMD_Vibration_PlayTypeSelection);
    HandleGeneralButton();
    // Improvements bought on the permanent tab change m_deptUiInfo but redraw only that tab, so
    // the general texts and prices are brought up to date on the way back.
    ResetUIStore();
}

void ViewStoreUpgrade::ClickPermanentButton()
{
    Vibrate(VibrationController::CMD_Vibration_PlayTypeSelection);
    if (VisualState* general = m_generalVS.Get())
    {
        general->SetState(0, true);
    }
    if (VisualState* permanent = m_permanentVS.Get())
    {
        permanent->SetState(1, true);
    }
    Prepare();
    if (WrapperAnimation* content = m_contentWAnim.Get())
    {
        content->Play(kClipPermanent);
    }
    // Redrawn at each switch, because purchases on the general tab may have changed the earning
    // shown here.
    RefreshPermanentInfo();
}

// --- Close ---

void ViewStoreUpgrade::ClickExitButton()
{
    if (GlobalVA::isInited())
    {
        if (UserInfoAsset* user = GlobalVA::userInfoAsset())
        {
            user->UpdateStoreLevelProperty();
        }
    }
    // The rest belongs to a close that really happens. When the guard refuses, the bars, the
    // camera and the boss check are left alone.
    if (!CloseGuarded(true, AfterHide::MainOrTutorial, {m_baseViewAnimator.Get()}))
    {
        return;
    }
    if (hasRows)
    {
        deptBtn.ClearEffectFillProgress();
        employeeBtn.ClearEffectFillProgress();
        productivityBtn.ClearEffectFillProgress();
    }
    if (WrapperAnimation* content = m_contentWAnim.Get())
    {
        // Puts the content back on the general clip; the tab looks themselves are reset by
        // HandleGeneralButton at the next opening.
        content->Play(kClipGeneral);
    }
    ApiSystem::Execute<bool>(UserInfo::CMD_SaveUserData);
    // Releases the camera that ShowDeptView had focused on the room.
    ApiSystem::Execute<bool>(FocusVirtualCamera::CMD_FocusVCameraFree);
    CheckBossNotice();
}

// --- Boss notice ---

bool ViewStoreUpgrade::CheckBossNotice()
{
    // With a baseline of 2 and a present boss of 3 the arrow is shown, provided the tutorial is
    // finished. The baseline is not moved here, so a repeated call reports the same boss again;
    // the caller's quiet time spaces that out.
    if (ClampedBossId() != _beginCurrentBossId && hasFinishedTutorial())
    {
        ApiSystem::Execute<bool>(MapManager::CMD_MapManager_SetAndShowTutorialArrow);
        return true;
    }
    return false;
}

void ViewStoreUpgrade::UpdateLateControl()
{
    if (_status)
    {
        UpdateTopBar();
    }
    // Counts calls, not seconds, and runs whether the popup is open or closed. From zero, with a
    // limit of N, the comparison is first reached on call N + 1.
    _timeCounterCheckCompareBossIdForNotify += 1;
    if (_timeCounterCheckCompareBossIdForNotify <= _frequencyCompareBossIdForNotify)
    {
        return;
    }
    // The counter is not reset on this exit, so it stays above the limit and the test is repeated
    // on the following calls until both tutorials are done.
    if (!hasFinishedTutorial() || !ApiSystem::Execute<bool>(UserInfo::CMD_CheckFinishTutBoxingRing))
    {
        return;
    }
    // Zero stands for no baseline yet. Taking the present id makes the comparison below come out
    // equal, so a boss that was already there at start is not announced as new.
    if (_beginCurrentBossId == 0)
    {
        _beginCurrentBossId = ClampedBossId();
    }
    // After a notice the count restarts from kQuietAfterNotice rather than zero. A negative value
    // there is what the reset command looks for, and it lengthens the wait by its size.
    _timeCounterCheckCompareBossIdForNotify = CheckBossNotice() ? kQuietAfterNotice : 0;
}

// --- Permanent tab ---

void ViewStoreUpgrade::RefreshEarning()
{
    const DeptUIInfo* info = m_deptUiInfo.get();
    // A missing info or income counts as 0, so the text still gets a number. An income of 50 with
    // a multiplier of 2 is formatted from 100.
    const double earning = info && info->incomePerCustomer ? info->incomePerCustomer->numberValue() : 0.0;
    SetText(m_txtEarning, MoneyText(earning * EarningMultiplier()) + "/Session");
}

int ViewStoreUpgrade::Percent(float fraction)
{
    // A fraction stored as a float is a hair above its whole percent (15 / 100 reads 15.0000006), so the
    // rounding up leaves that hair out.
    const double percent = static_cast<double>(fraction) * 100.0 - 1e-4;
    // A stored 0.15 gives about 14.9999 and rounds up to 15, 0.125 gives 12.4999 and becomes 13,
    // and 0 stays 0. NaN is caught first, because converting it to int is undefined.
    return std::isnan(percent) ? 0 : static_cast<int>(std::ceil(percent));
}

std::string ViewStoreUpgrade::PermanentEvent(const std::string& deptId)
{
    // The position in the table gives the room number: "STORE03" at index 2 yields
    // "permanent_update_room_3". Another id yields an empty string, which LogImprovement takes as
    // nothing to log.
    static const char* const kIds[] = {"STORE01", "STORE02", "STORE03", "STORE04", "STORE05", "STORE06"};
    for (int i = 0; i < 6; ++i)
    {
        if (deptId == kIds[i])
        {
            return "permanent_update_room_" + std::to_string(i + 1);
        }
    }
    return {};
}

void ViewStoreUpgrade::InitPermanent()
{
    // Relies on the view loaded by StartComponent; without one there is nothing to bind.
    PrefabModule* view = m_view.Get();
    if (view == nullptr)
    {
        return;
    }
    m_coachTitleTxt = view->GetElementT<engine::ui::Text>("coachTitleTxt");
    m_researchTitleTxt = view->GetElementT<engine::ui::Text>("researchTitleTxt");
    m_coachDescriptionTxt = view->GetElementT<engine::ui::Text>("coachDescriptionTxt");
    m_researchDescriptionTxt = view->GetElementT<engine::ui::Text>("researchDescriptionTxt");
    m_coachPercentImprovementTxt = view->GetElementT<engine::ui::Text>("coachPercentImprovementTxt");
    m_researchPercentImprovementTxt = view->GetElementT<engine::ui::Text>("researchPercentImprovementTxt");
    m_coachPercentCurrentTxt = view->GetElementT<engine::ui::Text>("coachPercentCurrentTxt");
    m_researchPercentCurrentTxt = view->GetElementT<engine::ui::Text>("researchPercentCurrentTxt");
    m_coachImproveBtn = view->GetElementT<engine::ui::Button>("coachImproveBtn");
    m_researchImproveBtn = view->GetElementT<engine::ui::Button>("researchImproveBtn");
    m_coachImprovePriceTxt = view->GetElementT<engine::ui::Text>("coachImprovePriceTxt");
    m_researchImprovePriceTxt = view->GetElementT<engine::ui::Text>("researchImprovePriceTxt");
    m_coachPercentImprovementVS = view->GetElementT<VisualState>("coachPercentImprovementVS");
    m_researchPercentImprovementVS = view->GetElementT<VisualState>("researchPercentImprovementVS");
    // Kept in fields because RefreshStateButtonPermanent switches the normal and disabled looks
    // through them.
    _coachImproveBtnAnim = GameUtilities::AddButtonAnimation(m_coachImproveBtn.Get());
    _researchImproveBtnAnim = GameUtilities::AddButtonAnimation(m_researchImproveBtn.Get());
    if (engine::ui::Button* coach = m_coachImproveBtn.Get())
    {
        coach->onClick.RemoveAllListeners();
        coach->onClick.AddListener(*this, [this] { CoachImproveBtnOnClick(); });
    }
    if (engine::ui::Button* research = m_researchImproveBtn.Get())
    {
        research->onClick.RemoveAllListeners();
        research->onClick.AddListener(*this, [this] { ResearchImproveBtnOnClick(); });
    }
}

// Draws the coach half from m_deptUiInfo. The next fraction decides between two looks: an
// improvement on offer, or the last one already bought.
void ViewStoreUpgrade::RefreshPermanentCoachUI()
{
    const DeptUIInfo* info = m_deptUiInfo.get();
    if (info == nullptr)
    {
        return;
    }
    RefreshEarning();
    SetText(m_coachTitleTxt, info->name + " COACH");
    const int now = Percent(info->researchPercentReduceTrainingTime);
    // A negative next fraction means there is no further step. With 0.15 now and 0.2 next, the
    // texts read +15% and +20%; with -1 next, both read +15%, the look goes to state 1 and the
    // button is hidden.
    const bool bought = info->researchPercentReduceTrainingTimeNext < 0.0f;
    const int shown = bought ? now : Percent(info->researchPercentReduceTrainingTimeNext);
    SetText(m_coachPercentImprovementTxt, PlusPercent(shown));
    SetText(m_coachPercentCurrentTxt, PlusPercent(now));
    SetText(
        m_coachDescriptionTxt,
        "Reduce " + info->name + " training time by <color=#00CF5E>" + std::to_string(shown) + "%</color>");
    if (VisualState* look = m_coachPercentImprovementVS.Get())
    {
        look->SetState(bought ? 1 : 0, true);
    }
    Prepare();
    SetActive(m_coachImproveBtn, !bought);
    SetText(m_coachImprovePriceTxt, std::to_string(info->researchReduceTrainingTimeDiamondPrice));
    // Runs after the button was shown or hidden, so a newly shown button also gets the look that
    // fits the diamonds at hand.
    RefreshStateButtonPermanent();
}

void ViewStoreUpgrade::RefreshPermanentResearchUI()
{
    const DeptUIInfo* info = m_deptUiInfo.get();
    if (info == nullptr)
    {
        return;
    }
    RefreshEarning();
    SetText(m_researchTitleTxt, info->name + " RESEARCH");
    SetText(m_researchDescriptionTxt, "Increase " + info->name + " profits by <color=#00CF5E>2%</color>");
    const int now = Percent(info->researchPercentIncreaseProfit);
    // The same convention as on the coach side: a negative next fraction ends the series, the
    // current percentage is repeated and the button disappears.
    const bool last = info->researchPercentIncreaseProfitNext < 0.0f;
    SetText(
        m_researchPercentImprovementTxt, PlusPercent(last ? now : Percent(info->researchPercentIncreaseProfitNext)));
    SetText(m_researchPercentCurrentTxt, PlusPercent(now));
    if (VisualState* look = m_researchPercentImprovementVS.Get())
    {
        look->SetState(last ? 1 : 0, true);
    }
    Prepare();
    SetActive(m_researchImproveBtn, !last);
    SetText(m_researchImprovePriceTxt, std::to_string(info->researchIncreaseProfitDiamondPrice));
    RefreshStateButtonPermanent();
}

void ViewStoreUpgrade::RefreshPermanentInfo()
{
    // The two halves are separate so that a purchase can redraw just its own; opening the popup or
    // the tab needs both.
    RefreshPermanentCoachUI();
    RefreshPermanentResearchUI();
}

void ViewStoreUpgrade::RefreshStateButtonPermanent()
{
    // Called by the diamond event as well as by the refreshes, so it can arrive while the popup is
    // hidden or has no room.
    if (!_status || !m_deptUiInfo)
    {
        return;
    }
    const int diamonds = ApiSystem::Execute<int>(UserInfo::CMD_GetUserDiamond);
    const std::pair<ButtonAnimation*, int> buttons[] = {
        {_coachImproveBtnAnim.Get(), m_deptUiInfo->researchReduceTrainingTimeDiamondPrice},
        {_researchImproveBtnAnim.Get(), m_deptUiInfo->researchIncreaseProfitDiamondPrice}};
    for (const auto& [button, price] : buttons)
    {
        if (button == nullptr)
        {
            continue;
        }
        // Having exactly the price is enough: with a price of 50, 50 diamonds give the normal look
        // and 49 the disabled one. It sets the look only; whether a purchase goes through is
        // decided by the command in Buy.
        if (diamonds < price)
        {
            button->SetStateDisable();
        }
        else
        {
            button->SetStateNormal();
        }
    }
}

// Common path of the five purchases. The command gets the room id, the price and the room's index;
// on refusal the method returns false and leaves record as it was. On success it may still return
// an empty record, so callers check that separately.
bool ViewStoreUpgrade::Buy(const char* command, const Dynamic& price, std::shared_ptr<DeptData>& record)
{
    if (!m_deptUiInfo || !ApiSystem::Execute<bool>(command, DeptId(), price, _deptIndexInManager))
    {
        return false;
    }
    Vibrate(VibrationController::CMD_Vibration_PlayTypeLightImpact);
    // Read after the command, so the record holds the levels as they are once the purchase is
    // made.
    record = ReadRecord();
    return true;
}

void ViewStoreUpgrade::LogImprovement(const char* managerId, int level)
{
    if (const std::string event = PermanentEvent(DeptId()); !event.empty())
    {
        // The arguments alternate between parameter name and value, so they have to be added in
        // pairs.
        GlobalApi::AnalyticSystemLogFirebaseUnity(
            event, {Dynamic("managerid"), Dynamic(managerId), Dynamic("managerlevel"), Dynamic(level)});
    }
}

void ViewStoreUpgrade::CoachImproveBtnOnClick()
{
    std::shared_ptr<DeptData> record;
    if (!m_deptUiInfo ||
        !Buy(UserInfo::CMD_IncreaseLevelResearch1, m_deptUiInfo->researchReduceTrainingTimeDiamondPrice, record))
    {
        return;
    }
    // The research fraction is applied first, then productivity and the level info; the redraw
    // below depends on these values.
    if (record)
    {
        m_deptUiInfo->ResetResearch1Info(*record);
        m_deptUiInfo->ResetProductivityInfo(*record);
        m_deptUiInfo->ResetDeptInfo(*record);
    }
    RefreshPermanentCoachUI();
    if (record)
    {
        // Logged with the level from the fresh record, thus the level just reached, and skipped
        // when no record came back.
        LogImprovement("coach", record->lvlResearch1);
    }
}

void ViewStoreUpgrade::ResearchImproveBtnOnClick()
{
    std::shared_ptr<DeptData> record;
    if (!m_deptUiInfo ||
        !Buy(UserInfo::CMD_IncreaseLevelResearch2, m_deptUiInfo->researchIncreaseProfitDiamondPrice, record))
    {
        return;
    }
    if (record)
    {
        // Unlike the coach improvement, this one refreshes no productivity values, only its own
        // fraction and the level info.
        m_deptUiInfo->ResetResearch2Info(*record);
        m_deptUiInfo->ResetDeptInfo(*record);
    }
    RefreshPermanentResearchUI();
    if (record)
    {
        LogImprovement("research", record->lvlResearch2);
    }
}

// --- Suggestion ---

ViewStoreUpgrade::Row ViewStoreUpgrade::CheapestRow(const std::optional<double> prices[3], const bool isMax[3])
{
    // Rows at their maximum or without a price are passed over. Prices of 500, 200 and 200 pick
    // index 1; if that row is at its maximum, index 2 wins; with no candidate the result stays
    // None.
    Row best = Row::None;
    double bestPrice = 0.0;
    for (int i = 0; i < 3; ++i)
    {
        if (isMax[i] || !prices[i])
        {
            continue;
        }
        // Only a strictly cheaper row replaces an earlier one.
        if (best == Row::None || *prices[i] < bestPrice)
        {
            // The cast ties the Row values to the array order: level, slots, productivity. The
            // arrays in ShowSuggestion and the names in DumpState rely on the same order.
            best = static_cast<Row>(i);
            bestPrice = *prices[i];
        }
    }
    return best;
}

UpgradeButton& ViewStoreUpgrade::RowButton(Row row)
{
    switch (row)
    {
    case Row::Slots:
        return employeeBtn;
    case Row::Productivity:
        return productivityBtn;
    // None also lands here, so a caller that must not point at the level row has to rule it out
    // first, as ShowSuggestion does.
    default:
        return deptBtn;
    }
}

std::vector<engine::ui::Button*> ViewStoreUpgrade::SuggestionButtons() const
{
    // Clicking one of these ends the hint. Entries may be null when a row or the exit button is
    // not bound, so the caller tests each one.
    return {
        deptBtn.m_upgradeBtn.Get(),
        employeeBtn.m_upgradeBtn.Get(),
        productivityBtn.m_upgradeBtn.Get(),
        m_exitBtn.Get()};
}

void ViewStoreUpgrade::ShowSuggestion()
{
    if (!GlobalVA::isInited())
    {
        return;
    }
    SuggestInfo& suggestion = GlobalVA::suggestInfo();
    // A request meant for another popup is left in place for that popup to pick up.
    if (suggestion.dept != _deptSuggestion)
    {
        return;
    }
    // Used up before the remaining checks, so a request that cannot be shown now does not come
    // back at a later opening.
    suggestion.dept = SuggestInfo::DeptSuggest::None;
    if (!hasFinishedTutorial() || !m_deptUiInfo || !_deptDetails || !hasRows)
    {
        return;
    }
    const DeptUIInfo& info = *m_deptUiInfo;
    // Keeps a missing price empty instead of turning it into 0, which would win as the cheapest.
    auto number = [](const std::optional<Money>& price) {
        return price ? std::optional<double>(price->numberValue()) : std::nullopt;
    };
    const std::optional<double> prices[3] = {
        number(info.deptUpgradePrice), number(info.slotUpgradePrice), number(info.productivityUpgradePrice)};
    const bool isMax[3] = {
        info.lvlDept >= _deptDetails->maxLevelProfit,
        info.lvlHireSlot >= _deptDetails->maxLevelSlot,
        info.lvlProductivity >= _deptDetails->maxLevelProductivity};
    suggestedRow = CheapestRow(prices, isMax);
    if (suggestedRow == Row::None)
    {
        return;
    }
    TutorialHandControl& hand = TutorialHandControl::On(GetNode());
    tutorialHandControl = &hand;
    hand.InitSuggestion();
    engine::ui::RectTransform* target = RectOf(RowButton(suggestedRow).m_upgradeBtn.Get());
    hand.SetTransformFollow(target, target);
    hand.PlayAnimationHand();
    // Removes what an earlier hint may have left, so that a click does not call HideSuggestionHand
    // more than once.
    HideSuggestionListeners();
    for (engine::ui::Button* button : SuggestionButtons())
    {
        if (button != nullptr)
        {
            // The button is stored with its listener id, because an id can be removed only from
            // the button that issued it.
            _handListeners.emplace_back(button, button->onClick.AddListener(*this, [this] { HideSuggestionHand(); }));
        }
    }
}

void ViewStoreUpgrade::HideSuggestionHand()
{
    if (TutorialHandControl* hand = tutorialHandControl.Get())
    {
        hand->Hide();
    }
    suggestedRow = Row::None;
    // Takes the listeners off all the hinted buttons, not just the clicked one, so later clicks no
    // longer reach this method.
    HideSuggestionListeners();
}

void ViewStoreUpgrade::HideSuggestionListeners()
{
    for (auto& [button, id] : _handListeners)
    {
        // A button may be gone by now; its entry is then simply dropped with the list.
        if (engine::ui::Button* target = button.Get())
        {
            target->onClick.RemoveListener(id);
        }
    }
    _handListeners.clear();
}

// --- Tutorial ---

bool ViewStoreUpgrade::hasFinishedTutorial() const
{
    return TutorialFinished();
}

void ViewStoreUpgrade::PlayAnimationTutorialHand()
{
    if (TutorialHandControl* hand = tutorialHandControl.Get())
    {
        hand->PlayAnimationHand();
    }
}

void ViewStoreUpgrade::ClearTutorialTarget()
{
    // Undoes only the raising done by SetTutorialTarget. The click listener stays until
    // SetTutorialTarget is called again or removes it itself.
    DropRaised(canvasBtn, graphicRaycasterBtn);
}

// Moves the tutorial highlight to another button, or just releases the old listener when given
// null. It resets the listener id, so a caller must add its new listener after this call and store
// the id then; the other way round the id would be lost.
void ViewStoreUpgrade::SetTutorialTarget(engine::ui::Button* button)
{
    if (engine::ui::Button* earlier = _tutorialListenerButton.Get())
    {
        earlier->onClick.RemoveListener(_tutorialTargetListener);
    }
    _tutorialTargetListener = 0;
    _tutorialListenerButton = button;
    if (button == nullptr)
    {
        return;
    }
    RaiseAboveView(*button, canvasBtn, graphicRaycasterBtn);
    if (TutorialHandControl* hand = tutorialHandControl.Get())
    {
        hand->SetTransformFollow(RectOf(button), nullptr);
    }
}

// Chooses the present tutorial step from the stored level of STORE01: first raise the room's
// level, then close the popup. It is run at start and again after the level step is done.
void ViewStoreUpgrade::RefreshTutorialStep()
{
    if (VEvent* finished = GlobalVA::isInited() ? GlobalVA::callbackCheckFinishTutorial() : nullptr)
    {
        finished->AddListener(Action(this, &ViewStoreUpgrade::CallbackCheckFinishTutorial), true);
        // Tells OnDestroy that there is a subscription to remove.
        _tutorialFinishListening = true;
    }
    // The old highlight is dropped before either branch raises a new button, since both share the
    // same canvas and raycaster fields.
    ClearTutorialTarget();
    if (ApiSystem::Execute<int>(UserInfo::CMD_GetLevelDept, std::string("STORE01")) > kTutorialCloseLevel)
    {
        m_storeUpgradeTutorialBtn = m_exitBtn;
        SetTutorialTarget(m_exitBtn.Get());
        if (engine::ui::Button* close = m_exitBtn.Get())
        {
            // The tutorial step is an extra listener beside ClickExitButton, so one click closes
            // the popup and moves the tutorial on.
            _tutorialTargetListener = close->onClick.AddListener(*this, [this] { NextStepTutorial(); });
        }
        return;
    }
    engine::ui::Button* level = deptBtn.m_upgradeBtn.Get();
    m_storeUpgradeTutorialBtn = level;
    SetTutorialTarget(level);
    if (level != nullptr)
    {
        _tutorialTargetListener = level->onClick.AddListener(*this, [this] { CheckFinishTutorialUpgradeR01Dept(); });
    }
    if (HoldButton* hold = deptBtn.m_holdBtn.Get())
    {
        hold->SetEnabled(true);
    }
}

void ViewStoreUpgrade::CheckFinishTutorialUpgradeR01Dept()
{
    // For whole levels this is the exact opposite of the > test in RefreshTutorialStep. With a
    // close level of 5, for example, level 5 still waits here and level 6 goes on.
    if (ApiSystem::Execute<int>(UserInfo::CMD_GetLevelDept, DeptId()) < kTutorialCloseLevel + 1)
    {
        return;
    }
    if (HoldButton* hold = deptBtn.m_holdBtn.Get())
    {
        hold->ClearStateButton();
    }
    if (engine::ui::Button* level = deptBtn.m_upgradeBtn.Get())
    {
        // Removed before the tutorial advances, so further presses of the level row cannot advance
        // it a second time.
        level->onClick.RemoveListener(_tutorialTargetListener);
        _tutorialTargetListener = 0;
    }
    // The step is advanced first; RefreshTutorialStep then picks the next button from the level
    // reached.
    ApiSystem::Execute<bool>(GlobalApi::CMD_NextTutorialStep);
    RefreshTutorialStep();
    // A button still held would send a click on release. IsPressed is therefore read before the
    // button is disabled, and ClickDeptButton swallows that one click.
    if (engine::ui::Button* level = deptBtn.m_upgradeBtn.Get())
    {
        // One frame without the level row, so a held press cannot run into the next step.
        _skipReleaseClick = level->IsPressed();
        level->SetEnabled(false);
        // An earlier pending routine is stopped first, so the stored handle always belongs to the
        // one still waiting.
        StopRoutine(_routineEnableStoreUpgradeTutorialBtn);
        _routineEnableStoreUpgradeTutorialBtn = StartRoutine(EnableTutorialButtonNextFrame(level));
    }
}

// Takes a Ref instead of a plain pointer, because the button may be destroyed during the frame of
// waiting.
engine::Routine ViewStoreUpgrade::EnableTutorialButtonNextFrame(engine::Ref<engine::ui::Button> button)
{
    co_await engine::NextFrame{};
    // The handle is cleared once the wait is over, so a later StopRoutine is not given a routine
    // that has done its work.
    _routineEnableStoreUpgradeTutorialBtn = {};
    if (engine::ui::Button* target = button.Get())
    {
        target->SetEnabled(true);
    }
}

void ViewStoreUpgrade::NextStepTutorial()
{
    ClearTutorialTarget();
    if (TutorialHandControl* hand = tutorialHandControl.Get())
    {
        hand->Hide();
    }
    // Also takes this listener off the exit button, so closing the popup again does not advance
    // the tutorial once more.
    SetTutorialTarget(nullptr);
    ApiSystem::Execute<bool>(GlobalApi::CMD_NextTutorialStep);
}

void ViewStoreUpgrade::CallbackCheckFinishTutorial()
{
    // From here on OnDestroy no longer tries to remove the subscription.
    _tutorialFinishListening = false;
    ClearTutorialTarget();
    if (TutorialHandControl* hand = tutorialHandControl.Get())
    {
        hand->Hide();
    }
    // If the exit button still carries NextStepTutorial, it is released; otherwise the next close
    // would move on a tutorial that is already finished.
    if (_tutorialListenerButton.Get() == m_exitBtn.Get())
    {
        SetTutorialTarget(nullptr);
    }
}

// --- State dump ---

nlohmann::json ViewStoreUpgrade::DumpState() const
{
    nlohmann::json out;
    out["shown"] = _status;
    out["dept"] = DeptId();
    // Read from the tab's look, as no separate field holds the open tab; a missing look reports
    // "general".
    out["tab"] = m_permanentVS && m_permanentVS->State() == 1 ? "permanent" : "general";
    const DeptUIInfo* info = m_deptUiInfo.get();
    if (info != nullptr)
    {
        // Level and slots are given as shown on screen, counted from one, while productivity is
        // the stored level.
        out["level"] = info->lvlDept + 1;
        out["slots"] = info->lvlHireSlot + 1;
        out["productivity"] = info->lvlProductivity;
        out["prices"] = {
            {"level", PriceJson(info->deptUpgradePrice)},
            {"slots", PriceJson(info->slotUpgradePrice)},
            {"productivity", PriceJson(info->productivityUpgradePrice)},
            {"coach", info->researchReduceTrainingTimeDiamondPrice},
            {"research", info->researchIncreaseProfitDiamondPrice}};
    }
    // A missing text element is reported as an empty string, so the keys are the same for each
    // dump.
    auto text = [](const engine::Ref<engine::ui::Text>& t) { return t ? t->GetText() : std::string(); };
    out["texts"] = {
        {"name", text(m_nameStoreTxt)},
        {"level", text(m_txtLevelDept)},
        {"slots", text(m_employeeTxt)},
        {"processing", text(m_processingTxt)},
        {"earning", text(m_txtEarning)},
        {"tool", text(m_toolNumberTitleTxt)},
        {"coach", text(m_coachPercentCurrentTxt)},
        {"research", text(m_researchPercentCurrentTxt)}};
    if (hasRows)
    {
        auto bar = [](const UpgradeButton& row) {
            const engine::ui::Progressor* progress = row.m_fillProgress.Get();
            return progress ? progress->GetProgress() : 0.0f;
        };
        out["fills"] = {bar(deptBtn), bar(employeeBtn), bar(productivityBtn)};
    }
    static const char* const kRows[] = {"level", "slots", "productivity"};
    // None has no entry in kRows, so it is turned into null before the value is used as an index.
    out["suggestedRow"] =
        suggestedRow == Row::None ? nlohmann::json() : nlohmann::json(kRows[static_cast<int>(suggestedRow)]);
    return out;
}

// --- Listeners ---

void ViewStoreUpgrade::ListenCurrencies(bool listen)
{
    // Start, enable, disable and destroy all call this. The flag makes repeated calls harmless, so
    // each event keeps a single subscription and removal is not done twice.
    if (listen == _currencyListening)
    {
        return;
    }
    // Money drives the three upgrade rows and diamonds the two permanent buttons; removal builds
    // the same pairs again to match those that were added.
    const std::pair<VEvent*, Action> listeners[] = {
        {userMoneyOnChange.Get(), Action(this, &ViewStoreUpgrade::RefreshStateButtonUpgrade)},
        {userDiamondOnChange.Get(), Action(this, &ViewStoreUpgrade::RefreshStateButtonPermanent)}};
    VEvent::Listen(listeners, listen);
    _currencyListening = listen;
}

void ViewStoreUpgrade::OnEnable()
{
    ViewBase::OnEnable();
    // On an enable that comes before the view is loaded this is skipped, and StartComponent
    // subscribes instead.
    if (m_view)
    {
        ListenCurrencies(true);
    }
}

void ViewStoreUpgrade::OnDisable()
{
    ListenCurrencies(false);
    ViewBase::OnDisable();
}

void ViewStoreUpgrade::OnDestroy()
{
    // Does nothing when OnDisable has already unsubscribed; otherwise the events would keep
    // calling a destroyed view.
    ListenCurrencies(false);
    // The waiting routine writes to this object when it resumes, so it must not outlive it.
    StopRoutine(_routineEnableStoreUpgradeTutorialBtn);
    // The event is fetched anew and may no longer exist at shutdown, hence the checks before it is
    // used.
    if (_tutorialFinishListening && GlobalVA::isInited())
    {
        if (VEvent* finished = GlobalVA::callbackCheckFinishTutorial())
        {
            finished->RemoveListener(Action(this, &ViewStoreUpgrade::CallbackCheckFinishTutorial));
        }
    }
    ViewBase::OnDestroy();
}

void ViewStoreUpgrade::Describe(engine::TypeBuilder<ViewStoreUpgrade>& type)
{
    type.Base<ViewBase>().Field("debugStoreIndexTest", &ViewStoreUpgrade::debugStoreIndexTest);
}

} // namespace game
