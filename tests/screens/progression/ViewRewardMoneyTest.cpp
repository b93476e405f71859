/*
 * Tests the investor's popup, which offers a sum of money after a set time of play. InvestorWorld
 * writes the factor and the wait before it builds the popup, then sends GE_Main, because the offer
 * waits for the main screen. The tests let time run in the world and read the popup, the balance
 * and the recorded events. The last one draws the open popup and counts pixels near the expected
 * colours.
 */
#include "screens/progression/ViewRewardMoney.h"

#include "OfferWorld.h"
#include "engine/ui/Text.h"
#include "gamedata/DsMiscKey.h"
#include "tests/screens/main/ScreenPicture.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

/// Income 50 a minute, ten minutes of it on offer after two minutes of play.
struct InvestorWorld
{
    // The wait is given in minutes, as text: "2" stands for 120 seconds of play.
    explicit InvestorWorld(const char* wait = "2") : world(50.0)
    {
        // Ten times the income of 50 gives the 500 on the card.
        world.SetMisc(DsMiscKey::MultiplyMoneyRewardAd, "10");
        world.SetMisc(DsMiscKey::RewardRandomMoneyBack, wait);
        EXPECT_TRUE(world.navigation().LoadGraph("navigation"));
        popup = &world.MakePopup<ViewRewardMoney>("ViewRewardMoney", "view_reward_money", "RewardMoney");
        world.navigation().SendGameEvent("GE_Main");
    }

    OfferWorld world;
    ViewRewardMoney* popup = nullptr;
};

// The count passes 120 seconds while the mission screen is up, so the offer is held back and
// appears within two frames of the return to the main screen.
TEST(RewardMoneyTest, TheInvestorComesAfterTwoMinutesOfPlayOnceTheMainScreenIsUp)
{
    InvestorWorld i;
    i.world.Seconds(119.0);
    EXPECT_FALSE(i.popup->IsShown());
    i.world.navigation().SendGameEvent("GE_Mission");
    i.world.Seconds(3.0);
    EXPECT_FALSE(i.popup->IsShown()) << "the offer waits for the main screen";
    i.world.navigation().SendGameEvent("GE_Main");
    i.world.Frames(2);
    ASSERT_TRUE(i.popup->IsShown());
    EXPECT_EQ(i.popup->m_moneyTxt->GetText(), "500");
    EXPECT_EQ(i.world.events.back(), "GE_RewardMoney");
    EXPECT_TRUE(i.world.navigation().IsViewVisible("RewardMoney"));
    EXPECT_FALSE(i.world.navigation().IsViewVisible("RewardX2"));

    const double before = i.world.Money();
    // Both taps fall before the popup has a frame to hide, so it has to refuse the second itself.
    i.popup->m_rewardBtn->onClick.Invoke();
    i.popup->m_rewardBtn->onClick.Invoke();
    EXPECT_EQ(i.world.Money() - before, 500.0);
    EXPECT_EQ(i.world.rewardTypes, std::vector<std::string>{"reward_money"});
    i.world.Seconds(0.5);
    EXPECT_FALSE(i.popup->IsShown());
    EXPECT_EQ(i.world.events.back(), "GE_Main");
}

// Two frames with the tutorial unfinished drop the 100 seconds already counted. Another 100 are
// then too few, although 200 have passed, and 21 more bring the offer.
TEST(RewardMoneyTest, TheCountRestartsWhileTheTutorialIsUnfinished)
{
    InvestorWorld i;
    i.world.Seconds(100.0);
    i.world.info().checkFinishTutorial = false;
    i.world.Frames(2);
    EXPECT_EQ(i.popup->m_timeCounter, 0.0f);
    i.world.info().checkFinishTutorial = true;
    i.world.Seconds(100.0);
    EXPECT_FALSE(i.popup->IsShown());
    i.world.Seconds(21.0);
    EXPECT_TRUE(i.popup->IsShown());
}

// A wait of 0 switches the offer off; it does not mean at once.
TEST(RewardMoneyTest, AWaitOfNothingNeverOffers)
{
    InvestorWorld i("0");
    i.world.Seconds(5.0);
    EXPECT_FALSE(i.popup->IsShown());
}

} // namespace
} // namespace game::test

namespace game::test
{
namespace
{

// The investor's card with its offer and green accept button, drawn offscreen.
TEST(RewardMoneyPictureTest, TheInvestorsOfferIsDrawn)
{
    InvestorWorld i;
    i.world.Seconds(120.5);
    ASSERT_TRUE(i.popup->IsShown());
    // The extra time lets the popup's entrance settle before it is drawn.
    i.world.Seconds(0.4);
    std::string error;
    std::unique_ptr<engine::Texture> picture = DrawScreens(i.world.engine, error, "OFFERS_PICTURE");
    ASSERT_TRUE(picture) << error;
    // The card is centred 10 below the middle; the accept button sits right of its bottom.
    EXPECT_GT(CountNear(*picture, 306, 250, 30, 100, 0x2E3B55), 30 * 100 * 8 / 10) << "card";
    // More than eight tenths of the 20 by 30 area, 480 of 600 pixels, must be near the colour,
    // which leaves some room for other pixels.
    EXPECT_GT(CountNear(*picture, 660, 500, 20, 30, 0x4CD964), 20 * 30 * 8 / 10) << "accept";
    // Glyphs fill a small part of their box, so more than 50 of its 7,000 pixels are enough for
    // the text.
    EXPECT_GT(CountNear(*picture, 600, 315, 140, 50, 0xF2B705), 50) << "the offer in gold";
}

} // namespace
} // namespace game::test
