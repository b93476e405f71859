// The live balance run: the real game, headless at ten times speed, played by the balance model's greedy
// player from a new player who has just finished the tutorial. Each game second it reads the levels from
// the player state, picks the purchase docs/balance.md's rule picks and buys it through the bus commands
// at the design tables' prices. It prints the milestones beside the model's and fails when the pacing
// targets or the model's figures are missed. Release build only: hours of game time.
#include "../gamedata/BalanceModel.h"
#include "../startup/StartupWorld.h"
#include "engine/core/Engine.h"
#include "framework/ApiSystem.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "gamedata/UserInfoAsset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

namespace game
{
namespace
{

using namespace balance;

constexpr double kTimeScale = 10.0;
// 28800 game seconds. The play loop gives up here, and a milestone not reached by then has no
// entry in the live map.
constexpr double kLimitSeconds = 8 * 3600.0;

double Money()
{
    // Asked anew on each call, so the buying loop sees the balance left by the purchase before.
    return ApiSystem::Execute<double>(UserInfo::CMD_GetUserMoney);
}

/// The levels the player owns now, as the model counts them.
Gym LiveGym()
{
    const DeptManagerInfo& info = GlobalVA::userInfo().deptManagerInfo;
    Gym gym;
    // Bounded by both the model's room count and the player's data; rooms beyond the shorter one
    // keep Gym's initial values.
    for (int i = 0; i < kRooms && i < static_cast<int>(info.arrDeptData.size()); ++i)
    {
        gym.profit[i] = info.arrDeptData[i]->lvlProfit;
        gym.slot[i] = info.arrDeptData[i]->lvlHireSlot;
        gym.productivity[i] = info.arrDeptData[i]->lvlProductivity;
    }
    for (int i = 0; i < kDesks && i < static_cast<int>(info.arrCheckInData->size()); ++i)
    {
        gym.desk[i] = (*info.arrCheckInData)[i].lvl;
    }
    gym.capacity = info.parkingLotData->level;
    gym.advertising = info.parkingLotData->levelAdvertising;
    gym.locker = info.lockerRoomData->lvl;
    return gym;
}

/// Buys one level through the command the game's panels use; false when the game refused it.
bool Buy(const Step& step)
{
    // Each command is handed the price the model worked out, so the player pays what the model
    // expects.
    const Dynamic price(step.price);
    switch (step.kind)
    {
    // Room commands take the department's id, the price and the index; the desk command takes the
    // index before the price; the parking, advertising and locker commands take the price alone.
    case Step::Kind::Unlock:
        return ApiSystem::Execute<bool>(UserInfo::CMD_UnlockDept, DeptId(step.index), price, step.index);
    case Step::Kind::Profit:
        return ApiSystem::Execute<bool>(UserInfo::CMD_IncreaseLevelDept, DeptId(step.index), price, step.index);
    case Step::Kind::Slot:
        return ApiSystem::Execute<bool>(UserInfo::CMD_IncreaseLevelSlot, DeptId(step.index), price, step.index);
    case Step::Kind::Productivity:
        return ApiSystem::Execute<bool>(UserInfo::CMD_IncreaseLevelProductivity, DeptId(step.index), price, step.index);
    case Step::Kind::Advertising:
        return ApiSystem::Execute<bool>(UserInfo::CMD_ParkingLotIncreaseLevelAdvertising, price);
    case Step::Kind::Parking:
        return ApiSystem::Execute<bool>(UserInfo::CMD_ParkingLotIncreaseLevel, price);
    case Step::Kind::Desk:
        return ApiSystem::Execute<bool>(UserInfo::CMD_IncreaseLevelCheckIn, step.index, price);
    case Step::Kind::Locker:
        return ApiSystem::Execute<bool>(UserInfo::CMD_LockerRoomIncreaseLevel, price);
    }
    // Reached only by a kind without a case above, which then counts as refused.
    return false;
}

// One line of the final table: the printed label, the milestone's name in the model's run and its
// key in the live map. The two names differ only for the first upgrade.
struct Row
{
    const char* label;
    std::string modelName;
    std::string liveName;
};

// Plays the model first for reference times, then lets the same Economy choose purchases in the
// running game from its live levels and money. The clock starts after the tutorial purchases, and
// the loop ends when the second studio is affordable or the limit is reached.
TEST(GymBalanceRun, TheGreedyPlayerReachesThePacingInTheRealGym)
{
    VAssetLibrary* library = nullptr;
    test::StartupWorld world(test::StartupWorld::PastTheTutorial());
    // The library belongs to the engine's services, so it can be fetched only once the world
    // exists.
    library = &world.engine->GetService<VAssetLibrary>();
    world.engine->GetTime().SetTimeScale(static_cast<float>(kTimeScale));
    ASSERT_TRUE(world.RunUntilReady()) << "the game scene never became ready";
    ASSERT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_CheckFinishTutorial));

    const int multiplier = DesignParse::GetStudioInformation("STUDIO_01")->earningMultiplier;
    const PlayRun model = Play(*library, multiplier, std::nullopt);
    const Economy economy(*library, multiplier);
    // Makes the model's tutorial purchases in the real game before the start time is read, so they
    // count neither as purchases nor as play time.
    for (const Step& step : TutorialPurchases(economy))
    {
        ASSERT_TRUE(Buy(step)) << "a tutorial purchase was refused";
    }
    const double studioPrice = DesignParse::GetStudioInformationNext("STUDIO_01")->money.numberValue();

    engine::Time& time = world.engine->GetTime();
    const double start = time.GameTime();
    std::map<std::string, double> live;
    int purchases = 0;
    int refused = 0;
    // Once set it stays set: no more upgrades are bought, and the loop only waits for the studio's
    // price.
    bool saving = false;
    double nextCheck = start;
    double nextReport = start + 1800.0;
    while (time.GameTime() - start < kLimitSeconds)
    {
        world.engine->RunFrame(test::StartupWorld::kStep);
        if (time.GameTime() < nextCheck)
        {
            continue;
        }
        // Steps from the previous mark, not from the current time, so a late frame doesn't make
        // the checks drift.
        nextCheck += 1.0;
        const double now = time.GameTime() - start;
        if (time.GameTime() >= nextReport)
        {
            nextReport += 1800.0;
            std::printf("balance: %.1f game h, money %.3g, %d purchases\n", now / 3600, Money(), purchases);
            // Flushed so that progress shows during the long run even when the output is buffered.
            std::fflush(stdout);
        }
        if (saving)
        {
            if (Money() >= studioPrice)
            {
                live["second studio bought"] = now;
                std::printf("balance: the second studio is affordable at %.1f game min\n", now / 60);
                break;
            }
            continue;
        }
        // Everything affordable this second, best first, until the best must be saved for.
        for (;;)
        {
            // Levels and money are read again after each purchase, since both have changed and the
            // best choice may have too.
            const Gym gym = LiveGym();
            const double money = Money();
            double score = 0;
            const std::optional<Purchase> best = economy.Best(gym, money, &score);
            // Seconds until the studio is affordable at the present income. A price of 1,000,000
            // with 400,000 in hand and 100 a second gives 6000, so a best score of 7000 switches
            // to saving and 5000 doesn't. With enough money already, the wait is 0.
            const double studioWait = std::max(studioPrice - money, 0.0) / economy.Income(gym);
            if (!best || score > studioWait)
            {
                saving = true;
                break;
            }
            // Waits for the best purchase instead of taking a cheaper one; the choice is made
            // again at the next check.
            if (best->price > money)
            {
                break;
            }
            bool bought = true;
            for (const Step& step : best->steps)
            {
                // Buy stands before the && so that every step is tried even after one was refused.
                bought = Buy(step) && bought;
            }
            if (!bought)
            {
                ++refused;
                // Leaves the loop until the next check; choosing again at once could pick the same
                // refused purchase without end.
                break;
            }
            if (++purchases == 1)
            {
                live["first upgrade"] = now;
            }
            // True when the name starts with "unlock". The whole name becomes the key, such as
            // "unlock STORE02", which the table and the limits below look up.
            if (best->name.rfind("unlock", 0) == 0)
            {
                live[best->name] = now;
                std::printf("balance: %s at %.1f game min\n", best->name.c_str(), now / 60);
            }
        }
    }

    // The model's first upgrade is stored under the purchase's own name, so it is taken from its
    // milestone list; the live run uses a fixed key.
    const Row rows[] = {
        {"first upgrade after the tutorial", model.milestones[1].name, "first upgrade"},
        {"STORE02 opens", "unlock STORE02", "unlock STORE02"},
        {"STORE03 opens", "unlock STORE03", "unlock STORE03"},
        {"STORE04 opens", "unlock STORE04", "unlock STORE04"},
        {"STORE05 opens", "unlock STORE05", "unlock STORE05"},
        {"STORE06 opens (all six)", "unlock STORE06", "unlock STORE06"},
        {"second studio affordable", "second studio bought", "second studio bought"},
    };
    std::printf("balance: %-34s %12s %12s %8s\n", "milestone", "model min", "live min", "live/model");
    for (const Row& row : rows)
    {
        const double modelSeconds = TimeOf(model, row.modelName);
        // Tests with contains first, because operator[] would insert a zero that looks like a
        // milestone reached at once. -1 marks one that never happened.
        const double liveSeconds = live.contains(row.liveName) ? live[row.liveName] : -1;
        std::printf(
            "balance: %-34s %12.1f %12.1f %8.2f\n",
            row.label,
            modelSeconds / 60,
            liveSeconds / 60,
            modelSeconds > 0 ? liveSeconds / modelSeconds : 0.0);
        EXPECT_GE(liveSeconds, 0.0) << row.label << " never happened live";
        // Milestones of a minute or more are compared as ratios; the first ones are "at once" in both.
        if (modelSeconds >= 60.0 && liveSeconds >= 0.0)
        {
            // A model time of 600 seconds accepts a live time from 570 to 1200.
            EXPECT_GE(liveSeconds / modelSeconds, 0.95) << row.label;
            EXPECT_LE(liveSeconds / modelSeconds, 2.0) << row.label;
        }
    }
    std::printf("balance: %d purchases, %d refused\n", purchases, refused);
    EXPECT_EQ(refused, 0);
    // For a milestone never reached, operator[] gives 0 here, which passes the upper limits; the
    // check for a negative time in the loop above is what reports it.
    EXPECT_LE(live["first upgrade"], 30.0) << "the first upgrade within 30 game seconds of the tutorial's end";
    EXPECT_LE(live["unlock STORE02"], 5 * 60.0) << "the second department within 5 game minutes";
    EXPECT_LE(live["unlock STORE06"], 2 * 3600.0) << "all six departments within 2 game hours";
    // The pacing has a lower bound as well: a studio affordable before 10800 game seconds fails.
    EXPECT_GE(live["second studio bought"], 3 * 3600.0) << "the second studio affordable after 3 game hours";
    EXPECT_LE(live["second studio bought"], 8 * 3600.0) << "and within 8";
}

} // namespace
} // namespace game
