/*
 * Decides the steps of a visit from plain arguments and keeps no state between calls. Departments
 * count from 1 while the trains array starts at 0, hence the dept - 1 in each lookup. The value
 * stored there drives the flow: 0 makes a department a candidate for ChooseDept, 1 makes it the
 * active station, and 2 lets ListComplete pass over it.
 */
#include "CustomerVisit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game
{

std::string CustomerVisit::DeptId(int dept)
{
    if (dept < 1 || dept > kDeptCount)
    {
        return {};
    }
    return "STORE0" + std::to_string(dept);
}

int CustomerVisit::DeptNumber(const std::string& deptId)
{
    for (int dept = 1; dept <= kDeptCount; ++dept)
    {
        if (deptId == DeptId(dept))
        {
            return dept;
        }
    }
    return 0;
}

CustomerVisit::Active
CustomerVisit::ActiveStation(const Trains& trains, int goToCheckIn, int goToLockerRoom, bool withPair)
{
    for (int dept = 1; dept <= kDeptCount; ++dept)
    {
        if (!withPair && dept == kPairDept)
        {
            continue;
        }
        if (trains[static_cast<size_t>(dept - 1)] == 1)
        {
            return {Station::Dept, dept};
        }
    }
    if (goToCheckIn == 1)
    {
        return {Station::CheckIn, 0};
    }
    if (goToLockerRoom == 1)
    {
        return {Station::Locker, 0};
    }
    return {};
}

int CustomerVisit::ChooseDept(
    const Trains& trains, const std::function<bool(int)>& unlocked, const std::function<int(int)>& lineLength)
{
    struct Candidate
    {
        int dept;
        int line;
    };

    std::vector<Candidate> candidates;
    for (int dept = 1; dept <= kDeptCount; ++dept)
    {
        if (trains[static_cast<size_t>(dept - 1)] == 0 && unlocked(dept))
        {
            // The line is measured once per candidate and stored, so the sort compares fixed
            // numbers. Lines of 3, 1 and 1 for departments 1, 2 and 5 give 2.
            candidates.push_back({dept, lineLength(dept)});
        }
    }
    if (candidates.empty())
    {
        return 0;
    }
    // Any of the tied departments may come first; the id order keeps runs repeatable.
    std::stable_sort(
        candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.line < b.line; });
    return candidates.front().dept;
}

bool CustomerVisit::ListComplete(const Trains& trains, const std::function<bool(int)>& unlocked)
{
    for (int dept = 1; dept <= kDeptCount; ++dept)
    {
        if (trains[static_cast<size_t>(dept - 1)] != 2 && unlocked(dept))
        {
            return false;
        }
    }
    return true;
}

int CustomerVisit::CheckInSeconds(float servedPerMinute)
{
    // NaN would slip past the comparison below, and converting it to int is undefined.
    if (!std::isfinite(servedPerMinute))
    {
        return 0;
    }
    // A rate of 7.9 counts as 7 and gives 9 seconds (8.57 rounded); 8 gives 7.5, which rounds to
    // 8.
    const float served = std::floor(servedPerMinute);
    if (served < 1.0f)
    {
        return 0;
    }
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(60.0 / static_cast<double>(served)));
}

CustomerVisit::Payment
CustomerVisit::TrainingPayment(double base, float researchBonus, int earningMultiplier, double moneyFactor)
{
    Payment payment;
    // A level without a research row reads -1: no bonus, not a training that pays nothing.
    const double bonus = researchBonus > 0.0f ? static_cast<double>(researchBonus) : 0.0;
    // Base 100 with bonus 0.25 pays 125; multiplier 2 and factor 1.5 raise only the shown figure,
    // to 375.
    payment.amount = base + base * bonus;
    payment.shown = payment.amount * static_cast<double>(earningMultiplier) * moneyFactor;
    return payment;
}

} // namespace game
