/*
 * Checks the ring screen's static rules without building a world: the duel figures from a plain
 * record, a boss's titles and icon, and the money of a result. Some inputs lie outside the normal
 * range, so the caps and the fallback names are pinned as well.
 */
#include "ring/ViewBoxingRing.h"

#include "gamedata/ViewBoxingRingUI.h"
#include "presentation/GameUtilities.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

TEST(ViewBoxingRingTest, DuelFiguresRoundTheWeightedDamageUpAndCapBoth)
{
    struct Case
    {
        float jab, cross, hook, maxHp;
        float damage, health;
    };

    // Rounding goes up, not to the nearest. In the last row 0.2 * -10 gives -2, and a health of -5
    // comes back as it is: the caps hold at the top only.
    const Case cases[] = {
        // 0.2 * 5 + 0.6 * 5 + 0.2 * 5 = 5 exactly: no rounding.
        {5.0f, 5.0f, 5.0f, 101.0f, 5.0f, 101.0f},
        // 0.2 + 0.6 + 0.2 * 2 = 1.2: up to 2.
        {1.0f, 1.0f, 2.0f, 6500.0f, 2.0f, 6500.0f},
        {5000.0f, 5000.0f, 5000.0f, 9000.0f, ViewBoxingRing::kMaxDamage, ViewBoxingRing::kMaxHp},
        {-10.0f, 0.0f, 0.0f, -5.0f, -2.0f, -5.0f},
    };
    for (const Case& c : cases)
    {
        ViewBoxingRingUI record;
        record.powerJabMain = c.jab;
        record.powerCrossPunchMain = c.cross;
        record.powerHookMain = c.hook;
        record.maxHPMain = c.maxHp;
        EXPECT_FLOAT_EQ(ViewBoxingRing::DuelDamage(record), c.damage) << c.jab << " " << c.cross << " " << c.hook;
        EXPECT_FLOAT_EQ(ViewBoxingRing::DuelHealth(record), c.health) << c.maxHp;
    }
}

TEST(ViewBoxingRingTest, TitlesAndIconsFollowTheBossAndTheStudio)
{
    struct Case
    {
        int boss;
        bool studio2;
        const char* main;
        int icon;
    };

    // For bosses 1 to 5 the icon is boss - 1, plus 5 in the second studio: boss 2 gives 1, or 6
    // there. Outside that range the icon stays at the nearest end, while the title falls back to
    // an upper-case CHAMPION that differs from boss 5's.
    const Case cases[] = {
        {1, false, "Rookie", 0},
        {2, false, "Amateur", 1},
        {3, false, "Semi-professional", 2},
        {4, false, "Professional", 3},
        {5, false, "Champion", 4},
        {2, true, "Amateur", 6},
        {5, true, "Champion", 9},
        {0, false, "CHAMPION", 0},
        {6, false, "CHAMPION", 4},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ViewBoxingRing::MainTitle(c.boss), c.main) << c.boss;
        EXPECT_EQ(ViewBoxingRing::BossIconState(c.boss, c.studio2), c.icon) << c.boss << " " << c.studio2;
    }
    EXPECT_EQ(ViewBoxingRing::BossTitle(0, false), "CHALLENGER");
    EXPECT_EQ(ViewBoxingRing::BossTitle(6, true), "CHALLENGER");
    // The second studio has its own boss 2; the others keep their names.
    EXPECT_NE(ViewBoxingRing::BossTitle(2, true), ViewBoxingRing::BossTitle(2, false));
    EXPECT_EQ(ViewBoxingRing::BossTitle(3, true), ViewBoxingRing::BossTitle(3, false));
    for (int boss = 1; boss <= 5; ++boss)
    {
        EXPECT_NE(ViewBoxingRing::BossTitle(boss, false), "CHALLENGER") << boss;
    }
}

TEST(ViewBoxingRingTest, ALossPaysTheSinglePrecisionFifth)
{
    // The loss comes to 200.00000298 and its double to 400.00000596; the texts must still show
    // whole numbers without that tail.
    EXPECT_DOUBLE_EQ(ViewBoxingRing::ResultMoney(1000.0, true), 1000.0);
    EXPECT_DOUBLE_EQ(ViewBoxingRing::ResultMoney(1000.0, false), 1000.0 * 0.20000000298023224);
    EXPECT_EQ(
        "+" + SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(ViewBoxingRing::ResultMoney(1000.0, false)), "+200");
    EXPECT_EQ(
        "+" + SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(2 * ViewBoxingRing::ResultMoney(1000.0, false)),
        "+400");
    EXPECT_DOUBLE_EQ(ViewBoxingRing::ResultMoney(0.0, false), 0.0);
}

} // namespace
} // namespace game::test
