/*
 * Checks the arithmetic and rules of the ring manager: the fighters' stats, which punch a gesture
 * throws, hit points, stamina, and when a battle ends. Each test starts from a battle opened up to
 * the walk-out and then calls the manager directly or through its commands. Results are read back
 * from the manager's own record, from the recorded punches and from the count of endings. Chance
 * is scripted and frames are stepped by hand, so the thresholds can be checked exactly.
 */
#include "RingWorld.h"
#include "engine/camera/Screen.h"

#include <deque>

namespace game::test
{
namespace
{

class RingStatsTest : public ::testing::Test
{
protected:
    // The battle must be opened first, because the main character whose slots are replaced here is
    // taken from the manager after that call. The slots only note a name, so a gesture test sees
    // the choice of punch and no fight animation follows from it.
    RingStatsTest()
    {
        // The punches a gesture reaches, through the main character's action slots.
        world.OpenBattleToWalkOut();
        main = ring.m_mainCharCurrent.Get();
        main->behaviorActionDoAnimJab = [this] { punches.push_back("jab"); };
        main->behaviorActionDoAnimCrossLeft = [this] { punches.push_back("crossLeft"); };
        main->behaviorActionDoAnimCrossRight = [this] { punches.push_back("crossRight"); };
        main->behaviorActionDoAnimHook = [this] { punches.push_back("hook"); };
        // Each draw takes one value off the front of the script. front() on an empty deque is
        // undefined, so a test must script at least as many values as its gestures draw.
        ring.randomValue = [this] {
            const float next = script.front();
            script.pop_front();
            return next;
        };
    }

    // The world must stay declared before the ring: members are built in this order, and the
    // reference below dereferences the manager that the world's constructor creates.
    RingWorld world;
    BoxingRingManager& ring = *world.manager;
    MainCharController* main = nullptr;
    std::vector<std::string> punches;
    std::deque<float> script;
};

TEST_F(RingStatsTest, StatsComeFromTheRowsAndTheDepartmentLevels)
{
    // A department left out of the map has level -1 in the faked command, so the first case shows
    // the bare rows. In the last case the levels add 0.7 to the jab, 0.8 to the cross and 0.6 to
    // the hook of main 2, while the hit points stay at the row's 1100.
    struct Case
    {
        std::map<std::string, int> levels;
        int bossId;
        float hp;
        float jab;
        float cross;
        float hook;
        float ratio;
    };

    // Rows: main 1 = 800 hp, 4 / 6 / 8; main 2 = 1100, 5 / 7.5 / 10. Boss 2 = 160 hp.
    const Case cases[] = {
        {{}, 1, 800.0f, 4.0f, 6.0f, 8.0f, 1.0f},
        {{{"STORE01", 4}}, 1, 805.0f, 4.0f, 6.0f, 8.0f, 1.0f},
        {{{"STORE02", 9}}, 1, 800.0f, 4.0f, 6.0f, 8.0f, 0.999f},
        {{{"STORE03", 1}, {"STORE04", 2}, {"STORE05", 0}, {"STORE06", 4}}, 2, 1100.0f, 5.7f, 8.3f, 10.6f, 1.0f},
    };
    for (const Case& c : cases)
    {
        world.levels = c.levels;
        gProgress.bossId = c.bossId;
        // Loading again is what brings the new levels and boss into the record. It also has to
        // reset the running values, so hit points are full, stamina is 1, taps are 0 and the round
        // is 1 in every case.
        ASSERT_TRUE(ring.LoadConfig());
        const ViewBoxingRingUI& r = world.record();
        SCOPED_TRACE(c.bossId);
        EXPECT_FLOAT_EQ(r.maxHPMain, c.hp);
        EXPECT_FLOAT_EQ(r.currentHPMain, c.hp);
        EXPECT_NEAR(r.powerJabMain, c.jab, 1e-5f);
        EXPECT_NEAR(r.powerCrossPunchMain, c.cross, 1e-5f);
        EXPECT_NEAR(r.powerHookMain, c.hook, 1e-5f);
        EXPECT_NEAR(r.ratioStaminaCost, c.ratio, 1e-6f);
        EXPECT_EQ(r.idBoss, c.bossId);
        EXPECT_EQ(r.counterTap, 0);
        EXPECT_FLOAT_EQ(r.normalizeStaminaMain, 1.0f);
        EXPECT_EQ(ring.stage, c.bossId);
        EXPECT_EQ(ring.round, 1);
    }
    // The record still holds the last case here, which is why boss 2's hit points and reward are
    // expected. The reward is compared by address: the record points at the row's own amount and
    // holds no copy.
    EXPECT_FLOAT_EQ(world.record().maxHPBoss, 160.0f);
    ASSERT_NE(world.record().rewardMoney, nullptr);
    EXPECT_EQ(world.record().rewardMoney, &DesignParse::GetCurrentBossInfo(2)->rewardMoney);
}

TEST_F(RingStatsTest, TapsSplitIntoHooksCrossesAndJabsByHalfTheScreen)
{
    // A tap exactly on the middle counts as the left half, and one pixel further as the right.
    const float half = static_cast<float>(engine::Screen::Width()) * 0.5f;
    engine::GestureRecord left;
    left.position = {half, 100.0f};
    engine::GestureRecord right;
    right.position = {half + 1.0f, 100.0f};
    // One value per tap. On the left 0.2 still gives a hook, 0.2001 and 0.6 a cross, and 0.6001 a
    // jab; on the right 0.3 gives a cross and 1.0 a jab. Both limits therefore belong to the lower
    // band.
    script = {0.2f, 0.2001f, 0.6f, 0.6001f, 0.3f, 1.0f};
    for (const engine::GestureRecord* touch : {&left, &left, &left, &left, &right, &right})
    {
        ASSERT_TRUE(ApiSystem::Execute<bool>(BoxingRingManager::CMD_HandleActionTap, *touch));
    }
    // Swipe left throws the right cross, swipe right the left one.
    EXPECT_EQ(punches, (std::vector<std::string>{"hook", "crossRight", "crossRight", "jab", "crossLeft", "jab"}));
    EXPECT_EQ(world.record().counterTap, 6);
    // At the largest int the counter has to stay put, as one more increment would overflow.
    world.record().counterTap = std::numeric_limits<int>::max();
    script = {1.0f};
    ring.HandleActionTap(left);
    EXPECT_EQ(world.record().counterTap, std::numeric_limits<int>::max());
}

TEST_F(RingStatsTest, GestureEventsPunchOnlyOnceTheDuelHasStarted)
{
    auto& navigation = engine::ui::UiNavigation::Get();
    navigation.SendGameEvent("Boxing_Tap");
    EXPECT_TRUE(punches.empty());
    ASSERT_TRUE(RingWorld::Run(BoxingRingManager::CMD_StartDual));
    EXPECT_TRUE(ring._startTakeEvent);
    // The script is empty in this test, so a tap event has to reach the jab without drawing a
    // random value. The unknown last event adds no punch, which leaves four for five events.
    for (const char* event : {"Boxing_Tap", "Boxing_SwipeLeft", "Boxing_SwipeRight", "Boxing_SwipeUp", "Boxing_Other"})
    {
        navigation.SendGameEvent(event);
    }
    EXPECT_EQ(punches, (std::vector<std::string>{"jab", "crossRight", "crossLeft", "hook"}));
    EXPECT_EQ(ring.PhaseName(), "duel");
}

TEST_F(RingStatsTest, HpAtExactlyZeroKnocksOut)
{
    ViewBoxingRingUI& r = world.record();
    // 10 - 9.5 leaves 0.5 of 20, which is 0.025. The next 0.5 lands exactly on zero, and that
    // already counts as the knockout.
    r.currentHPMain = 10.0f;
    r.maxHPMain = 20.0f;
    EXPECT_FALSE(ring.MainDealWithDamageTake(9.5f));
    EXPECT_FLOAT_EQ(r.normalizeHpMain, 0.025f);
    EXPECT_TRUE(ring.MainDealWithDamageTake(0.5f));
    EXPECT_FLOAT_EQ(r.currentHPMain, 0.0f);
    EXPECT_EQ(ring.endings(), 1);
}

TEST_F(RingStatsTest, GodModeKnocksTheBossOutWithAnyPunch)
{
    ring.m_godMod = true;
    EXPECT_TRUE(ring.CoreBossDealWithHit(0.1f));
    EXPECT_FLOAT_EQ(world.record().currentHPBoss, 0.0f);
    EXPECT_TRUE(ring.lastBattleWon());
    EXPECT_EQ(world.Count(BoxingRingManager::CMD_ViewBoxingRing_ShowEffectKO), 1);
    EXPECT_EQ(ring.m_bossCurrent->animTrigger(), AnimHash::KnockedOutTrigger);
    EXPECT_TRUE(ring.m_bossCurrent->isDeath);
    EXPECT_EQ(ring.m_mainCharCurrent->animTrigger(), AnimHash::VictoryTrigger);
}

TEST_F(RingStatsTest, TheTutorialsBossCannotBeHurtThenNotKnockedOut)
{
    gProgress.tutorialFinished = false;
    gProgress.tutorialId = "INTRO";
    gProgress.tutorialType = "A96";
    const float full = world.record().currentHPBoss;
    EXPECT_FALSE(ring.BossDealWithDamageTake(5.0f));
    EXPECT_FLOAT_EQ(world.record().currentHPBoss, full);
    // In this tutorial step even god mode, which otherwise takes the boss to zero, stops at 10 hit
    // points, and the battle has no ending.
    gProgress.tutorialType = "A97";
    ring.m_godMod = true;
    EXPECT_FALSE(ring.BossDealWithDamageTake(5.0f));
    EXPECT_FLOAT_EQ(world.record().currentHPBoss, 10.0f);
    ring.BossDealWithStaminaTake(0.5f);
    EXPECT_FLOAT_EQ(world.record().normalizeStaminaBoss, 1.0f);
    EXPECT_EQ(ring.endings(), 0);
}

TEST_F(RingStatsTest, StaminaComesBackHalfASecondAfterTheLastLossAndStaysInRange)
{
    ViewBoxingRingUI& r = world.record();
    // Taking 2 from a full bar of 1 stops at 0 instead of going to -1.
    ring.MainDealWithStaminaTake(2.0f);
    EXPECT_FLOAT_EQ(r.normalizeStaminaMain, 0.0f);
    world.Tick(29); // under 0.5 s: not yet
    EXPECT_FLOAT_EQ(r.normalizeStaminaMain, 0.0f);
    world.Tick(61);
    // The tolerance is a little more than one frame's gain, so the exact frame on which
    // regeneration starts does not matter.
    EXPECT_NEAR(r.normalizeStaminaMain, 0.019075f, 0.0004f);
    r.normalizeStaminaMain = 0.9999f;
    world.Tick(10);
    EXPECT_FLOAT_EQ(r.normalizeStaminaMain, 1.0f);
    // A negative loss would add stamina; the upper limit holds it at 1.
    ring.MainDealWithStaminaTake(-3.0f);
    EXPECT_FLOAT_EQ(r.normalizeStaminaMain, 1.0f);
    // No regeneration once knocked out.
    r.normalizeStaminaBoss = 0.5f;
    // Only the normalized health is set to zero, and that is enough to hold the boss's stamina at
    // one half.
    r.normalizeHpBoss = 0.0f;
    world.Tick(120);
    EXPECT_FLOAT_EQ(r.normalizeStaminaBoss, 0.5f);
}

TEST_F(RingStatsTest, HitReactionsFollowThePunchUnlessCancelled)
{
    // The health is set far above the two hits of 1, so neither can end the battle.
    world.record().currentHPMain = 1000.0f;
    world.record().maxHPMain = 1000.0f;
    ring.SetMainCharGetHitFromJab(1.0f);
    EXPECT_FLOAT_EQ(world.record().currentHPMain, 999.0f);
    EXPECT_FALSE(ring.m_mainCharCurrent->isDeath);
    // Cancelling the reaction does not cancel the damage: the hook still takes the health from 999
    // to 998.
    ring.cancelHitAnim = true;
    ring.SetMainCharGetHitFromHook(1.0f);
    EXPECT_FLOAT_EQ(world.record().currentHPMain, 998.0f);
    EXPECT_EQ(ring.endings(), 0);
}

} // namespace
} // namespace game::test
