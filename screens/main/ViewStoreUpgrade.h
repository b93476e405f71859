#pragma once

#include "UpgradeButton.h"
#include "ViewBase.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiEvent.h"
#include "framework/Dynamic.h"
#include "gamedata/SuggestInfo.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Animator;
}

namespace engine::ui
{
class Button;
class Canvas;
class GraphicRaycaster;
class Text;
} // namespace engine::ui

namespace game
{

class ButtonAnimation;
class DeptUIInfo;
class PrefabModule;
class TutorialHandControl;
class VisualState;
class WrapperAnimation;
struct DeptData;
struct DeptDetails;

/// The panel of an unlocked training room ("GE_StoreUpgrade" with the tapped department). The general
/// tab raises the room's profit level, its service slots and its productivity with money, on three
/// hold-to-repeat rows, and shows the room's figures and a picture of a customer in its training pose;
/// the permanent tab sells the coach and the research for diamonds. It also owns the boss notice: when
/// the ring's boss changes while the player is in the gym it asks the map for the tutorial arrow.
class ViewStoreUpgrade : public ViewBase
{
public:
    static constexpr const char* CMD_ViewStoreUpgrade_BoxingRingLogic_ResetTimeCounter =
        "CMD_ViewStoreUpgrade_BoxingRingLogic_ResetTimeCounter";
    static constexpr int kClipPermanent = 1;
    static constexpr int kClipGeneral = 2;
    /// The late updates after a notice before the next check (the counter restarts this far below 0).
    static constexpr int kQuietAfterNotice = -18000;
    /// STORE01's stored profit level from which the tutorial points at the close button.
    static constexpr int kTutorialCloseLevel = 8;

    enum class Row
    {
        None = -1,
        Level = 0,
        Slots = 1,
        Productivity = 2,
    };

    // --- Authored ---
    int debugStoreIndexTest = 0;

    // --- Elements ---
    engine::Ref<engine::ui::Button> m_exitBtn;
    engine::Ref<engine::ui::Text> m_employeeTxt;
    engine::Ref<engine::ui::Text> m_processingTxt;
    engine::Ref<engine::ui::Text> m_nameStoreTxt;
    engine::Ref<engine::ui::Text> m_descriptionTxt;
    engine::Ref<engine::ui::Text> m_namePoseTxt;
    engine::Ref<engine::ui::Text> m_descriptionPoseTxt;
    engine::Ref<WrapperAnimation> m_contentWAnim;
    engine::Ref<VisualState> m_generalVS;
    engine::Ref<VisualState> m_permanentVS;
    engine::Ref<engine::ui::Button> m_generalBtn;
    engine::Ref<engine::ui::Button> m_permanentBtn;
    engine::Ref<engine::ui::Text> m_txtLevelDept;
    engine::Ref<engine::ui::Text> m_txtCurrentCoefficient;
    engine::Ref<engine::ui::Text> m_txtNextLevelCoefficient;
    engine::Ref<engine::ui::Text> m_txtNextCoefficient;
    engine::Ref<engine::Animator> m_baseViewAnimator;
    std::vector<engine::Ref<PrefabModule>> m_arrPrefabBtn;
    engine::Ref<engine::ui::Text> m_txtEarning;
    engine::Ref<engine::ui::Text> m_toolNumberTitleTxt;
    // Permanent tab.
    engine::Ref<engine::ui::Text> m_coachTitleTxt;
    engine::Ref<engine::ui::Text> m_researchTitleTxt;
    engine::Ref<engine::ui::Text> m_coachDescriptionTxt;
    engine::Ref<engine::ui::Text> m_researchDescriptionTxt;
    engine::Ref<engine::ui::Text> m_coachPercentImprovementTxt;
    engine::Ref<engine::ui::Text> m_researchPercentImprovementTxt;
    engine::Ref<engine::ui::Text> m_coachPercentCurrentTxt;
    engine::Ref<engine::ui::Text> m_researchPercentCurrentTxt;
    engine::Ref<engine::ui::Button> m_coachImproveBtn;
    engine::Ref<engine::ui::Button> m_researchImproveBtn;
    engine::Ref<ButtonAnimation> _coachImproveBtnAnim;
    engine::Ref<ButtonAnimation> _researchImproveBtnAnim;
    engine::Ref<engine::ui::Text> m_coachImprovePriceTxt;
    engine::Ref<engine::ui::Text> m_researchImprovePriceTxt;
    engine::Ref<VisualState> m_coachPercentImprovementVS;
    engine::Ref<VisualState> m_researchPercentImprovementVS;

    // --- Rows ---
    UpgradeButton deptBtn;
    UpgradeButton employeeBtn;
    UpgradeButton productivityBtn;
    bool hasRows = false;

    // --- Run time ---
    std::shared_ptr<DeptDetails> _deptDetails;
    int _deptIndexInManager = -1;
    std::shared_ptr<DeptUIInfo> m_deptUiInfo;
    int _beginCurrentBossId = 0;
    int _frequencyCompareBossIdForNotify = 60;
    int _timeCounterCheckCompareBossIdForNotify = 0;
    SuggestInfo::DeptSuggest _deptSuggestion = SuggestInfo::DeptSuggest::Dept;
    engine::Ref<TutorialHandControl> tutorialHandControl;
    engine::Ref<engine::ui::Canvas> canvasBtn;
    engine::Ref<engine::ui::GraphicRaycaster> graphicRaycasterBtn;
    engine::Ref<engine::ui::Button> m_storeUpgradeTutorialBtn;
    /// The row the suggestion hand points at (None without one).
    Row suggestedRow = Row::None;

    void RegisterApi() override;
    void StartComponent() override;
    void UpdateLateControl() override;
    void OnMessage(const engine::ui::UiMessage& message) override;

    void ShowDeptView(std::shared_ptr<DeptDetails> details, int deptIndexInDeptManager);
    void TestShow();

    void ClickExitButton();
    void ClickGeneralButton();
    void HandleGeneralButton();
    void ClickPermanentButton();
    void ClickDeptButton();
    void ClickEmployeeButton();
    void ClickProductivityButton();

    /// The general tab's figures, the three rows and the pose preview.
    void ResetUIStore();
    void RefreshButtonDept();
    void RefreshButtonEmployee();
    void RefreshButtonProductivity();
    /// Money change: each row's price and enabled state, only while shown.
    void RefreshStateButtonUpgrade();

    // --- Permanent tab ---
    void InitPermanent();
    void RefreshPermanentCoachUI();
    void RefreshPermanentResearchUI();
    void RefreshPermanentInfo();
    /// Diamond change: Disabled below each price, else Normal; only while shown.
    void RefreshStateButtonPermanent();
    void CoachImproveBtnOnClick();
    void ResearchImproveBtnOnClick();

    // --- Suggestion and tutorial ---
    void ShowSuggestion();
    bool hasFinishedTutorial() const;
    void PlayAnimationTutorialHand();
    void RefreshTutorialStep();

    /// One boss check: true when the notice was shown.
    bool CheckBossNotice();

    /// The cheapest row below its maximum, earlier rows winning ties; None when all are at max.
    static Row CheapestRow(const std::optional<double> prices[3], const bool isMax[3]);
    /// The tool label of a room id ("Tool: " for an unknown one).
    static std::string ToolLabel(const std::string& deptId);
    /// A fraction as a whole percent, rounded up (0.051 shows 6) but never for the float noise of a whole
    /// percent (0.07 and 15 / 100 show 7 and 15).
    static int Percent(float fraction);
    /// The analytics event of an improvement bought in a room; empty for an unknown id.
    static std::string PermanentEvent(const std::string& deptId);

    const std::string& DeptId() const;

    UpgradeButton& RowButton(Row row);

    /// `panels.storeUpgrade` of the state dump.
    nlohmann::json DumpState() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<ViewStoreUpgrade>& type);

private:
    void ListenCurrencies(bool listen);
    void HideSuggestionHand();
    void HideSuggestionListeners();
    std::shared_ptr<DeptData> ReadRecord();
    /// Runs an upgrade command for the shown room; on success the upgrade vibration plays and `record` is
    /// the room's record read back (null when it cannot be read).
    bool Buy(const char* command, const Dynamic& price, std::shared_ptr<DeptData>& record);
    void LogImprovement(const char* managerId, int level);
    void RefreshEarning();
    void SetTutorialTarget(engine::ui::Button* button);
    void ClearTutorialTarget();
    void CheckFinishTutorialUpgradeR01Dept();
    void NextStepTutorial();
    void CallbackCheckFinishTutorial();
    engine::Routine EnableTutorialButtonNextFrame(engine::Ref<engine::ui::Button> button);
    std::vector<engine::ui::Button*> SuggestionButtons() const;

    bool _currencyListening = false;
    engine::RoutineHandle _routineEnableStoreUpgradeTutorialBtn;
    /// The held press that reached the tutorial's level clicks once more when it is let go; that click
    /// buys nothing.
    bool _skipReleaseClick = false;
    std::vector<std::pair<engine::Ref<engine::ui::Button>, engine::ui::ListenerId>> _handListeners;
    engine::ui::ListenerId _tutorialTargetListener = 0;
    engine::Ref<engine::ui::Button> _tutorialListenerButton;
    bool _tutorialFinishListening = false;
};

} // namespace game
