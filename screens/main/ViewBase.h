#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiEvent.h"
#include "gym/RootDriven.h"

#include <string>
#include <string_view>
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
struct UiMessage;
} // namespace engine::ui

namespace game
{

class AnimEvents;
class DiamondStatistic;
class MoneyStatistic;
class OptimizeLayoutUI;
class PrefabModule;
class VEvent;

/// What every screen of the game scene shares: its layout optimiser, and the life cycle the screens
/// carry out in the same order (guarded open, guarded close with one after-hide action, timed close,
/// top bar). The root drives the screens through `RootDriven`; the UI view package's messages reach
/// `OnMessage` while the screen's node is enabled, shown or not.
///
///     void ViewShop::OnMessage(const engine::ui::UiMessage& message) {
///         if (message.name == "GE_Shop" && OpenGuarded(true)) { Refresh(); PlayShow(); }
///     }
///     void ViewShop::ClickClose() { CloseGuarded(true, AfterHide::Main); }
class ViewBase : public engine::Behaviour, public RootDriven
{
public:
    /// What the close hands back to once the hide clip has ended.
    enum class AfterHide
    {
        /// "GE_Main".
        Main,
        /// "GE_Tutorial" while the tutorial is unfinished, else "GE_Main".
        MainOrTutorial,
    };

    static constexpr std::string_view kShow = "Show";
    static constexpr std::string_view kHide = "Hide";

    // --- Authored ---
    std::string viewPrefabId;
    engine::Ref<engine::ui::Canvas> canvasRender;
    std::string eventAnimViewHideFinish = "HandleAfterHide";
    engine::Ref<VEvent> userMoneyOnChange;
    engine::Ref<VEvent> userDiamondOnChange;

    // --- Run time ---
    engine::Ref<OptimizeLayoutUI> m_optimizeLayoutUI;
    engine::Ref<PrefabModule> m_view;
    engine::Ref<engine::Animator> m_viewAnimator;
    engine::Ref<AnimEvents> m_animEvent;
    engine::Ref<engine::ui::Text> m_moneyTxt;
    engine::Ref<engine::ui::Text> m_moneyPerMinTxt;
    engine::Ref<engine::ui::Text> m_diamondTxt;
    engine::Ref<MoneyStatistic> moneyStatistic;
    engine::Ref<DiamondStatistic> diamondStatistic;

    /// Takes the element "optimizeLayoutUI" of `view` (logged when missing), hands it the canvas and
    /// runs its first load, then enables it.
    void InitCoreOptimizeUI(PrefabModule* view, engine::ui::Canvas* canvas);

    bool IsShown() const { return _status; }

    /// The name of the state the view animator plays now ("" without one): for the state dump and tests.
    std::string CurrentViewState() const;

    /// The UI game-event listener; a hidden screen still gets messages.
    virtual void OnMessage(const engine::ui::UiMessage& message) = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<ViewBase>& type);

protected:
    /// Loads the layout module `viewPrefabId` under the screen's node (a second start replaces the
    /// first copy) and takes the animator and animation-event relay when those element ids are given.
    /// False, with the reason logged, when the module does not load.
    bool LoadView(std::string_view animatorId = "viewAnimator", std::string_view animEventId = "animEvent");

    /// The open steps up to the guard: a covering screen switches the world camera off (also when
    /// shown); false when already shown. Else the screen is shown, the pending after-hide action is
    /// dropped and the popup vibration plays; the caller refreshes, then calls PlayShow.
    bool OpenGuarded(bool coversGym);
    /// Prepares the layout and plays "Show" on the view animator and `extraAnimators`.
    void PlayShow(const std::vector<engine::Animator*>& extraAnimators = {});

    /// The close: a covering screen switches the world camera on (also when hidden); false when
    /// hidden. Else one after-hide action is left for the hide clip's end event, and "Hide" plays.
    bool CloseGuarded(bool coversGym, AfterHide afterHide, const std::vector<engine::Animator*>& extraAnimators = {});
    /// The close without a hide-finished event: hides, then after the hide state's length of game
    /// time sends "GE_Main" (a pending earlier wait is stopped first).
    bool CloseTimed(bool coversGym);
    /// Hides without handing back; `then` runs once the hide state's length of game time has passed.
    void HideThen(std::function<void()> then);

    /// Removes every listener of the hide-finished event (the after-hide action of an interrupted close).
    void DropAfterHide();
    /// Stops a timed close that is still waiting, so its hand-back never fires over a shown screen.
    void StopPendingHide();

    /// The top bar: elements "moneyTxt", "moneyPerMinTxt", "diamondTxt", and the counters added to the
    /// screen's node and set up with the player's money and diamonds.
    void SetupTopBar();
    /// Counts the money and diamonds towards the player's and writes the income per minute.
    void UpdateTopBar();

    static void SetRenderCameraGame(bool render);
    static void SendGameEvent(std::string_view name);
    static void Vibrate(const char* command);
    /// "checkFinishTutorial" (false when the player state has no answer).
    static bool TutorialFinished();

    /// A tutorial target's highlight: `button` gets a canvas sorted one above this screen's (the panels do
    /// not sort at 0) and a raycaster of its own, so it is drawn and hit above the rest of the panel.
    void RaiseAboveView(
        engine::ui::Button& button,
        engine::Ref<engine::ui::Canvas>& canvas,
        engine::Ref<engine::ui::GraphicRaycaster>& raycaster) const;
    /// Destroys what `RaiseAboveView` gave the button.
    void DropRaised(engine::Ref<engine::ui::Canvas>& canvas, engine::Ref<engine::ui::GraphicRaycaster>& raycaster);

    void Prepare();

    bool _status = false;

private:
    engine::Routine WaitHideThen(std::function<void()> then);

    engine::ui::ListenerId _messageListener = 0;
    bool _listening = false;
    engine::RoutineHandle _routineHide;
};

} // namespace game
