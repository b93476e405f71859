// The balance check: a greedy player over the authored tables, through the game's own queries. It
// prints the milestone times that docs/balance.md quotes and fails when a curve leaves its target.
// Run it alone with: ctest -R Balance -V
#include "GameDataWorld.h"
#include "gamedata/DsMiscKey.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game
{
namespace
{

using test::GameDataWorld;

constexpr int kRooms = 6;
constexpr int kDesks = 6;
constexpr double kStartMoney = 500.0;

/// The levels the player owns; -1 is locked (departments) or not hired (desks).
struct Gym
{
    std::array<int, kRooms> profit{0, -1, -1, -1, -1, -1};
    std::array<int, kRooms> slot{};
    std::array<int, kRooms> productivity{};
    std::array<int, kDesks> desk{0, -1, -1, -1, -1, -1};
    int capacity = 0;
    int advertising = 0;
    int locker = 0;
};

struct Purchase
{
    std::string name;
    double price = 0;
    Gym after;
};

struct Milestone
{
    std::string name;
    double price = 0;
    double seconds = 0;
};

double Amount(const Money* money)
{
    return money ? money->numberValue() : -1.0;
}

class Economy
{
public:
    Economy(GameDataWorld& world, int earningMultiplier) : _multiplier(earningMultiplier)
    {
        for (int i = 0; i < kRooms; ++i)
        {
            const std::string number = std::to_string(i + 1);
            _dept[i] = world.library.Get<DsDeptAsset>("ds_dept_store0" + number);
            _maxSlot[i] = DesignParse::SetMaxLevelSlot(_dept[i]);
            _maxProductivity[i] = DesignParse::SetMaxLevelProductivity(_dept[i]);
            _maxProfit[i] = static_cast<int>(_dept[i]->GetList()->size()) - 1;
        }
        _factor = GlobalVA::dsMiscAsset()->GetValueFloat(DsMiscKey::RewardMultiplyProfitFactor, 0.0f);
    }

    /// Customers per minute the gym receives: the slowest of cars, spaces, check-in and lockers. The
    /// game compares spaces and lockers with per-minute rates directly, as a visit lasts about a minute.
    double CustomerRate(const Gym& gym, std::array<double, 4>* parts = nullptr) const
    {
        double served = 0;
        for (int level : gym.desk)
        {
            if (level < 0)
            {
                break;
            }
            served += DesignParse::CheckInGetCustomerServed(level);
        }
        const std::array<double, 4> limits{
            DesignParse::GetParkingLotCarsEntryPerMin(gym.advertising),
            static_cast<double>(DesignParse::GetParkingLotSpaces(gym.capacity)),
            served,
            static_cast<double>(DesignParse::LockerRoomGetAmount(gym.locker))};
        if (parts)
        {
            *parts = limits;
        }
        return *std::min_element(limits.begin(), limits.end());
    }

    /// Money per second. A room serves at most its slots' trainings per minute; every customer pays
    /// the entrance fee; every gain is multiplied by the studio and the earning factor.
    double Income(const Gym& gym) const
    {
        const double rate = CustomerRate(gym);
        double perMinute = 0;
        for (int i = 0; i < kRooms; ++i)
        {
            if (gym.profit[i] < 0)
            {
                continue;
            }
            const double capacity =
                (gym.slot[i] + 1) * DesignParse::GetCustomerServed(_maxProductivity[i], _dept[i], gym.productivity[i]);
            perMinute += std::min(rate, capacity) * Amount(DesignParse::GetIncomePerCustomer(_dept[i], gym.profit[i]));
        }
        perMinute += rate * std::max(Amount(DesignParse::CheckInGetFee(gym.desk[0])), 0.0);
        return perMinute * _multiplier * _factor / 60.0;
    }

    std::vector<Purchase> Choices(const Gym& gym) const
    {
        std::vector<Purchase> choices;
        auto offer = [&](std::string name, double price, const std::function<void(Gym&)>& change) {
            if (price < 0)
            {
                return;
            }
            Gym after = gym;
            change(after);
            choices.push_back({std::move(name), price, after});
        };
        for (int i = 0; i < kRooms; ++i)
        {
            const std::string id = "STORE0" + std::to_string(i + 1);
            if (gym.profit[i] < 0)
            {
                offer("unlock " + id, Amount(DesignParse::GetPriceUnlockForDept(id)), [i](Gym& g) { g.profit[i] = 0; });
                continue;
            }
            if (gym.profit[i] < _maxProfit[i])
            {
                offer(id + " profit", Amount(DesignParse::GetUpgradeProfitPrice(_dept[i], gym.profit[i])), [i](Gym& g) {
                    ++g.profit[i];
                });
            }
            if (gym.slot[i] < _maxSlot[i])
            {
                offer(id + " slot", Amount(DesignParse::GetUpgradeSlotPrice(_dept[i], gym.slot[i])), [i](Gym& g) {
                    ++g.slot[i];
                });
            }
            if (gym.productivity[i] < _maxProductivity[i])
            {
                offer(
                    id + " productivity",
                    Amount(DesignParse::GetUpgradeProductivityPrice(_dept[i], gym.productivity[i])),
                    [i](Gym& g) { ++g.productivity[i]; });
            }
        }
        if (std::optional<Purchase> throughput = Throughput(gym))
        {
            choices.push_back(*throughput);
        }
        return choices;
    }

private:
    /// Every resource that limits the customer rate raised one step together, since raising one alone
    /// gains nothing while another one holds the rate.
    std::optional<Purchase> Throughput(const Gym& gym) const
    {
        std::array<double, 4> parts{};
        const double rate = CustomerRate(gym, &parts);
        Purchase step{"throughput", 0, gym};
        Gym& next = step.after;
        if (parts[0] <= rate)
        {
            if (gym.advertising + 1 > DesignParse::GetLevelMaxAdvertising())
            {
                return std::nullopt;
            }
            step.price += Amount(DesignParse::GetParkingLotAdvertisingPriceUpgrade(++next.advertising));
        }
        if (parts[1] <= rate)
        {
            if (gym.capacity + 1 > DesignParse::GetLevelMaxCapacity())
            {
                return std::nullopt;
            }
            step.price += Amount(DesignParse::GetParkingLotPriceUpgrade(++next.capacity));
        }
        if (parts[2] <= rate)
        {
            // The desk with the best price per extra customer: a level on a hired desk or the next hire.
            int bestDesk = -1;
            double bestPrice = 0;
            double bestRatio = 0;
            for (int desk = 0; desk < kDesks; ++desk)
            {
                const int level = gym.desk[desk];
                double price = -1;
                double gain = 0;
                if (level < 0)
                {
                    price = Amount(DesignParse::CheckInGetCostUnlock(desk));
                    gain = DesignParse::CheckInGetCustomerServed(0);
                }
                else if (!DesignParse::CheckInSlotIsMax(level))
                {
                    price = Amount(DesignParse::CheckInGetCostUpgrade(level, desk));
                    gain =
                        DesignParse::CheckInGetCustomerServed(level + 1) - DesignParse::CheckInGetCustomerServed(level);
                }
                if (price >= 0 && gain > 0 && (bestDesk < 0 || price / gain < bestRatio))
                {
                    bestDesk = desk;
                    bestPrice = price;
                    bestRatio = price / gain;
                }
                if (level < 0)
                {
                    break; // desks are hired in order
                }
            }
            if (bestDesk < 0)
            {
                return std::nullopt;
            }
            ++next.desk[bestDesk];
            step.price += bestPrice;
        }
        if (parts[3] <= rate)
        {
            if (DesignParse::LockerRoomIsMaxUpgrade(gym.locker))
            {
                return std::nullopt;
            }
            step.price += Amount(DesignParse::LockerRoomGetUpgradeCost(next.locker++));
        }
        return step;
    }

    std::array<DsDeptAsset*, kRooms> _dept{};
    std::array<int, kRooms> _maxSlot{};
    std::array<int, kRooms> _maxProductivity{};
    std::array<int, kRooms> _maxProfit{};
    int _multiplier = 1;
    double _factor = 1;
};

struct PlayRun
{
    std::vector<Milestone> milestones;
    double tutorialSpend = 0;
    double incomePerMinute = 0;
    double seconds = 0;
};

/// The new player: 500 money, the tutorial's purchases (first room to profit level 9, lockers to 2,
/// one parking level and two advertising levels), then always the purchase that pays back soonest,
/// counting the wait to afford it. Without `regain`, it stops by buying the second studio once that
/// is closer than any upgrade's payback; with it, once the income reaches `regain` per second.
PlayRun Play(GameDataWorld& world, int multiplier, std::optional<double> regain)
{
    Economy economy(world, multiplier);
    const StudioInformation* second = DesignParse::GetStudioInformationNext("STUDIO_01");
    const double studioPrice = second ? second->money.numberValue() : -1;
    PlayRun run;
    Gym gym;
    DsDeptAsset* first = world.library.Get<DsDeptAsset>("ds_dept_store01");
    for (int level = 0; level < 9; ++level)
    {
        run.tutorialSpend += Amount(DesignParse::GetUpgradeProfitPrice(first, level));
    }
    run.tutorialSpend +=
        Amount(DesignParse::LockerRoomGetUpgradeCost(0)) + Amount(DesignParse::LockerRoomGetUpgradeCost(1));
    run.tutorialSpend += Amount(DesignParse::GetParkingLotPriceUpgrade(1));
    run.tutorialSpend += Amount(DesignParse::GetParkingLotAdvertisingPriceUpgrade(1)) +
                         Amount(DesignParse::GetParkingLotAdvertisingPriceUpgrade(2));
    gym.profit[0] = 9;
    gym.locker = 2;
    gym.capacity = 1;
    gym.advertising = 2;
    double money = kStartMoney - run.tutorialSpend;
    double t = 0;
    // Even a player who spent everything in the tutorial earns the cheapest next upgrade quickly.
    double cheapest = -1;
    for (const Purchase& choice : economy.Choices(gym))
    {
        if (cheapest < 0 || choice.price < cheapest)
        {
            cheapest = choice.price;
        }
    }
    run.milestones.push_back({"cheapest upgrade earned from nothing", cheapest, cheapest / economy.Income(gym)});
    int purchases = 0;
    while (t < 48 * 3600.0)
    {
        const double income = economy.Income(gym);
        if (regain && income >= *regain)
        {
            run.milestones.push_back({"income of the first studio regained", income * 60, t});
            break;
        }
        const Purchase* best = nullptr;
        double bestScore = 0;
        const std::vector<Purchase> choices = economy.Choices(gym);
        for (const Purchase& choice : choices)
        {
            const double gain = economy.Income(choice.after) - income;
            if (gain <= 0)
            {
                continue;
            }
            const double score = choice.price / gain + std::max(choice.price - money, 0.0) / income;
            if (!best || score < bestScore)
            {
                best = &choice;
                bestScore = score;
            }
        }
        const double studioWait = std::max(studioPrice - money, 0.0) / income;
        if (!regain && (!best || bestScore > studioWait))
        {
            t += studioWait;
            run.milestones.push_back({"second studio bought", studioPrice, t});
            break;
        }
        if (!best)
        {
            break;
        }
        if (money < best->price)
        {
            t += (best->price - money) / income;
            money = best->price;
        }
        money -= best->price;
        gym = best->after;
        if (++purchases == 1)
        {
            run.milestones.push_back({"first upgrade (" + best->name + ")", best->price, t});
        }
        if (best->name.rfind("unlock", 0) == 0)
        {
            run.milestones.push_back({best->name, best->price, t});
        }
    }
    run.incomePerMinute = economy.Income(gym) * 60;
    run.seconds = t;
    return run;
}

void Print(const char* title, const PlayRun& run)
{
    std::printf("%s\n", title);
    for (const Milestone& milestone : run.milestones)
    {
        std::printf("  %-40s %12.3g  at %7.1f min\n", milestone.name.c_str(), milestone.price, milestone.seconds / 60);
    }
    std::printf("  income per minute at the end: %.3g\n", run.incomePerMinute);
}

double TimeOf(const PlayRun& run, const std::string& name)
{
    for (const Milestone& milestone : run.milestones)
    {
        if (milestone.name == name)
        {
            return milestone.seconds;
        }
    }
    return -1;
}

TEST(BalanceTest, MilestonesOfBothStudios)
{
    GameDataWorld world;
    const PlayRun first = Play(world, DesignParse::GetStudioInformation("STUDIO_01")->earningMultiplier, std::nullopt);
    Print("First studio", first);
    const int multiplier = DesignParse::GetStudioInformationNext("STUDIO_01")->earningMultiplier;
    const PlayRun second = Play(world, multiplier, first.incomePerMinute / 60);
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
