#pragma once

#include "FacilityTrack.h"
#include "ViewBase.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiEvent.h"
#include "gamedata/SuggestInfo.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::ui
{
class Button;
class Canvas;
class GraphicRaycaster;
class RectTransform;
} // namespace engine::ui

namespace game
{

class TutorialHandControl;

/// What the check-in, locker-room and parking-lot panels share: the open and close steps, the suggestion
/// hand on the cheapest button, the highlight of one button during a tutorial step and the one-frame
/// block of a button. A panel derives from it and fills in its own hooks.
///
///     void ViewLockerRoomUpgrade::OnMessage(const engine::ui::UiMessage& m) {
///         if (m.name == "GE_LockerRoomUpgrade") { Focus("focusVCameraLockerRoom"); ShowView(); }
///     }
class FacilityPanel : public ViewBase
{
public:
    engine::Ref<TutorialHandControl> tutorialHandControl;
    engine::Ref<engine::ui::Canvas> canvasBtn;
    engine::Ref<engine::ui::GraphicRaycaster> graphicRaycasterBtn;
    /// The button the suggestion hand points at, until the first click takes the hand away.
    engine::Ref<engine::ui::Button> suggestedButton;

    /// The kind of suggestion this panel answers.
    virtual SuggestInfo::DeptSuggest SuggestionTarget() const = 0;

    /// The open steps: camera off, guard, status, after-hide dropped, vibration, hold buttons reset, the
    /// panel's refresh, "Show", the suggestion, the affordability of every button, and the tutorial hand
    /// while the tutorial runs.
    void ShowView();
    /// The close steps: camera on, guard, status, vibration, one after-hide action ("GE_Main", or
    /// "GE_Tutorial" while the tutorial runs), the fill resets, "Hide", save and free camera.
    void HideView();

    void ShowSuggestion();
    void AddListenerSuggestion();
    void RemoveListenerSuggestion();
    void HandleAfterClickHasSuggestion();

    /// At load, only while the tutorial runs: the hand in tutorial mode, then the panel's first step.
    void LoadTutorialHand();
    /// The button drawn and hit above the panel (its own canvas one above the panel's), the hand on it.
    void AddCanvasButton(engine::ui::Button* button);
    /// Destroys the highlight's raycaster, then its canvas.
    void RemoveHighlight();
    void NextStepTutorial();
    void CallbackCheckFinishTutorial();
    /// Switches the button's component off for one frame (a pending block of that button is stopped first).
    void BlockButtonOneFrame(engine::ui::Button* button);

    bool hasFinishedTutorial() const { return TutorialFinished(); }

    /// The node name of the suggested button (null without one): for the state dump.
    std::string SuggestedButtonName() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// The panel's figures and looks (its own Part's RefreshUI).
    virtual void RefreshUI() {}

    /// The panel's tracks, for the hold-button reset, the fill reset and the affordability refresh.
    virtual std::vector<FacilityTrack*> Tracks() = 0;

    /// The affordability of every button; also the panel's answer to every change of the player's money.
    virtual void RefreshButtons() {}

    /// Follows the player's money (`userMoneyOnChange`) while the panel's view is loaded and enabled.
    void ListenMoney(bool listen);

    /// The button the suggestion points at, or none.
    virtual engine::ui::Button* GetButtonSuggestion() = 0;
    /// The buttons whose first click takes the suggestion hand away (the close button is added to them).
    virtual std::vector<engine::ui::Button*> SuggestionCandidates() = 0;

    /// Whether the hand moves under the suggested button while shown.
    virtual bool ReparentSuggestionHand() const { return true; }

    /// The panel's first tutorial step (RefreshTutorialStep).
    virtual void RefreshTutorialStep() {}

    virtual engine::ui::Button* CloseButton() const = 0;

    /// The second animator of the panel, if any.
    virtual engine::Animator* SecondAnimator() const { return nullptr; }

    /// Registers NextStepTutorial on the close button (removed first).
    void ListenNextStepOnClose();
    void ListenFinishTutorialOnce();

private:
    engine::Routine UnblockNextFrame(engine::Ref<engine::ui::Button> button);

    std::vector<std::pair<engine::Ref<engine::ui::Button>, engine::ui::ListenerId>> _suggestionListeners;
    engine::ui::ListenerId _nextStepListener = 0;
    bool _finishListening = false;
    bool _moneyListening = false;
    std::map<int, engine::RoutineHandle> _blocks;
};

} // namespace game
