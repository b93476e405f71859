/*
 * Takes the ring's result screen from a fight's end to the next screen and checks what the player
 * sees and receives. A test shows a result, lets some frames pass, clicks one of the two buttons
 * and then waits for the hide clip. Payment is measured against a snapshot taken before the
 * result, so one world can serve all rows of a table. Those rows share the player's state, so
 * fields that an earlier result may have changed are set again first.
 */
#include "RingScreenWorld.h"
#include "engine/ui/Text.h"
#include "framework/VisualState.h"

namespace game::test
{
namespace
{

/// What one result paid, read off the player's counters and the counters' hold flags.
struct Paid
{
    double money = 0.0;
    int diamonds = 0;
    bool moneyHeld = false;
    bool diamondHeld = false;
};

struct Counters
{
    // Both flags are raised first, so one found down later was lowered after the snapshot. Build
    // this before showing the result, or the payment could fall into the baseline.
    Counters()
    {
        GlobalVA::changeMoneyUIAsset()->SetValue(true);
        GlobalVA::changeDiamondUIAsset()->SetValue(true);
        money = RingScreenWorld::player().money.numberValue();
        diamonds = RingScreenWorld::player().diamond;
    }

    Paid Now() const
    {
        // Amounts are differences from the snapshot, while held is the inverse of the asset's
        // current value. A second call measures from the same baseline and gives the total so far,
        // not the step since the last call.
        return {
            RingScreenWorld::player().money.numberValue() - money,
            RingScreenWorld::player().diamond - diamonds,
            !GlobalVA::changeMoneyUIAsset()->Value(),
            !GlobalVA::changeDiamondUIAsset()->Value()};
    }

    double money = 0.0;
    int diamonds = 0;
};

// The single-precision 0.2 widened to double. A loss at 1,000 pays 200.00000298, which
// EXPECT_DOUBLE_EQ would not accept as 1000 * 0.2.
constexpr double kLossShare = 0.20000000298023224;

TEST(ViewBoxingRingResultTest, EachResultPaysItsRewardOnceOrDoubledWithItsTextAndHeldCounter)
{
    struct Case
    {
        const char* name;
        bool isWin;
        int round;
        bool doubled;
        // What the player's counters must gain, which need not match the texts: a boss win shows
        // +1,000 but adds no money, and a loss shows 5 diamonds but adds none.
        double money;
        int diamonds;
        const char* moneyText;
        const char* diamondText;
        int rewardState;
    };

    // R = 1,000. The stage boss is fought in round 5; a win before it is the design's other case.
    const Case cases[] = {
        {"boss win, no thanks", true, 5, false, 0.0, 5, "+1,000", "5", 1},
        {"boss win, double", true, 5, true, 0.0, 10, "+1,000", "10", 1},
        {"loss, no thanks", false, 5, false, 1000.0 * kLossShare, 0, "+200", "5", 0},
        {"loss, double", false, 3, true, 2 * 1000.0 * kLossShare, 0, "+400", "5", 0},
        {"early win, no thanks", true, 2, false, 1000.0, 0, "+1,000", "5", 0},
        {"early win, double", true, 2, true, 2000.0, 0, "+2,000", "5", 0},
    };
    RingScreenWorld world;
    ViewBoxingRing& view = RingScreenWorld::screen();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Counters before;
        world.Result(c.isWin, c.round);
        ASSERT_EQ(view.ContentState(), ViewBoxingRing::kResult);
        EXPECT_EQ(view.m_resultBattle_vsRewardTxt->State(), c.rewardState);
        EXPECT_EQ(view.m_rewardBtnVs->State(), 1);
        EXPECT_EQ(view.m_bgResultVs->State(), c.isWin ? 1 : 0);
        // The bar's state is one less than the round: round 5 gives 4, round 2 gives 1.
        EXPECT_EQ(view.m_progressResultBar->State(), std::clamp(c.round - 1, 0, 5));
        EXPECT_EQ(view.m_resultTitle->GetText(), "Stage 1");
        EXPECT_TRUE(RingScreenWorld::InState(view.m_viewAnimator.Get(), c.isWin ? "EffectKO" : "EffectLose"));
        EXPECT_EQ(before.Now().money, 0.0) << "nothing is paid before the player chooses";
        world.Frames(30);
        const int vibrations = world.Executed(RingScreenWorld::kSelection);
        RingScreenWorld::Click(c.doubled ? view.m_resultBattle_btnDoubleMoney : view.m_resultBattle_btnNoThanks);
        EXPECT_EQ(world.Executed(RingScreenWorld::kSelection), vibrations + 1);
        const Paid paid = before.Now();
        EXPECT_DOUBLE_EQ(paid.money, c.money);
        EXPECT_EQ(paid.diamonds, c.diamonds);
        EXPECT_EQ(paid.moneyHeld, c.money > 0.0);
        EXPECT_EQ(paid.diamondHeld, c.diamonds > 0);
        EXPECT_EQ(view.m_resultBattle_moneyTxt->GetText(), c.moneyText);
        EXPECT_EQ(view.m_resultBattle_diamondTxt->GetText(), c.diamondText);
        EXPECT_TRUE(RingScreenWorld::InState(
            view.m_viewAnimator.Get(), c.isWin ? "EffectResultKOHide" : "EffectResultLoseHide"));
        world.Seconds(0.5);
        EXPECT_FALSE(view.IsShown());
        EXPECT_DOUBLE_EQ(before.Now().money, c.money) << "the flight pays nothing more";
    }
}

TEST(ViewBoxingRingResultTest, OneChoicePerResultWhateverIsClickedAfterIt)
{
    struct Case
    {
        const char* name;
        bool firstDouble;
        bool secondDouble;
        int diamonds;
    };

    const Case cases[] = {
        {"no thanks twice", false, false, 5},
        {"double after no thanks", false, true, 5},
        {"no thanks after double", true, false, 10},
        {"double twice", true, true, 10},
    };
    RingScreenWorld world;
    ViewBoxingRing& view = RingScreenWorld::screen();
    RingScreenWorld::Rooms(6);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The previous row's win moved the boss on, so both fields go back to 1; otherwise the
        // check for boss 2 would start from the wrong boss.
        RingScreenWorld::player().currentBossUnlock = 1;
        RingScreenWorld::player().currentBossUserTry = 1;
        world.events.clear();
        Counters before;
        world.Result(true, 5);
        world.Frames(30);
        auto button = [&view](bool doubled) {
            return doubled ? view.m_resultBattle_btnDoubleMoney : view.m_resultBattle_btnNoThanks;
        };
        RingScreenWorld::Click(button(c.firstDouble));
        world.Seconds(0.1);
        RingScreenWorld::Click(button(c.secondDouble));
        world.Seconds(0.5);
        // The first click alone sets the amount: double after no thanks must stay at 5, where
        // paying both would give 15.
        EXPECT_EQ(before.Now().diamonds, c.diamonds);
        EXPECT_EQ(RingScreenWorld::player().currentBossUnlock, 2) << "the boss moved on once";
        EXPECT_EQ(world.Count("GE_Main"), 1);
    }
}

TEST(ViewBoxingRingResultTest, AFirstWinAgainstABossAsksForARatingAfterTheHideClip)
{
    struct Case
    {
        const char* name;
        bool isWin;
        int lastWonBoss;
        bool rated;
        const char* next;
        int bossTryAfter;
    };

    // A rating needs a win, a last beaten boss below 2 and a player who has not rated yet. The
    // other three rows each break one of these conditions.
    const Case cases[] = {
        {"first win against boss 2", true, 1, false, "GE_Rating", 2},
        {"boss 2 beaten before", true, 2, false, "GE_Main", 2},
        {"already rated", true, 1, true, "GE_Main", 2},
        {"a loss", false, 1, false, "GE_Main", 1},
    };
    RingScreenWorld world;
    ViewBoxingRing& view = RingScreenWorld::screen();
    RingScreenWorld::Rooms(6);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RingScreenWorld::player().currentBossUnlock = 2;
        RingScreenWorld::player().currentBossUserTry = c.lastWonBoss;
        RingScreenWorld::player().isRated = c.rated;
        world.events.clear();
        world.Result(c.isWin, 5, 2);
        // By now a first win and a repeated win both read 2 here, so this field can no longer tell
        // them apart when the button is clicked.
        EXPECT_EQ(RingScreenWorld::player().currentBossUserTry, c.bossTryAfter) << "recorded when shown";
        world.Frames(30);
        RingScreenWorld::Click(view.m_resultBattle_btnNoThanks);
        world.Frames(1);
        EXPECT_EQ(world.Count("GE_Rating") + world.Count("GE_Main"), 0) << "the next screen waits for the clip";
        world.Seconds(0.5);
        EXPECT_EQ(world.Count(c.next), 1);
        EXPECT_EQ(world.Count("GE_Rating") + world.Count("GE_Main"), 1);
        EXPECT_EQ(view.nextScreen(), c.next);
    }
}

TEST(ViewBoxingRingResultTest, TheBossMovesOnWithTheRoomsAndALossNeverLowersIt)
{
    struct Case
    {
        int rooms;
        int saved;
        bool isWin;
        int stored;
        bool arrow;
    };

    // The rows fit one rule: the fielded boss is the smaller of the saved one and rooms - 1, and a
    // win stores the one after it. With 5 rooms and saved 2, boss 3 is stored, and as 3 is within
    // 5 - 1 the arrow comes. With 6 rooms and saved 6, boss 5 is fielded and 6 is stored again.
    const Case cases[] = {
        // Two rooms field boss 1 only: the next one is stored, not yet shown.
        {2, 1, true, 2, false},
        {3, 1, true, 2, true},
        // Three rooms: boss 2 beaten stores 3, which needs a fourth room to be fielded.
        {3, 2, true, 3, false},
        {4, 3, true, 4, false},
        {5, 2, true, 3, true},
        {6, 5, true, 6, false},
        {6, 6, true, 6, false},
        // A loss keeps what was unlocked (fielded boss 2 of a saved 3).
        {3, 3, false, 3, false},
        {4, 2, false, 2, false},
        {6, 1, false, 1, false},
        {2, 4, false, 4, false},
    };
    RingScreenWorld world;
    ViewBoxingRing& view = RingScreenWorld::screen();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rooms << " rooms, saved " << c.saved << (c.isWin ? " win" : " loss"));
        RingScreenWorld::Rooms(c.rooms);
        RingScreenWorld::player().currentBossUnlock = c.saved;
        world.Result(c.isWin, 5);
        world.Frames(30);
        // The map's own arrow follows the rooms and the boss; count the result's alone.
        world.executed.clear();
        RingScreenWorld::Click(view.m_resultBattle_btnNoThanks);
        EXPECT_EQ(RingScreenWorld::player().currentBossUnlock, c.stored);
        EXPECT_EQ(world.Executed(RingScreenWorld::kArrow), c.arrow ? 1 : 0);
        world.Seconds(0.5);
    }
    // The stored boss comes when the rooms allow it.
    RingScreenWorld::Rooms(3);
    RingScreenWorld::player().currentBossUnlock = 3;
    // Only the rooms change between the two reads, so the fielded boss follows them without a new
    // result and without the saved 3 being written again.
    EXPECT_EQ(ApiSystem::Execute<int>(UserInfo::CMD_Boss_GetCurrentBossId), 2);
    RingScreenWorld::Rooms(4);
    EXPECT_EQ(ApiSystem::Execute<int>(UserInfo::CMD_Boss_GetCurrentBossId), 3);
}

} // namespace
} // namespace game::test
