/*
 * Exercises the in-battle bar of the ring screen inside the headless game: the four gliding bars,
 * the tap hint's timing, the titles and icons, and the Fight button that leads into a battle.
 * Tests write to the record shared by screen and manager, step frames, and read what the screen
 * made of it. HudScreen opens the bar and offers a clock that starts at the end of the top bar's
 * clip, since the hint's timing runs from there. The last test goes without it and starts from the
 * duel information.
 */
#include "RingScreenWorld.h"
#include "engine/ui/RectTransform.h"
#include "framework/VisualState.h"
#include "presentation/AnimEvents.h"

namespace game::test
{
namespace
{

using Bar = ViewBoxingRing::HudBar;

/// The ring screen opened on its in-battle bar, as the manager shows it at a round's start.
struct HudScreen
{
    // The round and the tap count are set before the bar is shown, because the hint's routine
    // starts from them: the first round behaves differently from later ones.
    explicit HudScreen(int round = 1)
    {
        RingScreenWorld::manager().round = round;
        RingScreenWorld::record().counterTap = 0;
        world.Send("GE_BoxingRing");
        world.Frames(1);
        EXPECT_TRUE(ApiSystem::Execute<bool>(ViewBoxingRing::CMD_ShowTopBar));
        EXPECT_EQ(view().ContentState(), ViewBoxingRing::kHudBattle);
    }

    static ViewBoxingRing& view() { return RingScreenWorld::screen(); }

    static ViewBoxingRingUI& record() { return RingScreenWorld::record(); }

    /// Steps until the top bar's clip has ended; times given to `At` count from there.
    void ToClipEnd()
    {
        // The clip's own event sets the flag, so the clock starts on the very frame the screen is
        // told of the end, with no clip length written down here. Sixty frames is the limit before
        // the test fails.
        bool ended = false;
        view().m_animEvent->AddActionEvent(ViewBoxingRing::kAfterShowTopBar, Action([&ended] { ended = true; }), false);
        for (int i = 0; i < 60 && !ended; ++i)
        {
            world.Frames(1);
        }
        EXPECT_TRUE(ended);
        frames = 0;
    }

    /// Steps the fixed frames until `at` game seconds after the clip's end.
    void At(double at)
    {
        // Times are absolute and rounded to the nearest frame, and only the difference from the
        // last position is stepped: At(1.0) and then At(2.5) runs 1.5 s more. Rounding therefore
        // does not add up over many calls. Times must be given in rising order.
        const int frame = static_cast<int>(at / StartupWorld::kStep + 0.5);
        world.Frames(frame - frames);
        frames = frame;
    }

    RingScreenWorld world;
    int frames = 0;
};

TEST(ViewBoxingRingHudTest, ABarAtItsValueStartsNoTweenAndANewValueGlidesThere)
{
    HudScreen s;
    ViewBoxingRing& view = HudScreen::view();
    ViewBoxingRingUI& record = HudScreen::record();
    Bar* bars[] = {&view._hudMainHP, &view._hudMainStamina, &view._hudBossHP, &view._hudBossStamina};
    // The order must match the array of bars above, as the two are walked with one index.
    float* values[] = {
        &record.normalizeHpMain, &record.normalizeStaminaMain, &record.normalizeHpBoss, &record.normalizeStaminaBoss};
    for (int i = 0; i < 4; ++i)
    {
        *values[i] = view.BarValue(*bars[i]);
    }
    // With each record value equal to what its bar shows there is nothing to glide to, so these
    // frames must leave the bars idle.
    s.world.Frames(2);
    for (Bar* bar : bars)
    {
        EXPECT_FALSE(bar->tween) << "a bar at its value starts no tween";
        // -1 lies outside the range of a normalized value and marks a bar that has no target yet.
        EXPECT_FLOAT_EQ(bar->currentTarget, -1.0f);
    }
    // Health glides for 1 s, stamina for a quarter of one.
    const float start = view.BarValue(view._hudMainHP);
    record.normalizeHpMain = 0.5f;
    record.normalizeStaminaBoss = 0.25f;
    s.world.Frames(1);
    ASSERT_TRUE(view._hudMainHP.tween);
    EXPECT_FLOAT_EQ(view._hudMainHP.currentTarget, 0.5f);
    EXPECT_FLOAT_EQ(view._hudMainHP.tween->GetDuration(), 1.0f);
    EXPECT_FLOAT_EQ(view._hudBossStamina.tween->GetDuration(), 0.25f);
    // 0.3 s lies between the two durations: past the 0.25 s of stamina, well short of the 1 s of
    // health.
    s.world.Seconds(0.3);
    EXPECT_FLOAT_EQ(view.BarValue(view._hudBossStamina), 0.25f) << "stamina has landed";
    const float mid = view.BarValue(view._hudMainHP);
    EXPECT_LT(mid, start);
    EXPECT_GT(mid, 0.5f) << "health is still on its way";
    // 0.3 + 0.8 makes 1.1 s, just past the health bar's full second.
    s.world.Seconds(0.8);
    EXPECT_FLOAT_EQ(view.BarValue(view._hudMainHP), 0.5f);
    EXPECT_FALSE(view.BarTweening(view._hudMainHP));
}

TEST(ViewBoxingRingHudTest, ANewTargetWhileGlidingRestartsFromWhereTheBarIs)
{
    HudScreen s;
    ViewBoxingRing& view = HudScreen::view();
    Bar& bar = view._hudBossHP;
    HudScreen::record().normalizeHpBoss = 0.8f;
    s.world.Frames(1);
    s.world.Seconds(0.1);
    ASSERT_TRUE(view.BarTweening(bar));
    // The address is kept to show later that a new target reuses the tween object and does not
    // make a second one, which would pull the same bar two ways.
    const engine::FloatTween* first = bar.tween.Get();
    const float elapsed = bar.tween->GetElapsed();
    // The same target again changes nothing: the glide runs on.
    HudScreen::record().normalizeHpBoss = 0.8f;
    // A restart would put the elapsed time back near zero, so a larger value proves that the equal
    // target was ignored.
    s.world.Frames(1);
    EXPECT_GT(bar.tween->GetElapsed(), elapsed);
    // A new value: the same tween, restarted from the bar's place toward it.
    const float here = view.BarValue(bar);
    HudScreen::record().normalizeHpBoss = 0.3f;
    s.world.Frames(1);
    EXPECT_EQ(bar.tween.Get(), first) << "the bar keeps one tween";
    EXPECT_FLOAT_EQ(bar.currentTarget, 0.3f);
    // The restart happened within the last frame, so only about one step can have passed.
    EXPECT_LT(bar.tween->GetElapsed(), 0.02f);
    EXPECT_LE(view.BarValue(bar), here) << "no jump back to the old start";
    EXPECT_GT(view.BarValue(bar), 0.3f);
    // A value changing every frame: the bar still ends on the newest one.
    for (int i = 0; i < 20; ++i)
    {
        // The first pass repeats 0.3 and the last, with i = 19, gives 0.3 - 0.19 = 0.11, the value
        // the bar has to end on.
        HudScreen::record().normalizeHpBoss = 0.3f - 0.01f * static_cast<float>(i);
        s.world.Frames(1);
    }
    // A full glide takes 1 s from the last change, so 1.1 s is enough however often the tween was
    // restarted before.
    s.world.Seconds(1.1);
    EXPECT_FLOAT_EQ(view.BarValue(bar), 0.11f);
    EXPECT_FLOAT_EQ(bar.currentTarget, 0.11f);
}

TEST(ViewBoxingRingHudTest, AnotherContentClearsTheBarsAndTheNextHudStartsFresh)
{
    HudScreen s;
    ViewBoxingRing& view = HudScreen::view();
    HudScreen::record().normalizeHpMain = 0.2f;
    s.world.Frames(1);
    // Only a tenth of the glide has run, so the bar is stopped clearly above its target of 0.2.
    s.world.Seconds(0.1);
    ASSERT_TRUE(view.BarTweening(view._hudMainHP));
    // The result replaces the bar: its glide is dropped where it was at the frame's end.
    ApiSystem::Execute<bool>(ViewBoxingRing::CMD_ShowLose);
    s.world.Frames(1);
    const float stopped = view.BarValue(view._hudMainHP);
    EXPECT_GT(stopped, 0.2f);
    EXPECT_FALSE(view._hudMainHP.tween);
    EXPECT_FLOAT_EQ(view._hudMainHP.currentTarget, -1.0f);
    // A new value is written while the result is on screen. The wait is longer than a whole glide,
    // so a bar still following the record would have reached 0.9.
    HudScreen::record().normalizeHpMain = 0.9f;
    s.world.Seconds(1.2);
    EXPECT_FLOAT_EQ(view.BarValue(view._hudMainHP), stopped) << "no tween is left behind";
    EXPECT_FALSE(view._hudMainHP.tween);
    // Showing the bar again picks up the value that was ignored meanwhile. With the target cleared
    // to -1, 0.9 counts as new and a fresh tween starts.
    ApiSystem::Execute<bool>(ViewBoxingRing::CMD_ShowTopBar);
    s.world.Frames(1);
    ASSERT_TRUE(view._hudMainHP.tween);
    EXPECT_FLOAT_EQ(view._hudMainHP.currentTarget, 0.9f);
    s.world.Seconds(1.1);
    EXPECT_FLOAT_EQ(view.BarValue(view._hudMainHP), 0.9f);
}

TEST(ViewBoxingRingHudTest, TheFirstRoundHintShowsAtOnceAndGoesAtTheSecondTap)
{
    HudScreen s(1);
    ViewBoxingRing& view = HudScreen::view();
    ViewBoxingRingUI& record = HudScreen::record();
    EXPECT_FALSE(view.tapHintShown()) << "the hint waits for the top bar's clip";
    s.ToClipEnd();
    EXPECT_TRUE(view.tapHintShown());
    // Times are chosen a little to either side of the moments when the routine looks at the count,
    // so a frame of rounding cannot change the outcome.
    s.At(1.0);
    record.counterTap = 1;
    s.At(2.5);
    EXPECT_TRUE(view.tapHintShown()) << "one tap at the 2 s test";
    // The count is raised after the look at 2 s, so the hint stays until the look at 3 s finds two
    // taps and hides it. From then on 2 is the remembered count.
    record.counterTap = 2;
    s.At(2.9);
    EXPECT_TRUE(view.tapHintShown()) << "tested again only at 3 s";
    s.At(3.1);
    EXPECT_FALSE(view.tapHintShown());
    // Taps in each 5 s window keep it away; the count goes back to the one remembered.
    s.At(5.0);
    // The window runs from 3 s to 8 s. It finds 3 against the remembered 2, which means a tap, so
    // the hint stays away and the count returns to 2.
    record.counterTap = 3;
    s.At(8.2);
    EXPECT_FALSE(view.tapHintShown());
    EXPECT_EQ(record.counterTap, 2);
    // A window without a tap brings it back with the count cleared.
    s.At(13.2);
    EXPECT_TRUE(view.tapHintShown());
    EXPECT_EQ(record.counterTap, 0);
}

TEST(ViewBoxingRingHudTest, LaterRoundsShowTheHintOnlyAfterFiveSecondsWithoutATap)
{
    HudScreen s(2);
    ViewBoxingRing& view = HudScreen::view();
    ViewBoxingRingUI& record = HudScreen::record();
    s.ToClipEnd();
    EXPECT_FALSE(view.tapHintShown());
    // The tap at 4 s falls in the window that ends at 7 s, so the hint is put off by another five
    // seconds, to 12 s.
    s.At(4.0);
    record.counterTap = 1;
    s.At(7.1);
    EXPECT_FALSE(view.tapHintShown()) << "a tap in the first window";
    EXPECT_EQ(record.counterTap, 0) << "set back to the count remembered at the start";
    s.At(11.9);
    EXPECT_FALSE(view.tapHintShown()) << "the second window ends at 12 s";
    s.At(12.1);
    EXPECT_TRUE(view.tapHintShown());
    // Shown, it goes at the second tap.
    record.counterTap = 2;
    s.At(15.1);
    EXPECT_FALSE(view.tapHintShown());
    // The result stops the routine: no hint comes back.
    ApiSystem::Execute<bool>(ViewBoxingRing::CMD_ShowLose);
    // The wait covers several windows. A routine still running would have shown the hint and
    // cleared the count to 0, so the untouched 2 shows that it stopped.
    s.At(30.0);
    EXPECT_FALSE(view.tapHintShown());
    EXPECT_EQ(record.counterTap, 2);
}

TEST(ViewBoxingRingHudTest, TitlesRoundBarAndIconFollowTheRecordAndTheManager)
{
    // States count from zero: round 3 is state 2 of the round bar and boss 4 is state 3 of the
    // icon. The checks follow the command with no frame between, so the screen must set these
    // within the call.
    HudScreen s(3);
    ViewBoxingRing& view = HudScreen::view();
    HudScreen::record().idBoss = 4;
    ApiSystem::Execute<bool>(ViewBoxingRing::CMD_ShowTopBar);
    EXPECT_EQ(view.m_mainTitle->GetText(), "Professional");
    EXPECT_EQ(view.m_bossTitle->GetText(), ViewBoxingRing::BossTitle(4, false));
    EXPECT_EQ(view.m_progressInGameBar->State(), 2);
    EXPECT_EQ(view.m_vsIconBossInBattle->State(), 3);
    // In the second studio the same boss number means another boss: boss 2 takes icon state 6
    // where the first studio would give 1, and its title comes from the other set. Round 7 leaves
    // the round bar at 5, not at 6.
    RingScreenWorld::player().currentStudioStay = 2;
    HudScreen::record().idBoss = 2;
    RingScreenWorld::manager().round = 7;
    ApiSystem::Execute<bool>(ViewBoxingRing::CMD_ShowTopBar);
    EXPECT_EQ(view.m_mainTitle->GetText(), "Amateur");
    EXPECT_EQ(view.m_bossTitle->GetText(), ViewBoxingRing::BossTitle(2, true));
    EXPECT_EQ(view.m_progressInGameBar->State(), 5);
    EXPECT_EQ(view.m_vsIconBossInBattle->State(), 6);
}

TEST(ViewBoxingRingHudTest, FightBeginsTheBattleOnlyWhenTheClosingClipEnds)
{
    RingScreenWorld world;
    ViewBoxingRing& view = RingScreenWorld::screen();
    ASSERT_TRUE(ApiSystem::Execute<bool>(BoxingRingManager::CMD_ShowDualInfo));
    world.Frames(2);
    ASSERT_EQ(view.ContentState(), ViewBoxingRing::kDualInfo);
    EXPECT_EQ(RingScreenWorld::manager().PhaseName(), "duelInfo");
    RingScreenWorld::Click(view.m_dualInfoBtnFight);
    EXPECT_FALSE(view.statusDualInfo());
    EXPECT_TRUE(RingScreenWorld::InState(view.m_dualInfoAnimator.Get(), "Close"));
    EXPECT_TRUE(RingScreenWorld::InState(view.m_handAnimator.Get(), "TutorialHandDefault"));
    // A second click while it closes does nothing.
    RingScreenWorld::Click(view.m_dualInfoBtnFight);
    // The clip is still running at 0.25 s and over by 0.35 s. The two checks on either side show
    // that the battle waits for its end and does not start with the click.
    world.Seconds(0.25);
    EXPECT_EQ(RingScreenWorld::manager().PhaseName(), "duelInfo") << "the clip is still closing";
    EXPECT_FALSE(RingScreenWorld::manager()._openBattle);
    world.Seconds(0.1);
    EXPECT_TRUE(RingScreenWorld::manager()._openBattle) << "HandleAfterHide began the battle";
    EXPECT_EQ(RingScreenWorld::manager().PhaseName(), "carArriving");
    EXPECT_TRUE(view.IsShown()) << "the battle runs on the same screen";
}

} // namespace
} // namespace game::test
