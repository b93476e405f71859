/*
 * Drives the offline reward popup through the loaded navigation graph and checks what it offers,
 * pays and stores. OfflineWorld sets the caps and the income, back-dates the moment of leaving,
 * builds the popup and listens for the arrival of the money. Offer opens the popup, a button
 * claims or doubles, and half a second of frames lets the hide finish before its hand-over is
 * checked. Minutes on offer stay banked in timeRewardOfflineNotReceived until they are paid, so
 * the tests with a restart or a moved clock turn on that field.
 */
#include "screens/progression/ViewOfflineReward.h"

#include "OfferWorld.h"
#include "engine/ui/Text.h"
#include "framework/ApiSystem.h"
#include "framework/VEvent.h"
#include "gamedata/DsMiscKey.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/TimeSpan.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

/// The popup in the game's navigation, with the player away for `away` minutes.
struct OfflineWorld
{
    // At the default income of 120 a minute, 90 minutes away are worth 120 * 90 = 10,800.
    explicit OfflineWorld(double away, double income = 120.0) : world(income)
    {
        // A factor of 1 keeps the offer at plain income times minutes.
        world.SetMisc(DsMiscKey::OfflineRewardFactor, "1");
        // This larger cap is the one that limits the offers: 600 minutes away are paid as 480. The
        // 120 below shows up in these tests as the normal cap text.
        world.SetMisc(DsMiscKey::MaxTimeCountOfflineEarningIap, "480");
        world.SetMisc(DsMiscKey::MaxTimeCountOfflineEarning, "120");
        EXPECT_TRUE(world.navigation().LoadGraph("navigation"));
        // The absence is made by moving the exit moment back, in minutes, not by moving the clock.
        // Nothing is banked yet, so the first offer comes from this absence alone.
        world.info().appOutMoment = GlobalVA::GetTimeStampMins() - away;
        world.info().timeRewardOfflineNotReceived = 0.0;
        popup = &world.MakePopup<ViewOfflineReward>("ViewOfflineReward", "view_offline_reward", "OfflineReward");
        arrival = world.library.Get<VEvent>("event_play_receive_money_ui");
        popup->eventPlayReceiveMoneyUI = arrival;
        // The listener captures this, so an OfflineWorld has to stay where it was built while the
        // event can fire.
        arrival->AddListener(Action([this] { ++arrivals; }));
    }

    /// As the game's root offers it.
    void Offer() { world.navigation().SendGameEvent("GE_Portal_OfflineReward"); }

    /// The game is killed and started again: the player state is read back from the file.
    void Restart() { GlobalVA::userInfoAsset()->Load(); }

    OfferWorld world;
    ViewOfflineReward* popup = nullptr;
    VEvent* arrival = nullptr;
    int arrivals = 0;
};

// One absence in minutes, the money it should offer, and the minutes that should count after the
// cap.
struct AwayCase
{
    const char* name;
    double away;
    double offered;
    double minutes;
};

class OfflineRewardAwayTest : public ::testing::TestWithParam<AwayCase>
{};

// 90 minutes offer 10,800 and pay 21,600 doubled; 600 minutes are cut to 480, offer 57,600 and pay
// 115,200.
TEST_P(OfflineRewardAwayTest, OffersTheIncomeOfTheCappedMinutesAndPaysItOnceDoubled)
{
    const AwayCase& c = GetParam();
    OfflineWorld o(c.away);
    const double before = o.world.Money();
    o.Offer();
    EXPECT_TRUE(o.popup->IsShown());
    EXPECT_NEAR(o.popup->TimeOfflineCurrent(), c.minutes, 1e-6);
    EXPECT_NEAR(o.popup->MoneyReward(), c.offered, 1e-6);
    EXPECT_EQ(o.popup->m_timeOfflineTxt->GetText(), GlobalApi::ToHourAndMinute(c.minutes) + " income:");
    EXPECT_NEAR(o.world.info().timeRewardOfflineNotReceived, c.minutes, 1e-6) << "banked at once";

    // No frame runs between the three taps, so the popup is still there for the later ones and has
    // to refuse them itself.
    o.popup->m_rewardBtn->onClick.Invoke();
    o.popup->m_rewardBtn->onClick.Invoke();
    o.popup->m_claimBtn->onClick.Invoke();
    EXPECT_NEAR(o.world.Money() - before, 2.0 * c.offered, 1e-6) << "one doubled grant, whatever else is tapped";
    EXPECT_EQ(o.world.info().timeRewardOfflineNotReceived, 0.0);
    EXPECT_EQ(OfferWorld::CountOf(o.world.attribution, "offline_earning_x2"), 1);
    EXPECT_EQ(o.world.Analytics("offline_earning_show"), 1);
    o.world.Seconds(0.5);
    EXPECT_FALSE(o.popup->IsShown());
    EXPECT_EQ(o.world.events.back(), "GE_Main") << "the hide hands back to the main screen";
    EXPECT_FALSE(GlobalVA::changeMoneyUIAsset()->Value()) << "the counter waits for the flying money";
    EXPECT_EQ(o.arrivals, 1) << "without the flight effect the money arrives with the hand-over";
}

INSTANTIATE_TEST_SUITE_P(
    Offers,
    OfflineRewardAwayTest,
    ::testing::Values(AwayCase{"NinetyMinutes", 90.0, 10'800.0, 90.0}, AwayCase{"CappedAt480", 600.0, 57'600.0, 480.0}),
    [](const ::testing::TestParamInfo<AwayCase>& info) { return std::string(info.param.name); });

// The claim comes first here: it pays the plain offer, and a double tapped afterwards adds
// nothing.
TEST(OfflineRewardTest, TheClaimPaysTheOfferOnceAndClearsTheBankedMinutes)
{
    OfflineWorld o(90.0);
    const double before = o.world.Money();
    o.Offer();
    o.popup->m_claimBtn->onClick.Invoke();
    o.popup->m_claimBtn->onClick.Invoke();
    o.popup->m_rewardBtn->onClick.Invoke();
    EXPECT_NEAR(o.world.Money() - before, 10'800.0, 1e-6);
    EXPECT_EQ(o.world.Analytics("offline_earning_claim"), 1);
    EXPECT_EQ(o.world.info().timeRewardOfflineNotReceived, 0.0);
}

// 90 banked minutes and 30 new ones make 120, worth 14,400. Banking must also restart the absence
// from that moment: counted from the first exit, the same 90 would come in twice and give 210.
TEST(OfflineRewardTest, BankedMinutesSurviveAKillWithThePopupOpenAndAreAddedToTheNextAbsence)
{
    OfflineWorld o(90.0);
    o.Offer();
    o.Restart();
    EXPECT_NEAR(o.world.info().timeRewardOfflineNotReceived, 90.0, 1e-6) << "written at once";
    o.world.MoveClock(30.0);
    auto& again = o.world.MakePopup<ViewOfflineReward>("Again", "view_offline_reward", "OfflineReward");
    // MarkTimeForCheckLogic settles the minutes, so it runs before RefreshUI. The last check below
    // calls it alone and already reads the capped sum.
    again.MarkTimeForCheckLogic();
    again.RefreshUI();
    EXPECT_NEAR(again.TimeOfflineCurrent(), 120.0, 1e-6);
    EXPECT_NEAR(again.MoneyReward(), 14'400.0, 1e-6);

    o.Restart();
    o.world.MoveClock(1'000.0);
    again.MarkTimeForCheckLogic();
    EXPECT_NEAR(again.TimeOfflineCurrent(), 480.0, 1e-6) << "the sum is capped again";
}

// With 90 minutes banked and the clock 60 back, the time away would be negative; it counts as 0
// and the banked 90 remain.
TEST(OfflineRewardTest, AClockSetBackOffersOnlyTheBankedMinutesAndPaysNoTimeTwice)
{
    OfflineWorld o(90.0);
    o.Offer();
    o.Restart();
    o.world.MoveClock(-60.0);
    o.popup->MarkTimeForCheckLogic();
    EXPECT_NEAR(o.popup->TimeOfflineCurrent(), 90.0, 1e-6) << "no time away below 0";

    // The popup is shown by hand here, so that the claim has an open popup to pay from and close.
    o.popup->RefreshUI();
    o.popup->ShowView();
    o.popup->m_claimBtn->onClick.Invoke();
    o.world.Seconds(0.5);
    // The clock returns to where the 90 minutes were banked. If the exit moment had followed the
    // clock back, these 60 minutes would be paid a second time.
    o.world.MoveClock(60.0);
    o.Offer();
    EXPECT_NEAR(o.popup->TimeOfflineCurrent(), 0.0, 1e-6) << "the clock put right again pays nothing";
}

// The claim has to stay usable at an offer of 0, since it is what clears the 90 banked minutes;
// otherwise they would be added to the next absence.
TEST(OfflineRewardTest, WithoutIncomeNothingCanBeDoubledAndTheClaimStillClearsTheBankedMinutes)
{
    OfflineWorld o(90.0, 0.0);
    const double before = o.world.Money();
    o.Offer();
    EXPECT_EQ(o.popup->MoneyReward(), 0.0);
    EXPECT_FALSE(o.popup->m_rewardBtn->interactable);
    EXPECT_TRUE(o.popup->m_claimBtn->interactable);
    o.popup->m_claimBtn->onClick.Invoke();
    EXPECT_EQ(o.world.Money(), before);
    EXPECT_EQ(o.world.info().timeRewardOfflineNotReceived, 0.0);
    EXPECT_EQ(o.world.Analytics("reward_received"), 0);
}

// 90.5 goes down to 90 and 91.5 up to 92. Rounding halves up would give 91 for the first and
// cutting would give 91 for the second, so the pair rules out both.
TEST(OfflineRewardTest, CapTextsAreWholeMinutesWithHalvesToTheEvenNeighbour)
{
    OfflineWorld o(90.0);
    const std::vector<std::pair<std::string, std::string>> cases{
        {"480", "08 hours"},
        {"90.5", GlobalApi::ToReadableStringFull(TimeSpan::FromMinutes(90))},
        {"91.5", GlobalApi::ToReadableStringFull(TimeSpan::FromMinutes(92))},
    };
    for (const auto& [cap, text] : cases)
    {
        o.world.SetMisc(DsMiscKey::MaxTimeCountOfflineEarningIap, cap);
        // The refresh reads the cap again, so one popup serves the whole list.
        o.popup->RefreshUI();
        EXPECT_EQ(o.popup->m_timeMaxExtendedTxt->GetText(), text) << cap;
    }
    EXPECT_EQ(o.popup->m_timeMaxNormalTxt->GetText(), "02 hours");
}

TEST(OfflineRewardTest, TheAuthoredCapIsPositiveSoNoAbsenceIsPaidWithoutLimit)
{
    // A plain OfferWorld keeps the authored table, where OfflineWorld would write 480 over the
    // cap. The fallback of 0 makes a missing key fail too.
    OfferWorld world;
    EXPECT_GT(GlobalVA::dsMiscAsset()->GetValueFloat(DsMiscKey::MaxTimeCountOfflineEarningIap, 0.0f), 0.0f);
}

} // namespace
} // namespace game::test
