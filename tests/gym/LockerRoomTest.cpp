/*
 * Checks how the locker room places its lockers, hands out locker tags and moves customers through
 * its waiting line. Each test builds its own FrontDeskWorld and calls StartLockers before anything
 * else on the room, mostly followed by LayOut with a chosen count. Two arrays carry the state
 * under test, with -1 for free: arrTagLocker has an entry per locker, arrIdServeCustomer the
 * customer id per waiting place. A customer joins through GetServe, is marked as arrived by
 * SubmitCusToArrIdEnterDept, moves up through ReCheckTicketOrdinalNumber and finally trades its
 * place for a tag.
 */
#include "FrontDeskWorld.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GEMessageName.h"
#include "gym/ICustomerLookup.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace game::test
{
namespace
{

/// The customer manager's lookup, recording whom it told.
class FakeCustomers : public engine::Behaviour, public ICustomerLookup
{
public:
    // Keeps only the number out of the ticket and accepts it every time, so the tests cover a
    // lookup that takes each new ticket.
    bool SetNewTempTicket(int customerId, TempTicket ticket) override
    {
        told.emplace_back(customerId, ticket.ticket);
        return true;
    }

    // Customer id and new ticket in the order of the calls; comparing the whole list also shows
    // that nobody else was told.
    std::vector<std::pair<int, int>> told;
};

// Allows a small difference on each axis, because locker positions are sums of float steps such as
// 0.3 and 0.78 and need not match to the last bit.
void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Lockers laid out for n lockers over the row markers, and where the padlock stands.
TEST(LockerRoomTest, LayoutFillsTwoTiersPerRowAndPutsThePadlockOnTheNextPlace)
{
    // n is the count asked for and markers the rows the world offers; lockers is the count
    // expected, which is smaller than n once the rows are full.
    struct Case
    {
        int n;
        int markers;
        int lockers;
        /// The padlock: marker index and offset from it; none without one.
        std::optional<std::pair<int, engine::Vector3>> lock;
    };

    // A row holds 36 lockers: 18 columns, 0.3 apart along z, of two tiers, the upper 0.78 higher.
    // The padlock takes place n, counted from zero. For n = 5 that is column 2, upper tier: (0,
    // 0.78, 0.6). For n = 37 it is place 1 of the second row. With 36 lockers and one marker no
    // place is left, so there is no padlock, and 100 lockers on two markers are cut to 72. Zero
    // lockers show no padlock either, although places are free.
    const Case cases[] = {
        {37, 2, 37, std::pair{1, engine::Vector3(0.0f, 0.78f, 0.0f)}},
        {36, 2, 36, std::pair{1, engine::Vector3(0.0f)}},
        {36, 1, 36, std::nullopt},
        {100, 2, 72, std::nullopt},
        {5, 2, 5, std::pair{0, engine::Vector3(0.0f, 0.78f, 0.6f)}},
        {6, 2, 6, std::pair{0, engine::Vector3(0.0f, 0.0f, 0.9f)}},
        {0, 2, 0, std::nullopt},
    };
    for (const Case& c : cases)
    {
        FrontDeskWorld world("", 1, c.markers);
        world.StartLockers();
        world.LayOut(c.n);
        SCOPED_TRACE("n " + std::to_string(c.n) + ", markers " + std::to_string(c.markers));
        ASSERT_EQ(world.lockers->lstLocker.size(), static_cast<size_t>(c.lockers));
        // The tag array follows the lockers really placed, not the count asked for: 72 entries for
        // n = 100.
        EXPECT_EQ(world.lockers->arrTagLocker, std::vector<int>(static_cast<size_t>(c.lockers), -1));
        engine::Vector3 lock;
        EXPECT_EQ(world.lockers->LockShown(lock), c.lock.has_value());
        if (c.lock)
        {
            ExpectNear(lock, world.Row(c.lock->first) + c.lock->second);
            EXPECT_FLOAT_EQ(world.lockers->m_slotLock->GetNode().GetLocalScale().x, 0.5f);
        }
        // Index 36 exists only from 37 lockers on; the guard below likewise keeps index 3 within
        // the list.
        if (c.lockers > 36)
        {
            // The second row's first locker stands on its marker.
            ExpectNear(world.lockers->lstLocker[36]->GetNode().GetPosition(), world.Row(1));
        }
        if (c.lockers >= 4)
        {
            // Place 3: the second column's upper tier; only the lower tier casts a shadow.
            ExpectNear(
                world.lockers->lstLocker[3]->GetNode().GetPosition(),
                world.Row(0) + engine::Vector3(0.0f, 0.78f, 0.3f));
            EXPECT_FALSE(world.lockers->lstLocker[3]->IsShadowShown());
            EXPECT_TRUE(world.lockers->lstLocker[2]->IsShadowShown());
            // The customer's spot lies 0.5 along x from the locker and keeps the locker's tier
            // height.
            ExpectNear(world.lockers->GetPositionLocker(3), world.Row(0) + engine::Vector3(0.5f, 0.78f, 0.3f));
        }
    }
}

TEST(LockerRoomTest, WithoutLockersEveryTagRequestFailsAndAnOldPadlockGoes)
{
    FrontDeskWorld world;
    world.StartLockers();
    world.LayOut(0);
    // The tag and the place start with values other than the expected -1 and zero, so the checks
    // prove that a refused request resets them.
    int ticket = 0;
    int tag = 5;
    engine::Vector3 place(1.0f);
    EXPECT_FALSE(world.lockers->CheckDeptCanMakingProductForThisCustomer_SkipTicket(ticket, tag, 7, place));
    EXPECT_EQ(tag, -1);
    EXPECT_EQ(place, engine::Vector3(0.0f));
    EXPECT_TRUE(world.lockers->CheckTagLockerIsFull());
    EXPECT_EQ(world.lockers->GetTagLockerIsFree(), -1);

    // Lays out a padlock first, so that its absence after the second LayOut(0) shows a removal.
    world.LayOut(3);
    engine::Vector3 lock;
    ASSERT_TRUE(world.lockers->LockShown(lock));
    world.LayOut(0);
    EXPECT_FALSE(world.lockers->LockShown(lock));
    EXPECT_FALSE(world.lockers->m_slotLock);
}

// Two level raises take the room from 20 to 24 lockers while three customers hold tags. The first
// 20 tag entries must stay as they were and the four new ones start at -1, which leaves 24 - 3 =
// 21 free.
TEST(LockerRoomTest, RaisingTheLevelAddsFreeLockersAndKeepsTheTagsHeld)
{
    FrontDeskWorld world;
    world.SetMoney(100000.0);
    // The level is set before StartLockers, which lays out the lockers for it.
    world.info().deptManagerInfo.lockerRoomData->lvl = 7;
    world.StartLockers();
    ASSERT_EQ(world.lockers->lstLocker.size(), 20u);
    engine::Random::Get().Seed(5);
    std::vector<int> tags;
    for (int id : {11, 12, 13})
    {
        int ticket = 0;
        int tag = -1;
        engine::Vector3 place;
        ASSERT_TRUE(world.lockers->CheckDeptCanMakingProductForThisCustomer_SkipTicket(ticket, tag, id, place));
        EXPECT_EQ(ticket, -1);
        tags.push_back(tag);
    }
    const std::vector<int> before = world.lockers->arrTagLocker;
    Money price;
    price.SetValue(1500.0);
    ASSERT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_LockerRoomIncreaseLevel, price));
    // Written between the two raises; the second one still brings the room to 24 lockers.
    world.LockerInfo().maxLockers = 22;
    ASSERT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_LockerRoomIncreaseLevel, price));
    ASSERT_EQ(world.lockers->lstLocker.size(), 24u);
    EXPECT_EQ(std::vector<int>(world.lockers->arrTagLocker.begin(), world.lockers->arrTagLocker.begin() + 20), before);
    EXPECT_EQ(
        std::vector<int>(world.lockers->arrTagLocker.begin() + 20, world.lockers->arrTagLocker.end()),
        std::vector<int>(4, -1));
    EXPECT_EQ(world.lockers->GetNumberLockerUsing(), 3);
    EXPECT_EQ(world.lockers->GetNumberLockerFree(), 21);
    // The totals and the counter text are checked after this call, which brings them in line with
    // the tags.
    world.lockers->UpdateControl();
    EXPECT_EQ(world.LockerInfo().totalCustomerUsing, 3);
    EXPECT_EQ(world.LockerInfo().totalSlotRemain, 21);
    EXPECT_EQ(world.LockerInfo().customerWaiting, 0);
    EXPECT_EQ(world.lockers->m_lockerCounterTxt->text, "21");
}

TEST(LockerRoomTest, ASavedLevelBeyondTheTableShowsTheLastLevelWithAWarning)
{
    FrontDeskWorld world;
    world.info().deptManagerInfo.lockerRoomData->lvl = 99;
    // Capturing starts before StartLockers, since the warning comes while the lockers are laid
    // out.
    engine::LogCapture log;
    world.StartLockers();
    // The expected count is read from the table's last row, size() - 1, so the test holds when the
    // table grows.
    EXPECT_EQ(
        static_cast<int>(world.lockers->lstLocker.size()),
        DesignParse::LockerRoomGetAmount(static_cast<int>(GlobalVA::dsLockerRoom()->size()) - 1));
    EXPECT_TRUE(log.ContainsText("beyond the locker table"));
}

TEST(LockerRoomTest, TagsAreTakenFreedAndFull)
{
    FrontDeskWorld world;
    world.StartLockers();
    world.LayOut(2);
    int ticket = 3;
    int tag = -1;
    engine::Vector3 place;
    ASSERT_TRUE(world.lockers->CheckDeptCanMakingProductForThisCustomer_SkipTicket(ticket, tag, 5, place));
    // The tag is the locker's index, and the place returned is the spot 0.5 along x from that
    // locker.
    ExpectNear(
        place,
        world.lockers->lstLocker[static_cast<size_t>(tag)]->GetNode().GetPosition() +
            engine::Vector3(0.5f, 0.0f, 0.0f));
    EXPECT_TRUE(world.lockers->CheckCustomerHasTagInLocker(5));
    EXPECT_FALSE(world.lockers->CheckTagLockerIsFull());
    ASSERT_TRUE(world.lockers->CheckDeptCanMakingProductForThisCustomer_SkipTicket(ticket, tag, 6, place));
    EXPECT_TRUE(world.lockers->CheckTagLockerIsFull());
    EXPECT_FALSE(world.lockers->CheckDeptCanMakingProductForThisCustomer_SkipTicket(ticket, tag, 7, place));
    world.lockers->CustomerSetFreeLockerTag(5);
    EXPECT_FALSE(world.lockers->CheckCustomerHasTagInLocker(5));
    EXPECT_FALSE(world.lockers->CheckTagLockerIsFull());
    // With two lockers only 0 and 1 are valid; any other index asked for here yields the zero
    // vector.
    EXPECT_EQ(world.lockers->GetPositionLocker(2), engine::Vector3(0.0f));
    EXPECT_EQ(world.lockers->GetPositionLocker(-1), engine::Vector3(0.0f));
    // Nothing is checked afterwards: the calls with indices outside the list just have to return.
    world.lockers->PlayAnimLockerClose(9);
    world.lockers->PlayAnimLockerOpen(-1);
}

TEST(LockerRoomTest, TheSkipTicketFreesTheLineHeadOnlyForItsOwnHolder)
{
    FrontDeskWorld world;
    world.StartLockers();
    world.LayOut(4);
    engine::Vector3 wait;
    int place = -1;
    int choose = -1;
    ASSERT_TRUE(world.lockers->GetServe(wait, 9, place, choose));
    EXPECT_EQ(place, 0);
    int ticket = 0;
    int tag = -1;
    engine::Vector3 sit;
    // Customer 5 shows ticket 0, the place customer 9 holds. It still gets a tag, but the place is
    // cleared only if the id standing there matches.
    ASSERT_TRUE(world.lockers->CheckDeptCanMakingProductForThisCustomer_SkipTicket(ticket, tag, 5, sit));
    EXPECT_EQ(world.lockers->arrIdServeCustomer[0], 9) << "another customer's place stays";
    // A successful request sets the ticket to -1, so it has to be written again.
    ticket = 0;
    ASSERT_TRUE(world.lockers->CheckDeptCanMakingProductForThisCustomer_SkipTicket(ticket, tag, 9, sit));
    EXPECT_EQ(world.lockers->arrIdServeCustomer[0], -1);
}

TEST(LockerRoomTest, TheLineStepsForwardOvertakesTheNotArrivedAndSeatsTheArrivedHead)
{
    FrontDeskWorld world;
    auto& fake = world.engine.GetScenes().GetActiveScene().CreateNode("Customers").AddComponent<FakeCustomers>();
    world.lockers->customers = &fake;
    world.StartLockers();
    world.LayOut(4);
    engine::Vector3 wait;
    int place = -1;
    int choose = -1;
    for (int id : {1, 2, 3})
    {
        ASSERT_TRUE(world.lockers->GetServe(wait, id, place, choose));
        EXPECT_EQ(wait, world.lockers->GetPositionStand(place));
    }
    EXPECT_FALSE(world.lockers->GetServe(wait, 4, place, choose)) << "the line is full";
    EXPECT_EQ(place, -1);
    // The line is now {1, 2, 3} and only customer 3 has arrived. A second report of the same
    // arrival returns false.
    world.lockers->SubmitCusToArrIdEnterDept(3);
    EXPECT_FALSE(world.lockers->SubmitCusToArrIdEnterDept(3));
    // Ticket 2 is customer 3's place. Customer 2 ahead has not arrived, so the two swap: the
    // caller gets ticket 1 back through the argument, while customer 2 learns of its new ticket 2
    // through the lookup.
    int ticket = 2;
    engine::Vector3 sit;
    ASSERT_TRUE(world.lockers->ReCheckTicketOrdinalNumber(ticket, sit));
    EXPECT_EQ(ticket, 1);
    EXPECT_EQ(sit, world.lockers->GetPositionStand(1));
    EXPECT_EQ(world.lockers->arrIdServeCustomer, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(fake.told, (std::vector<std::pair<int, int>>{{2, 2}}));
    world.lockers->SubmitCusToArrIdEnterDept(1);
    EXPECT_FALSE(world.lockers->ReCheckTicketOrdinalNumber(ticket, sit)) << "both arrived: no overtaking";
    // The head has nobody to pass, and -1 means no ticket at all; both leave the line alone.
    ticket = 0;
    EXPECT_FALSE(world.lockers->ReCheckTicketOrdinalNumber(ticket, sit));
    ticket = -1;
    EXPECT_FALSE(world.lockers->ReCheckTicketOrdinalNumber(ticket, sit));

    int tag = -1;
    // No customer id is passed here: the ticket alone leads to customer 1 at the head, who has
    // arrived and so gets the tag.
    ticket = 0;
    ASSERT_TRUE(world.lockers->CheckDeptCanMakingProductForThisCustomer(ticket, tag, sit));
    EXPECT_EQ(ticket, -1);
    EXPECT_TRUE(world.lockers->CheckCustomerHasTagInLocker(1));
    EXPECT_EQ(world.lockers->arrIdServeCustomer[0], -1);
    // From {-1, 3, 2} customer 3 moves up one place and leaves a gap behind it; customer 2 does
    // not follow by itself.
    ticket = 1;
    ASSERT_TRUE(world.lockers->ReCheckTicketOrdinalNumber(ticket, sit)) << "into the free place ahead";
    EXPECT_EQ(world.lockers->arrIdServeCustomer, (std::vector<int>{3, -1, 2}));
    EXPECT_EQ(world.lockers->GetNumberServeCurrent(), 2);
    ticket = 0;
    // Withdraws the arrival, so customer 3 gets no tag although it stands at the head and lockers
    // are free.
    world.lockers->SetRejectCusEnterDept(3);
    EXPECT_FALSE(world.lockers->CheckDeptCanMakingProductForThisCustomer(ticket, tag, sit)) << "not arrived";
}

TEST(LockerRoomTest, ATapOpensTheLockerRoomPanelAndTheTutorialTakesTheCollider)
{
    FrontDeskWorld world;
    world.StartLockers();
    // Called directly in place of a tap; the assertion after it keeps back() from reading an empty
    // list.
    world.lockers->HandleShowUI();
    ASSERT_FALSE(world.events.empty());
    EXPECT_EQ(world.events.back().name, GEMessageName::GE_LockerRoomUpgrade);
    EXPECT_EQ(world.events.back().source, nullptr);
    GlobalVA::actionShowTutorialArrowLockerRoom()->Trigger();
    EXPECT_EQ(GlobalVA::refTutorialArrowTrans()->currentRef(), world.map->GetNode().Find(LockerRoom::kCollider));
}

} // namespace
} // namespace game::test
