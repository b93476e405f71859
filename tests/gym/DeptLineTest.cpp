/*
 * Checks the ticket rules of a department line by running short scripts against a small line built
 * in memory. A ticket is an index into one list that holds the service places first and the
 * waiting places after them, so three service places put the head of the waiting area at ticket 3.
 * A table of cases covers queueing: each script returns one figure, and the test then compares the
 * whole list and the tickets handed to displaced customers. A separate test takes two customers
 * and a partner through pairing.
 */
#include "gym/DeptLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game::test
{
namespace
{

/// A line whose waiting places follow the department rule: hired + 2, 0.3 apart on z.
class FixtureLine : public DeptLine
{
public:
    // Both sets of places must exist before LoadInfo, which builds the list from them: with 3
    // service places and 1 hired, tickets 1 and 2 start locked and tickets 3 to 5 are for waiting.
    // The callbacks capture this, so a fixture has to stay where it was built.
    FixtureLine(int buyStands, int hired)
    {
        for (int i = 0; i < buyStands; ++i)
        {
            m_arrBuyStandPosition.push_back({static_cast<float>(i), 0.0f, 0.0f});
        }
        m_nStaff = hired;
        // A virtual call made here reaches this class's own override, because the FixtureLine part
        // is already under construction.
        GenerateWaitStands(hired);
        LoadInfo(4, hired);
        setNewTempTicket = [this](int customerId, TempTicket ticket) { moved.emplace_back(customerId, ticket.ticket); };
        _callbackChangeNumberCusEnterDept = [this] { ++arrivals; };
    }

    /// "F" free, "L" locked, else the holder's id, space separated.
    std::string Entries() const
    {
        std::string text;
        for (const CustomerGroup& entry : arrIdServeCustomer)
        {
            text += text.empty() ? "" : " ";
            text += entry.IsFree() ? "F" : entry.IsLocked() ? "L" : std::to_string(entry.idMaster);
        }
        return text;
    }

    int Join(int customerId)
    {
        // RegisterServe reports the place through its reference arguments. Folding a refusal into
        // -1 lets a case check success and ticket as one figure.
        engine::Vector3 wait;
        int ticket = -1;
        int dept = -1;
        return RegisterServe(wait, customerId, ticket, dept) ? ticket : -1;
    }

    // Customer id and the new ticket it was told, in call order.
    std::vector<std::pair<int, int>> moved;
    int arrivals = 0;

protected:
    void GenerateWaitStands(int nStaff) override
    {
        m_arrWaitStand.clear();
        for (int i = 0; i < nStaff + 2; ++i)
        {
            m_arrWaitStand.push_back({0.0f, 0.0f, 5.0f + 0.3f * static_cast<float>(i)});
        }
    }
};

struct LineCase
{
    std::string name;
    int buyStands = 3;
    int hired = 1;
    /// Acts on the line; answers the figure the case checks (a ticket, a bool as 0/1, a count).
    std::function<int(FixtureLine&)> act;
    int expected = 0;
    std::string entries;
    // Left out, this stays empty and is still compared, so such a case also requires that nobody
    // was given a new ticket.
    std::vector<std::pair<int, int>> moved;
};

int Step(FixtureLine& line, int ticket)
{
    engine::Vector3 place;
    // The call updates ticket through its reference and the condition is evaluated first, so a
    // success returns the new place: 4 becomes 3 in StepsIntoTheFreedPlace.
    return line.ReCheckTicketOrdinalNumber(ticket, place) ? ticket : -1;
}

int Enter(FixtureLine& line, int ticket)
{
    engine::Vector3 place;
    return line.CheckDeptCanMakingProductForThisCustomer(ticket, place) ? ticket : -1;
}

const std::vector<LineCase> kCases{
    {"BuiltWithLockedServicePlaces", 3, 1, [](FixtureLine& l) { return l.GetServeIsFree(); }, 4, "F L L F F F"},
    {"FirstNewcomerTakesTheHeadOfTheWaitingArea", 3, 1, [](FixtureLine& l) { return l.Join(7); }, 3, "F L L 7 F F"},
    {"SecondNewcomerQueuesBehind",
     3,
     1,
     [](FixtureLine& l) {
         l.Join(7);
         return l.Join(8);
     },
     4,
     "F L L 7 8 F"},
    {"NewcomerJoinsBehindTheLastNotInAGap",
     3,
     1,
     [](FixtureLine& l) {
         l.Join(7);
         l.Join(8);
         // Ticket 3 is now free while 8 holds 4. The newcomer must get 5, because filling the gap
         // would put 9 ahead of 8.
         l.SetFreeServe(7);
         return l.Join(9);
     },
     5,
     "F L L F 8 9"},
    {"StepsIntoTheFreedPlace",
     3,
     1,
     [](FixtureLine& l) {
         l.Join(7);
         l.Join(8);
         l.SetFreeServe(7);
         return Step(l, 4);
     },
     3,
     "F L L 8 F F"},
    {"NeverStepsIntoALockedPlace",
     3,
     1,
     [](FixtureLine& l) {
         l.Join(7);
         return Step(l, 3);
     },
     -1,
     "F L L 7 F F"},
    {"EntersServiceOnlyAfterArriving",
     3,
     1,
     [](FixtureLine& l) {
         l.Join(7);
         return Enter(l, 3);
     },
     -1,
     "F L L 7 F F"},
    {"EntersTheFreeServicePlaceFromTheHead",
     3,
     1,
     [](FixtureLine& l) {
         l.Join(7);
         l.SubmitCusToArrIdEnterDept(7);
         const int ticket = Enter(l, 3);
         // Two checks in one figure: service place 0 and one buying customer give 0 * 10 + 1 = 1.
         return ticket * 10 + static_cast<int>(l.arrIdCustomerBuying.size());
     },
     1,
     "7 L L F F F"},
    {"EntersServiceFromNoOtherPlace",
     3,
     1,
     [](FixtureLine& l) {
         l.Join(7);
         l.Join(8);
         // 8 has arrived and service place 0 is free, yet entry is refused because ticket 4 is not
         // the head of the waiting area.
         l.SubmitCusToArrIdEnterDept(8);
         return Enter(l, 4);
     },
     -1,
     "F L L 7 8 F"},
    {"ArrivedOvertakesOneNotArrived",
     3,
     1,
     [](FixtureLine& l) {
         l.Join(7);
         l.Join(8);
         // Only 8 has arrived, so its step from 4 swaps it with 7, and 7 must be told about ticket
         // 4 through setNewTempTicket.
         l.SubmitCusToArrIdEnterDept(8);
         return Step(l, 4);
     },
     3,
     "F L L 8 7 F",
     {{7, 4}}},
    {"NoOvertakeWhenBothArrived",
     3,
     1,
     [](FixtureLine& l) {
         l.Join(7);
         l.Join(8);
         l.SubmitCusToArrIdEnterDept(7);
         l.SubmitCusToArrIdEnterDept(8);
         return Step(l, 4);
     },
     -1,
     "F L L 7 8 F"},
    {"RefusedWhenTheLastPlaceIsHeldDespiteGaps",
     3,
     1,
     [](FixtureLine& l) {
         l.Join(7);
         l.Join(8);
         l.Join(9);
         // The gap at 3 does not help 10: joining needs a place behind the last holder, and 9
         // holds ticket 5, the end of the list.
         l.SetFreeServe(7);
         return l.Join(10);
     },
     -1,
     "F L L F 8 9"},
    {"RefusedWhenAlreadyInTheLine",
     3,
     1,
     [](FixtureLine& l) {
         l.Join(7);
         return l.Join(7);
     },
     -1,
     "F L L 7 F F"},
    {"NegativeTicketIsRefusedEverywhere",
     3,
     1,
     [](FixtureLine& l) {
         l.Join(7);
         l.SubmitCusToArrIdEnterDept(7);
         const bool moved = Step(l, -1) != -1 || Enter(l, -1) != -1 || l.CheckCustomerIsMasterInPair(7, -1) ||
                            l.GetCustomerIdMasterInPair(-1) != -1 || l.GetPositionStand(-1) != engine::Vector3(0.0f);
         return moved ? 1 : 0;
     },
     0,
     "F L L 7 F F"},
    {"TicketPastTheEndIsRefused", 3, 1, [](FixtureLine& l) { return Step(l, 6) + Enter(l, 6); }, -2, "F L L F F F"},
    {"EmptyLineAnswersNothing",
     0,
     0,
     [](FixtureLine& l) {
         l.m_arrWaitStand.clear();
         l.LoadInfo(4, 0);
         int dept = 0;
         int ticket = 0;
         engine::Vector3 wait{1.0f};
         const bool joined = l.RegisterServe(wait, 7, ticket, dept);
         // The refusal must turn both ticket and dept from 0 into -1. With the other terms at 0
         // the sum is -1 - 1 + 2 = 0.
         return (joined ? 1 : 0) + l.GetServeIsFree() + l.GetServeIsUsing() + l.GetNumberCustomerLineUp() +
                (l.CheckCanCommitServe() ? 1 : 0) + ticket + dept + 2;
     },
     0,
     ""},
    {"LineWithoutWaitingPlacesRefuses",
     1,
     1,
     [](FixtureLine& l) {
         l.m_arrWaitStand.clear();
         // The list follows the cleared waiting places only after another LoadInfo. The service
         // place left over is free, but a newcomer cannot go straight into it.
         l.LoadInfo(4, 1);
         return l.Join(7);
     },
     -1,
     "F"},
    {"SentinelIdsNeverUnlockOrJoin",
     3,
     1,
     [](FixtureLine& l) {
         // kLocked marks a place and is not a customer id, so freeing it must leave tickets 1 and
         // 2 locked.
         l.SetFreeServe(CustomerGroup::kLocked);
         return l.Join(CustomerGroup::kLocked);
     },
     -1,
     "F L L F F F"},
    {"HireUnlocksAndGrowsTheWaitingArea",
     3,
     1,
     [](FixtureLine& l) {
         l.Join(7);
         // Two hired need 2 + 2 waiting places, so the list grows from 6 to 3 + 4 = 7 and ticket 1
         // opens, while 7 keeps ticket 3.
         l.m_nStaff = 2;
         l.UpdateStatusArrWaitStand(2);
         l.RelinkRefBuyStand(2);
         return static_cast<int>(l.arrIdServeCustomer.size());
     },
     7,
     "F F L 7 F F F"},
    {"LineUpCountsOnlyThoseNotInService",
     3,
     1,
     [](FixtureLine& l) {
         l.Join(7);
         l.Join(8);
         l.SubmitCusToArrIdEnterDept(7);
         Enter(l, 3);
         return l.GetNumberCustomerLineUp();
     },
     1,
     "7 L L F 8 F"},
};

class DeptLineTest : public ::testing::TestWithParam<LineCase>
{};

TEST_P(DeptLineTest, Case)
{
    const LineCase& item = GetParam();
    // Each case gets its own line, so table entries cannot affect one another.
    FixtureLine line(item.buyStands, item.hired);
    EXPECT_EQ(item.act(line), item.expected);
    EXPECT_EQ(line.Entries(), item.entries);
    EXPECT_EQ(line.moved, item.moved);
}

// GoogleTest needs these names to be unique and made of letters, digits or underscores, which
// limits what LineCase::name may hold.
INSTANTIATE_TEST_SUITE_P(Line, DeptLineTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    return info.param.name;
});

TEST(DeptLinePairTest, OneMasterWaitsAtATimeAndThePartnerJoinsItsEntry)
{
    // Two hired open service places 0 and 1. Customer 7 enters service from ticket 3, which
    // empties the waiting area, so 8 starts from ticket 3 as well.
    FixtureLine line(3, 2);
    line.Join(7);
    line.SubmitCusToArrIdEnterDept(7);
    int ticket = 3;
    engine::Vector3 place;
    ASSERT_TRUE(line.CheckDeptCanMakingProductForThisCustomer(ticket, place));
    line.Join(8);
    line.SubmitCusToArrIdEnterDept(8);
    int second = 3;
    ASSERT_TRUE(line.CheckDeptCanMakingProductForThisCustomer(second, place));

    EXPECT_TRUE(line.RegisterCustomerWaitForPair(7));
    EXPECT_FALSE(line.RegisterCustomerWaitForPair(8));
    EXPECT_EQ(line.GetCurrentCustomerWaitForPair(), 7);
    // 9 never registers for a ticket of its own; it is attached to the entry of 7 at place 0,
    // which also clears the waiting master.
    EXPECT_TRUE(line.DeptCustomerAddToPairGroup(9));
    EXPECT_EQ(line.GetCurrentCustomerWaitForPair(), -1);
    EXPECT_TRUE(line.CheckCustomerIsSlaveInPair(9, 0));
    EXPECT_TRUE(line.RegisterCustomerWaitForPair(8));

    // One ready flag is not enough: training may begin only once both master and partner have
    // reported ready.
    line.SetCustomerMasterReadyInPair(7, 0);
    EXPECT_FALSE(line.CheckCustomerMasterCanBeginTrain(7));
    line.SetCustomerSlaveReadyInPair(9, 0);
    EXPECT_TRUE(line.CheckCustomerMasterCanBeginTrain(7));
    EXPECT_TRUE(line.CheckCustomerSlaveCanBeginTrain(9));

    // The partner leaves with the master's entry.
    line.SetFreeCus(7);
    EXPECT_FALSE(line.CheckCustomerIsSlaveInPair(9, 0));
    EXPECT_EQ(line.arrIdCustomerBuying, std::vector<int>{8});
}

} // namespace
} // namespace game::test
