/*
 * Checks the waiting overlay and the no-ads notices inside the loaded game scene, controlling them
 * through their registered commands. A GameSceneWorld loads the scene, finds both components
 * through the root controller, registers their commands and starts the overlay. The overlay tests
 * then move simulated time forward to pin down when the exit and back buttons are released, by the
 * ten-second wait or by an app resume. The notice test checks that a small pool is used in
 * rotation.
 */
#include "screens/main/ViewWaiting.h"

#include "ScreenWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/VEvent.h"
#include "gym/Vexa_Controller.h"
#include "screens/main/InfoNotifyManager.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

constexpr int kGameScene = 3;

/// The authored game scene, its overlay and notices registered and started as the root does.
struct GameSceneWorld
{
    // Uses EXPECT throughout, since gtest's fatal assertions return from the function and cannot
    // be used in a constructor. The null checks keep a failed load from being dereferenced here.
    GameSceneWorld()
    {
        std::string error;
        EXPECT_TRUE(world.engine.GetScenes().LoadSceneNow(kGameScene, engine::LoadSceneMode::Single, &error)) << error;
        Vexa_Controller* root = Vexa_Controller::instance();
        EXPECT_NE(root, nullptr);
        waiting = root ? dynamic_cast<ViewWaiting*>(root->viewWaiting.Get()) : nullptr;
        notices = root ? dynamic_cast<InfoNotifyManager*>(root->infoNotifyManager.Get()) : nullptr;
        EXPECT_NE(waiting, nullptr);
        EXPECT_NE(notices, nullptr);
        if (waiting && notices)
        {
            // The commands must be registered before a test can reach either component through
            // Run.
            waiting->RegisterApi();
            notices->RegisterApi();
            waiting->StartComponent();
        }
        world.Frame();
    }

    // Tells whether the canvas is drawn, which differs from IsShown: after a close the canvas
    // stays on until the hide clip ends.
    bool Shown() const { return waiting->m_canvasRender->IsEnabled(); }

    static bool Run(const char* command) { return ApiSystem::Execute<bool>(command); }

    ScreenWorld world;
    ViewWaiting* waiting = nullptr;
    InfoNotifyManager* notices = nullptr;
};

TEST(ViewWaitingTest, HideBeforeAnyShowAnswersTrueAndChangesNothing)
{
    GameSceneWorld g;
    EXPECT_FALSE(g.Shown());
    // Hiding an overlay that is not up still answers true, but must not vibrate as a real close
    // does.
    EXPECT_TRUE(GameSceneWorld::Run(ViewWaiting::CMD_ViewWaitingHide));
    EXPECT_FALSE(g.Shown());
    EXPECT_EQ(gPlayer.impactVibrations, 0);
    EXPECT_EQ(g.waiting->m_canvasRender->sortingOrder, ViewWaiting::kSortingOrder);
    EXPECT_TRUE(g.waiting->m_canvasRender->overrideSorting);
}

TEST(ViewWaitingTest, TheButtonsComeAfterTenSecondsAndASecondShowDoesNotRestartTheWait)
{
    GameSceneWorld g;
    EXPECT_TRUE(GameSceneWorld::Run(ViewWaiting::CMD_ViewWaitingShow));
    EXPECT_TRUE(g.Shown());
    EXPECT_FALSE(g.waiting->m_btnExit->GetNode().IsActiveSelf());
    // The times add up to 9.9 s without release and 10.1 s with it, counted from the first show.
    // Had the second show at 5 s restarted the wait, the release would come only at 15 s.
    g.world.Seconds(5.0);
    GameSceneWorld::Run(ViewWaiting::CMD_ViewWaitingShow);
    EXPECT_EQ(gPlayer.selectionVibrations, 1) << "the second show does nothing";
    g.world.Seconds(4.9);
    EXPECT_FALSE(g.waiting->ButtonsReleased());
    g.world.Seconds(0.2);
    EXPECT_TRUE(g.waiting->ButtonsReleased()) << "10 s after the first show";
    g.waiting->m_btnBack->onClick.Invoke();
    // The logical state changes with the click, while the canvas is checked half a second later.
    EXPECT_FALSE(g.waiting->IsShown());
    EXPECT_EQ(gPlayer.impactVibrations, 1);
    g.world.Seconds(0.5);
    EXPECT_FALSE(g.Shown()) << "the canvas goes off at the end of the hide clip";
}

TEST(ViewWaitingTest, AResumeAtThreeSecondsReleasesAtOnceAndTheWaitNeverFires)
{
    GameSceneWorld g;
    VEvent* resume = g.waiting->eventAppResume.Get();
    ASSERT_NE(resume, nullptr);
    // A resume before any show must not release the buttons in advance.
    resume->Trigger();
    EXPECT_FALSE(g.waiting->ButtonsReleased()) << "only while the overlay is up";
    GameSceneWorld::Run(ViewWaiting::CMD_ViewWaitingShow);
    g.world.Seconds(3.0);
    resume->Trigger();
    EXPECT_TRUE(g.waiting->ButtonsReleased());
    g.waiting->HandleButtonExitClick();
    // The second show comes 4 s after the first. Another 7 s later the first wait would have run
    // out at 10 s, while the second has 3 s to go, so a released button here could only come from
    // the old wait.
    g.world.Seconds(1.0);
    GameSceneWorld::Run(ViewWaiting::CMD_ViewWaitingShow);
    EXPECT_FALSE(g.waiting->m_btnBack->interactable);
    EXPECT_TRUE(g.waiting->m_btnExit->GetNode().IsActiveSelf()) << "once shown, the exit button stays";
    g.world.Seconds(7.0);
    EXPECT_FALSE(g.waiting->m_btnBack->interactable) << "the first show's wait was stopped";
}

TEST(InfoNotifyManagerTest, NoticesPlayInTurnAndTheFirstOneSwitchesTheCanvasOn)
{
    GameSceneWorld g;
    ASSERT_EQ(g.notices->poolNoAdsNotify.size(), 3u);
    EXPECT_FALSE(g.notices->thisCanvas->IsEnabled());
    const int isShow = engine::Animator::StringToHash("_isShow");
    // The fourth request returns to notice 0, which shows that the pool of three wraps around.
    for (int expected : {0, 1, 2, 0})
    {
        EXPECT_TRUE(GameSceneWorld::Run(InfoNotifyManager::CMD_InfoNotifyNoAds));
        EXPECT_TRUE(g.notices->thisCanvas->IsEnabled());
        for (int i = 0; i < 3; ++i)
        {
            // Checks the whole pool, so a trigger set on a second notice would be caught as well.
            EXPECT_EQ(g.notices->poolNoAdsNotify[static_cast<size_t>(i)].animator->IsTriggerSet(isShow), i == expected)
                << "notice " << i << " after showing " << expected;
        }
        // Lets the animators consume the trigger; otherwise the previous notice would still count
        // as set in the next round.
        g.world.Frame();
    }
}

} // namespace
} // namespace game::test
