#pragma once

#include "gamedata/SuggestInfo.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace game
{

class DeptUIInfo;

/// The cheapest upgrade or unlock still open anywhere in the gym, over plain figures, so the rules are
/// tested without a world. Prices of 0 or below are never candidates, and only a strictly lower price
/// replaces the best: on ties rooms win in list order, then the parking lot, the locker room, check-in.
///
///     SuggestScan::Result found = SuggestScan::Scan(SuggestScan::Gather());
///     if (found.kind != SuggestInfo::DeptSuggest::None && money >= found.cost) { ... }
class SuggestScan
{
public:
    static constexpr double kNothing = std::numeric_limits<double>::max();

    struct Room
    {
        std::string id;
        /// Below 0 while locked.
        int level = -1;
        /// The unlock row's price, none without a row.
        std::optional<double> unlockPrice;
        /// Each track's next price and whether it is at its maximum (level, slots, productivity).
        std::optional<double> prices[3];
        bool isMax[3] = {false, false, false};
    };

    struct Counter
    {
        int level = -1;
        bool isMax = false;
        /// The hire price while not hired, else the next level's; none without a row.
        std::optional<double> price;
    };

    struct Inputs
    {
        std::vector<Room> rooms;
        std::optional<double> parkingCapacityPrice;
        std::optional<double> parkingAdvertisingPrice;
        bool lockerRoomAtMax = true;
        std::optional<double> lockerRoomPrice;
        std::vector<Counter> counters;
    };

    struct Result
    {
        double cost = kNothing;
        SuggestInfo::DeptSuggest kind = SuggestInfo::DeptSuggest::None;
        /// The room that last became the cheapest candidate.
        std::string deptId;
    };

    /// The figures of the studio being played, from the registry and the player state.
    static Inputs Gather();
    static Result Scan(const Inputs& inputs);

    /// A room's cheapest open track; -1 when all three are at their maximum.
    static double CostUpgradeStoreLeast(const Room& room);
    /// The same over a room's figures and its tables' maxima.
    static double CostUpgradeStoreLeast(const DeptUIInfo& info);
    /// Capacity, else advertising, whichever is cheaper; -1 with neither.
    static double CostUpgradeParkingLotLeast(const Inputs& inputs);
    static double CostUpgradeLockerRoomLeast(const Inputs& inputs);
    /// The cheapest counter, of the hired ones and the next one to hire; the largest double without one.
    static double CostUpgradeCheckInLeast(const Inputs& inputs);
};

} // namespace game
