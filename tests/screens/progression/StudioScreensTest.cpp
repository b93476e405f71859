/*
 * Runs the second-studio offer, the studio carousel and the earning greeting inside the game
 * started headless by `ProgressionWorld`. A test sets the player's money or studio, sends the game
 * event that opens a screen, lets frames pass and presses buttons by invoking `onClick`. Results
 * are read from the screen, the player state, the recorded events and the save file. A successful
 * payment takes the game scene down and loads it again, so a test that goes on waits for the
 * controller to vanish, then for the ready scene, and looks its screens up again.
 */
#include "ProgressionWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Text.h"
#include "framework/BoolAsset.h"
#include "framework/VEvent.h"
#include "framework/VUtils.h"
#include "framework/VisualState.h"
#include "gamedata/DesignRows.h"
#include "gamedata/InfoStudioAsset.h"
#include "presentation/ButtonAnimation.h"
#include "presentation/GameUtilities.h"
#include "screens/progression/ViewNewEarningMultiplier.h"
#include "screens/progression/ViewNextStudio.h"
#include "screens/progression/ViewUnlockCity.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::test
{
namespace
{

double Price()
{
    return StudioSwitchView::SecondStudio()->money.numberValue();
}

// Goes through the controller instance at the time of the call: after a studio switch a new call
// gives the new scene's screen, while a reference kept from before belongs to the scene that is
// gone.
ViewUnlockCity& Offer()
{
    return ProgressionWorld::Screen<ViewUnlockCity>(&Vexa_Controller::viewUnlockCity);
}

ViewNextStudio& Carousel()
{
    return ProgressionWorld::Screen<ViewNextStudio>(&Vexa_Controller::viewNextStudio);
}

ViewNewEarningMultiplier& Greeting()
{
    return ProgressionWorld::Screen<ViewNewEarningMultiplier>(&Vexa_Controller::viewNewEarningMultiplier);
}

/// The offer opened with `scale` times the second studio's price plus `extra` in money.
struct OfferWorld : ProgressionWorld
{
    // With `justShort` the player gets the largest double below the amount, so a refusal shows
    // that the comparison with the price has no tolerance. The type is in the unnamed namespace
    // and separate from the `OfferWorld` class of OfferWorld.h.
    explicit OfferWorld(double scale, bool justShort = false)
    {
        const double money = Price() * scale;
        // Money has to be set before the event, because the offer picks its affordable or
        // unaffordable look when it opens and keeps it.
        SetMoney(justShort ? std::nextafter(money, 0.0) : money);
        Send("GE_UnlockCity");
        Frames(2);
    }
};

TEST(StudioScreensTest, MoneyEqualToThePriceLooksAffordableAndExploreMovesToTheSecondStudio)
{
    OfferWorld world(1.0);
    ViewUnlockCity& offer = Offer();
    EXPECT_TRUE(offer.IsShown());
    EXPECT_EQ(offer.m_exploreVs->State(), ViewUnlockCity::kAffordable);
    EXPECT_EQ(offer.m_valueIncomeTxt->GetText(), "x8 Income");
    EXPECT_TRUE(GlobalVA::hasRenderCameraGame()->Value()) << "the offer leaves the world camera alone";

    offer.m_exploreNowBtn->onClick.Invoke();
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_CheckPlayingStudio2));
    EXPECT_EQ(ProgressionWorld::Money(), 500.0) << "paid, and the new studio starts from 500";
    // No frame has run since the click, so the save must have been written inside the click
    // handler itself.
    const nlohmann::json saved = world.SavedNow();
    EXPECT_EQ(saved.value("currentStudioStay", 0), 2) << "written before the switch, so a kill keeps it";
    EXPECT_EQ(saved["money"].value("number", 0.0), 500.0);
    EXPECT_FALSE(offer.IsShown());
    const std::vector<std::string> analytics = world.AnalyticsEvents();
    EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "studio_unlock"), 1);

    // Waiting for the controller to go first matters: `RunUntilReady` alone could be met by the
    // old scene, which is still there right after the click.
    ASSERT_TRUE(world.RunUntil([] { return Vexa_Controller::instance() == nullptr; }, 60)) << "the scene goes";
    ASSERT_TRUE(world.RunUntilReady());
    world.Frames(10);
    EXPECT_EQ(world.Count("GE_Main"), 0) << "the studio switch hands over to the greeting, not the main screen";
    EXPECT_EQ(world.Visible(), (std::vector<std::string>{"Main", "NewEarningMultiplier"}));
    ViewNewEarningMultiplier& greeting = Greeting();
    EXPECT_TRUE(greeting.IsShown());
    EXPECT_EQ(greeting.m_nameStudioTxt->GetText(), "Beach Arena");
    EXPECT_EQ(greeting.m_earningMultiplierTxt->GetText(), "X8");
}

TEST(StudioScreensTest, OneShortOfThePriceIsRefusedAndTheOfferStays)
{
    OfferWorld world(1.0, true);
    ViewUnlockCity& offer = Offer();
    EXPECT_EQ(offer.m_exploreVs->State(), ViewUnlockCity::kUnaffordable);
    EXPECT_EQ(offer.m_priceUnlockTxt->GetText(), SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(Price()));
    offer.m_exploreNowBtn->onClick.Invoke();
    world.Frames(2);
    EXPECT_FALSE(ApiSystem::Execute<bool>(UserInfo::CMD_CheckPlayingStudio2));
    EXPECT_EQ(ProgressionWorld::Money(), std::nextafter(Price(), 0.0));
    EXPECT_TRUE(offer.IsShown());
    EXPECT_NE(Vexa_Controller::instance(), nullptr);

    // Money earned while it is open does not change the look, but the payment decides.
    ProgressionWorld::SetMoney(Price());
    world.Frames(2);
    EXPECT_EQ(offer.m_exploreVs->State(), ViewUnlockCity::kUnaffordable);
    offer.m_exploreNowBtn->onClick.Invoke();
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_CheckPlayingStudio2));
}

TEST(StudioScreensTest, InTheSecondStudioExploreDoesNothing)
{
    OfferWorld world(2.0);
    // Twice the price rules out lack of money as the reason for the refusal; the studio number is
    // what stops the purchase.
    ProgressionWorld::player().currentStudioStay = 2;
    Offer().m_exploreNowBtn->onClick.Invoke();
    world.Frames(2);
    EXPECT_EQ(ProgressionWorld::Money(), Price() * 2.0);
    EXPECT_TRUE(Offer().IsShown());
}

TEST(StudioScreensTest, TheMultiplierLineAndTheBackButton)
{
    OfferWorld world(0.0);
    (*GlobalVA::dsStudioInformation())[1].earningMultiplier = 3;
    // The row at index 1 is the second studio's. The offer is already open when its multiplier
    // changes, so the text is refreshed by hand.
    Offer().RefreshUI();
    EXPECT_EQ(Offer().m_valueIncomeTxt->GetText(), "x3 Income");
    Offer().m_exitBtn->onClick.Invoke();
    world.Seconds(0.5);
    EXPECT_EQ(world.Count("GE_Main"), 1);
    EXPECT_FALSE(Offer().IsShown());
}

TEST(StudioScreensTest, TheCarouselOpensOnTheStudioPlayedAndItsUnlockButtonFollowsTheMoney)
{
    ProgressionWorld world;
    // One step below the price, so the second cell starts with a disabled button and the later
    // change to exactly the price is the smallest one that can enable it.
    ProgressionWorld::SetMoney(std::nextafter(Price(), 0.0));
    ProgressionWorld::Send("GE_Prestige");
    world.Frames(3);
    ViewNextStudio& view = Carousel();
    ScrollFocus_NextStudio::ScrollView& list = *view.m_scrollView;
    EXPECT_TRUE(view.IsShown());
    EXPECT_FALSE(GlobalVA::hasRenderCameraGame()->Value());
    EXPECT_EQ(list.SelectedIndex(), 0);
    EXPECT_EQ(view.m_groupNode->State(), 0);
    ASSERT_EQ(list.GetCells().size(), 3u);
    ScrollFocus_NextStudio::Cell& urban = *list.GetCells()[0];
    ScrollFocus_NextStudio::Cell& tropical = *list.GetCells()[1];
    ScrollFocus_NextStudio::Cell& soon = *list.GetCells()[2];
    EXPECT_EQ(urban.m_vsContentStudio->State(), ScrollFocus_NextStudio::Cell::kOwned);
    EXPECT_EQ(urban.m_txtTitle->GetText(), "URBAN STUDIO");
    EXPECT_EQ(urban.m_txtEarningValue->GetText(), "X1");
    EXPECT_EQ(tropical.m_vsContentStudio->State(), ScrollFocus_NextStudio::Cell::kLocked);
    EXPECT_EQ(tropical.m_txtTitle->GetText(), "TROPICAL STUDIO");
    EXPECT_EQ(tropical.m_txtEarningValue->GetText(), "X8");
    EXPECT_EQ(tropical.m_txtMoneyUnlock->GetText(), SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(Price()));
    EXPECT_EQ(soon.m_vsContentStudio->State(), ScrollFocus_NextStudio::Cell::kPlaceholder);
    EXPECT_EQ(soon.m_txtTitle->GetText(), "COMING SOON!");
    EXPECT_EQ(tropical._btnAnimUpgradeStudio->currentState, ButtonAnimation::AnimationState::Disabled);

    // A press while short changes nothing: the payment is refused.
    tropical.m_btnUpgrade->onClick.Invoke();
    EXPECT_FALSE(ApiSystem::Execute<bool>(UserInfo::CMD_CheckPlayingStudio2));
    EXPECT_TRUE(view.IsShown());

    ProgressionWorld::SetMoney(Price());
    // The cell reacts to the change event, not to the next frame: none runs between this trigger
    // and the check of the button.
    VUtils::SafeTrigger(GlobalVA::userMoneyOnChange());
    EXPECT_EQ(tropical._btnAnimUpgradeStudio->currentState, ButtonAnimation::AnimationState::Normal)
        << "the money reached the price while the carousel is open";
}

TEST(StudioScreensTest, SelectingTheCurrentCellDoesNotScrollAClickScrollsInAThirdOfASecond)
{
    ProgressionWorld world;
    ProgressionWorld::Send("GE_Prestige");
    world.Frames(3);
    ScrollFocus_NextStudio::ScrollView& list = *Carousel().m_scrollView;
    engine::ui::Scroller& scroller = *list.GetScroller();
    // The start-up selection of the first cell has run its course.
    world.Seconds(0.4);
    list.SelectCell(0);
    EXPECT_FALSE(scroller.IsMoving());
    // Three cells make 0 to 2 the valid range; 7 and -1 are ignored and not clamped, as clamping 7
    // would have selected 2.
    list.SelectCell(7);
    list.SelectCell(-1);
    EXPECT_EQ(list.SelectedIndex(), 0) << "out of range";
    list.GetCells()[1]->button->onClick.Invoke();
    // The selection and the group state change at the click, while the scroll towards the cell is
    // still under way.
    EXPECT_EQ(list.SelectedIndex(), 1);
    EXPECT_EQ(Carousel().m_groupNode->State(), 1);
    EXPECT_TRUE(scroller.IsMoving());
    // The two waits bracket the third of a second: still moving at 0.3 s, at rest by 0.4 s, at
    // position 1, the index of the chosen cell.
    world.Seconds(0.3);
    EXPECT_TRUE(scroller.IsMoving());
    world.Seconds(0.1);
    EXPECT_FALSE(scroller.IsMoving());
    EXPECT_FLOAT_EQ(scroller.GetPosition(), 1.0f);
    EXPECT_NEAR(list.GetCells()[1]->CurrentPosition(), 0.5f, 1e-4f) << "the selected cell sits in the middle";
    list.SelectNextCell();
    EXPECT_EQ(list.SelectedIndex(), 2);
    list.SelectNextCell();
    EXPECT_EQ(list.SelectedIndex(), 2);

    Carousel().m_exitBtn->onClick.Invoke();
    EXPECT_TRUE(GlobalVA::hasRenderCameraGame()->Value());
    world.Seconds(0.5);
    EXPECT_EQ(world.Count("GE_Main"), 1);
}

TEST(StudioScreensTest, InTheSecondStudioTheCarouselOpensOnItAndBothStudiosAreOwned)
{
    ProgressionWorld world;
    // Set before the event, since the carousel chooses its opening cell and the owned states from
    // it as it opens.
    ProgressionWorld::player().currentStudioStay = 2;
    ProgressionWorld::Send("GE_Prestige");
    world.Frames(3);
    ScrollFocus_NextStudio::ScrollView& list = *Carousel().m_scrollView;
    EXPECT_EQ(list.SelectedIndex(), 1);
    EXPECT_EQ(list.GetCells()[0]->m_vsContentStudio->State(), ScrollFocus_NextStudio::Cell::kOwned);
    EXPECT_EQ(list.GetCells()[1]->m_vsContentStudio->State(), ScrollFocus_NextStudio::Cell::kOwned);
    EXPECT_EQ(list.GetCells()[1]->m_txtMoneyUnlock->GetText(), "");
}

TEST(StudioScreensTest, TheCarouselUnlockSwitchesStudiosWithoutHandingBackToTheMainScreen)
{
    ProgressionWorld world;
    ProgressionWorld::SetMoney(Price());
    ProgressionWorld::Send("GE_Prestige");
    world.Frames(3);
    Carousel().m_scrollView->GetCells()[1]->m_btnUpgrade->onClick.Invoke();
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_CheckPlayingStudio2));
    EXPECT_EQ(world.SavedNow().value("currentStudioStay", 0), 2);
    // The carousel had switched the camera off, so buying from it has to switch it on again, as
    // leaving by the exit button does.
    EXPECT_TRUE(GlobalVA::hasRenderCameraGame()->Value());
    ASSERT_TRUE(world.RunUntil([] { return Vexa_Controller::instance() == nullptr; }, 60));
    ASSERT_TRUE(world.RunUntilReady());
    world.Frames(5);
    EXPECT_EQ(world.Count("GE_Main"), 0);
    EXPECT_TRUE(Greeting().IsShown());
}

TEST(StudioScreensTest, AKillDuringTheSwitchFindsTheSecondStudioSaved)
{
    // A second folder stands for the disk at the moment of the kill; whatever the first world
    // writes afterwards cannot reach it.
    const std::filesystem::path copy = StartupWorld::MakeDataDir();
    {
        OfferWorld world(1.0);
        Offer().m_exploreNowBtn->onClick.Invoke();
        world.Frames(2);
        ASSERT_EQ(Vexa_Controller::instance(), nullptr) << "in the middle of the switch";
        // The process dies here: only what is on disk now survives.
        std::filesystem::create_directories(copy);
        std::filesystem::copy(world.dataDir, copy, std::filesystem::copy_options::recursive);
    }
    // Starts from the copied save instead of the default new player. The first world is destroyed
    // by the end of the block, as both use the same global player state and controller.
    ProgressionWorld next(copy);
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_CheckPlayingStudio2));
    EXPECT_EQ(ProgressionWorld::Money(), 500.0);
    EXPECT_EQ(GlobalVA::infoStudioAsset()->m_currentStudioInformation()->earningMultiplier, 8);
}

TEST(StudioScreensTest, TheGreetingLeadsToTheRatingUntilTheGameIsRated)
{
    for (bool rated : {false, true})
    {
        ProgressionWorld world;
        ProgressionWorld::player().isRated = rated;
        ProgressionWorld::Send("GE_NewEarningMultiplier");
        world.Frames(2);
        ViewNewEarningMultiplier& greeting = Greeting();
        ASSERT_TRUE(greeting.IsShown()) << rated;
        EXPECT_EQ(greeting.m_nameStudioTxt->GetText(), "City Gym");
        EXPECT_EQ(greeting.m_earningMultiplierTxt->GetText(), "X1");
        greeting.ClickBackBtn();
        EXPECT_TRUE(greeting.IsHiding());
        // The second press and the `ShowView` fall into the running hide; neither may reverse it
        // or send the hand-over twice.
        greeting.m_backBtn->onClick.Invoke();
        greeting.ShowView();
        EXPECT_TRUE(greeting.IsHiding()) << "a show during the hide only refreshes the texts";
        world.Seconds(0.5);
        EXPECT_FALSE(greeting.IsShown());
        // An unrated game goes to the rating with no `GE_Main`; a rated one goes straight to the
        // main screen. Exactly one of the two events is sent.
        EXPECT_EQ(world.Count("GE_Portal_Rating"), rated ? 0 : 1);
        EXPECT_EQ(world.Count("GE_Main"), rated ? 1 : 0) << "once, whatever the clicks";
        const std::vector<std::string> visible = world.Visible();
        EXPECT_EQ(std::count(visible.begin(), visible.end(), "Rating"), rated ? 0 : 1) << "the rating pop-up";
    }
}

} // namespace
} // namespace game::test
