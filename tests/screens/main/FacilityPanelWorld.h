#pragma once

#include "ScreenWorld.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/Money.h"

#include <memory>
#include <string>
#include <vector>

namespace game::test
{

/// The saved facility levels as stand-ins on the command bus: the panels' upgrade commands pay from the
/// fake player's money and raise these levels; every command run is recorded in `upgrades`.
struct FakeFacilities
{
    int lockerLevel = 0;
    int parkingLevel = 0;
    int advertisingLevel = 0;
    /// -1 while a counter is not hired.
    std::vector<int> counters{0, -1, -1, -1};
    // Holds successful upgrades only, in the order they were paid: `Pay` returns before the push
    // when it refuses.
    std::vector<std::string> upgrades;
    int tutorialSteps = 0;
};

// Shared by all the handlers, which look it up on each call, so a test may change a level directly
// and the next command sees it.
inline FakeFacilities gFacilities;

/// A screen world with the facility commands installed.
class FacilityPanelWorld : public ScreenWorld
{
public:
    FacilityPanelWorld()
    {
        // The record is global and outlives a test, so it goes back to its starting levels before
        // a new world uses it.
        gFacilities = FakeFacilities{};
        Add(UserInfo::CMD_LockerRoomGetLevel, [](ArgList) -> Dynamic { return gFacilities.lockerLevel; });
        Add(UserInfo::CMD_LockerRoomIncreaseLevel, [](ArgList args) -> Dynamic {
            return Pay(args, 0, UserInfo::CMD_LockerRoomIncreaseLevel, gFacilities.lockerLevel);
        });
        Add(UserInfo::CMD_ParkingLotGetLevel, [](ArgList) -> Dynamic { return gFacilities.parkingLevel; });
        Add(UserInfo::CMD_ParkingLotGetLevelAdvertising,
            [](ArgList) -> Dynamic { return gFacilities.advertisingLevel; });
        Add(UserInfo::CMD_ParkingLotIncreaseLevel, [](ArgList args) -> Dynamic {
            return Pay(args, 0, UserInfo::CMD_ParkingLotIncreaseLevel, gFacilities.parkingLevel);
        });
        Add(UserInfo::CMD_ParkingLotIncreaseLevelAdvertising, [](ArgList args) -> Dynamic {
            return Pay(args, 0, UserInfo::CMD_ParkingLotIncreaseLevelAdvertising, gFacilities.advertisingLevel);
        });
        // Money equal to the price is enough, in step with `Pay`, which refuses only when the
        // money is below it.
        Add(UserInfo::CMD_CheckUserEnoughMoney,
            [](ArgList args) -> Dynamic { return gPlayer.money >= args.Get<double>(0); });
        Add(UserInfo::CMD_GetNumberCheckInUnlock, [](ArgList) -> Dynamic {
            // Counts hired counters from the front and stops at the first -1: {0, -1, -1, -1}
            // gives 1, and so would {0, -1, 2, -1}.
            int hired = 0;
            while (hired < static_cast<int>(gFacilities.counters.size()) && gFacilities.counters[hired] >= 0)
            {
                ++hired;
            }
            return hired;
        });
        Add(UserInfo::CMD_GetAllCheckIn, [](ArgList) -> Dynamic {
            // A new list is built on each call, with counters not yet hired included at level -1,
            // so positions match the counter indices.
            auto desks = std::make_shared<std::vector<CheckInData>>();
            for (int level : gFacilities.counters)
            {
                desks->push_back(CheckInData{level});
            }
            return desks;
        });
        Add(UserInfo::CMD_CheckUnlockCheckIn, [](ArgList args) -> Dynamic { return Counter(args.Get<int>(0)) >= 0; });
        Add(UserInfo::CMD_GetLevelCheckIn, [](ArgList args) -> Dynamic { return Counter(args.Get<int>(0)); });
        Add(UserInfo::CMD_IncreaseLevelCheckIn, [](ArgList args) -> Dynamic {
            const int index = args.Get<int>(0);
            // The index must be checked before `counters[index]` is bound as a reference for
            // `Pay`. The price is argument 1 here because argument 0 is the index. Paying for a
            // counter at -1 raises it to 0, which is what hires it.
            if (index < 0 || index >= static_cast<int>(gFacilities.counters.size()))
            {
                return false;
            }
            return Pay(args, 1, UserInfo::CMD_IncreaseLevelCheckIn, gFacilities.counters[index]);
        });
        Add(GlobalApi::CMD_NextTutorialStep, [](ArgList) -> Dynamic {
            ++gFacilities.tutorialSteps;
            return true;
        });
    }

private:
    static void Add(const std::string& id, std::function<Dynamic(ArgList)> handler)
    {
        ApiSystem::AddCommand(id, CommandHandler(std::move(handler)), true);
    }

    static int Counter(int index)
    {
        // An index outside the list reads as -1, the same as a counter not hired, so the unlock
        // check answers false for it.
        return index >= 0 && index < static_cast<int>(gFacilities.counters.size()) ? gFacilities.counters[index] : -1;
    }

    /// The price argument `at` paid from the player's money (a missing price or too little money
    /// refuses), then `level` raised by one.
    static bool Pay(ArgList args, size_t at, const char* command, int& level)
    {
        // Both refusals come before the first change, so a refused payment leaves money, level and
        // `upgrades` as they were.
        if (args[at].IsNull())
        {
            return false;
        }
        const double price = args.Get<Money>(at).numberValue();
        if (gPlayer.money < price)
        {
            return false;
        }
        gPlayer.money -= price;
        ++level;
        gFacilities.upgrades.push_back(command);
        return true;
    }
};

} // namespace game::test
