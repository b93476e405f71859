#pragma once

#include "IRingProgressBar.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/main/ViewBase.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Animator;
class Node;
} // namespace engine

namespace engine::ui
{
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine::ui

namespace game
{

class AnimEvents;
class BoxingRingManager;
class PrefabModule;
class TutorialHandControl;
class VEvent;
class ViewBoxingRingUIAsset;
class VisualState;
struct ViewBoxingRingUI;

/// The boxing ring's screen: the stay-tuned notice or the duel information before a battle, the
/// in-battle bar while it runs (titles, round bar, boss icon, gliding HP and stamina bars, the
/// tap-to-fight hint, the pause popup) and the result with its reward. The ring manager opens it with
/// "GE_BoxingRing" and picks the content through the screen's commands.
class ViewBoxingRing : public ViewBase, public IRingProgressBar
{
public:
    static constexpr const char* CMD_ShowTopBar = "CMD_ViewBoxingRing_ShowTopBar";
    static constexpr const char* CMD_ShowEffectKO = "CMD_ViewBoxingRing_ShowEffectKO";
    static constexpr const char* CMD_ShowLose = "CMD_ViewBoxingRing_ShowLose";
    static constexpr const char* CMD_ShowDualInfo = "CMD_ViewBoxingRing_ShowDualInfo";
    static constexpr const char* CMD_ShowStayTune = "CMD_ViewBoxingRing_ShowStayTune";

    enum Content
    {
        kStayTune = 0,
        kDualInfo = 1,
        kIntro = 2,
        kHudBattle = 3,
        kResult = 4,
    };

    static constexpr float kMaxDamage = 1203.0f;
    static constexpr float kMaxHp = 6500.0f;
    static constexpr int kDiamondReward = 5;
    /// The loss share, single precision as the design has it.
    static constexpr float kLoseFactor = 0.2f;
    static constexpr const char* kAfterShowTopBar = "HandleAfterShowTopBar";
    static constexpr const char* kShowTutorialBoxingRing = "CMD_ViewTutorial_ShowTutorialBoxingRing";

    /// One HUD bar: the fill's right anchor glides to the record's value.
    struct HudBar
    {
        engine::Ref<engine::ui::Image> image;
        engine::Ref<engine::FloatTween> tween;
        float currentTarget = -1.0f;
        float duration = 1.0f;
        engine::Ease ease = engine::Ease::OutExpo;
    };

    // --- Authored ---
    engine::Ref<ViewBoxingRingUIAsset> viewBoxingRingUIAsset;
    engine::Ref<BoxingRingManager> boxingRingManager;
    engine::Ref<VEvent> eventPlayReceiveMoneyUI;
    engine::Ref<VEvent> eventPlayReceiveDiamondUI;

    // --- Elements ---
    engine::Ref<VisualState> m_contentVs;
    engine::Ref<PrefabModule> m_prefabDualInfo;
    engine::Ref<engine::Animator> m_dualInfoAnimator;
    engine::Ref<AnimEvents> m_dualInfoAnimEvent;
    engine::Ref<engine::ui::Text> m_dualInfoTitle;
    engine::Ref<engine::ui::Text> m_mainDamageTxt;
    engine::Ref<engine::ui::Text> m_mainMaxHpTxt;
    engine::Ref<engine::ui::RectTransform> m_mainDamageFill;
    engine::Ref<engine::ui::RectTransform> m_mainMaxHPFill;
    std::vector<engine::Ref<engine::ui::Text>> m_comingSoonTxt;
    std::vector<engine::Ref<engine::ui::RectTransform>> m_comingSoonFill;
    std::vector<engine::Ref<engine::ui::RectTransform>> m_lstIcon;
    engine::Ref<engine::ui::Button> m_dualInfoBtnFight;
    engine::Ref<engine::ui::Button> m_dualInfoBtnExit;
    engine::Ref<engine::Animator> m_handAnimator;

    engine::Ref<PrefabModule> m_prefabStayTune;
    engine::Ref<engine::Animator> m_stayTuneAnimator;
    engine::Ref<AnimEvents> m_stayTuneAnimEvent;
    engine::Ref<engine::ui::Button> m_stayTuneBtnExit;

    engine::Ref<PrefabModule> m_hudInBattleModule;
    engine::Ref<engine::ui::Text> m_mainTitle;
    engine::Ref<engine::ui::Text> m_bossTitle;
    engine::Ref<VisualState> m_progressInGameBar;
    engine::Ref<VisualState> m_vsIconBossInBattle;
    engine::Ref<engine::Node> m_tapToFight;
    engine::Ref<engine::ui::Button> m_pauseBtn;
    HudBar _hudMainHP;
    HudBar _hudMainStamina;
    HudBar _hudBossHP;
    HudBar _hudBossStamina;

    engine::Ref<PrefabModule> m_prefabResultBattle;
    engine::Ref<engine::ui::Button> m_resultBattle_btnDoubleMoney;
    engine::Ref<engine::ui::Button> m_resultBattle_btnNoThanks;
    engine::Ref<engine::ui::Text> m_resultBattle_moneyTxt;
    engine::Ref<engine::ui::Text> m_resultBattle_diamondTxt;
    engine::Ref<VisualState> m_resultBattle_vsRewardTxt;
    engine::Ref<VisualState> m_rewardBtnVs;
    engine::Ref<VisualState> m_progressResultBar;
    engine::Ref<engine::ui::Text> m_resultTitle;
    engine::Ref<VisualState> m_bgResultVs;

    engine::Ref<PrefabModule> m_pauseUIModule;
    engine::Ref<engine::ui::Canvas> _pause_canvas;
    engine::Ref<engine::ui::GraphicRaycaster> _pause_graphicRaycaster;
    engine::Ref<engine::ui::CanvasGroup> _pause_containCanvasGroup;
    engine::Ref<engine::ui::CanvasGroup> _pause_overlayCanvasGroup;
    engine::Ref<engine::Animator> pause_sfxAnimator;
    engine::Ref<engine::Animator> pause_musicAnimator;
    engine::Ref<engine::Animator> pause_vibrationAnimator;
    engine::Ref<engine::ui::Button> pause_sfxBtn;
    engine::Ref<engine::ui::Button> pause_musicBtn;
    engine::Ref<engine::ui::Button> pause_vibrationBtn;
    engine::Ref<engine::ui::Button> pause_exitBtn;
    engine::Ref<engine::ui::Button> pause_backBtn;
    engine::Ref<engine::ui::Button> pause_resumeBtn;
    engine::Ref<engine::ui::Button> pause_leaveBtn;

    // --- Ring tutorial ---
    engine::Ref<TutorialHandControl> tutorialHandControl;
    /// What the Fight button was given to draw and take taps above the screen while the hand points at it.
    engine::Ref<engine::ui::Canvas> canvasBtn;
    engine::Ref<engine::ui::GraphicRaycaster> graphicRaycasterBtn;

    // --- Root ---
    void RegisterApi() override;
    void StartComponent() override;
    void UpdateLateControl() override;
    void OnMessage(const engine::ui::UiMessage& message) override;
    void OnDestroy() override;

    // --- Before the battle ---
    void ShowStayTuneUI();
    void HandleButtonStayTune_ExitClick();
    void ShowDualInfoUI();
    void LoadInfoMainStats();
    void HandleButtonDualInfo_FightClick();
    void HandleButtonDualInfo_ExitClick();

    // --- In battle ---
    void ShowHudBattleUI();
    void UpdateHudBattle();
    void StartTapToFight();
    void StopTapToFight();

    // --- Result ---
    void ShowResultBattleUI(bool isWin);
    bool isWinStageBoss() const;
    void HandleButtonResultBattle_DoubleMoneyClick();
    void HandleButtonResultBattle_NoThanksClick();
    void ReceiveRewardAd(bool complete);
    void HideResultBattleUI();

    // --- Pause popup ---
    void ShowPausePopupUI();
    void RefreshUI_PausePopup();
    void ClickSFXBtn();
    void ClickMusicBtn();
    void ClickVibrationBtn();
    void ClickExitBtn();
    void ClickLeaveBtn();
    void HidePausePopupUI();

    // --- Ring tutorial (only while "CMD_CheckFinishTutBoxingRing" answers false) ---
    /// The start-up hook: the hand in tutorial mode, dropped again when the tutorial ends.
    void Tutorial_Init();
    /// The hand walks over the twelve stat icons, a quarter second each, then the tutorial moves on.
    void Tutorial_DoEffectIntroStatistics();
    /// The hand points at Fight, which is raised above the screen until the tutorial ends.
    void Tutorial_PointToFightButton();
    void Tutorial_HandleCLickButtonFight();
    void Tutorial_CallbackCheckFinishTutorial();

    bool introStatisticsRunning() const;

    VisualState* progressInGameBar() override { return m_progressInGameBar.Get(); }

    // --- Figures the screen shows (also for the dump and tests) ---
    /// min(ceil(0.2 jab + 0.6 cross + 0.2 hook), 1203).
    static float DuelDamage(const ViewBoxingRingUI& record);
    static float DuelHealth(const ViewBoxingRingUI& record);
    static std::string MainTitle(int idBoss);
    static std::string BossTitle(int idBoss, bool studio2);
    static int BossIconState(int idBoss, bool studio2);
    /// The money a result pays undoubled: R on a win, 0.2 R (the single-precision share) on a loss.
    static double ResultMoney(double reward, bool isWin);

    int ContentState() const;

    bool statusDualInfo() const { return _statusDualInfo; }

    bool pauseShown() const { return _pauseShown; }

    bool pauseTakesInput() const;
    bool tapHintShown() const;
    float BarValue(const HudBar& bar) const;
    bool BarTweening(const HudBar& bar) const;

    const std::string& nextScreen() const { return _nextScreen; }

    double paidMoney() const { return _paidMoney; }

    int paidDiamonds() const { return _paidDiamonds; }

    bool resultIsWin() const { return _resultBattle_isWin; }

    bool showRating() const { return _showRating; }

    static void Describe(engine::TypeBuilder<ViewBoxingRing>& type);

private:
    ViewBoxingRingUI* Record() const;
    BoxingRingManager* Manager() const;
    void ReadElements();
    void WireButtons();
    void WirePausePopup();
    void SetContent(int state);
    void DropPanelActions();
    void MoveBar(HudBar& bar, float value);
    void ClearBar(HudBar& bar);
    engine::Routine RoutineTapToFight();
    void SetTapHint(bool shown);
    double RewardMoney() const;
    void PayReward(bool doubled);
    void AfterHideResult();
    void ApplySwitch(int which, bool on, bool select);
    void SetPauseBlocks(bool blocks);
    static bool RingTutorialFinished();
    void Tutorial_SetupHand();
    void Tutorial_ShowResultBattle(bool isWin);
    engine::Routine RoutineIntroStatistics();

    bool _isSetup = false;
    bool _statusDualInfo = false;
    bool _resultBattle_isWin = false;
    bool _resultBattle_isWinStageBoss = false;
    int _resultBattle_diamondReward = kDiamondReward;
    bool _showRating = false;
    bool _isShowingAd = false;
    bool _pauseShown = false;
    bool _resultHidden = true;
    int _lastCounterTap = 0;
    engine::RoutineHandle _routineTapToFight;
    engine::RoutineHandle _routineTutorial;
    uint64_t _tutorialFightListener = 0;
    bool _tutorialFinishListening = false;
    std::string _nextScreen;
    double _paidMoney = 0.0;
    int _paidDiamonds = 0;
};

} // namespace game
