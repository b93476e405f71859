/*
 * Finds the cheapest purchase on offer in two steps: Gather copies levels and prices out of the
 * global assets into plain inputs, and Scan compares them without touching global state. A cost
 * helper for each area reduces its options to one number, with -1 or, for check-in, kNothing
 * meaning there is nothing to buy. Scan's filter rejects both markers. Before GlobalVA is
 * initialised Gather returns default inputs, for which Scan finds nothing.
 */
#include "SuggestScan.h"

#include "framework/ApiSystem.h"
#include "gamedata/CheckInUIInfo.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/DeptUIInfo.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/InfoStudioAsset.h"
#include "gamedata/LockerRoomUIInfo.h"
#include "gamedata/ParkingLotUIInfo.h"
#include "gamedata/UserInfo.h"

namespace game
{
namespace
{

// Prices arrive either as an optional or as a pointer; the two overloads turn a missing one into
// nullopt, so the rules below handle a single form.
std::optional<double> Number(const std::optional<Money>& price)
{
    return price ? std::optional<double>(price->numberValue()) : std::nullopt;
}

std::optional<double> Number(const Money* price)
{
    return price ? std::optional<double>(price->numberValue()) : std::nullopt;
}

/// `price` when it is there and `current` is higher or none yet (below 0).
double Cheaper(double current, const std::optional<double>& price)
{
    // A negative `current` means nothing was found yet, so the first price is taken whatever its
    // size: from -1, a price of 500 gives 500, then 300 gives 300, and a missing price leaves 300.
    if (price && (current > *price || current < 0.0))
    {
        return *price;
    }
    return current;
}

// Fills the three tracks only; Gather sets id, level and unlock price afterwards. Both arrays must
// use the same track order, because isMax[i] decides whether prices[i] counts.
SuggestScan::Room RoomOf(const DeptUIInfo& info)
{
    SuggestScan::Room room;
    room.prices[0] = Number(info.deptUpgradePrice);
    room.prices[1] = Number(info.slotUpgradePrice);
    room.prices[2] = Number(info.productivityUpgradePrice);
    room.isMax[0] = info.IsMaxLvlDept();
    room.isMax[1] = info.IsMaxLvlSlot();
    room.isMax[2] = info.IsMaxLvlProductivity();
    return room;
}

} // namespace

double SuggestScan::CostUpgradeStoreLeast(const Room& room)
{
    // Track 0 seeds the result, with -1 if it is at its maximum or has no price. For prices 500,
    // 200 and 300 with track 1 at its maximum, the cost starts at 500, skips 200 and ends at 300.
    double cost = room.isMax[0] ? -1.0 : room.prices[0].value_or(-1.0);
    for (int i = 1; i < 3; ++i)
    {
        if (!room.isMax[i])
        {
            cost = Cheaper(cost, room.prices[i]);
        }
    }
    return cost;
}

double SuggestScan::CostUpgradeStoreLeast(const DeptUIInfo& info)
{
    return CostUpgradeStoreLeast(RoomOf(info));
}

double SuggestScan::CostUpgradeParkingLotLeast(const Inputs& inputs)
{
    return Cheaper(inputs.parkingCapacityPrice.value_or(-1.0), inputs.parkingAdvertisingPrice);
}

double SuggestScan::CostUpgradeLockerRoomLeast(const Inputs& inputs)
{
    return inputs.lockerRoomAtMax ? -1.0 : inputs.lockerRoomPrice.value_or(-1.0);
}

double SuggestScan::CostUpgradeCheckInLeast(const Inputs& inputs)
{
    // Starts at the largest double because the loop uses a plain less-than, where a start of -1
    // would never be beaten.
    double best = kNothing;
    bool hirePriced = false;
    for (const Counter& counter : inputs.counters)
    {
        // Counters are hired in order: only the next one to hire can be bought.
        const bool hire = counter.level < 0;
        // With levels 2, -1, -1 and prices 400, 250, 100, the first counter gives 400 and the
        // second, next to hire, gives 250. The third is skipped although it is cheaper, so the
        // result is 250.
        if (counter.isMax || (hire && hirePriced))
        {
            continue;
        }
        // Set even if this counter has no price, so a later unhired counter cannot take its place.
        hirePriced = hirePriced || hire;
        if (counter.price && *counter.price < best)
        {
            best = *counter.price;
        }
    }
    return best;
}

SuggestScan::Result SuggestScan::Scan(const Inputs& inputs)
{
    Result result;
    // Reports whether the cost became the new best, which the room loop needs to know when to
    // store the room's id.
    auto offer = [&result](double cost, SuggestInfo::DeptSuggest kind) {
        if (cost > 0.0 && cost < result.cost)
        {
            result.cost = cost;
            result.kind = kind;
            return true;
        }
        return false;
    };
    for (const Room& room : inputs.rooms)
    {
        double cost = 0.0;
        if (room.level < 0)
        {
            if (!room.unlockPrice)
            {
                continue;
            }
            cost = *room.unlockPrice;
        }
        else
        {
            cost = CostUpgradeStoreLeast(room);
        }
        if (offer(cost, SuggestInfo::DeptSuggest::Dept))
        {
            // Not cleared when another area wins later: a room at 300 followed by parking at 200
            // gives kind ParkingLot with this id still set. Read `kind` before using the id.
            result.deptId = room.id;
        }
    }
    offer(CostUpgradeParkingLotLeast(inputs), SuggestInfo::DeptSuggest::ParkingLot);
    offer(CostUpgradeLockerRoomLeast(inputs), SuggestInfo::DeptSuggest::LockerRoom);
    offer(CostUpgradeCheckInLeast(inputs), SuggestInfo::DeptSuggest::CheckIn);
    return result;
}

SuggestScan::Inputs SuggestScan::Gather()
{
    Inputs inputs;
    if (!GlobalVA::isInited())
    {
        return inputs;
    }
    if (const InfoStudioAsset* studio = GlobalVA::infoStudioAsset())
    {
        for (const std::shared_ptr<DeptDetails>& dept : studio->Value)
        {
            if (!dept)
            {
                continue;
            }
            // A room without figures still gets its id, level and unlock price below, so while
            // locked it can be suggested at its unlock price.
            Room room = dept->deptUIInfo ? RoomOf(*dept->deptUIInfo) : Room{};
            room.id = dept->id;
            room.level = ApiSystem::Execute<int>(UserInfo::CMD_GetLevelDept, dept->id);
            room.unlockPrice = Number(DesignParse::GetPriceUnlockForDept(dept->id));
            if (room.level >= 0 && !dept->deptUIInfo)
            {
                // No figures to price: never a candidate.
                room.isMax[0] = room.isMax[1] = room.isMax[2] = true;
            }
            inputs.rooms.push_back(std::move(room));
        }
    }
    if (ParkingLotUIInfoAsset* parking = GlobalVA::parkingLotUIInfoAsset(); parking && parking->Value())
    {
        inputs.parkingCapacityPrice = Number(parking->Value()->priceUpgradeParking);
        inputs.parkingAdvertisingPrice = Number(parking->Value()->priceUpgradeAdvertising);
    }
    // Without this info `lockerRoomAtMax` keeps its default of true, which leaves the locker room
    // out of the scan.
    if (const LockerRoomUIInfo* lockers = GlobalVA::lockerRoomUIInfo())
    {
        inputs.lockerRoomAtMax = DesignParse::LockerRoomIsMaxUpgrade(lockers->level);
        inputs.lockerRoomPrice = Number(lockers->cost);
    }
    if (ListCheckInUIInfoAsset* counters = GlobalVA::listCheckInUIInfoAsset())
    {
        const auto& list = *counters->GetList();
        // The position in the list is also the index for the price lookups, so the order decides
        // both a counter's price and which one is next to hire.
        for (size_t i = 0; i < list.size(); ++i)
        {
            const CheckInUIInfo& info = list[i];
            Counter counter;
            counter.level = info.level;
            counter.isMax = DesignParse::CheckInSlotIsMax(info.level);
            const int index = static_cast<int>(i);
            counter.price = Number(
                info.level < 0 ? DesignParse::CheckInGetCostUnlock(index)
                               : DesignParse::CheckInGetCostUpgrade(info.level, index));
            inputs.counters.push_back(counter);
        }
    }
    return inputs;
}

} // namespace game
