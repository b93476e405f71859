#pragma once

#include "MobInfo.h"

#include <memory>
#include <vector>

namespace game
{

/// The nine mobs of every mob round, by stage (the boss id, 1..5) and round (1..4). The values are the
/// designers' as they stand, the few off-scale entries of stages 2 and 3 included.
class MobWaveTable
{
public:
    static constexpr int kMobsPerRound = 9;
    static constexpr int kStages = 5;
    static constexpr int kRounds = 4;

    /// Empties `list` and appends the row's nine new records; outside the table `list` stays as it is.
    static void Generate(int stage, int round, std::vector<std::shared_ptr<MobInfo>>& list);
};

} // namespace game
