#include "screens/main/ViewStoreUnlock.h"

#include "ScreenWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/VEvent.h"
#include "framework/VisualState.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/DesignTables.h"
#include "gamedata/SuggestInfo.h"
#include "gym/MapManager.h"
#include "presentation/ButtonAnimation.h"
#include "presentation/TutorialHandControl.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

/// The unlock popup over the authored layout, with "unlockDept" as a stand-in that pays from the fake
/// player's money.
struct UnlockWorld
{
    // The popup gets its money event before StartComponent, and both commands are registered
    // before a test can click unlock.
    UnlockWorld()
    {
        popup = &world.MakeScreen<ViewStoreUnlock>("ViewStoreUnlock", "view_store_unlock", false);
        popup->userMoneyOnChange = GlobalVA::userMoneyOnChange();
        popup->StartComponent();
        room = std::make_shared<DeptDetails>();
        room->id = "STORE02";
        room->dsDept = world.library.Get<DsDeptAsset>("ds_dept_store02");
        ApiSystem::AddCommand(
            UserInfo::CMD_UnlockDept,
            CommandHandler([](ArgList args) -> Dynamic {
                // A missing price arrives as null and becomes -1, which the next check refuses.
                // Otherwise a room without a price would be unlocked for nothing.
                const double price = args[1].IsNull() ? -1.0 : args.Get<Money>(1).numberValue();
                // Strictly less, so a balance equal to the price is accepted. Nothing is changed
                // on refusal.
                if (price < 0.0 || gPlayer.money < price)
                {
                    return false;
                }
                gPlayer.money -= price;
                gPlayer.unlocked.insert(args.Get<std::string>(0));
                return true;
            }),
            true);
        ApiSystem::AddCommand(
            MapManager::CMD_MapManager_ReloadBoxingRingModel,
            CommandHandler([](ArgList) -> Dynamic {
                // Only the command name is recorded, which lets a test prove that the ring model
                // reload was requested without a map being present.
                gPlayer.executed.push_back(MapManager::CMD_MapManager_ReloadBoxingRingModel);
                return true;
            }),
            true);
    }

    bool Disabled() const { return popup->_btnAnim->isStateDisable(); }

    // Writes the balance and raises the change event, as the popup's button look is expected to
    // react to the event while it stays open.
    void MoneyChanges(double money)
    {
        gPlayer.money = money;
        GlobalVA::userMoneyOnChange()->Trigger();
    }

    ScreenWorld world;
    ViewStoreUnlock* popup = nullptr;
    std::shared_ptr<DeptDetails> room;
};

TEST(ViewStoreUnlockTest, ShowsTheRoomsNameIconAndPrice)
{
    UnlockWorld w;
    w.popup->ShowView(w.room, 1);
    EXPECT_TRUE(w.popup->IsShown());
    EXPECT_EQ(w.popup->m_storeNameTxt->GetText(), "Treadmill Hall ROOM");
    EXPECT_EQ(w.popup->m_unlockMoneyTxt->GetText(), "1,500");
    EXPECT_EQ(w.popup->m_vsIcon->State(), 1);
    // The gym stays visible behind the popup.
    EXPECT_TRUE(w.world.RenderCameraGame());
}

TEST(ViewStoreUnlockTest, TheUnlockButtonIsNormalFromExactlyThePrice)
{
    UnlockWorld w;
    // One below the price of 1,500. The balance then moves to 1500 and back to 1499, so the look
    // has to switch in both directions at the exact boundary.
    gPlayer.money = 1499;
    w.popup->ShowView(w.room, 1);
    EXPECT_TRUE(w.Disabled());
    w.MoneyChanges(1500);
    EXPECT_FALSE(w.Disabled());
    w.MoneyChanges(1499);
    EXPECT_TRUE(w.Disabled());
}

TEST(ViewStoreUnlockTest, AnUnlockClosesAndHandsBackAfterTheHideClip)
{
    UnlockWorld w;
    gPlayer.money = 2000;
    w.popup->ShowView(w.room, 1);
    w.world.Seconds(0.3);
    w.popup->m_unlockBtn->onClick.Invoke();
    // 2000 minus the price of 1500. The popup counts as not shown at once, while the hand-back has
    // to wait for the hide clip.
    EXPECT_EQ(gPlayer.money, 500);
    EXPECT_FALSE(w.popup->IsShown());
    EXPECT_EQ(gPlayer.impactVibrations, 1);
    EXPECT_TRUE(w.world.Executed(MapManager::CMD_MapManager_ReloadBoxingRingModel));
    // GE_Main must be absent 0.2 s after the click and present after 0.35 s, which brackets the
    // end of the hide clip. An event sent at the click itself would fail the first check.
    w.world.Seconds(0.2);
    EXPECT_EQ(w.world.Count("GE_Main"), 0);
    w.world.Seconds(0.15);
    EXPECT_EQ(w.world.Count("GE_Main"), 1);
}

TEST(ViewStoreUnlockTest, ARefusedUnlockKeepsThePopupOpen)
{
    UnlockWorld w;
    gPlayer.money = 100;
    w.popup->ShowView(w.room, 1);
    // Calls the handler directly with 100 against a price of 1,500, so the refusal comes from the
    // command and not from the button's look.
    w.popup->ClickUnlockButton();
    EXPECT_TRUE(w.popup->IsShown());
    EXPECT_EQ(gPlayer.impactVibrations, 0);
}

TEST(ViewStoreUnlockTest, ReopeningDuringTheTimedCloseDropsItsHandBack)
{
    UnlockWorld w;
    w.popup->ShowView(w.room, 1);
    w.popup->ClickCloseView();
    // 0.1 s is still inside the hide clip, so the close is pending when the popup is shown again.
    // The full second afterwards is long enough for a leftover hand-back to show up as a GE_Main
    // event.
    w.world.Seconds(0.1);
    w.popup->ShowView(w.room, 1);
    w.world.Seconds(1.0);
    EXPECT_EQ(w.world.Count("GE_Main"), 0);
    EXPECT_TRUE(w.popup->IsShown());
}

TEST(ViewStoreUnlockTest, ARoomWithoutAnUnlockRowShowsADashAndADisabledButton)
{
    UnlockWorld w;
    // This id has no unlock row, hence no price. The huge balance proves that the button is
    // disabled by the missing price and not by lack of money.
    w.room->id = "STORE09";
    gPlayer.money = 1e9;
    w.popup->ShowView(w.room, 1);
    EXPECT_EQ(w.popup->m_unlockMoneyTxt->GetText(), "-");
    EXPECT_TRUE(w.Disabled());
    w.popup->ClickUnlockButton();
    EXPECT_TRUE(w.popup->IsShown());
}

TEST(ViewStoreUnlockTest, TheSuggestionHandSitsOnUnlockUntilAnyButtonIsPressed)
{
    UnlockWorld w;
    GlobalVA::suggestInfo().dept = SuggestInfo::DeptSuggest::Dept;
    w.popup->ShowView(w.room, 1);
    EXPECT_EQ(GlobalVA::suggestInfo().dept, SuggestInfo::DeptSuggest::None);
    // Fatal on purpose: the next lines dereference the hand control.
    ASSERT_NE(w.popup->tutorialHandControl.Get(), nullptr);
    EXPECT_TRUE(w.popup->tutorialHandControl->IsShown());
    // The hand points at unlock, yet pressing the other button must take it away as well.
    w.popup->m_nothanksBtn->onClick.Invoke();
    EXPECT_FALSE(w.popup->tutorialHandControl->IsShown());
}

TEST(ViewStoreUnlockTest, TheSuggestionIsResetButShowsNoHandDuringTheTutorial)
{
    UnlockWorld w;
    // Set after the popup was started but before ShowView, because the decision about the hand is
    // made on showing. The request is still consumed, so it does not linger until the tutorial
    // ends.
    gPlayer.tutorialFinished = false;
    GlobalVA::suggestInfo().dept = SuggestInfo::DeptSuggest::Dept;
    w.popup->ShowView(w.room, 1);
    EXPECT_EQ(GlobalVA::suggestInfo().dept, SuggestInfo::DeptSuggest::None);
    EXPECT_EQ(w.popup->tutorialHandControl.Get(), nullptr);
}

TEST(ViewStoreUnlockTest, OpeningTwiceChangesNothing)
{
    UnlockWorld w;
    w.popup->ShowView(w.room, 1);
    // The counter is sampled after the first opening, so only a reaction to the second call would
    // change it. The second room and icon must be ignored entirely while the popup is up.
    const int vibrations = gPlayer.selectionVibrations;
    auto other = std::make_shared<DeptDetails>();
    other->id = "STORE03";
    w.popup->ShowView(other, 2);
    EXPECT_EQ(w.popup->DeptId(), "STORE02");
    EXPECT_EQ(gPlayer.selectionVibrations, vibrations);
}

} // namespace
} // namespace game::test
