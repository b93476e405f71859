#pragma once

// The balance model: the player's levels, the income the design tables promise for them, and the greedy
// player of docs/balance.md. The balance check plays it over the tables alone; the live balance run reads
// the levels from the running game and buys its choices through the bus commands.

#include "framework/VAssetLibrary.h"
#include "gamedata/DesignParse.h"
#include "gamedata/DsMiscKey.h"
#include "gamedata/GlobalVA.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game::balance
{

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

/// One bought level: which facility, which room or desk, and the table's price.
struct Step
{
    enum class Kind
    {
        Unlock,
        Profit,
        Slot,
        Productivity,
        Advertising,
        Parking,
        Desk,
        Locker,
    };
    Kind kind = Kind::Profit;
    int index = 0;
    Money price;
};

struct Purchase
{
    std::string name;
    double price = 0;
    Gym after;
    std::vector<Step> steps;
};

struct Milestone
{
    std::string name;
    double price = 0;
    double seconds = 0;
};

inline double Amount(const Money* money)
{
    return money ? money->numberValue() : -1.0;
}

inline std::string DeptId(int room)
{
    return "STORE0" + std::to_string(room + 1);
}

class Economy
{
public:
    Economy(VAssetLibrary& library, int earningMultiplier) : _multiplier(earningMultiplier)
    {
        for (int i = 0; i < kRooms; ++i)
        {
            _dept[i] = library.Get<DsDeptAsset>("ds_dept_store0" + std::to_string(i + 1));
            _maxSlot[i] = DesignParse::SetMaxLevelSlot(_dept[i]);
            _maxProductivity[i] = DesignParse::SetMaxLevelProductivity(_dept[i]);
            _maxProfit[i] = static_cast<int>(_dept[i]->GetList()->size()) - 1;
        }
        _factor = GlobalVA::dsMiscAsset()->GetValueFloat(DsMiscKey::RewardMultiplyProfitFactor, 0.0f);
    }

    DsDeptAsset* Table(int room) const { return _dept[room]; }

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
        auto offer = [&](std::string name, Step step, const Money* price, const std::function<void(Gym&)>& change) {
            if (Amount(price) < 0)
            {
                return;
            }
            step.price = *price;
            Gym after = gym;
            change(after);
            choices.push_back({std::move(name), Amount(price), after, {step}});
        };
        for (int i = 0; i < kRooms; ++i)
        {
            const std::string id = DeptId(i);
            if (gym.profit[i] < 0)
            {
                offer("unlock " + id, {Step::Kind::Unlock, i}, DesignParse::GetPriceUnlockForDept(id), [i](Gym& g) {
                    g.profit[i] = 0;
                });
                continue;
            }
            if (gym.profit[i] < _maxProfit[i])
            {
                offer(
                    id + " profit",
                    {Step::Kind::Profit, i},
                    DesignParse::GetUpgradeProfitPrice(_dept[i], gym.profit[i]),
                    [i](Gym& g) { ++g.profit[i]; });
            }
            if (gym.slot[i] < _maxSlot[i])
            {
                offer(
                    id + " slot",
                    {Step::Kind::Slot, i},
                    DesignParse::GetUpgradeSlotPrice(_dept[i], gym.slot[i]),
                    [i](Gym& g) { ++g.slot[i]; });
            }
            if (gym.productivity[i] < _maxProductivity[i])
            {
                offer(
                    id + " productivity",
                    {Step::Kind::Productivity, i},
                    DesignParse::GetUpgradeProductivityPrice(_dept[i], gym.productivity[i]),
                    [i](Gym& g) { ++g.productivity[i]; });
            }
        }
        if (std::optional<Purchase> throughput = Throughput(gym))
        {
            choices.push_back(*throughput);
        }
        return choices;
    }

    /// The greedy rule: the choice with the smallest payback time plus waiting time, price / income gain
    /// + max(price - money, 0) / income; null when nothing gains. `score` gets the best score.
    std::optional<Purchase> Best(const Gym& gym, double money, double* score = nullptr) const
    {
        const double income = Income(gym);
        std::optional<Purchase> best;
        double bestScore = 0;
        for (Purchase& choice : Choices(gym))
        {
            const double gain = Income(choice.after) - income;
            if (gain <= 0)
            {
                continue;
            }
            const double value = choice.price / gain + std::max(choice.price - money, 0.0) / income;
            if (!best || value < bestScore)
            {
                best = std::move(choice);
                bestScore = value;
            }
        }
        if (score)
        {
            *score = bestScore;
        }
        return best;
    }

private:
    /// Every resource that limits the customer rate raised one step together, since raising one alone
    /// gains nothing while another one holds the rate.
    std::optional<Purchase> Throughput(const Gym& gym) const
    {
        std::array<double, 4> parts{};
        const double rate = CustomerRate(gym, &parts);
        Purchase step{"throughput", 0, gym, {}};
        Gym& next = step.after;
        auto add = [&step](Step::Kind kind, int index, const Money* price) {
            step.price += Amount(price);
            step.steps.push_back({kind, index, price ? *price : Money()});
        };
        if (parts[0] <= rate)
        {
            if (gym.advertising + 1 > DesignParse::GetLevelMaxAdvertising())
            {
                return std::nullopt;
            }
            add(Step::Kind::Advertising, 0, DesignParse::GetParkingLotAdvertisingPriceUpgrade(++next.advertising));
        }
        if (parts[1] <= rate)
        {
            if (gym.capacity + 1 > DesignParse::GetLevelMaxCapacity())
            {
                return std::nullopt;
            }
            add(Step::Kind::Parking, 0, DesignParse::GetParkingLotPriceUpgrade(++next.capacity));
        }
        if (parts[2] <= rate)
        {
            // The desk with the best price per extra customer: a level on a hired desk or the next hire.
            int bestDesk = -1;
            const Money* bestPrice = nullptr;
            double bestRatio = 0;
            for (int desk = 0; desk < kDesks; ++desk)
            {
                const int level = gym.desk[desk];
                const Money* price = nullptr;
                double gain = 0;
                if (level < 0)
                {
                    price = DesignParse::CheckInGetCostUnlock(desk);
                    gain = DesignParse::CheckInGetCustomerServed(0);
                }
                else if (!DesignParse::CheckInSlotIsMax(level))
                {
                    price = DesignParse::CheckInGetCostUpgrade(level, desk);
                    gain =
                        DesignParse::CheckInGetCustomerServed(level + 1) - DesignParse::CheckInGetCustomerServed(level);
                }
                const double amount = Amount(price);
                if (amount >= 0 && gain > 0 && (bestDesk < 0 || amount / gain < bestRatio))
                {
                    bestDesk = desk;
                    bestPrice = price;
                    bestRatio = amount / gain;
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
            add(Step::Kind::Desk, bestDesk, bestPrice);
        }
        if (parts[3] <= rate)
        {
            if (DesignParse::LockerRoomIsMaxUpgrade(gym.locker))
            {
                return std::nullopt;
            }
            add(Step::Kind::Locker, 0, DesignParse::LockerRoomGetUpgradeCost(next.locker++));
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

/// The tutorial's purchases that the model assumes: the first room to profit level 9, lockers to level 2,
/// one parking level and two advertising levels.
inline std::vector<Step> TutorialPurchases(const Economy& economy)
{
    std::vector<Step> steps;
    for (int level = 0; level < 9; ++level)
    {
        steps.push_back({Step::Kind::Profit, 0, *DesignParse::GetUpgradeProfitPrice(economy.Table(0), level)});
    }
    steps.push_back({Step::Kind::Locker, 0, *DesignParse::LockerRoomGetUpgradeCost(0)});
    steps.push_back({Step::Kind::Locker, 0, *DesignParse::LockerRoomGetUpgradeCost(1)});
    steps.push_back({Step::Kind::Parking, 0, *DesignParse::GetParkingLotPriceUpgrade(1)});
    steps.push_back({Step::Kind::Advertising, 0, *DesignParse::GetParkingLotAdvertisingPriceUpgrade(1)});
    steps.push_back({Step::Kind::Advertising, 0, *DesignParse::GetParkingLotAdvertisingPriceUpgrade(2)});
    return steps;
}

/// The gym after the tutorial's purchases.
inline Gym AfterTutorial()
{
    Gym gym;
    gym.profit[0] = 9;
    gym.locker = 2;
    gym.capacity = 1;
    gym.advertising = 2;
    return gym;
}

struct PlayRun
{
    std::vector<Milestone> milestones;
    double tutorialSpend = 0;
    double incomePerMinute = 0;
    double seconds = 0;
};

/// The model's new player: 500 money, the tutorial's purchases, then always the greedy choice, counting
/// the wait to afford it. Without `regain`, it stops by buying the second studio once that is closer
/// than any upgrade's payback; with it, once the income reaches `regain` per second.
inline PlayRun Play(VAssetLibrary& library, int multiplier, std::optional<double> regain)
{
    Economy economy(library, multiplier);
    const StudioInformation* second = DesignParse::GetStudioInformationNext("STUDIO_01");
    const double studioPrice = second ? second->money.numberValue() : -1;
    PlayRun run;
    for (const Step& step : TutorialPurchases(economy))
    {
        run.tutorialSpend += step.price.numberValue();
    }
    Gym gym = AfterTutorial();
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
        double bestScore = 0;
        const std::optional<Purchase> best = economy.Best(gym, money, &bestScore);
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

inline double TimeOf(const PlayRun& run, const std::string& name)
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

} // namespace game::balance
