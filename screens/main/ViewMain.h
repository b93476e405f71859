#pragma once

#include "MainScreenOffers.h"
#include "ViewBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/VEvent.h"
#include "gamedata/SuggestInfo.h"

namespace engine
{
class LegacyAnimation;
class Node;
class ParticleSystem;
} // namespace engine

namespace engine::ui
{
class Button;
class Canvas;
class Image;
class LayoutElement;
} // namespace engine::ui

namespace game
{

class IntAsset;
class VRef_Transform;
class WrapperAnimation;

/// The screen over the gym whenever no panel is open: the top bar (money, diamonds, income per
/// minute), the settings, statistics, shop, missions and next-studio buttons, the missions button's
/// notice icon, and the ring-model tap. It never hides itself and replays "Show" on every "GE_Main";
/// its top bar and routines keep running while panels cover it.
class ViewMain : public ViewBase
{
public:
    static constexpr const char* CMD_ViewMain_BoxingRing_OnClickModelBoxingRing =
        "CMD_ViewMain_BoxingRing_OnClickModelBoxingRing";
    static constexpr const char* CMD_ViewMain_ExpressAll_RefreshStatusIcon =
        "CMD_ViewMain_ExpressAll_RefreshStatusIcon";
    static constexpr const char* CMD_ViewMain_ExtraBus_RefreshStatusIcon = "CMD_ViewMain_ExtraBus_RefreshStatusIcon";
    static constexpr const char* CMD_ViewMain_DoubleProfit_RefreshStatusIcon =
        "CMD_ViewMain_DoubleProfit_RefreshStatusIcon";

    /// Mission notice values (written by the mission table, consumed here).
    static constexpr int kNoticeNone = 0;
    static constexpr int kNoticeWaitingClaim = 1;
    static constexpr int kNoticeNewlyDone = 2;
    static constexpr int kNoticeHideButton = 1000;
    static constexpr int kNoticeConsumed = -1;

    // --- Authored ---
    engine::Ref<IntAsset> stateIconMissionNotify;
    engine::Ref<VRef_Transform> ref_moneyUITrans;
    engine::Ref<VRef_Transform> ref_diamondUITrans;
    engine::Ref<VEvent> eventPlayReceiveMoneyUI;
    engine::Ref<VEvent> eventPlayReceiveDiamondUI;
    /// Raised once at the end of the start-up: the double-profit badge shows.
    engine::Ref<VEvent> eventShowDoubleProfit;
    /// The express start events; the line event also starts the express timer (the express-line popup
    /// raises the same asset).
    engine::Ref<VEvent> eventExpressLineCoolDownShow;
    engine::Ref<VEvent> eventExpressLaneCoolDownShow;
    /// The parking lot's extra bus.
    engine::Ref<VEvent> evtSpawnBusCar;
    /// An extra bus was granted or the extra-bus popup closed: the button's cycle restarts.
    engine::Ref<VEvent> eventCloseExtraBusView;

    // --- Elements ---
    engine::Ref<engine::ui::Button> m_settingsBtn;
    engine::Ref<engine::ui::Button> m_statisticsBtn;
    engine::Ref<engine::Animator> m_statisticsAnimator;
    engine::Ref<engine::ui::Button> m_shopBtn;
    engine::Ref<engine::ui::Button> m_missionBtn;
    engine::Ref<engine::Animator> m_missionBtnAnimator;
    engine::Ref<WrapperAnimation> m_iconMissionNotifyWAnim;
    engine::Ref<engine::ui::Button> m_nextStudioBtn;
    engine::Ref<engine::Animator> m_nextStudioBtnAnimator;
    engine::Ref<engine::LegacyAnimation> m_nextStudioBtnFlash;
    engine::Ref<engine::ui::Canvas> m_nextStudioBtnFlashCanvas;
    bool m_isShowFlashNextStudio = false;
    engine::Ref<engine::ui::Button> m_diamondBtn;
    engine::Ref<engine::Node> m_iconMoneyTrans;
    engine::Ref<engine::Node> m_iconDiamondTrans;
    engine::Ref<engine::ParticleSystem> m_receiveMoneyVfx;
    engine::Ref<engine::ParticleSystem> m_receiveDiamondVfx;

    void RegisterApi() override;
    void StartComponent() override;
    void UpdateLateControl() override;
    void OnMessage(const engine::ui::UiMessage& message) override;

    /// Prepares the layout and plays "Hide" (for authored controls; nothing in the game calls it).
    void HideViewAnimation();

    /// The ring-model tap: the stay-tune notice with fewer than two rooms open, else the duel preview.
    void OnClickModelBoxingRing();

    void HandlePlayReceiveMoneyUI();
    void HandlePlayReceiveDiamondUI();

    // --- Cheapest-upgrade suggestion ---
    engine::Ref<SuggestInfoAsset> suggestInfoAsset;
    engine::Ref<engine::ui::Button> m_suggestBtn;
    engine::Ref<engine::Animator> m_suggestAnimator;
    engine::Ref<engine::ui::LayoutElement> m_suggestionLayoutElement;
    float timeShowSuggestBtn = 0.0f;
    bool showingSuggestBtn = false;
    double _currentMoney = 0.0;
    SuggestInfo::DeptSuggest _currentSuggestDept = SuggestInfo::DeptSuggest::None;
    std::string _deptId;
    /// The cost found by the last check (the largest double with nothing to buy).
    double _lastSuggestCost = 0.0;

    void InitSuggest();
    double GetCostUpgradeLeast();
    void RoutineCheckShowSuggestButton(float timeDelay);
    void CleanRoutineCheckShowSuggestButton();
    void CheckShowSuggestButton();
    void RefreshSuggestButton();
    void HandleUserMoneyChange();
    void OnClickSuggestBtn();
    void HandleSuggest(SuggestInfo::DeptSuggest dept);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<ViewMain>& type);

    /// The offer row (double profit, express all, extra bus).
    MainScreenOffers offers{*this};

private:
    void SetupNextStudioButton();
    void SetupMissionButton();
    engine::Routine MissionButtonInterface();
    engine::Routine ShowNextStudio();
    /// One look at the notice value: consumed and played for the values of the table.
    void ConsumeMissionNotice();
    /// One frame of the next-studio button once the tutorial is finished.
    void RefreshNextStudio();
    void ListenReceive(bool listen);

    engine::Routine WaitAndCheckSuggestion(float timeDelay);
    SuggestInfo& Suggestion();
    void PlaySuggestButton(bool show);
    void ListenMoney(bool listen);

    engine::RoutineHandle _routineCheckShowSuggestButton;
    bool _suggestEnabled = false;
    bool _moneyListening = false;
    engine::RoutineHandle _routineMissionButtonInterface;
    engine::RoutineHandle _routineShowFlashNextStudio;
    bool _receiveListening = false;

    friend class MainScreenOffers;
};

} // namespace game
