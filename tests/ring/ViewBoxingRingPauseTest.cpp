/*
 * Covers the pause popup over the in-battle bar: its three switches, the wait before it takes
 * input, and its ways out. Tests press the popup's buttons and check the effect where it lands:
 * the stored player data, the sound channels, the haptics, the saved game or the manager's battle.
 * The switch tests need only the bar and use PauseScreen, while those about resuming or leaving
 * open a real battle, since they check the fighters. Clicks are spaced in time because the popup
 * ignores them until it has landed.
 */
#include "RingScreenWorld.h"
#include "engine/core/Node.h"
#include "engine/sdk/SdkServices.h"
#include "engine/ui/CanvasGroup.h"
#include "presentation/AudioController.h"
#include "ring/MainCharController.h"
#include "screens/progression/ViewSettings.h"

namespace game::test
{
namespace
{

/// The ring screen's in-battle bar shown, with the three stored switches set.
struct PauseScreen
{
    // The switches are stored before the screen opens, as the popup reads them when it is opened.
    explicit PauseScreen(bool sound = true, bool music = true, bool vibration = true)
    {
        RingScreenWorld::player().enableSound = sound;
        RingScreenWorld::player().enableMusic = music;
        RingScreenWorld::player().enableVibration = vibration;
        world.Send("GE_BoxingRing");
        ApiSystem::Execute<bool>(ViewBoxingRing::CMD_ShowTopBar);
        // The layout has to be at rest before a test begins, otherwise a later Preparing() could
        // still be reporting the bar's own opening and not the popup's.
        world.Seconds(0.5);
        EXPECT_FALSE(RingScreenWorld::Preparing());
    }

    static ViewBoxingRing& view() { return RingScreenWorld::screen(); }

    static float SfxVolume() { return ApiSystem::Execute<float>(AudioController::CMD_SfxChanelGetVolumn); }

    bool HapticsOn() { return world.engine->GetService<engine::SdkServices>().GetHaptics().IsActive(); }

    void Open()
    {
        // A failed assertion returns only from this helper, so the calling test goes on.
        RingScreenWorld::Click(view().m_pauseBtn);
        ASSERT_TRUE(view().pauseShown());
    }

    RingScreenWorld world;
};

TEST(ViewBoxingRingPauseTest, OpeningAppliesTheStoredSwitchesAndPreparesOnlyWhenOneIsOn)
{
    struct Case
    {
        bool sound, music, vibration;
        bool prepares;
    };

    for (const Case& c :
         {Case{false, false, false, false}, Case{true, false, false, true}, Case{false, false, true, true}})
    {
        SCOPED_TRACE(testing::Message() << c.sound << c.music << c.vibration);
        // A new game for each case, so switches, volumes and haptics from one case cannot leak
        // into the next.
        PauseScreen s(c.sound, c.music, c.vibration);
        s.Open();
        ViewBoxingRing& view = PauseScreen::view();
        const bool on[] = {c.sound, c.music, c.vibration};
        const engine::Animator* animators[] = {
            view.pause_sfxAnimator.Get(), view.pause_musicAnimator.Get(), view.pause_vibrationAnimator.Get()};
        for (int i = 0; i < 3; ++i)
        {
            // Opening goes straight to the idle clips; the select clips belong to a tap on a
            // switch.
            EXPECT_TRUE(RingScreenWorld::InState(animators[i], on[i] ? ViewSettings::kIdleOn : ViewSettings::kIdleOff))
                << i;
        }
        EXPECT_EQ(RingScreenWorld::Preparing(), c.prepares);
        s.world.Frames(2);
        // Muted must equal switched off, so one line checks both directions: silence when off, and
        // a volume other than the muted one when on.
        EXPECT_EQ(PauseScreen::SfxVolume() == AudioController::muteVol, !c.sound);
        EXPECT_EQ(
            ApiSystem::Execute<float>(AudioController::CMD_MusicChanelGetVolumn) == AudioController::muteVol, !c.music);
        EXPECT_EQ(s.HapticsOn(), c.vibration);
    }
}

TEST(ViewBoxingRingPauseTest, InputWaitsForTheLandingAndAToggleAppliesAtOnceWithoutASave)
{
    PauseScreen s;
    s.Open();
    ViewBoxingRing& view = PauseScreen::view();
    EXPECT_FALSE(view.pauseTakesInput());
    // At 0.2 s the popup is still on its way in, so neither the switch nor Resume may act. The
    // further 0.15 s takes it past the landing.
    s.world.Seconds(0.2);
    RingScreenWorld::Click(view.pause_sfxBtn);
    RingScreenWorld::Click(view.pause_resumeBtn);
    EXPECT_TRUE(RingScreenWorld::player().enableSound) << "a tap before the landing does nothing";
    EXPECT_TRUE(view.pauseShown());
    s.world.Seconds(0.15);
    ASSERT_TRUE(view.pauseTakesInput());
    EXPECT_FLOAT_EQ(view._pause_containCanvasGroup->GetNode().GetLocalScale().x, 1.0f);
    // Taken before the toggle, so an unchanged copy afterwards shows that the switch alone did not
    // save.
    const auto saved = s.world.SavedNow();
    RingScreenWorld::Click(view.pause_sfxBtn);
    EXPECT_FALSE(RingScreenWorld::player().enableSound);
    EXPECT_TRUE(RingScreenWorld::InState(view.pause_sfxAnimator.Get(), ViewSettings::kSelectOff));
    EXPECT_FLOAT_EQ(PauseScreen::SfxVolume(), AudioController::muteVol) << "muted at once";
    EXPECT_EQ(s.world.SavedNow(), saved) << "the switch itself writes nothing";
    RingScreenWorld::Click(view.pause_vibrationBtn);
    EXPECT_FALSE(s.HapticsOn());
    EXPECT_TRUE(RingScreenWorld::InState(view.pause_vibrationAnimator.Get(), ViewSettings::kSelectOff));
    RingScreenWorld::Click(view.pause_vibrationBtn);
    EXPECT_TRUE(s.HapticsOn());
    EXPECT_TRUE(RingScreenWorld::InState(view.pause_vibrationAnimator.Get(), ViewSettings::kSelectOn));
    EXPECT_TRUE(RingScreenWorld::Preparing());
    // Closing the popup keeps the switches through a kill of the game.
    RingScreenWorld::Click(view.pause_exitBtn);
    s.world.Frames(3);
    // The default is true, so the check also fails if the key was not written at all.
    EXPECT_EQ(s.world.SavedNow().value("enableSound", true), false);
}

TEST(ViewBoxingRingPauseTest, ExitBackAndResumeAllGoOnWithTheBattle)
{
    RingScreenWorld world;
    ASSERT_TRUE(world.OpenBattle());
    ViewBoxingRing& view = RingScreenWorld::screen();
    MainCharController* main = RingScreenWorld::manager().m_mainCharCurrent.Get();
    ASSERT_NE(main, nullptr);
    // The three buttons are tried one after another in the same battle, which also shows that the
    // popup can be opened again after each way of closing it.
    for (const engine::Ref<engine::ui::Button>* button :
         {&view.pause_exitBtn, &view.pause_backBtn, &view.pause_resumeBtn})
    {
        RingScreenWorld::Click(view.m_pauseBtn);
        // The main character's animator stands for the whole battle here: it is disabled as soon
        // as the popup opens and enabled again on the click, before the hide clip has run.
        EXPECT_FALSE(main->m_animator->IsEnabled()) << "the battle is paused";
        // Long enough for the popup to land; a click before that would be ignored.
        world.Seconds(0.35);
        RingScreenWorld::Click(*button);
        EXPECT_FALSE(view.pauseShown());
        EXPECT_FALSE(view.pauseTakesInput());
        EXPECT_TRUE(main->m_animator->IsEnabled()) << "and goes on";
        world.Seconds(0.35);
        EXPECT_FLOAT_EQ(view._pause_containCanvasGroup->alpha, 0.0f);
        EXPECT_FLOAT_EQ(view._pause_overlayCanvasGroup->alpha, 0.0f);
        EXPECT_FLOAT_EQ(view._pause_containCanvasGroup->GetNode().GetLocalScale().x, 0.0f);
        EXPECT_TRUE(view._pause_canvas->IsEnabled()) << "the hidden popup keeps its canvas";
    }
    // Three pauses and returns must not have counted as an end of the battle.
    EXPECT_EQ(RingScreenWorld::manager().endings(), 0);
}

TEST(ViewBoxingRingPauseTest, LeaveEndsTheBattleAsOneLossCleanedOnlyAfterTheHideClip)
{
    RingScreenWorld world;
    ASSERT_TRUE(world.OpenBattle());
    ViewBoxingRing& view = RingScreenWorld::screen();
    // Read before leaving, so the difference at the end is exactly what this one loss paid.
    const double money = RingScreenWorld::player().money.numberValue();
    RingScreenWorld::Click(view.m_pauseBtn);
    world.Seconds(0.35);
    RingScreenWorld::Click(view.pause_leaveBtn);
    // Gives the popup time to close and the result to replace the bar.
    world.Seconds(1.0);
    EXPECT_EQ(RingScreenWorld::manager().endings(), 1);
    EXPECT_EQ(view.ContentState(), ViewBoxingRing::kResult);
    EXPECT_FALSE(view.resultIsWin());
    EXPECT_FALSE(view.pauseShown());
    RingScreenWorld::Click(view.m_resultBattle_btnNoThanks);
    // A single frame starts the hide clip but does not finish it; clearing the fighters now would
    // make them vanish while the screen is still visible.
    world.Frames(1);
    EXPECT_TRUE(RingScreenWorld::manager().m_mainCharCurrent) << "the fighters stay until the clip ends";
    world.Seconds(0.5);
    EXPECT_FALSE(RingScreenWorld::manager().m_mainCharCurrent);
    EXPECT_EQ(RingScreenWorld::manager().PhaseName(), "idle");
    // Cleaning up returns the manager to idle without counting a second ending.
    EXPECT_EQ(RingScreenWorld::manager().endings(), 1);
    const double reward = view.paidMoney();
    EXPECT_GT(reward, 0.0);
    // A loss still pays something, and the player's money must grow by just the amount the screen
    // says it paid, so a reward given twice would show here.
    EXPECT_DOUBLE_EQ(RingScreenWorld::player().money.numberValue() - money, reward);
}

} // namespace
} // namespace game::test
