#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SystemClock.h"
#include "framework/Delegate.h"

#include <array>
#include <string>

namespace engine
{
class Animator;
}

namespace engine::ui
{
class Button;
class CanvasGroup;
class LayoutElement;
class Text;
} // namespace engine::ui

namespace game
{

class PrefabModule;
class ViewMain;
class VisualState;

/// The main screen's row of offers: the double-profit badge (always "Unlimited"), the express-all
/// button with the express timer it shares with the express-line popup, and the extra-bus button that
/// comes and goes on a game-time cycle. Owned by `ViewMain`, which sets it up in its start-up, calls
/// UpdateLate from its late update and Stop when it is destroyed.
///
///     offers.Setup(view);              // elements, tuning keys, listeners, both routines
///     offers.UpdateLate();             // every late update of the main screen
class MainScreenOffers
{
public:
    enum class DoubleProfitBtnState
    {
        Non = 0,
        ShowButton = 1,
        Unlimited = 4,
    };

    /// One offer button's place in the row: hidden, the row closes up over it and it takes no taps.
    struct Slot
    {
        engine::Ref<engine::Animator> animator;
        engine::Ref<engine::ui::LayoutElement> layout;
        engine::Ref<engine::ui::CanvasGroup> group;
        bool shown = false;

        /// Finds or adds the layout element and canvas group on the animator's node.
        void Attach(engine::Animator* slotAnimator);
        void SetShown(bool show);
    };

    static constexpr const char* kUnlimited = "Unlimited";
    static constexpr int kLookUnlimited = 2;
    static constexpr int kLookOffer = 2;
    static constexpr int kLookCountdown = 3;

    explicit MainScreenOffers(ViewMain& view) : _view(view) {}

    // --- Double profit ---
    engine::Ref<engine::ui::Button> m_doubleProfitBtn;
    engine::Ref<engine::Animator> m_doubleProfitAnimator;
    engine::Ref<engine::ui::Text> m_countdownDoubleProfitTxt;
    engine::Ref<VisualState> m_doubleProfitVs;
    DoubleProfitBtnState _stateBtn = DoubleProfitBtnState::Non;
    Slot doubleProfitSlot;

    // --- Express all ---
    engine::Ref<engine::ui::Button> m_expressAllBtn;
    engine::Ref<VisualState> m_expressAllVs;
    engine::Ref<engine::Animator> m_expressAllBtnAnimator;
    engine::Ref<engine::ui::Text> m_expressAllTimeCounter;
    int expressLineMaxCustomerWait = 5;
    int expressLaneMaxCustomerWait = 5;
    /// Minutes.
    float expressAllMinuteAffect = 2.0f;
    bool m_isActiveBtnExpressAll = false;
    bool m_isActiveExpressAllContent = false;
    /// Local clock.
    engine::DateTime _expressAllTimeFinishCooldown;
    Slot expressAllSlot;

    // --- Extra bus ---
    engine::Ref<engine::ui::Button> m_extraBusBtn;
    engine::Ref<engine::Animator> m_extraBusAnimator;
    engine::Ref<VisualState> m_extraBusVs;
    /// Seconds of game time.
    float timeShow = 5.0f;
    float timeHide = 5.0f;
    Slot extraBusSlot;
    /// Buses sent from this button (for the state dump).
    int busesSent = 0;

    /// The offer steps of the main screen's start-up: double profit, extra bus, express all.
    void Setup(PrefabModule& view);
    /// From the first late update on the badge is "Unlimited" (its layout prepared only on the change).
    void UpdateLate();
    /// Stops both routines and removes the listeners.
    void Stop();

    void HandleShowDoubleProfit();
    bool CheckConditionShowExpressAllBtn() const;
    void HandleBtnExpressAllOnClick();
    void HandleEventExpressLineCoolDownShow();
    void OnClickExtraBusBtn();
    void ResetExtraBus();

    void RefreshExpressAllLook();
    void RefreshExtraBusLook();
    void RefreshDoubleProfitLook();

    /// Seconds left on the express timer (0 when it is not running).
    double ExpressSecondsLeft() const;

private:
    engine::Routine ShowExpressAll();
    engine::Routine ShowBusExtra();
    /// One frame of the express-all routine once the tutorial is finished.
    void StepExpressAll();
    /// One look at the running timer; `clearContent` ends it when less than a second is left.
    void TickExpressTimer(bool clearContent);
    void ShowSlot(Slot& slot, bool show);
    void Listen(bool listen);

    ViewMain& _view;
    engine::RoutineHandle _routineShowExpressAll;
    engine::RoutineHandle _routineShowBusExtra;
    bool _listening = false;
    std::array<Action, 3> _listeners;
};

} // namespace game
