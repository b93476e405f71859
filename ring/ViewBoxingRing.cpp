/*
 * Runs the ring screen: the stay-tuned and duel panels, the in-battle bar and the setup of the
 * pause popup. StartComponent loads the view, looks up its elements and wires the buttons;
 * RegisterApi lets other code open panels by command. Closing a panel takes two steps: the button
 * clears the open flag and books an action, then the end of the hide animation runs that action
 * and moves the game on. During battle UpdateLateControl carries the shared record's values to the
 * bars through reusable tweens, while a coroutine decides when to show the tap hint.
 */
#include "ViewBoxingRing.h"

#include "BoxingRingManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"
#include "framework/VisualState.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "gamedata/ViewBoxingRingUI.h"
#include "gym/MapManager.h"
#include "gym/Vexa_Controller.h"
#include "presentation/AnimEvents.h"
#include "presentation/CameraRenderModelControl.h"
#include "presentation/GameUtilities.h"
#include "services/VibrationController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game
{

namespace
{

using Short = SDK::GameUtilities::CurrenciesBaseOnNumber;

constexpr std::string_view kComingSoon = "Coming Soon";
// The ten stats the fighters do not have yet: text and fill element ids, in the panel's order.
constexpr std::pair<const char*, const char*> kComingSoonStats[] = {
    {"mainAutoPunchTxt", "mainAutoPunchFill"},
    {"mainMaxStaminaTxt", "mainMaxStaminaFill"},
    {"mainStaminaRegenTxt", "mainStaminaRegenFill"},
    {"mainCriticalChangeTxt", "mainCriticalChangeFill"},
    {"mainCriticalMultiplierTxt", "mainCriticalMultiplierFill"},
    {"mainHpRegenTxt", "mainHPRegenFill"},
    {"mainLifeStealTxt", "mainLifeStealFill"},
    {"mainDodgeChangeTxt", "mainDodgeChangeFill"},
    {"mainMaxArmorTxt", "mainMaxArmorFill"},
    {"mainDamageReductionTxt", "mainDamageReductionFill"},
};

void Run(const char* command)
{
    ApiSystem::Execute(command, ApiSystem::NO_PARAMS());
}

void Wire(engine::ui::Button* button, std::function<void()> onClick)
{
    if (button == nullptr)
    {
        return;
    }
    // Clearing first makes repeated wiring replace the handler instead of adding a second one, but
    // it also removes listeners added by others, so extra ones must come after Wire.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(*button, std::move(onClick));
}

void PlayIf(engine::Animator* animator, std::string_view state)
{
    if (animator != nullptr)
    {
        animator->Play(state);
    }
}

void SetFill(engine::ui::RectTransform* fill, float share)
{
    if (fill != nullptr)
    {
        // The bar is filled by moving its right anchor: a share of 0.4 puts it at 40 percent of
        // the parent's width. The top anchor is set to 1 each time.
        fill->anchorMax = {std::clamp(share, 0.0f, 1.0f), 1.0f};
    }
}

// The bars are sized through this rectangle, so an image without one is treated as missing.
engine::ui::RectTransform* RectOf(engine::ui::Image* image)
{
    return image ? image->GetNode().GetComponent<engine::ui::RectTransform>() : nullptr;
}

/// The engine's approximate float equality, as the bars compare their values.
bool Approximately(float a, float b)
{
    const float scale = std::max(std::abs(a), std::abs(b));
    // The tolerance is a millionth of the larger value, so 0.5 and 0.5000001 count as equal. The
    // tiny floor is what lets 0 equal 0 under the strict comparison; next to 0, even 0.000001
    // counts as different.
    return std::abs(a - b) < std::max(0.000001f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

bool PlayingStudio2()
{
    return ApiSystem::Execute<bool>(UserInfo::CMD_CheckPlayingStudio2);
}

} // namespace

// --- Figures ---

float ViewBoxingRing::DuelDamage(const ViewBoxingRingUI& record)
{
    // Each punch's power is weighted by the manager's share for that punch. The sum is rounded up
    // before the cap, so 12.1 shows as 13 if the cap allows it.
    const float weighted = record.powerJabMain * BoxingRingManager::percentMainActionJab +
                           record.powerCrossPunchMain * BoxingRingManager::percentMainActionCross +
                           record.powerHookMain * BoxingRingManager::percentMainActionHook;
    return std::min(std::ceil(weighted), kMaxDamage);
}

float ViewBoxingRing::DuelHealth(const ViewBoxingRingUI& record)
{
    return std::min(record.maxHPMain, kMaxHp);
}

std::string ViewBoxingRing::MainTitle(int idBoss)
{
    static constexpr const char* kTitles[] = {"Rookie", "Amateur", "Semi-professional", "Professional", "Champion"};
    // Ids start at 1 and the array at 0. Other ids get the fallback, including the 0 that
    // ShowHudBattleUI passes when there is no record.
    return idBoss >= 1 && idBoss <= 5 ? kTitles[idBoss - 1] : "CHAMPION";
}

std::string ViewBoxingRing::BossTitle(int idBoss, bool studio2)
{
    static constexpr const char* kNames[] = {"Rusty Knox", "Iron Mara", "Dex Thunder", "Bruno Vale", "Viktor Storm"};
    // The second studio replaces only boss 2's name; the other bosses keep theirs.
    if (idBoss == 2 && studio2)
    {
        return "Sandy Reyes";
    }
    return idBoss >= 1 && idBoss <= 5 ? kNames[idBoss - 1] : "CHALLENGER";
}

int ViewBoxingRing::BossIconState(int idBoss, bool studio2)
{
    // States 0 to 4 are the bosses and 5 to 9 the same row for the second studio: boss 3 gives 2
    // or 7. Ids outside 1 to 5 take the nearest end, so 0 gives the first icon of its row.
    return std::clamp(idBoss - 1, 0, 4) + (studio2 ? 5 : 0);
}

double ViewBoxingRing::ResultMoney(double reward, bool isWin)
{
    return isWin ? reward : static_cast<double>(kLoseFactor) * reward;
}

// --- Root ---

void ViewBoxingRing::RegisterApi()
{
    // The commands keep a reference instead of a bare pointer and check it at each call, so one
    // that runs after the view is gone does nothing.
    engine::Ref<ViewBoxingRing> self(this);
    // `run` is a plain function pointer, so the lambdas passed in cannot capture; the view reaches
    // them as an argument.
    auto add = [self](const char* id, void (*run)(ViewBoxingRing&)) {
        ApiSystem::AddCommand(
            id,
            CommandHandler([self, run](ArgList) -> Dynamic {
                if (ViewBoxingRing* view = self.Get())
                {
                    run(*view);
                }
                // The result is true even when the view is gone, so a caller cannot tell from it
                // whether a panel opened.
                return true;
            }),
            true);
    };
    add(CMD_ShowTopBar, [](ViewBoxingRing& view) { view.ShowHudBattleUI(); });
    add(CMD_ShowEffectKO, [](ViewBoxingRing& view) { view.ShowResultBattleUI(true); });
    add(CMD_ShowLose, [](ViewBoxingRing& view) { view.ShowResultBattleUI(false); });
    add(CMD_ShowDualInfo, [](ViewBoxingRing& view) { view.ShowDualInfoUI(); });
    add(CMD_ShowStayTune, [](ViewBoxingRing& view) { view.ShowStayTuneUI(); });
}

void ViewBoxingRing::StartComponent()
{
    if (_isSetup)
    {
        return;
    }
    // Set before the view is loaded, so after a failed load later calls return at once and do not
    // try again.
    _isSetup = true;
    if (!LoadView())
    {
        return;
    }
    InitCoreOptimizeUI(m_view.Get(), canvasRender.Get());
    // The order from here on matters: SetContent needs this reference, ReadElements needs the
    // loaded view, and both wiring steps need the buttons that ReadElements finds.
    m_contentVs = m_view->GetElementT<VisualState>("contentVs");
    SetContent(kStayTune);
    Prepare();
    ReadElements();
    WireButtons();
    WirePausePopup();
    Tutorial_Init();
}

// Collects the element references by id. A missing prefab leaves its references empty, and the
// later methods test for that; the view itself is not tested here and must already be loaded.
void ViewBoxingRing::ReadElements()
{
    PrefabModule& view = *m_view;
    m_prefabDualInfo = view.GetElementT<PrefabModule>("dualInfoPrefab");
    if (PrefabModule* duel = m_prefabDualInfo.Get())
    {
        m_dualInfoAnimator = duel->GetElementT<engine::Animator>("dualInfoAnimator");
        m_dualInfoAnimEvent = duel->GetElementT<AnimEvents>("dualInfoAnimEvent");
        m_dualInfoTitle = duel->GetElementT<engine::ui::Text>("dualInfoTitle");
        m_mainDamageTxt = duel->GetElementT<engine::ui::Text>("mainDamageTxt");
        m_mainMaxHpTxt = duel->GetElementT<engine::ui::Text>("mainMaxHpTxt");
        m_mainDamageFill = duel->GetElementT<engine::ui::RectTransform>("mainDamageFill");
        m_mainMaxHPFill = duel->GetElementT<engine::ui::RectTransform>("mainMaxHPFill");
        // Emptied first so that reading again does not double the lists. Both then follow the
        // order of kComingSoonStats.
        m_comingSoonTxt.clear();
        m_comingSoonFill.clear();
        for (const auto& [txt, fill] : kComingSoonStats)
        {
            m_comingSoonTxt.emplace_back(duel->GetElementT<engine::ui::Text>(txt));
            m_comingSoonFill.emplace_back(duel->GetElementT<engine::ui::RectTransform>(fill));
        }
        m_lstIcon.clear();
        if (auto icons = duel->GetElementsT<engine::ui::RectTransform>("lstIcon"))
        {
            for (engine::ui::RectTransform* icon : *icons)
            {
                m_lstIcon.emplace_back(icon);
            }
        }
        m_dualInfoBtnFight = duel->GetElementT<engine::ui::Button>("btnFight");
        m_dualInfoBtnExit = duel->GetElementT<engine::ui::Button>("btnExit");
        m_handAnimator = duel->GetElementT<engine::Animator>("handAnimator");
    }
    m_prefabStayTune = view.GetElementT<PrefabModule>("stayTunePrefab");
    if (PrefabModule* stay = m_prefabStayTune.Get())
    {
        m_stayTuneAnimator = stay->GetElementT<engine::Animator>("stayTuneAnimator");
        m_stayTuneAnimEvent = stay->GetElementT<AnimEvents>("stayTuneAnimEvent");
        m_stayTuneBtnExit = stay->GetElementT<engine::ui::Button>("btnExit");
    }
    m_prefabResultBattle = view.GetElementT<PrefabModule>("resultPrefab");
    if (PrefabModule* result = m_prefabResultBattle.Get())
    {
        m_resultBattle_btnDoubleMoney = result->GetElementT<engine::ui::Button>("resultDoubleMoney");
        m_resultBattle_btnNoThanks = result->GetElementT<engine::ui::Button>("resultNoThanks");
        m_resultBattle_moneyTxt = result->GetElementT<engine::ui::Text>("resultMoneyTxt");
        m_resultBattle_diamondTxt = result->GetElementT<engine::ui::Text>("resultDiamondTxt");
        m_resultBattle_vsRewardTxt = result->GetElementT<VisualState>("resultVsRewardTxt");
        m_rewardBtnVs = result->GetElementT<VisualState>("rewardVs");
        m_progressResultBar = result->GetElementT<VisualState>("progressResultBar");
        m_resultTitle = result->GetElementT<engine::ui::Text>("resultTitle");
        m_bgResultVs = result->GetElementT<VisualState>("bgResultVs");
    }
    m_hudInBattleModule = view.GetElementT<PrefabModule>("hudInBattle");
    if (PrefabModule* hud = m_hudInBattleModule.Get())
    {
        // Each bar starts with no tween and a target of -1, outside the normalised range, meaning
        // none yet. Health moves over 1.0 and stamina over 0.25, so stamina answers faster.
        _hudMainHP = {hud->GetElementT<engine::ui::Image>("imgMainCharHP"), {}, -1.0f, 1.0f, engine::Ease::OutExpo};
        _hudMainStamina = {
            hud->GetElementT<engine::ui::Image>("imgMainCharStamina"), {}, -1.0f, 0.25f, engine::Ease::OutSine};
        _hudBossHP = {hud->GetElementT<engine::ui::Image>("imgBossHP"), {}, -1.0f, 1.0f, engine::Ease::OutExpo};
        _hudBossStamina = {
            hud->GetElementT<engine::ui::Image>("imgBossStamina"), {}, -1.0f, 0.25f, engine::Ease::OutSine};
        m_mainTitle = hud->GetElementT<engine::ui::Text>("mainTitle");
        m_bossTitle = hud->GetElementT<engine::ui::Text>("bossTitle");
        m_progressInGameBar = hud->GetElementT<VisualState>("progressInGameBar");
        m_vsIconBossInBattle = hud->GetElementT<VisualState>("vsIconBossInBattle");
        if (auto* hint = hud->GetElementT<engine::ui::RectTransform>("tapToFight"))
        {
            m_tapToFight = &hint->GetNode();
            // The hint stays hidden until RoutineTapToFight shows it.
            hint->GetNode().SetActive(false);
        }
        m_pauseBtn = hud->GetElementT<engine::ui::Button>("pauseBtn");
        m_pauseUIModule = hud->GetElementT<PrefabModule>("pauseUI");
    }
    // This module comes from the in-battle prefab read just above, so this block has to follow
    // that one.
    if (PrefabModule* pause = m_pauseUIModule.Get())
    {
        engine::Node& node = pause->GetNode();
        _pause_canvas = node.GetComponent<engine::ui::Canvas>();
        _pause_graphicRaycaster = node.GetComponent<engine::ui::GraphicRaycaster>();
        pause_sfxAnimator = pause->GetElementT<engine::Animator>("sfxAnimator");
        pause_musicAnimator = pause->GetElementT<engine::Animator>("musicAnimator");
        pause_vibrationAnimator = pause->GetElementT<engine::Animator>("vibrationAnimator");
        pause_sfxBtn = pause->GetElementT<engine::ui::Button>("sfxBtn");
        pause_musicBtn = pause->GetElementT<engine::ui::Button>("musicBtn");
        pause_vibrationBtn = pause->GetElementT<engine::ui::Button>("vibrationBtn");
        pause_exitBtn = pause->GetElementT<engine::ui::Button>("exitBtn");
        pause_backBtn = pause->GetElementT<engine::ui::Button>("backBtn");
        pause_resumeBtn = pause->GetElementT<engine::ui::Button>("resumeBtn");
        pause_leaveBtn = pause->GetElementT<engine::ui::Button>("leaveBtn");
        if (pause_backBtn)
        {
            // The overlay's group sits on the back button's own node, so fading the overlay fades
            // that button with it.
            _pause_overlayCanvasGroup = pause_backBtn->GetNode().GetComponent<engine::ui::CanvasGroup>();
        }
        if (auto* contain = pause->GetElementT<engine::ui::RectTransform>("contain"))
        {
            _pause_containCanvasGroup = contain->GetNode().GetComponent<engine::ui::CanvasGroup>();
        }
        // Hidden until the pause button opens it: no alpha, no input.
        for (engine::ui::CanvasGroup* group : {_pause_containCanvasGroup.Get(), _pause_overlayCanvasGroup.Get()})
        {
            if (group != nullptr)
            {
                group->alpha = 0.0f;
                group->blocksRaycasts = false;
            }
        }
        if (_pause_graphicRaycaster)
        {
            // The raycaster is switched off as well, so the closed popup cannot catch touches
            // meant for the ring.
            _pause_graphicRaycaster->SetEnabled(false);
        }
    }
}

void ViewBoxingRing::WireButtons()
{
    Wire(m_dualInfoBtnFight.Get(), [this] { HandleButtonDualInfo_FightClick(); });
    // Follows Wire because Wire empties onClick and would remove anything attached there earlier.
    GameUtilities::AddButtonAnimation(m_dualInfoBtnFight.Get());
    Wire(m_dualInfoBtnExit.Get(), [this] { HandleButtonDualInfo_ExitClick(); });
    Wire(m_stayTuneBtnExit.Get(), [this] { HandleButtonStayTune_ExitClick(); });
    Wire(m_pauseBtn.Get(), [this] { ShowPausePopupUI(); });
    Wire(m_resultBattle_btnDoubleMoney.Get(), [this] { HandleButtonResultBattle_DoubleMoneyClick(); });
    Wire(m_resultBattle_btnNoThanks.Get(), [this] { HandleButtonResultBattle_NoThanksClick(); });
}

void ViewBoxingRing::WirePausePopup()
{
    Wire(pause_sfxBtn.Get(), [this] { ClickSFXBtn(); });
    Wire(pause_musicBtn.Get(), [this] { ClickMusicBtn(); });
    Wire(pause_vibrationBtn.Get(), [this] { ClickVibrationBtn(); });
    // Exit, back and resume share one handler; leave is the only button here with its own.
    for (engine::ui::Button* button : {pause_exitBtn.Get(), pause_backBtn.Get(), pause_resumeBtn.Get()})
    {
        Wire(button, [this] { ClickExitBtn(); });
    }
    Wire(pause_leaveBtn.Get(), [this] { ClickLeaveBtn(); });
}

void ViewBoxingRing::OnMessage(const engine::ui::UiMessage& message)
{
    // `_status` marks the screen as open, so a repeated message is ignored. Only a real opening
    // drops the leftover panel actions; otherwise one booked on an earlier visit could fire in
    // this one.
    if (message.name != GEMessageName::GE_BoxingRing || _status)
    {
        return;
    }
    _status = true;
    DropPanelActions();
}

void ViewBoxingRing::OnDestroy()
{
    // Both coroutines are stopped before the base class tears the view down, since they work on
    // its elements.
    StopTapToFight();
    StopRoutine(_routineTutorial);
    // The listener is removed only if it was added and the global data still exists. The action is
    // built from the same object and method, because that pair is what identifies it.
    if (_tutorialFinishListening && GlobalVA::isInited())
    {
        if (VEvent* finished = GlobalVA::callbackCheckFinishTutorial())
        {
            finished->RemoveListener(Action(this, &ViewBoxingRing::Tutorial_CallbackCheckFinishTutorial));
        }
    }
    ViewBase::OnDestroy();
}

void ViewBoxingRing::DropPanelActions()
{
    DropAfterHide();
    // Both panels use the same event name but have their own event sources, so each is cleared.
    // The top bar's event belongs to the view's own animation.
    for (AnimEvents* events : {m_dualInfoAnimEvent.Get(), m_stayTuneAnimEvent.Get()})
    {
        if (events != nullptr)
        {
            events->RemoveAllAction(eventAnimViewHideFinish);
        }
    }
    if (AnimEvents* events = m_animEvent.Get())
    {
        events->RemoveAllAction(kAfterShowTopBar);
    }
}

void ViewBoxingRing::SetContent(int state)
{
    if (VisualState* content = m_contentVs.Get())
    {
        content->SetState(state, true);
    }
}

int ViewBoxingRing::ContentState() const
{
    const VisualState* content = m_contentVs.Get();
    // -1 reports a missing content switch.
    return content ? content->State() : -1;
}

ViewBoxingRingUI* ViewBoxingRing::Record() const
{
    ViewBoxingRingUIAsset* asset = viewBoxingRingUIAsset.Get();
    // A record asset set on this view wins, and the global one is the fallback. Null remains
    // possible, so callers must check.
    if (asset == nullptr && GlobalVA::isInited())
    {
        asset = GlobalVA::viewBoxingRingUIAsset();
    }
    return asset ? asset->Value().get() : nullptr;
}

BoxingRingManager* ViewBoxingRing::Manager() const
{
    if (BoxingRingManager* manager = boxingRingManager.Get())
    {
        return manager;
    }
    Vexa_Controller* root = Vexa_Controller::instance();
    // The root holds the manager under a more general type; the cast gives null if the object is
    // of another kind.
    return root ? dynamic_cast<BoxingRingManager*>(root->boxingRingManager.Get()) : nullptr;
}

// --- Stay tuned ---

void ViewBoxingRing::ShowStayTuneUI()
{
    Vibrate(VibrationController::CMD_Vibration_PlayTypeSelection);
    SetContent(kStayTune);
    Prepare();
    PlayIf(m_stayTuneAnimator.Get(), kShow);
    if (AnimEvents* events = m_stayTuneAnimEvent.Get())
    {
        // Removes an exit action whose animation never finished, which would otherwise send the
        // player to the main screen from a freshly opened panel.
        events->RemoveAllAction(eventAnimViewHideFinish);
    }
}

void ViewBoxingRing::HandleButtonStayTune_ExitClick()
{
    // Clearing the flag makes a second press during the hide animation do nothing, and lets the
    // next GE_BoxingRing message open the screen again.
    if (!_status)
    {
        return;
    }
    _status = false;
    Vibrate(VibrationController::CMD_Vibration_PlayTypeSelection);
    if (AnimEvents* events = m_stayTuneAnimEvent.Get())
    {
        // Removing before adding leaves exactly one pending action, and booking it before the
        // animation starts means its end cannot be missed.
        events->RemoveAllAction(eventAnimViewHideFinish);
        events->AddActionEvent(eventAnimViewHideFinish, Action([] { SendGameEvent(GEMessageName::GE_Main); }), false);
    }
    Prepare();
    PlayIf(m_stayTuneAnimator.Get(), kHide);
}

// --- Duel information ---

void ViewBoxingRing::ShowDualInfoUI()
{
    // Repeated commands are ignored while the panel is open; either of its buttons clears the
    // flag.
    if (_statusDualInfo)
    {
        return;
    }
    _statusDualInfo = true;
    Vibrate(VibrationController::CMD_Vibration_PlayTypeSelection);
    SetContent(kDualInfo);
    Prepare();
    PlayIf(m_dualInfoAnimator.Get(), kShow);
    PlayIf(m_handAnimator.Get(), "TutorialHand");
    if (AnimEvents* events = m_dualInfoAnimEvent.Get())
    {
        events->RemoveAllAction(eventAnimViewHideFinish);
    }
    LoadInfoMainStats();
    ApiSystem::Execute<bool>(CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerMainCharacter, 2);
    if (!RingTutorialFinished())
    {
        // The tutorial's own hand takes over from the panel's.
        Tutorial_SetupHand();
        PlayIf(m_handAnimator.Get(), "TutorialHandDefault");
    }
}

void ViewBoxingRing::LoadInfoMainStats()
{
    const BoxingRingManager* manager = Manager();
    if (engine::ui::Text* title = m_dualInfoTitle.Get())
    {
        // Without a manager the title falls back to stage 1.
        title->SetText("Stage " + std::to_string(manager ? manager->stage : 1));
    }
    const ViewBoxingRingUI* record = Record();
    // Stands in for a missing record, so the panel is still filled through the same formulas and
    // caps.
    const ViewBoxingRingUI empty;
    const float damage = DuelDamage(record ? *record : empty);
    const float health = DuelHealth(record ? *record : empty);
    if (engine::ui::Text* text = m_mainDamageTxt.Get())
    {
        text->SetText(Short::ConvertForShort(damage) + "/" + Short::ConvertForShort(kMaxDamage));
    }
    // Text and fill use the same capped figure, so half of kMaxDamage fills half the bar and the
    // fill cannot disagree with the numbers.
    SetFill(m_mainDamageFill.Get(), damage / kMaxDamage);
    if (engine::ui::Text* text = m_mainMaxHpTxt.Get())
    {
        text->SetText(Short::ConvertForShort(health) + "/" + Short::ConvertForShort(kMaxHp));
    }
    SetFill(m_mainMaxHPFill.Get(), health / kMaxHp);
    for (const engine::Ref<engine::ui::Text>& text : m_comingSoonTxt)
    {
        if (text)
        {
            text->SetText(std::string(kComingSoon));
        }
    }
    for (const engine::Ref<engine::ui::RectTransform>& fill : m_comingSoonFill)
    {
        SetFill(fill.Get(), 0.0f);
    }
}

void ViewBoxingRing::HandleButtonDualInfo_FightClick()
{
    if (!_statusDualInfo)
    {
        return;
    }
    // Only the panel's flag is cleared. `_status` stays set because the screen remains open for
    // the battle, unlike on exit.
    _statusDualInfo = false;
    Vibrate(VibrationController::CMD_Vibration_PlayTypeSelection);
    if (AnimEvents* events = m_dualInfoAnimEvent.Get())
    {
        events->RemoveAllAction(eventAnimViewHideFinish);
        // The battle begins only after the panel has closed, with the character render turned off
        // first. The action captures nothing, so it does not depend on this view.
        events->AddActionEvent(
            eventAnimViewHideFinish,
            Action([] {
                Run(CameraRenderModelControl::CMD_CameraRenderModelControl_TurnOffRender);
                Run(BoxingRingManager::CMD_BeginBattle);
            }),
            false);
    }
    Prepare();
    // The clip has to raise the hide-finish event, or the booked action never runs and the battle
    // does not begin.
    PlayIf(m_dualInfoAnimator.Get(), "Close");
    PlayIf(m_handAnimator.Get(), "TutorialHandDefault");
}

void ViewBoxingRing::HandleButtonDualInfo_ExitClick()
{
    if (!_statusDualInfo)
    {
        return;
    }
    _statusDualInfo = false;
    // The next opening must find the screen closed, or its pending panel actions would survive it.
    _status = false;
    Vibrate(VibrationController::CMD_Vibration_PlayTypeSelection);
    if (AnimEvents* events = m_dualInfoAnimEvent.Get())
    {
        events->RemoveAllAction(eventAnimViewHideFinish);
        // Same pattern as the fight button, but the end of the animation leads back to the main
        // screen instead of into the battle.
        events->AddActionEvent(
            eventAnimViewHideFinish,
            Action([] {
                Run(CameraRenderModelControl::CMD_CameraRenderModelControl_TurnOffRender);
                SendGameEvent(GEMessageName::GE_Main);
            }),
            false);
    }
    Prepare();
    PlayIf(m_dualInfoAnimator.Get(), kHide);
    PlayIf(m_handAnimator.Get(), "TutorialHandDefault");
}

// --- In-battle bar ---

void ViewBoxingRing::ShowHudBattleUI()
{
    SetContent(kHudBattle);
    Prepare();
    PlayIf(m_viewAnimator.Get(), "ShowTopBar");
    if (AnimEvents* events = m_animEvent.Get())
    {
        // An action left from an earlier showing would start the hint coroutine a second time.
        events->RemoveAllAction(kAfterShowTopBar);
    }
    // The tutorial advances only from this exact step, so showing the bar in a later battle does
    // not skip one.
    if (!TutorialFinished() && MapManager::CheckCurrentTutorialMatch("INTRO", "A98"))
    {
        Run(GlobalApi::CMD_NextTutorialStep);
    }
    if (AnimEvents* events = m_animEvent.Get())
    {
        // The animation may finish after the view is gone, so the action holds a checked
        // reference.
        engine::Ref<ViewBoxingRing> self(this);
        events->AddActionEvent(
            kAfterShowTopBar,
            Action([self] {
                if (ViewBoxingRing* view = self.Get())
                {
                    view->StartTapToFight();
                }
            }),
            false);
    }
    const ViewBoxingRingUI* record = Record();
    // Without a record the id is 0, which gives the fallback titles and the first icon of the row.
    const int idBoss = record ? record->idBoss : 0;
    const bool studio2 = PlayingStudio2();
    if (engine::ui::Text* title = m_mainTitle.Get())
    {
        title->SetText(MainTitle(idBoss));
    }
    if (engine::ui::Text* title = m_bossTitle.Get())
    {
        title->SetText(BossTitle(idBoss, studio2));
    }
    const BoxingRingManager* manager = Manager();
    if (VisualState* bar = m_progressInGameBar.Get())
    {
        // Rounds count from 1 and states from 0, so round 4 selects state 3; values outside the
        // range go to the nearest end.
        bar->SetState(std::clamp((manager ? manager->round : 1) - 1, 0, 5), true);
    }
    if (VisualState* icon = m_vsIconBossInBattle.Get())
    {
        icon->SetState(BossIconState(idBoss, studio2), true);
    }
}

void ViewBoxingRing::UpdateLateControl()
{
    UpdateHudBattle();
}

void ViewBoxingRing::UpdateHudBattle()
{
    const ViewBoxingRingUI* record = Record();
    const engine::ui::Canvas* canvas = canvasRender.Get();
    // With no record or a disabled canvas the bars and their tweens are left exactly as they are.
    if (record == nullptr || !m_contentVs || canvas == nullptr || !canvas->IsEnabled())
    {
        return;
    }
    if (ContentState() != kHudBattle)
    {
        // Away from the battle panel the tweens are dropped, so the next battle builds new ones.
        // Repeating this on later calls changes nothing more.
        for (HudBar* bar : {&_hudMainHP, &_hudMainStamina, &_hudBossHP, &_hudBossStamina})
        {
            ClearBar(*bar);
        }
        return;
    }
    MoveBar(_hudMainHP, record->normalizeHpMain);
    MoveBar(_hudMainStamina, record->normalizeStaminaMain);
    MoveBar(_hudBossHP, record->normalizeHpBoss);
    MoveBar(_hudBossStamina, record->normalizeStaminaBoss);
}

void ViewBoxingRing::ClearBar(HudBar& bar)
{
    bar.currentTarget = -1.0f;
    bar.tween.Reset();
    if (engine::ui::Image* image = bar.image.Get())
    {
        // The tweens are created without auto-kill, so dropping the reference is not enough; they
        // are found through the image they were given as target. The bar keeps its current width.
        engine::TweenManager::Get().Kill(*image);
    }
}

// Moves a bar towards `value` with one tween per bar, created on first need and retargeted
// afterwards. It may be called repeatedly with the same value without restarting the motion.
void ViewBoxingRing::MoveBar(HudBar& bar, float value)
{
    engine::ui::Image* image = bar.image.Get();
    engine::ui::RectTransform* rect = RectOf(image);
    if (rect == nullptr)
    {
        return;
    }
    const float now = rect->anchorMax.x;
    if (Approximately(value, now))
    {
        return;
    }
    if (engine::FloatTween* tween = bar.tween.Get())
    {
        // The tween is already heading for this value; restarting it on each call would keep it at
        // the slow end of its time and it might never arrive.
        if (Approximately(value, bar.currentTarget))
        {
            return;
        }
        bar.currentTarget = value;
        // A new value starts from the width shown now, for the full duration. If a bar going from
        // 1.0 to 0.6 stands at 0.75 when 0.5 arrives, it continues from 0.75 without a jump.
        tween->ChangeValues(now, value, bar.duration);
        tween->Restart();
        return;
    }
    bar.currentTarget = value;
    engine::Ref<engine::ui::RectTransform> target(rect);
    // Taken once, so the animation changes the width and leaves the height alone.
    const float y = rect->anchorMax.y;
    // Points at a member of this view, so the completion handler must check the view before
    // following it.
    HudBar* self = &bar;
    engine::Ref<ViewBoxingRing> view(this);
    engine::FloatTween& tween = engine::TweenManager::Get().To<float>(
        [target] { return target ? target->anchorMax.x : 0.0f; },
        [target, y](float x) {
            if (target)
            {
                target->anchorMax = {x, y};
            }
        },
        value,
        bar.duration);
    // Without auto-kill the finished tween stays available for the next ChangeValues. The image as
    // target is what ClearBar uses to kill it.
    tween.SetEase(bar.ease).SetTarget(*image).SetAutoKill(false).SetRecyclable(true);
    tween.OnComplete([target, view, self] {
        if (target && view)
        {
            // Sets the exact end value, so a remainder from the easing cannot make the next
            // MoveBar see a difference.
            target->anchorMax.x = self->currentTarget;
        }
    });
    bar.tween = &tween;
}

float ViewBoxingRing::BarValue(const HudBar& bar) const
{
    const engine::ui::RectTransform* rect = RectOf(bar.image.Get());
    // This is the width on screen, which trails the record's value while a tween runs.
    return rect ? rect->anchorMax.x : 0.0f;
}

bool ViewBoxingRing::BarTweening(const HudBar& bar) const
{
    const engine::FloatTween* tween = bar.tween.Get();
    // A finished tween is kept for reuse, so its existence alone does not mean the bar is moving.
    return tween != nullptr && tween->IsPlaying();
}

// --- Tap-to-fight hint ---

void ViewBoxingRing::StartTapToFight()
{
    // Stops the previous run first; two loops at once would both reset the tap counter and undo
    // each other's hint.
    StopTapToFight();
    _routineTapToFight = StartRoutine(RoutineTapToFight());
}

void ViewBoxingRing::StopTapToFight()
{
    StopRoutine(_routineTapToFight);
    _routineTapToFight = {};
}

void ViewBoxingRing::SetTapHint(bool shown)
{
    if (engine::Node* hint = m_tapToFight.Get())
    {
        hint->SetActive(shown);
    }
}

bool ViewBoxingRing::tapHintShown() const
{
    const engine::Node* hint = m_tapToFight.Get();
    return hint != nullptr && hint->IsActiveSelf();
}

// Alternates between two phases until there is no record or it is stopped. First the hint, if
// shown, waits for two taps; then windows of five seconds watch for a pause in tapping, which
// brings the hint back.
engine::Routine ViewBoxingRing::RoutineTapToFight()
{
    while (true)
    {
        const BoxingRingManager* manager = Manager();
        // Only round 1 opens with the hint. In other rounds the routine goes on to the watching
        // phase, which can show it in any round.
        if (manager != nullptr && manager->round == 1)
        {
            SetTapHint(true);
        }
        co_await engine::WaitSeconds{2.0f};
        // Skipped when the hint is hidden or its node is missing; otherwise it ends once the hint
        // is taken down below.
        while (tapHintShown())
        {
            ViewBoxingRingUI* record = Record();
            if (record == nullptr)
            {
                co_return;
            }
            // Checked once a second, so the hint can outlast the second tap by up to a second.
            if (record->counterTap < 2)
            {
                co_await engine::WaitSeconds{1.0f};
                continue;
            }
            SetTapHint(false);
            // The count at this moment becomes the baseline that the watching phase compares
            // against.
            _lastCounterTap = record->counterTap;
        }
        while (true)
        {
            co_await engine::WaitSeconds{5.0f};
            ViewBoxingRingUI* record = Record();
            if (record == nullptr)
            {
                co_return;
            }
            if (record->counterTap == _lastCounterTap)
            {
                // No tap in this window: remind the player and start over.
                record->counterTap = 0;
                // Shown before leaving the loop, so the outer loop finds it and waits for two new
                // taps, counted from the 0 just set.
                SetTapHint(true);
                break;
            }
            // Going back to the baseline makes each window stand alone. With a baseline of 3, taps
            // up to 7 differ and the count returns to 3; if the next window brings none, 3 equals
            // 3 and the hint appears.
            record->counterTap = _lastCounterTap;
        }
    }
}

void ViewBoxingRing::Describe(engine::TypeBuilder<ViewBoxingRing>& type)
{
    // Only the references and events set from outside are described, on top of the base view's
    // fields. The panel elements are left out because ReadElements finds them by id.
    type.Base<ViewBase>()
        .Field("viewBoxingRingUIAsset", &ViewBoxingRing::viewBoxingRingUIAsset)
        .Field("boxingRingManager", &ViewBoxingRing::boxingRingManager)
        .Field("eventPlayReceiveMoneyUI", &ViewBoxingRing::eventPlayReceiveMoneyUI)
        .Field("eventPlayReceiveDiamondUI", &ViewBoxingRing::eventPlayReceiveDiamondUI);
}

} // namespace game
