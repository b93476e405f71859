/*
 * Checks the rules of CustomerVisit with tables of cases, using no engine or world: check-in time,
 * choice of room, end of the training list, active station, payment and room ids. The rules work
 * on plain values, with lambdas standing for the open rooms and the line lengths. In a Trains
 * array entry i belongs to room i + 1, where 1 means chosen and 2 trained.
 */
#include "gym/CustomerVisit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace game
{
namespace
{

using Trains = CustomerVisit::Trains;
using Station = CustomerVisit::Station;

TEST(CustomerVisitTest, ADeskTakesSixtySecondsOverItsWholeCustomersAMinuteRoundedHalfToEven)
{
    struct Case
    {
        float served;
        int seconds;
    };

    // The rate is floored before the division: 7.5 becomes 7 and 60 / 7 = 8.57 gives 9, while 60 /
    // 7.5 would give 8. A rate that floors to zero, is negative or is not a number gives 0 and
    // never reaches a division by zero.
    const Case cases[] = {
        {7.5f, 9},  // floor 7: 8.57
        {24.0f, 2}, // 2.5 goes to the even 2
        {8.0f, 8},  // 7.5 goes to the even 8
        {6.0f, 10},
        {0.5f, 0}, // fewer than one a minute: done at once
        {0.0f, 0},
        {-3.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CustomerVisit::CheckInSeconds(c.served), c.seconds) << c.served;
    }
}

TEST(CustomerVisitTest, TheShorterLineIsChosenThePairRoomAmongThem)
{
    const std::set<int> open{1, 2, 3, 4};
    auto unlocked = [&](int dept) { return open.count(dept) > 0; };

    struct Case
    {
        Trains trains;
        int lines[6];
        int chosen;
    };

    // A room is a candidate when it is open and its entry is 0. In the third row room 3 is already
    // chosen, so room 4 wins although both lines are empty. Rooms 5 and 6 have empty lines but are
    // closed, and 0 is the answer when no candidate is left.
    const Case cases[] = {
        {{2, 0, 0, 0, 0, 0}, {0, 3, 1, 9, 0, 0}, 3}, // lines of 3 and 1: the later, shorter one
        {{2, 0, 0, 0, 0, 0}, {0, 1, 1, 9, 0, 0}, 2}, // a tie keeps the id order
        {{2, 2, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 4}, // the pair room is a room like the others
        {{2, 0, 0, 0, 0, 0}, {0, 2, 2, 1, 0, 0}, 4},
        {{2, 2, 2, 2, 0, 0}, {0, 0, 0, 0, 0, 0}, 0},
        {{0, 0, 0, 0, 0, 0}, {5, 0, 0, 9, 0, 0}, 2},
        {{0, 2, 2, 0, 0, 0}, {5, 0, 0, 9, 0, 0}, 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CustomerVisit::ChooseDept(c.trains, unlocked, [&](int dept) { return c.lines[dept - 1]; }), c.chosen);
    }
}

// Closed rooms are passed over and an open one counts once its entry is 2, so with no room open
// the list is complete.
TEST(CustomerVisitTest, TheListIsCompleteWhenEveryOpenRoomIsTrained)
{
    struct Case
    {
        Trains trains;
        std::set<int> open;
        bool complete;
    };

    const Case cases[] = {
        {{2, 0, 0, 0, 0, 0}, {1}, true},  // only the first room, trained
        {{1, 0, 0, 0, 0, 0}, {1}, false}, // chosen, not trained
        {{2, 2, 0, 0, 0, 0}, {1, 2, 3}, false},
        {{2, 2, 2, 0, 0, 0}, {1, 2, 3, 4}, false}, // the open pair room is still to train
        {{2, 2, 2, 2, 0, 0}, {1, 2, 3, 4}, true},
        {{0, 2, 0, 0, 0, 0}, {2}, true}, // a locked first room counts as done
        {{0, 0, 0, 0, 0, 0}, {}, true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CustomerVisit::ListComplete(c.trains, [&](int dept) { return c.open.count(dept) > 0; }), c.complete);
    }
}

TEST(CustomerVisitTest, TheActiveStationIsTheRoomThenTheDeskThenTheLocker)
{
    struct Case
    {
        Trains trains;
        int checkIn;
        int locker;
        bool withPair;
        Station station;
        int dept;
    };

    // A value of 1 makes a station the active one. Without withPair room 4 is passed over, so the
    // third row finds nothing although that room is chosen. The dept is 0 for every result that is
    // not a room.
    const Case cases[] = {
        {{2, 1, 0, 0, 0, 0}, 2, 2, true, Station::Dept, 2},
        {{0, 0, 0, 1, 0, 0}, 2, 2, true, Station::Dept, 4},
        {{0, 0, 0, 1, 0, 0}, 2, 2, false, Station::None, 0},
        {{0, 0, 0, 0, 0, 0}, 1, 0, true, Station::CheckIn, 0},
        {{0, 0, 0, 0, 0, 0}, 2, 1, true, Station::Locker, 0},
        {{2, 2, 0, 0, 0, 0}, 2, 3, true, Station::None, 0},
    };
    for (const Case& c : cases)
    {
        const CustomerVisit::Active active = CustomerVisit::ActiveStation(c.trains, c.checkIn, c.locker, c.withPair);
        EXPECT_EQ(active.station, c.station);
        EXPECT_EQ(active.dept, c.dept);
    }
}

TEST(CustomerVisitTest, ATrainingPaysItsIncomeWithTheResearchBonusAndShowsWhatIsCredited)
{
    // The amount is 4 * (1 + 0.25) = 5, and what is shown also takes the last two factors: 5 * 3 *
    // 2 = 30. A bonus of -1 is ignored; applied as a factor it would bring the payment to 0.
    const CustomerVisit::Payment payment = CustomerVisit::TrainingPayment(4.0, 0.25f, 3, 2.0);
    EXPECT_DOUBLE_EQ(payment.amount, 5.0);
    EXPECT_DOUBLE_EQ(payment.shown, 30.0);
    EXPECT_DOUBLE_EQ(CustomerVisit::TrainingPayment(4.0, -1.0f, 1, 1.0).amount, 4.0) << "no research row: no bonus";
    EXPECT_EQ(CustomerVisit::DeptId(1), "STORE01");
    // Unknown rooms give an empty id and malformed ids give 0, which is no room's number. The id
    // needs both digits, so STORE06 is read and STORE6 is not.
    EXPECT_EQ(CustomerVisit::DeptId(7), "");
    EXPECT_EQ(CustomerVisit::DeptNumber("STORE06"), 6);
    EXPECT_EQ(CustomerVisit::DeptNumber("STORE6"), 0);
}

} // namespace
} // namespace game
