#pragma once

#include <array>
#include <functional>
#include <string>

namespace game
{

/// The rules of a customer's visit that need no customer: which station is active, which department
/// comes next, when the list is complete, how long a desk takes and what a training pays. The visit
/// tasks ask these; the tests check them as tables.
class CustomerVisit
{
public:
    static constexpr int kDeptCount = 6;
    /// The pair department, whose customers train two at a time.
    static constexpr int kPairDept = 4;

    /// The six departments' variables `trainR01` .. `trainR06`: 0 not chosen, 1 chosen, 2 trained.
    using Trains = std::array<int, kDeptCount>;

    enum class Station
    {
        None,
        Dept,
        CheckIn,
        Locker,
    };

    struct Active
    {
        Station station = Station::None;
        /// 1..6 for a department, else 0.
        int dept = 0;
    };

    /// "STORE01" .. "STORE06" for 1..6; empty outside.
    static std::string DeptId(int dept);
    /// 1..6 for "STORE01" .. "STORE06", else 0.
    static int DeptNumber(const std::string& deptId);

    /// The first department chosen and not trained, else the desk while checking in, else the locker
    /// while taking a tag. `withPair` false skips the pair department (the rooms served alone).
    static Active ActiveStation(const Trains& trains, int goToCheckIn, int goToLockerRoom, bool withPair = true);

    /// The next department: the unlocked, not yet chosen departments in id order, the shortest line
    /// first, ties in id order; 0 when none.
    static int ChooseDept(
        const Trains& trains, const std::function<bool(int)>& unlocked, const std::function<int(int)>& lineLength);

    /// Done when the first department is trained (a locked first department counts as done, so a
    /// visit can always end) and every other department is trained or locked.
    static bool ListComplete(const Trains& trains, const std::function<bool(int)>& unlocked);

    /// Seconds a desk takes for `servedPerMinute`: 60 / floor(S), to the nearest second with halves to
    /// even. 0 (done on the first served update) when the desk serves fewer than one a minute.
    static int CheckInSeconds(float servedPerMinute);

    /// What a training pays (`base` plus the research bonus; a negative bonus, a level without a research
    /// row, counts as none), and what the player sees credited.
    struct Payment
    {
        double amount = 0.0;
        double shown = 0.0;
    };

    static Payment TrainingPayment(double base, float researchBonus, int earningMultiplier, double moneyFactor);
};

} // namespace game
