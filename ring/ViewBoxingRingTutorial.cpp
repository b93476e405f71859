/*
 * Runs the boxing ring view's tutorial: it sets up the pointing hand, walks it over the stat
 * icons, points it at the Fight button and passes on to the next step after a battle. The steps
 * share the hand in tutorialHandControl, so Tutorial_SetupHand must have run before the icon tour
 * or the Fight step, which both give up without it. Once RingTutorialFinished answers true, the
 * steps that would show something return early.
 */
#include "ViewBoxingRing.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ApiSystem.h"
#include "framework/VEvent.h"
#include "framework/VUtils.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "presentation/TutorialHandControl.h"

namespace game
{

namespace
{

/// Game seconds the hand rests on each stat icon.
constexpr float kIconStep = 0.25f;
/// The raised Fight button draws just above the screen.
constexpr int kRaisedOrder = 1;

} // namespace

bool ViewBoxingRing::RingTutorialFinished()
{
    return ApiSystem::Execute<bool>(UserInfo::CMD_CheckFinishTutBoxingRing);
}

void ViewBoxingRing::Tutorial_Init()
{
    // Left over from an earlier ring tutorial: nothing of it may stay raised.
    DropRaised(canvasBtn, graphicRaycasterBtn);
    if (RingTutorialFinished())
    {
        return;
    }
    Tutorial_SetupHand();
    if (VEvent* finished = GlobalVA::isInited() ? GlobalVA::callbackCheckFinishTutorial() : nullptr)
    {
        finished->AddListener(Action(this, &ViewBoxingRing::Tutorial_CallbackCheckFinishTutorial), true);
        // Tutorial_CallbackCheckFinishTutorial clears this flag again, so it is true only while
        // the finish is still awaited.
        _tutorialFinishListening = true;
    }
}

void ViewBoxingRing::Tutorial_SetupHand()
{
    TutorialHandControl& hand = TutorialHandControl::On(GetNode());
    tutorialHandControl = &hand;
    hand.InitTutorial();
}

void ViewBoxingRing::Tutorial_CallbackCheckFinishTutorial()
{
    _tutorialFinishListening = false;
    DropRaised(canvasBtn, graphicRaycasterBtn);
    if (TutorialHandControl* hand = tutorialHandControl.Get())
    {
        hand->Hide();
    }
}

bool ViewBoxingRing::introStatisticsRunning() const
{
    return _routineTutorial && GetEngine().GetRoutines().IsRunning(_routineTutorial);
}

void ViewBoxingRing::Tutorial_DoEffectIntroStatistics()
{
    if (RingTutorialFinished() || !tutorialHandControl)
    {
        return;
    }
    // A second call starts the tour again from the first icon; two routines left running would
    // pull the same hand to different icons.
    StopRoutine(_routineTutorial);
    _routineTutorial = StartRoutine(RoutineIntroStatistics());
}

// The hand is looked up again after each wait because it can be destroyed while the routine
// sleeps. In that case the routine ends without asking for the next tutorial step. Four icons take
// 4 x 0.25 = 1 s; an empty list goes straight to hiding the hand and advancing.
engine::Routine ViewBoxingRing::RoutineIntroStatistics()
{
    for (const engine::Ref<engine::ui::RectTransform>& icon : m_lstIcon)
    {
        TutorialHandControl* hand = tutorialHandControl.Get();
        if (hand == nullptr)
        {
            co_return;
        }
        hand->SetTransformFollow(icon.Get(), nullptr);
        hand->PlayAnimationHand();
        co_await engine::WaitSeconds{kIconStep};
    }
    if (TutorialHandControl* hand = tutorialHandControl.Get())
    {
        hand->HideRender();
    }
    ApiSystem::Execute<bool>(GlobalApi::CMD_NextTutorialStep);
}

void ViewBoxingRing::Tutorial_PointToFightButton()
{
    engine::ui::Button* fight = m_dualInfoBtnFight.Get();
    TutorialHandControl* hand = tutorialHandControl.Get();
    if (RingTutorialFinished() || fight == nullptr || hand == nullptr)
    {
        return;
    }
    // Taking the old listener off first keeps a repeated call from running the click handler
    // twice.
    fight->onClick.RemoveListener(_tutorialFightListener);
    _tutorialFightListener = fight->onClick.AddListener(*this, [this] { Tutorial_HandleCLickButtonFight(); });
    hand->ShowRender();
    // Must come before the sorting order is set, which writes through the canvasBtn passed here.
    RaiseAboveView(*fight, canvasBtn, graphicRaycasterBtn);
    canvasBtn->sortingOrder = kRaisedOrder;
    hand->SetTransformFollow(fight->GetNode().GetComponent<engine::ui::RectTransform>(), nullptr);
    hand->PlayAnimationHand();
}

// Ends only the pointing: the listener goes and the hand hides, while the raised canvas is left to
// the finish callback or the next Tutorial_Init.
void ViewBoxingRing::Tutorial_HandleCLickButtonFight()
{
    if (engine::ui::Button* fight = m_dualInfoBtnFight.Get())
    {
        fight->onClick.RemoveListener(_tutorialFightListener);
    }
    _tutorialFightListener = 0;
    if (TutorialHandControl* hand = tutorialHandControl.Get())
    {
        hand->Hide();
    }
}

void ViewBoxingRing::Tutorial_ShowResultBattle(bool isWin)
{
    if (RingTutorialFinished())
    {
        return;
    }
    // Sets up the hand without Tutorial_Init, so no finish listener is added on this path.
    Tutorial_SetupHand();
    // The id is forced before the next-step event fires, so the event's listeners run with it
    // already requested. A win passes "M20033", a loss "M2003".
    ApiSystem::Execute<bool>(
        UserInfo::CMD_ForceTutorialId, std::string("INTRO"), std::string(isWin ? "M20033" : "M2003"));
    if (GlobalVA::isInited())
    {
        VUtils::SafeTrigger(GlobalVA::eventNextStepTutorial());
    }
    ApiSystem::Execute(kShowTutorialBoxingRing, ApiSystem::NO_PARAMS());
    SendGameEvent(GEMessageName::GE_Portal_Tutorial);
}

} // namespace game
