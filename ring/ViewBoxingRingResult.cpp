/*
 * Shows the result of a finished battle, pays its reward, hands over to the next screen, and runs
 * the popup that pauses a battle. ShowResultBattleUI resets the per-result flags and fills the
 * panel, but pays nothing. Payment waits for one of the two reward buttons, and both go through
 * PayReward and then HideResultBattleUI, which moves the boss id and plays the hide animation.
 * AfterHideResult finishes the job by cleaning the battle and sending the event for the next
 * screen. The pause popup is separate: its buttons are gated by pauseTakesInput, and its opening
 * and closing tweens kill each other's leftovers before they start.
 */
#include "BoxingRingManager.h"
#include "ViewBoxingRing.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "framework/ApiSystem.h"
#include "framework/VEvent.h"
#include "framework/VUtils.h"
#include "framework/VisualState.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/Money.h"
#include "gamedata/UserInfo.h"
#include "gamedata/ViewBoxingRingUI.h"
#include "gym/MapManager.h"
#include "gym/Vexa_Controller.h"
#include "presentation/AnimEvents.h"
#include "presentation/CameraRenderModelControl.h"
#include "presentation/EasySound.h"
#include "presentation/GameUtilities.h"
#include "screens/progression/ViewSettings.h"
#include "services/VibrationController.h"

#include <algorithm>

namespace game
{

namespace
{

using Format = SDK::GameUtilities::CurrenciesBaseOnNumber;

void Run(const char* command)
{
    ApiSystem::Execute(command, ApiSystem::NO_PARAMS());
}

// Takes the getter and not the asset, so the getter runs only once GlobalVA is known to be
// initialised. A null asset is skipped.
void HoldCounter(BoolAsset* (*flag)())
{
    if (GlobalVA::isInited())
    {
        if (BoolAsset* asset = flag())
        {
            asset->SetValue(false);
        }
    }
}

// Panel elements may be unset. An update to one of them is then dropped and the rest of the panel
// is still filled.
void SetStateIf(VisualState* state, int value)
{
    if (state != nullptr)
    {
        state->SetState(value, true);
    }
}

void SetTextIf(engine::ui::Text* text, std::string value)
{
    if (text != nullptr)
    {
        text->SetText(std::move(value));
    }
}

constexpr std::string_view kIdleOn = ViewSettings::kIdleOn;
constexpr std::string_view kIdleOff = ViewSettings::kIdleOff;
constexpr std::string_view kSelectOn = ViewSettings::kSelectOn;
constexpr std::string_view kSelectOff = ViewSettings::kSelectOff;
// Seconds shared by the popup's opening scale, its closing scale and both overlay fades, so these
// stay in step when the value changes.
constexpr float kPauseLanding = 0.3f;

} // namespace

// --- Result ---

bool ViewBoxingRing::isWinStageBoss() const
{
    // Reads _resultBattle_isWin, so that field must be set before the call. Only a win in round 5
    // counts; without a manager the answer is false.
    const BoxingRingManager* manager = Manager();
    return manager != nullptr && manager->round == 5 && _resultBattle_isWin;
}

double ViewBoxingRing::RewardMoney() const
{
    const ViewBoxingRingUI* record = Record();
    return record && record->rewardMoney ? record->rewardMoney->numberValue() : 0.0;
}

// Clearing _resultHidden and _isShowingAd here is what lets a new result be answered after an
// earlier one was closed.
void ViewBoxingRing::ShowResultBattleUI(bool isWin)
{
    SetTapHint(false);
    StopTapToFight();
    _isShowingAd = false;
    _resultBattle_isWin = isWin;
    // Kept as a copy because AfterHideResult still needs the answer after it has told the manager
    // to clean the battle.
    _resultBattle_isWinStageBoss = isWinStageBoss();
    _resultHidden = false;
    _nextScreen.clear();
    _paidMoney = 0.0;
    _paidDiamonds = 0;
    _showRating = false;
    if (isWin)
    {
        const int boss = ApiSystem::Execute<int>(UserInfo::CMD_Boss_GetCurrentBossId);
        // The rating screen is due when the current boss differs from the recorded one and the app
        // is not yet rated. The comparison must come before the command below, which is given this
        // same boss id to record.
        if (boss != ApiSystem::Execute<int>(UserInfo::CMD_Boss_GetCurrentBossCurrentUserTry) &&
            !ApiSystem::Execute<bool>(UserInfo::CMD_CheckAppIsRated))
        {
            _showRating = true;
        }
        ApiSystem::Execute<bool>(UserInfo::CMD_Boss_ChangeBossCurrentUserTry, boss);
    }
    SetContent(kResult);
    Prepare();
    if (engine::Animator* animator = m_viewAnimator.Get())
    {
        animator->Play(isWin ? "EffectKO" : "EffectLose");
    }
    DropAfterHide();
    const BoxingRingManager* manager = Manager();
    SetStateIf(m_resultBattle_vsRewardTxt.Get(), _resultBattle_isWinStageBoss ? 1 : 0);
    // Shows the undoubled amount. With a reward of 100 that is 100 on a win and about 20 on a
    // loss.
    SetTextIf(m_resultBattle_moneyTxt.Get(), "+" + Format::Convert(ResultMoney(RewardMoney(), isWin)));
    SetTextIf(m_resultBattle_diamondTxt.Get(), std::to_string(_resultBattle_diamondReward));
    SetStateIf(m_rewardBtnVs.Get(), 1);
    ApiSystem::Execute<bool>(
        CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerMainCharacter, isWin ? 3 : 1);
    // Rounds count from 1 and bar states from 0, so round 5 gives state 4. The clamp turns a round
    // of 0 into state 0, and a missing manager counts as round 1.
    SetStateIf(m_progressResultBar.Get(), std::clamp((manager ? manager->round : 1) - 1, 0, 5));
    SetTextIf(m_resultTitle.Get(), "Stage " + std::to_string(manager ? manager->stage : 1));
    SetStateIf(m_bgResultVs.Get(), isWin ? 1 : 0);
    Tutorial_ShowResultBattle(isWin);
}

// Pays one currency per result, never both. A stage boss win gives diamonds, 5 or 10 when doubled,
// and returns before the money part. Anything else gives money: a reward of 100 pays 200 for a
// doubled win and about 40 for a doubled loss.
void ViewBoxingRing::PayReward(bool doubled)
{
    const int factor = doubled ? 2 : 1;
    if (_resultBattle_isWinStageBoss)
    {
        const int diamonds = _resultBattle_diamondReward * factor;
        // The flag goes down before the balance changes, so code reacting to the change does not
        // find it still raised from before. The money branch keeps the same order.
        HoldCounter(&GlobalVA::changeDiamondUIAsset);
        ApiSystem::Execute<bool>(UserInfo::CMD_ChangeUserDiamond, diamonds);
        _paidDiamonds = diamonds;
        // The panel already shows the single amount, so the text is rewritten only for a double.
        if (doubled)
        {
            SetTextIf(m_resultBattle_diamondTxt.Get(), std::to_string(diamonds));
        }
        return;
    }
    const double money = ResultMoney(RewardMoney(), _resultBattle_isWin) * factor;
    if (doubled)
    {
        SetTextIf(m_resultBattle_moneyTxt.Get(), "+" + Format::Convert(money));
    }
    HoldCounter(&GlobalVA::changeMoneyUIAsset);
    ApiSystem::Execute<bool>(UserInfo::CMD_AddUserMoneyBonus, money);
    _paidMoney = money;
}

void ViewBoxingRing::HandleButtonResultBattle_NoThanksClick()
{
    // One choice per result: after the double (or a first no thanks) the panel is already closing.
    if (!_status || _isShowingAd || _resultHidden)
    {
        return;
    }
    // Dropped before paying, so a second tap on either button is turned away by the guard.
    _status = false;
    _isShowingAd = false;
    PayReward(false);
    Vibrate(VibrationController::CMD_Vibration_PlayTypeSelection);
    HideResultBattleUI();
}

void ViewBoxingRing::HandleButtonResultBattle_DoubleMoneyClick()
{
    if (_isShowingAd || !_status || _resultHidden)
    {
        return;
    }
    ReceiveRewardAd(true);
    Vibrate(VibrationController::CMD_Vibration_PlayTypeSelection);
}

// An incomplete ad only lowers _isShowingAd: nothing is paid and both buttons keep working. A
// complete one raises the flag again and leaves it up while the panel closes, which blocks both
// buttons until ShowResultBattleUI clears it.
void ViewBoxingRing::ReceiveRewardAd(bool complete)
{
    _isShowingAd = false;
    if (!complete)
    {
        return;
    }
    _isShowingAd = true;
    _status = false;
    PayReward(true);
    HideResultBattleUI();
}

// Runs its body once per result. A repeated call returns at the flag, otherwise a win could
// advance the boss id twice.
void ViewBoxingRing::HideResultBattleUI()
{
    if (_resultHidden)
    {
        return;
    }
    _resultHidden = true;
    const int boss = ApiSystem::Execute<int>(UserInfo::CMD_Boss_GetCurrentBossId);
    // A win on boss 3 asks for 4, within the clamp's limit. A loss on boss 3 asks for 3 again, but
    // with boss 5 already unlocked the maximum below makes it 5.
    int next = GlobalApi::ClampBossIdCanIncrease(_resultBattle_isWin ? boss + 1 : boss);
    if (!_resultBattle_isWin && GlobalVA::isInited())
    {
        // A loss never takes back a boss already unlocked.
        next = std::max(next, GlobalVA::userInfo().currentBossUnlock);
    }
    ApiSystem::Execute<bool>(UserInfo::CMD_Boss_ChangeBossId, next);
    // The arrow needs both a changed id and a spawnable boss other than the current one. If 3
    // moves to 4 but the spawn clamp turns 4 back into 3, no arrow is shown.
    if (next != boss && boss != GlobalApi::ClampBossIdCanSpawn(next))
    {
        Run(MapManager::CMD_MapManager_SetAndShowTutorialArrow);
    }
    if (_resultBattle_isWin)
    {
        Run("CMD_ViewStoreUpgrade_BoxingRingLogic_ResetTimeCounter");
    }
    Prepare();
    if (engine::Animator* animator = m_viewAnimator.Get())
    {
        animator->Play(_resultBattle_isWin ? "EffectResultKOHide" : "EffectResultLoseHide");
    }
    DropAfterHide();
    // With an event source the last step waits for the hide animation's finish event. Without one
    // it runs at once, so the player still reaches the next screen.
    if (AnimEvents* events = m_animEvent.Get())
    {
        engine::Ref<ViewBoxingRing> self(this);
        events->AddActionEvent(
            eventAnimViewHideFinish,
            Action([self] {
                if (ViewBoxingRing* view = self.Get())
                {
                    view->AfterHideResult();
                }
            }),
            false);
    }
    else
    {
        AfterHideResult();
    }
}

void ViewBoxingRing::AfterHideResult()
{
    DropAfterHide();
    Run(CameraRenderModelControl::CMD_CameraRenderModelControl_TurnOffRender);
    if (BoxingRingManager* manager = Manager())
    {
        manager->CleanBattle();
    }
    // _showRating is raised only on a win, so a loss leads to the main screen.
    _nextScreen = _showRating ? GEMessageName::GE_Rating : GEMessageName::GE_Main;
    SendGameEvent(_nextScreen);
    Vexa_Controller* root = Vexa_Controller::instance();
    if (_resultBattle_isWinStageBoss)
    {
        if (VFXReceiveDiamondControl* fx = root ? root->receiveDiamondControlFx.Get() : nullptr)
        {
            // The callback captures its own reference to the event and not this view, so it does
            // not depend on the view once the next screen has been requested.
            engine::Ref<VEvent> event = eventPlayReceiveDiamondUI;
            fx->ShowReceiveDiamondFx(
                Action([event] {
                    if (event)
                    {
                        VUtils::SafeTrigger(event.Get());
                    }
                }),
                "");
        }
        return;
    }
    // Reached on losses too, since a loss also pays a share of the money.
    if (VFXReceiveMoneyControl* fx = root ? root->receiveMoneyControlFx.Get() : nullptr)
    {
        engine::Ref<VEvent> event = eventPlayReceiveMoneyUI;
        fx->ShowReceiveMoneyFx(
            Action([event] {
                if (event)
                {
                    VUtils::SafeTrigger(event.Get());
                }
            }),
            "");
    }
}

// --- Pause popup ---

void ViewBoxingRing::ShowPausePopupUI()
{
    Run(BoxingRingManager::CMD_BattleBehaviorPause);
    Vibrate(VibrationController::CMD_Vibration_PlayTypeSelection);
    RefreshUI_PausePopup();
    _pauseShown = true;
    SetPauseBlocks(true);
    if (engine::ui::Canvas* canvas = _pause_canvas.Get())
    {
        canvas->SetEnabled(true);
    }
    if (engine::ui::GraphicRaycaster* raycaster = _pause_graphicRaycaster.Get())
    {
        // Taps stay off until the scale tween lands and its completion turns the raycaster on, so
        // for the first 0.3 seconds pauseTakesInput answers false.
        raycaster->SetEnabled(false);
    }
    engine::TweenManager& tweens = engine::TweenManager::Get();
    if (engine::ui::CanvasGroup* contain = _pause_containCanvasGroup.Get())
    {
        engine::Node& body = contain->GetNode();
        // The scale tween belongs to the node and the alpha tween to the canvas group, so each
        // needs its own kill. A closing tween left running would otherwise pull the popup back
        // towards zero.
        tweens.Kill(body);
        tweens.Kill(*contain);
        body.SetLocalScale({1.2f, 1.2f, 1.0f});
        engine::Ref<engine::ui::GraphicRaycaster> raycaster = _pause_graphicRaycaster;
        tweens.Scale(body, {1.0f, 1.0f, 1.0f}, kPauseLanding).SetEase(engine::Ease::OutCirc).OnComplete([raycaster] {
            if (raycaster)
            {
                raycaster->SetEnabled(true);
            }
        });
        contain->alpha = 0.0f;
        engine::Ref<engine::ui::CanvasGroup> group(contain);
        // Fades in over 0.2 seconds, so the body is fully opaque before its scale settles at 0.3.
        // SetTarget ties the tween to the group, which is how Kill on that group finds it later.
        tweens
            .Virtual(
                0.0f,
                1.0f,
                0.2f,
                [group](float alpha) {
                    if (group)
                    {
                        group->alpha = alpha;
                    }
                })
            .SetEase(engine::Ease::Linear)
            .SetTarget(*contain);
    }
    if (engine::ui::CanvasGroup* overlay = _pause_overlayCanvasGroup.Get())
    {
        tweens.Kill(*overlay);
        overlay->alpha = 0.0f;
        engine::Ref<engine::ui::CanvasGroup> group(overlay);
        tweens
            .Virtual(
                0.0f,
                1.0f,
                kPauseLanding,
                [group](float alpha) {
                    if (group)
                    {
                        group->alpha = alpha;
                    }
                })
            .SetEase(engine::Ease::Linear)
            .SetTarget(*overlay);
    }
}

void ViewBoxingRing::SetPauseBlocks(bool blocks)
{
    // The hidden popup must not swallow the punches aimed at the ring's touch area.
    for (engine::ui::CanvasGroup* group : {_pause_containCanvasGroup.Get(), _pause_overlayCanvasGroup.Get()})
    {
        if (group != nullptr)
        {
            group->blocksRaycasts = blocks;
        }
    }
}

bool ViewBoxingRing::pauseTakesInput() const
{
    const engine::ui::GraphicRaycaster* raycaster = _pause_graphicRaycaster.Get();
    return _pauseShown && raycaster != nullptr && raycaster->IsEnabled();
}

// Passes the state to the matching settings handler and plays the switch's animation. 0 is sound,
// 1 is music and any other value is vibration. With select true the clip is the one for a tap,
// otherwise the idle one for the same state.
void ViewBoxingRing::ApplySwitch(int which, bool on, bool select)
{
    engine::Animator* animator = nullptr;
    switch (which)
    {
    case 0:
        ViewSettings::HandleSFXBtn(on);
        animator = pause_sfxAnimator.Get();
        break;
    case 1:
        ViewSettings::HandleMusicBtn(on);
        animator = pause_musicAnimator.Get();
        break;
    default:
        ViewSettings::CallApiVibrationHandle(on);
        animator = pause_vibrationAnimator.Get();
        break;
    }
    if (animator != nullptr)
    {
        animator->Play(select ? (on ? kSelectOn : kSelectOff) : (on ? kIdleOn : kIdleOff));
    }
}

// Reads the stored settings without toggling them, and uses idle clips so that opening the popup
// does not look like three taps.
void ViewBoxingRing::RefreshUI_PausePopup()
{
    const bool sound = ApiSystem::Execute<bool>(UserInfo::CMD_GetSoundSetting);
    ApplySwitch(0, sound, false);
    const bool music = ApiSystem::Execute<bool>(UserInfo::CMD_GetMusicSetting);
    ApplySwitch(1, music, false);
    const bool vibration = ApiSystem::Execute<bool>(UserInfo::CMD_GetVibrationSetting);
    ApplySwitch(2, vibration, false);
    if (sound || music || vibration)
    {
        Prepare();
    }
}

void ViewBoxingRing::ClickSFXBtn()
{
    if (!pauseTakesInput())
    {
        return;
    }
    // The toggle command's answer is taken as the new state, so the switch follows the stored
    // setting and keeps no copy here. The music and vibration buttons work the same way.
    const bool on = ApiSystem::Execute<bool>(UserInfo::CMD_ToggleSoundSetting);
    ApplySwitch(0, on, true);
    if (on)
    {
        Prepare();
    }
    Vibrate(VibrationController::CMD_Vibration_PlayTypeSelection);
}

void ViewBoxingRing::ClickMusicBtn()
{
    if (!pauseTakesInput())
    {
        return;
    }
    const bool on = ApiSystem::Execute<bool>(UserInfo::CMD_ToggleMusicSetting);
    ApplySwitch(1, on, true);
    if (on)
    {
        Prepare();
    }
    Vibrate(VibrationController::CMD_Vibration_PlayTypeSelection);
}

void ViewBoxingRing::ClickVibrationBtn()
{
    if (!pauseTakesInput())
    {
        return;
    }
    const bool on = ApiSystem::Execute<bool>(UserInfo::CMD_ToggleVibrationSetting);
    ApplySwitch(2, on, true);
    if (on)
    {
        Prepare();
    }
    Vibrate(VibrationController::CMD_Vibration_PlayTypeSelection);
}

void ViewBoxingRing::ClickExitBtn()
{
    if (!pauseTakesInput())
    {
        return;
    }
    Run(BoxingRingManager::CMD_BattleBehaviorUnpause);
    HidePausePopupUI();
}

void ViewBoxingRing::ClickLeaveBtn()
{
    if (!pauseTakesInput())
    {
        return;
    }
    EasySound::PlaySound("Button_UI", true, EasySound::SfxGroup());
    // The battle is unpaused before it is told to end, so the pause begun by ShowPausePopupUI is
    // matched on this way out as well.
    Run(BoxingRingManager::CMD_BattleBehaviorUnpause);
    Run(BoxingRingManager::CMD_BattleBehaviorForceLeave);
    HidePausePopupUI();
}

// The canvas itself stays enabled. The popup is hidden by zero alpha and scale, and is kept from
// taking taps by the raycaster and the blocking flags.
void ViewBoxingRing::HidePausePopupUI()
{
    _pauseShown = false;
    SetPauseBlocks(false);
    // Switches flipped here must survive the game being killed before the next save.
    Run(UserInfo::CMD_SaveUserData);
    if (engine::ui::GraphicRaycaster* raycaster = _pause_graphicRaycaster.Get())
    {
        raycaster->SetEnabled(false);
    }
    engine::TweenManager& tweens = engine::TweenManager::Get();
    auto fade = [&tweens](engine::ui::CanvasGroup* group, float duration) {
        if (group == nullptr)
        {
            return;
        }
        // Any running fade is stopped first, and the new one starts from the alpha reached so far.
        // A group caught at 0.5 goes from 0.5 to 0 without a jump.
        tweens.Kill(*group);
        engine::Ref<engine::ui::CanvasGroup> target(group);
        tweens
            .Virtual(
                group->alpha,
                0.0f,
                duration,
                [target](float alpha) {
                    if (target)
                    {
                        target->alpha = alpha;
                    }
                })
            .SetEase(engine::Ease::Linear)
            .SetTarget(*group);
    };
    if (engine::ui::CanvasGroup* contain = _pause_containCanvasGroup.Get())
    {
        // Also stops an opening tween that is still running; its completion would turn the
        // raycaster back on for a popup that is closing.
        tweens.Kill(contain->GetNode());
        tweens.Scale(contain->GetNode(), {0.0f, 0.0f, 1.0f}, kPauseLanding).SetEase(engine::Ease::InCirc);
        // The body is transparent after 0.1 seconds, a third of the way through its shrink. The
        // next opening sets the scale back to 1.2, so ending at zero does no lasting harm.
        fade(contain, 0.1f);
    }
    fade(_pause_overlayCanvasGroup.Get(), kPauseLanding);
}

} // namespace game
