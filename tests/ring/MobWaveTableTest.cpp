/*
 * Checks MobWaveTable::Generate, which fills a list with the nine mob records of a stage and
 * round. Sampled rows must match, a repeated call must create new records, and a stage outside 1
 * to 5 or a round outside 1 to 4 must change nothing.
 */
#include "ring/MobWaveTable.h"

#include <gtest/gtest.h>

namespace game
{
namespace
{

struct WaveCase
{
    int stage;
    int round;
    size_t position;
    const char* idMob;
    float hp;
    float power;
    float timeToReach;
};

TEST(MobWaveTableTest, RowsHoldTheDesignersValuesOddEntriesIncluded)
{
    const WaveCase cases[] = {
        {1, 1, 0, "Mob_01", 25.0f, 5.0f, 3.0f},
        {1, 1, 8, "Mob_01", 25.0f, 5.0f, 3.0f},
        {2, 1, 1, "Mob_02", 75.0f, 90.0f, 3.0f},
        {2, 1, 7, "Mob_02", 9.0f, 90.0f, 3.0f},
        {2, 2, 0, "Mob_03", 15.0f, 150.0f, 3.0f},
        {3, 3, 7, "Mob_02", 20.0f, 200.0f, 3.5f},
        {4, 4, 7, "Mob_04", 250.0f, 50.0f, 4.0f},
        {4, 4, 8, "Mob_04", 250.0f, 50.0f, 4.0f},
        {5, 4, 8, "Mob_04", 300.0f, 60.0f, 4.0f},
        {1, 3, 8, "Mob_03", 62.5f, 15.0f, 4.0f},
    };
    for (const WaveCase& c : cases)
    {
        std::vector<std::shared_ptr<MobInfo>> list;
        MobWaveTable::Generate(c.stage, c.round, list);
        ASSERT_EQ(list.size(), 9u);
        const MobInfo& info = *list[c.position];
        SCOPED_TRACE(testing::Message() << c.stage << "/" << c.round << " #" << c.position);
        EXPECT_EQ(info.idMob, c.idMob);
        EXPECT_FLOAT_EQ(info.maxHP, c.hp);
        EXPECT_FLOAT_EQ(info.currentHP, c.hp);
        EXPECT_FLOAT_EQ(info.normalizeHp, 1.0f);
        EXPECT_FLOAT_EQ(info.power, c.power);
        EXPECT_FLOAT_EQ(info.timeToReach, c.timeToReach);
        // Slots repeat every four positions: 7 gives slot 3 and 8 gives slot 0 again.
        EXPECT_EQ(info.slot, static_cast<int>(c.position % 4));
        // The table leaves the number at 0; the manager's spawn numbers the mobs.
        EXPECT_EQ(info.number, 0);
    }
}

TEST(MobWaveTableTest, EveryRowHasNineNewRecords)
{
    for (int stage = 1; stage <= 5; ++stage)
    {
        for (int round = 1; round <= 4; ++round)
        {
            std::vector<std::shared_ptr<MobInfo>> list;
            MobWaveTable::Generate(stage, round, list);
            // This copy keeps the first records alive, so the second call cannot reuse their
            // addresses and comparing pointers is meaningful.
            const std::vector<std::shared_ptr<MobInfo>> first = list;
            MobWaveTable::Generate(stage, round, list);
            ASSERT_EQ(list.size(), 9u) << stage << "/" << round;
            for (size_t i = 0; i < list.size(); ++i)
            {
                EXPECT_NE(list[i].get(), first[i].get());
            }
        }
    }
}

TEST(MobWaveTableTest, OutsideTheTableTheListStaysAsItWas)
{
    std::vector<std::shared_ptr<MobInfo>> list;
    MobWaveTable::Generate(1, 1, list);
    // Marks a record, so that rewriting it in place would show as well as replacing it.
    list[0]->currentHP = 3.0f;
    const std::vector<std::shared_ptr<MobInfo>> before = list;
    // One step below and one above each range.
    for (auto [stage, round] : {std::pair{0, 1}, std::pair{6, 1}, std::pair{1, 0}, std::pair{1, 5}})
    {
        MobWaveTable::Generate(stage, round, list);
        EXPECT_EQ(list, before) << stage << "/" << round;
    }
    EXPECT_FLOAT_EQ(list[0]->currentHP, 3.0f);
}

} // namespace
} // namespace game
