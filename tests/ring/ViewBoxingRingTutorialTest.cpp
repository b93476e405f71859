/*
 * Runs the ring tutorial's hooks on the ring screen: the hand that walks over the stat icons, the
 * raised fight button, and the result that moves the tutorial to another message. The finished
 * flag decides whether the hooks do anything, so it is set after the world has loaded. Time is
 * advanced by hand, and between the steps the tests read the hand's state and count commands and
 * events.
 */
#include "RingScreenWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/VEvent.h"
#include "framework/VUtils.h"
#include "presentation/TutorialHandControl.h"

namespace game::test
{
namespace
{

/// The ring screen with the ring tutorial not finished and its start-up hook run. The player state's
/// load marks that tutorial finished, so only a state changed after the load reaches these hooks.
struct RingTutorial
{
    RingTutorial()
    {
        // The world is a member, so it has loaded before this body runs and the flag stays down.
        // The duel information is shown only after the hook has run, and two frames pass before a
        // test looks at the hand.
        RingScreenWorld::player().isFinishTutBoxingRing = false;
        view().Tutorial_Init();
        // An EXPECT, because gtest's fatal ASSERT macros return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(ApiSystem::Execute<bool>(BoxingRingManager::CMD_ShowDualInfo));
        world.Frames(2);
    }

    static ViewBoxingRing& view() { return RingScreenWorld::screen(); }

    static TutorialHandControl& hand()
    {
        EXPECT_TRUE(view().tutorialHandControl);
        return *view().tutorialHandControl;
    }

    static bool HandCanvasOn()
    {
        // A hand without a canvas counts as off, so true means that the canvas exists and is
        // enabled.
        const engine::ui::Canvas* canvas = hand().m_handCanvas.Get();
        return canvas != nullptr && canvas->IsEnabled();
    }

    RingScreenWorld world;
};

TEST(ViewBoxingRingTutorialTest, TheDuelInformationHandsItsPointerToTheTutorialHand)
{
    RingTutorial t;
    ViewBoxingRing& view = RingTutorial::view();
    EXPECT_TRUE(RingTutorial::hand().IsTutorial());
    EXPECT_FALSE(RingTutorial::hand().IsShown()) << "set up, not pointing yet";
    EXPECT_TRUE(RingScreenWorld::InState(view.m_handAnimator.Get(), "TutorialHandDefault"));
}

TEST(ViewBoxingRingTutorialTest, TheHandWalksTheTwelveStatIconsThenTheTutorialMovesOn)
{
    RingTutorial t;
    ViewBoxingRing& view = RingTutorial::view();
    ASSERT_EQ(view.m_lstIcon.size(), 12u);
    view.Tutorial_DoEffectIntroStatistics();
    EXPECT_TRUE(RingTutorial::hand().IsShown());
    EXPECT_TRUE(RingTutorial::HandCanvasOn());
    // The hand stays a quarter of a second on each icon, so it reaches the last one after 2.75 s
    // and the walk ends at 3 s. The step command must stay at zero until then, or the tutorial
    // would move on before all the icons were shown.
    for (size_t i = 0; i < view.m_lstIcon.size(); ++i)
    {
        EXPECT_EQ(RingTutorial::hand().FollowRect(), view.m_lstIcon[i].Get()) << i;
        EXPECT_EQ(t.world.Executed(GlobalApi::CMD_NextTutorialStep), 0);
        t.world.Seconds(0.25);
    }
    t.world.Frames(1);
    EXPECT_FALSE(view.introStatisticsRunning());
    EXPECT_FALSE(RingTutorial::HandCanvasOn()) << "the hand's canvas goes off at the end";
    EXPECT_EQ(t.world.Executed(GlobalApi::CMD_NextTutorialStep), 1);
    // The hand has followed the last icon to where it is drawn.
    const engine::ui::RectTransform& last = *view.m_lstIcon.back();
    EXPECT_EQ(RingTutorial::hand().m_handTrans->GetNode().GetPosition(), last.GetNode().GetPosition());
}

TEST(ViewBoxingRingTutorialTest, TheHandPointsAtARaisedFightButtonUntilItIsClicked)
{
    RingTutorial t;
    ViewBoxingRing& view = RingTutorial::view();
    engine::ui::Button& fight = *view.m_dualInfoBtnFight;
    view.Tutorial_PointToFightButton();
    // The button gets a canvas of its own and a raycaster beside it. Both are looked up on the
    // button's node, since both have to be gone at the end.
    const auto* canvas = fight.GetNode().GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 1);
    EXPECT_NE(fight.GetNode().GetComponent<engine::ui::GraphicRaycaster>(), nullptr);
    EXPECT_TRUE(RingTutorial::hand().IsShown());
    EXPECT_TRUE(RingTutorial::HandCanvasOn());
    EXPECT_EQ(RingTutorial::hand().FollowRect(), fight.GetNode().GetComponent<engine::ui::RectTransform>());
    // Pointing twice still leaves one listener: the click hides the hand once and the battle begins.
    view.Tutorial_PointToFightButton();
    RingScreenWorld::Click(view.m_dualInfoBtnFight);
    EXPECT_FALSE(RingTutorial::hand().IsShown());
    t.world.Seconds(0.5);
    EXPECT_TRUE(RingScreenWorld::manager()._openBattle);
    // The end of the tutorial takes back what the button was given.
    VUtils::SafeTrigger(GlobalVA::callbackCheckFinishTutorial());
    t.world.Frames(1);
    EXPECT_EQ(fight.GetNode().GetComponent<engine::ui::Canvas>(), nullptr);
    EXPECT_EQ(fight.GetNode().GetComponent<engine::ui::GraphicRaycaster>(), nullptr);
    // The view must let go of its reference too, not just remove the component.
    EXPECT_FALSE(view.canvasBtn);
}

TEST(ViewBoxingRingTutorialTest, TheEndOfTheTutorialHidesTheHandOnce)
{
    RingTutorial t;
    ViewBoxingRing& view = RingTutorial::view();
    view.Tutorial_PointToFightButton();
    // Here the flag goes up before the callback, while the test above fires the callback with the
    // flag still down. The button's canvas is taken away in both cases.
    RingScreenWorld::player().isFinishTutBoxingRing = true;
    VUtils::SafeTrigger(GlobalVA::callbackCheckFinishTutorial());
    EXPECT_FALSE(RingTutorial::hand().IsShown());
    EXPECT_EQ(view.m_dualInfoBtnFight->GetNode().GetComponent<engine::ui::Canvas>(), nullptr);
    // Finished, the hooks stay idle.
    view.Tutorial_DoEffectIntroStatistics();
    view.Tutorial_PointToFightButton();
    EXPECT_FALSE(view.introStatisticsRunning());
    EXPECT_FALSE(RingTutorial::hand().IsShown());
    EXPECT_FALSE(view.canvasBtn);
}

TEST(ViewBoxingRingTutorialTest, AResultDuringTheRingTutorialSendsItToItsMessageStep)
{
    struct Case
    {
        bool finished;
        bool isWin;
        const char* step;
    };

    for (const Case& c : {Case{false, true, "M20033"}, Case{false, false, "M2003"}, Case{true, true, ""}})
    {
        SCOPED_TRACE(testing::Message() << c.finished << c.isWin);
        // Each row gets a new world, so its listener and counts start afresh. The flag is set
        // afterwards because loading marks the tutorial finished.
        RingScreenWorld world;
        RingScreenWorld::player().isFinishTutBoxingRing = c.finished;
        // Kept from before the result, since a finished tutorial must leave the type untouched;
        // that row's step is not compared.
        const std::string before = RingScreenWorld::player().currentTutorialType;
        int steps = 0;
        auto counted = [&steps] { ++steps; };
        GlobalVA::eventNextStepTutorial()->AddListener(Action(counted), false);
        world.Result(c.isWin, 5);
        EXPECT_EQ(world.Count("GE_Portal_Tutorial"), c.finished ? 0 : 1);
        EXPECT_EQ(world.Executed(ViewBoxingRing::kShowTutorialBoxingRing), c.finished ? 0 : 1);
        EXPECT_EQ(steps, c.finished ? 0 : 1);
        if (c.finished)
        {
            EXPECT_EQ(RingScreenWorld::player().currentTutorialType, before);
            EXPECT_FALSE(RingScreenWorld::screen().tutorialHandControl);
        }
        else
        {
            EXPECT_EQ(RingScreenWorld::player().currentTutorialId, "INTRO");
            EXPECT_EQ(RingScreenWorld::player().currentTutorialType, c.step);
            EXPECT_TRUE(RingScreenWorld::screen().tutorialHandControl->IsTutorial());
        }
    }
}

} // namespace
} // namespace game::test
