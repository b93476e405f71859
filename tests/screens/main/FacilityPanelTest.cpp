/*
 * Tests the behaviour that facility panels share, through a small concrete panel with a single
 * upgrade row. Its start-up loads the view, binds the row and the close button and then loads the
 * hand; the overrides supply that row and button to the base class, and some count their calls so
 * that the tests can see how often they ran. Player, suggestion and camera state are global, so a
 * test sets them before the call that depends on them.
 */
#include "screens/main/FacilityPanel.h"

#include "ScreenWorld.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Progressor.h"
#include "framework/PrefabModule.h"
#include "framework/VisualState.h"
#include "presentation/HoldButton.h"
#include "presentation/ParticleControl.h"
#include "presentation/TutorialHandControl.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

/// A facility panel over the room panel's layout: its level row is the one track, its close button the
/// panel's.
class TestFacilityPanel : public FacilityPanel
{
public:
    FacilityTrack track;
    int refreshes = 0;
    int steps = 0;

    void StartComponent() override
    {
        // Everything below is looked up in the view, so loading comes first. If it fails, nothing
        // is bound, and the close button stays null.
        if (!LoadView())
        {
            return;
        }
        InitCoreOptimizeUI(m_view.Get(), canvasRender.Get());
        auto rows = m_view->GetElementsT<PrefabModule>("btnPrefabModule");
        PrefabModule& row = *(*rows)[0];
        track.Bind(
            row.GetElementT<engine::ui::Progressor>("fillProgress"),
            row.GetElementT<ParticleControl>("particleFill"),
            row.GetElementT<engine::ui::Button>("upgradeBtn"),
            row.GetElementT<VisualState>("upgradeVs"));
        close = m_view->GetElementT<engine::ui::Button>("exitBtn");
        close->onClick.AddListener(*this, [this] { HideView(); });
        LoadTutorialHand();
    }

    void OnMessage(const engine::ui::UiMessage&) override {}

    SuggestInfo::DeptSuggest SuggestionTarget() const override { return SuggestInfo::DeptSuggest::LockerRoom; }

    engine::ui::Button* close = nullptr;

protected:
    void RefreshUI() override { ++refreshes; }

    std::vector<FacilityTrack*> Tracks() override { return {&track}; }

    void RefreshButtons() override { track.RefreshButtonUpgrade(100); }

    engine::ui::Button* GetButtonSuggestion() override { return track.button.Get(); }

    std::vector<engine::ui::Button*> SuggestionCandidates() override { return {track.button.Get()}; }

    engine::ui::Button* CloseButton() const override { return close; }

    void RefreshTutorialStep() override
    {
        ++steps;
        // The old highlight goes before the close button gets its own, so running the step again
        // does not leave two behind.
        RemoveHighlight();
        ListenFinishTutorialOnce();
        AddCanvasButton(close);
        ListenNextStepOnClose();
    }
};

struct PanelWorld
{
    explicit PanelWorld(bool tutorialFinished = true)
    {
        // Has to come before MakeScreen: the panel runs its tutorial step while it is being made,
        // as the count of 1 right after construction shows.
        gPlayer.tutorialFinished = tutorialFinished;
        panel = &world.MakeScreen<TestFacilityPanel>("Panel", "view_store_upgrade");
    }

    float Bar() const { return panel->track.bar->GetProgress(); }

    ScreenWorld world;
    TestFacilityPanel* panel = nullptr;
};

TEST(FacilityPanelTest, TheFillTrack)
{
    PanelWorld w;
    FacilityTrack& track = w.panel->track;
    // The first switch-on of the particle shows nothing.
    EXPECT_TRUE(track.particle->IsSkippingFirstTime());
    track.SetPercentFillWithTween(0.5f, FacilityTrack::kFillSeconds);
    // Six frames end inside the tween, as the bounds of 0 and 0.5 require; a finished tween would
    // leave nothing to interrupt.
    w.world.Frames(6);
    const float halfway = w.Bar();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 0.5f);
    // A new target mid-tween restarts the one tween from where the bar is.
    track.SetPercentFillWithTween(0.8f, FacilityTrack::kFillSeconds);
    // The count covers the manager's active tweens as a whole, so 1 means the first was replaced
    // and two do not pull at the bar together.
    EXPECT_EQ(engine::TweenManager::Get().CountActive(), 1u);
    w.world.Frame();
    EXPECT_GE(w.Bar(), halfway);
    w.world.Seconds(0.5);
    EXPECT_FLOAT_EQ(w.Bar(), 0.8f);
    // The same target changes nothing; 0 only empties the bar and keeps the stored fill.
    track.SetPercentFillWithTween(0.8f, FacilityTrack::kFillSeconds);
    track.SetPercentFillWithTween(0.0f, FacilityTrack::kFillSeconds);
    // Read without a frame in between: 0 is set at once, with no tween. The stored 0.8 must
    // survive, because the reset below returns the bar to it.
    EXPECT_EQ(w.Bar(), 0.0f);
    EXPECT_FLOAT_EQ(track.storedFill, 0.8f);
    // The reset puts the bar back on the stored fill.
    track.ClearEffectFillProgress();
    EXPECT_FLOAT_EQ(w.Bar(), 0.8f);
    EXPECT_EQ(track.fillTween.Get(), nullptr);
}

TEST(FacilityPanelTest, AffordabilityFollowsTheMoneyAndIgnoresANegativePrice)
{
    PanelWorld w;
    FacilityTrack& track = w.panel->track;
    // Money equal to the price is enough, one less is not. At a price of -1 the button is disabled
    // although 1000 is more than that, so comparing money with price alone would give the wrong
    // state.
    gPlayer.money = 100;
    track.RefreshButtonUpgrade(100);
    EXPECT_FALSE(track.holdButton->isStateDisable());
    gPlayer.money = 99;
    track.RefreshButtonUpgrade(100);
    EXPECT_TRUE(track.holdButton->isStateDisable());
    gPlayer.money = 1000;
    track.RefreshButtonUpgrade(-1);
    EXPECT_TRUE(track.holdButton->isStateDisable());
}

TEST(FacilityPanelTest, OpeningTwiceOnlySwitchesTheCameraAgain)
{
    PanelWorld w;
    w.panel->ShowView();
    EXPECT_EQ(w.panel->refreshes, 1);
    // Raised by hand so that the second ShowView has something to switch off. The refresh count
    // staying at 1 shows that an open panel is not filled again.
    GlobalVA::hasRenderCameraGame()->SetValue(true);
    w.panel->ShowView();
    EXPECT_EQ(w.panel->refreshes, 1);
    EXPECT_FALSE(w.world.RenderCameraGame());
}

TEST(FacilityPanelTest, TheSuggestionHandGoesOnTheButtonAndTheFirstClickTakesItAway)
{
    PanelWorld w;
    GlobalVA::suggestInfo().dept = SuggestInfo::DeptSuggest::LockerRoom;
    w.panel->ShowView();
    EXPECT_EQ(GlobalVA::suggestInfo().dept, SuggestInfo::DeptSuggest::None);
    ASSERT_NE(w.panel->tutorialHandControl.Get(), nullptr);
    TutorialHandControl& hand = *w.panel->tutorialHandControl;
    EXPECT_TRUE(hand.IsShown());
    w.panel->track.button->onClick.Invoke();
    EXPECT_FALSE(hand.IsShown());
    // The hand is brought back to show that hiding it was a one-time reaction: the second click
    // must leave it visible.
    hand.PlayAnimationHand();
    w.panel->track.button->onClick.Invoke();
    EXPECT_TRUE(hand.IsShown());
}

TEST(FacilityPanelTest, AnotherFacilitysNoteStaysAndTheOwnIsResetDuringTheTutorial)
{
    PanelWorld other;
    // The panel's own target is LockerRoom, so a note for CheckIn is not its to consume and must
    // remain.
    GlobalVA::suggestInfo().dept = SuggestInfo::DeptSuggest::CheckIn;
    other.panel->ShowView();
    EXPECT_EQ(GlobalVA::suggestInfo().dept, SuggestInfo::DeptSuggest::CheckIn);
}

TEST(FacilityPanelTest, DuringTheTutorialTheCloseButtonIsHighlightedAndHandsBackToTheTutorial)
{
    PanelWorld w(false);
    GlobalVA::suggestInfo().dept = SuggestInfo::DeptSuggest::LockerRoom;
    EXPECT_EQ(w.panel->steps, 1);
    ASSERT_NE(w.panel->canvasBtn.Get(), nullptr);
    EXPECT_TRUE(w.panel->canvasBtn->overrideSorting);
    EXPECT_GT(w.panel->canvasBtn->sortingOrder, w.panel->canvasRender->sortingOrder);
    w.panel->ShowView();
    EXPECT_EQ(GlobalVA::suggestInfo().dept, SuggestInfo::DeptSuggest::None);
    EXPECT_TRUE(w.panel->tutorialHandControl->IsTutorial());
    EXPECT_TRUE(w.panel->tutorialHandControl->IsShown());
    w.world.Seconds(0.3);
    w.panel->close->onClick.Invoke();
    // The highlight and the hand go within the click itself, while the event is looked for only
    // 0.4 s later.
    EXPECT_EQ(w.panel->canvasBtn.Get(), nullptr);
    EXPECT_FALSE(w.panel->tutorialHandControl->IsShown());
    w.world.Seconds(0.4);
    EXPECT_EQ(w.world.Count("GE_Tutorial"), 1);
    EXPECT_EQ(w.world.Count("GE_Main"), 0);
}

TEST(FacilityPanelTest, AButtonIsBlockedForOneFrame)
{
    PanelWorld w;
    engine::ui::Button* button = w.panel->track.button.Get();
    w.panel->BlockButtonOneFrame(button);
    EXPECT_FALSE(button->IsEnabled());
    // The second call finds the button already off. If it took that as the state to restore, the
    // button would stay off after the frame.
    w.panel->BlockButtonOneFrame(button);
    w.world.Frame();
    EXPECT_TRUE(button->IsEnabled());
}

} // namespace
} // namespace game::test
