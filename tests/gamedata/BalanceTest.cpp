// The balance check: a greedy player over the authored tables, through the game's own queries. It
// prints the milestone times that docs/balance.md quotes and fails when a curve leaves its target.
// Run it alone with: ctest -R Balance -V
#include "BalanceModel.h"
#include "GameDataWorld.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

namespace game
{
namespace
{

using namespace balance;
using test::GameDataWorld;

void Print(const char* title, const PlayRun& run)
{
    std::printf("%s\n", title);
    for (const Milestone& milestone : run.milestones)
    {
        std::printf("  %-40s %12.3g  at %7.1f min\n", milestone.name.c_str(), milestone.price, milestone.seconds / 60);
    }
    std::printf("  income per minute at the end: %.3g\n", run.incomePerMinute);
}

TEST(BalanceTest, MilestonesOfBothStudios)
{
    GameDataWorld world;
    const PlayRun first =
        Play(world.library, DesignParse::GetStudioInformation("STUDIO_01")->earningMultiplier, std::nullopt);
    Print("First studio", first);
    const int multiplier = DesignParse::GetStudioInformationNext("STUDIO_01")->earningMultiplier;
    const PlayRun second = Play(world.library, multiplier, first.incomePerMinute / 60);
    Print("Second studio, from 500 money", second);

    EXPECT_LE(first.tutorialSpend, kStartMoney) << "the tutorial's upgrades must be affordable";
    ASSERT_GE(first.milestones.size(), 2u);
    EXPECT_LE(first.milestones[0].seconds, 30.0) << "an upgrade within about 30 s, even from nothing";
    EXPECT_LE(first.milestones[1].seconds, 30.0) << "the first upgrade after the tutorial";
    const double secondRoom = TimeOf(first, "unlock STORE02");
    EXPECT_GT(secondRoom, 0.0);
    EXPECT_LE(secondRoom, 5 * 60.0) << "the second room opens within a few minutes";
    for (int i = 2; i <= 6; ++i)
    {
        EXPECT_GT(TimeOf(first, "unlock STORE0" + std::to_string(i)), 0.0) << "every room opens before the move";
    }
    const double studio = TimeOf(first, "second studio bought");
    EXPECT_GE(studio, 2 * 3600.0) << "the second studio is a goal of hours";
    EXPECT_LE(studio, 8 * 3600.0);
    const double regained = TimeOf(second, "income of the first studio regained");
    EXPECT_GT(regained, 0.0);
    EXPECT_LE(regained, studio / 4) << "the multiplier makes the restart worth it";
}

} // namespace
} // namespace game
