/*
 * Checks a facility upgrade panel by opening it with its game event, invoking its buttons and
 * reading back texts, bar, highlight and hand, along with the player and facility globals that a
 * click changes. LockerWorld fills those globals, builds the screen and starts it; a case then
 * places any suggestion and calls Open. That order matters, since the tutorial highlight is
 * already in place after the start and a suggestion is consumed by opening. Levels are stored from
 * zero and shown one higher, so stored level 2 reads "3".
 */
#include "screens/main/ViewLockerRoomUpgrade.h"

#include "FacilityPanelWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Progressor.h"
#include "engine/ui/Text.h"
#include "framework/VisualState.h"
#include "gamedata/LockerRoomUIInfo.h"
#include "presentation/HoldButton.h"
#include "presentation/TutorialHandControl.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game::test
{
namespace
{

/// The locker-room panel over its authored layout, the urban studio's highest level (29) and the locker
/// table's prices.
struct LockerWorld
{
    explicit LockerWorld(int level = 0, bool tutorialFinished = true)
    {
        // The globals go in before the screen is made and started, so the start already sees the
        // level and the tutorial flag. The tutorial case relies on that when it finds the upgrade
        // highlighted before Open.
        gPlayer.tutorialFinished = tutorialFinished;
        gPlayer.money = 1e9;
        gFacilities.lockerLevel = level;
        GlobalVA::lockerRoomUIInfo()->indexMaxUpgrade = kHighest;
        panel = &world.MakeScreen<ViewLockerRoomUpgrade>("ViewLockerRoomUpgrade", "view_locker_room_upgrade", false);
        // The test hands over the money event itself, before StartComponent, so that a later
        // Trigger reaches the panel.
        panel->userMoneyOnChange = GlobalVA::userMoneyOnChange();
        panel->StartComponent();
    }

    void Open()
    {
        // The message goes straight to the panel instead of through navigation. The settling after
        // it lets the opening fill finish, so cases can compare final bar values.
        panel->OnMessage({"GE_LockerRoomUpgrade"});
        Settle();
    }

    /// The fill tween (0.25 s) and the bar's own easing after it.
    void Settle() { world.Seconds(0.6); }

    LockerRoomUIInfo& info() { return *GlobalVA::lockerRoomUIInfo(); }

    std::string Text(const engine::Ref<engine::ui::Text>& text) { return text->GetText(); }

    float Bar() { return panel->track.bar->GetProgress(); }

    // State 1 is the maximum look. One level below the highest the button does not have it until
    // the click that buys the last level.
    bool MaxLook() { return panel->m_vsBtnUpgrade->State() == 1; }

    static constexpr int kHighest = 29;
    FacilityPanelWorld world;
    ViewLockerRoomUpgrade* panel = nullptr;
};

TEST(ViewLockerRoomUpgradeTest, LevelZeroShowsAnEmptyBarAtOnceAndTheFirstLevel)
{
    LockerWorld w;
    w.Open();
    EXPECT_EQ(w.Text(w.panel->m_levelTxt), "1");
    EXPECT_EQ(w.Bar(), 0.0f);
    // With nothing to fill, no tween is left on the track, so the zero above is a resting value
    // and not the first moment of an animation.
    EXPECT_EQ(w.panel->track.fillTween.Get(), nullptr);
    EXPECT_EQ(w.Text(w.panel->m_moneyUpgradeTxt), "20");
    EXPECT_EQ(w.Text(w.panel->m_quantityTxt), "0/6");
    EXPECT_EQ(w.Text(w.panel->m_descriptionTxt), "More lockers let more customers train at once.");
    EXPECT_FALSE(w.MaxLook());
}

TEST(ViewLockerRoomUpgradeTest, TheLockersInUseAndTheWaitingLineFollowTheRoomWhileShown)
{
    LockerWorld w;
    w.Open();
    w.info().totalCustomerUsing = 4;
    w.info().customerWaiting = 3;
    w.panel->UpdateControl();
    EXPECT_EQ(w.Text(w.panel->m_quantityTxt), "4/6");
    EXPECT_EQ(w.Text(w.panel->m_waitingLineTxt), "3");
    // After the exit click the room's count goes from 4 to 5, yet another update must leave "4/6"
    // standing: a closed panel does not rewrite its texts.
    w.panel->ClickExitButton();
    w.info().totalCustomerUsing = 5;
    w.panel->UpdateControl();
    EXPECT_EQ(w.Text(w.panel->m_quantityTxt), "4/6");
}

TEST(ViewLockerRoomUpgradeTest, AClickPaysRaisesTheLevelAndFillsTheBar)
{
    LockerWorld w;
    w.Open();
    w.panel->m_upgradeBtn->onClick.Invoke();
    EXPECT_EQ(gFacilities.lockerLevel, 1);
    // The charge is the 20 shown before the click; the 32 read below is the price of the next
    // level.
    EXPECT_DOUBLE_EQ(gPlayer.money, 1e9 - 20);
    EXPECT_EQ(gPlayer.impactVibrations, 1);
    EXPECT_EQ(w.Text(w.panel->m_levelTxt), "2");
    EXPECT_EQ(w.Text(w.panel->m_moneyUpgradeTxt), "32");
    EXPECT_EQ(w.Text(w.panel->m_quantityTxt), "0/8");
    w.Settle();
    // The bar divides the stored level by one less than the highest: level 1 with a highest of 29
    // gives 1/28.
    EXPECT_FLOAT_EQ(w.Bar(), 1.0f / 28.0f);
    // Too little money: nothing changes, and the button shows it cannot be paid.
    gPlayer.money = 10;
    // The test raises the change event itself after writing the amount, so the button can refresh.
    // With 10 in hand and a price of 32, the click below must then leave level and vibration count
    // as they were.
    GlobalVA::userMoneyOnChange()->Trigger();
    EXPECT_TRUE(w.panel->track.holdButton->isStateDisable());
    w.panel->m_upgradeBtn->onClick.Invoke();
    EXPECT_EQ(gFacilities.lockerLevel, 1);
    EXPECT_EQ(gPlayer.impactVibrations, 1);
}

TEST(ViewLockerRoomUpgradeTest, OneLevelBelowTheHighestTheBarIsFullAndTheButtonStillUpgrades)
{
    // Level 28 gives 28/28, a full bar with one upgrade still to buy. A full bar therefore does
    // not mean the maximum; the button's look tells the two apart.
    LockerWorld w(LockerWorld::kHighest - 1);
    w.Open();
    EXPECT_FLOAT_EQ(w.Bar(), 1.0f);
    EXPECT_FALSE(w.MaxLook());
    w.panel->m_upgradeBtn->onClick.Invoke();
    EXPECT_EQ(gFacilities.lockerLevel, LockerWorld::kHighest);
    EXPECT_TRUE(w.MaxLook());
}

TEST(ViewLockerRoomUpgradeTest, AtTheHighestLevelItShowsMaxRefusesAndIsNeverSuggested)
{
    LockerWorld w(LockerWorld::kHighest);
    GlobalVA::suggestInfo().dept = SuggestInfo::DeptSuggest::LockerRoom;
    w.Open();
    EXPECT_TRUE(w.MaxLook());
    EXPECT_FLOAT_EQ(w.Bar(), 1.0f);
    // The note is consumed, but no hand comes.
    EXPECT_EQ(GlobalVA::suggestInfo().dept, SuggestInfo::DeptSuggest::None);
    EXPECT_EQ(w.panel->tutorialHandControl.Get(), nullptr);
    w.panel->m_upgradeBtn->onClick.Invoke();
    // The record of upgrades is checked instead of the level, so the case shows that the click did
    // not get as far as an upgrade.
    EXPECT_TRUE(gFacilities.upgrades.empty());
}

TEST(ViewLockerRoomUpgradeTest, TheSuggestionPutsTheHandOnTheUpgradeButtonUntilTheFirstClick)
{
    LockerWorld w(3);
    GlobalVA::suggestInfo().dept = SuggestInfo::DeptSuggest::LockerRoom;
    w.Open();
    ASSERT_NE(w.panel->tutorialHandControl.Get(), nullptr);
    TutorialHandControl& hand = *w.panel->tutorialHandControl;
    EXPECT_TRUE(hand.IsShown());
    // This flag tells a suggestion's hand from the tutorial's; the tutorial case expects true from
    // the same control.
    EXPECT_FALSE(hand.IsTutorial());
    w.panel->m_upgradeBtn->onClick.Invoke();
    EXPECT_FALSE(hand.IsShown());
    EXPECT_EQ(gFacilities.lockerLevel, 4);
    EXPECT_EQ(w.panel->DumpState()["hand"], false);
}

TEST(ViewLockerRoomUpgradeTest, AnotherFacilitysSuggestionIsLeftAndShowsNoHand)
{
    LockerWorld w(3);
    // A note for another facility must survive this opening, because it is addressed to a
    // different panel.
    GlobalVA::suggestInfo().dept = SuggestInfo::DeptSuggest::ParkingLot;
    w.Open();
    EXPECT_EQ(GlobalVA::suggestInfo().dept, SuggestInfo::DeptSuggest::ParkingLot);
    EXPECT_EQ(w.panel->tutorialHandControl.Get(), nullptr);
}

TEST(ViewLockerRoomUpgradeTest, TheTutorialHighlightsTheUpgradeUntilLevelTwoThenTheExit)
{
    LockerWorld w(0, false);
    ViewLockerRoomUpgrade& p = *w.panel;
    ASSERT_NE(p.canvasBtn.Get(), nullptr);
    // Comparing nodes shows which button the highlight canvas sits on. It stays on the upgrade
    // through level 1, moves to the exit at level 2 and is gone after the exit click.
    EXPECT_EQ(&p.canvasBtn->GetNode(), &p.m_upgradeBtn->GetNode());
    w.Open();
    EXPECT_TRUE(p.tutorialHandControl->IsTutorial());
    p.m_upgradeBtn->onClick.Invoke();
    EXPECT_EQ(gFacilities.lockerLevel, 1);
    EXPECT_EQ(&p.canvasBtn->GetNode(), &p.m_upgradeBtn->GetNode());
    // The step counter stands still at level 1, moves at level 2 and moves again at the exit: 0,
    // 1, 2.
    EXPECT_EQ(gFacilities.tutorialSteps, 0);
    p.m_upgradeBtn->onClick.Invoke();
    EXPECT_EQ(gFacilities.lockerLevel, 2);
    EXPECT_EQ(gFacilities.tutorialSteps, 1);
    ASSERT_NE(p.canvasBtn.Get(), nullptr);
    EXPECT_EQ(&p.canvasBtn->GetNode(), &p.m_exitBtn->GetNode());
    // The upgrade ignores input for one frame, so the hold cannot run past level 2.
    EXPECT_FALSE(p.m_upgradeBtn->IsEnabled());
    EXPECT_FALSE(p.track.holdButton->isPress());
    w.world.Frame();
    EXPECT_TRUE(p.m_upgradeBtn->IsEnabled());
    // The exit closes towards the tutorial and moves it on.
    p.m_exitBtn->onClick.Invoke();
    EXPECT_EQ(gFacilities.tutorialSteps, 2);
    EXPECT_EQ(p.canvasBtn.Get(), nullptr);
    // The closing needs time to play out before the tutorial event can be counted.
    w.world.Seconds(0.4);
    EXPECT_EQ(w.world.Count("GE_Tutorial"), 1);
}

TEST(ViewLockerRoomUpgradeTest, TheDumpNamesTheLevelPriceAndTexts)
{
    LockerWorld w(2);
    w.Open();
    const nlohmann::json dump = w.panel->DumpState();
    EXPECT_EQ(dump["shown"], true);
    // The dump carries the stored level 2 beside the shown text "3", so the two must not be mixed
    // up. The locker totals across these cases run 6, 8, 10 for stored levels 0, 1, 2.
    EXPECT_EQ(dump["level"], 2);
    EXPECT_EQ(dump["price"], 52);
    EXPECT_EQ(dump["texts"]["level"], "3");
    EXPECT_EQ(dump["texts"]["lockers"], "0/10");
    EXPECT_EQ(dump["max"], false);
}

} // namespace
} // namespace game::test
