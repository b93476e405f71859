/*
 * Runs the department manager in a small prepared world and checks what it builds, picks and
 * passes on. The tests start the world, sometimes after changing the saved data, then look at the
 * rooms and construction sites, the random choices and the published counts. Calls that name a
 * department by id are followed from registration to release, and an unknown id must give an empty
 * answer. Tests that draw random numbers in a loop fix the seed first, so their bounds are checked
 * on repeatable draws.
 */
#include "DeptWorld.h"
#include "engine/core/Random.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/ManagementUIInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace game::test
{
namespace
{

Money Price(double amount)
{
    Money money;
    money.SetValue(amount);
    return money;
}

TEST(DeptManagerTest, TwoOfSixUnlockedGivesTwoRoomsAndFourSitesAndAnUnlockRebuildsOnce)
{
    DeptWorld world;
    // Has to come before Start, which builds from the saved data: level 0 opens the second
    // department beside the one a new player already has.
    world.Saved(1).lvlProfit = 0;
    world.Start();
    ASSERT_EQ(world.manager->lstDept.size(), 6u);
    int live = 0;
    int sites = 0;
    for (const auto& dept : world.manager->lstDept)
    {
        live += dept->IsLive() ? 1 : 0;
        sites += dept->m_underConstruction ? 1 : 0;
    }
    EXPECT_EQ(live, 2);
    EXPECT_EQ(sites, 4);
    EXPECT_EQ(world.navBuilds, 1);

    world.SetMoney(2000000.0);
    // The 2,000,000 held covers the price of 1,200,000. The site at index 2 becomes a room in
    // place, so the list stays at 6 while the navigation builds go from 1 to 2.
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_UnlockDept, std::string("STORE03"), Price(1200000.0), 2));
    EXPECT_EQ(world.navBuilds, 2);
    DeptBase& third = world.Dept(2);
    EXPECT_TRUE(third.IsLive());
    EXPECT_FALSE(third.m_underConstruction);
    EXPECT_EQ(third.GetModelId(), "room_r03_01_01");
    EXPECT_EQ(world.manager->lstDept.size(), 6u);
    EXPECT_EQ(third.GetNode().GetName(), "Dept.STORE03_2");
}

TEST(DeptManagerTest, ARandomOtherDepartmentIsNeverTheExcludedOne)
{
    DeptWorld world("", 3);
    world.Start();
    ASSERT_EQ(world.manager->lstDept.size(), 3u);
    std::map<DeptBase*, int> draws;
    // Of 300 draws about 200 should fall on index 0 and 100 on index 1, so asking for more than
    // 3/2 leaves room for chance.
    engine::Random::Get().Seed(7);
    for (int i = 0; i < 300; ++i)
    {
        // The integer overload takes the index to leave out, whereas the string overload finds a
        // department by its id.
        ++draws[world.manager->GetDept(2)];
    }
    EXPECT_EQ(draws.count(&world.Dept(2)), 0u);
    // A draw of the excluded index moves on to index 0, which is thus drawn twice as often.
    EXPECT_GT(draws[&world.Dept(0)], draws[&world.Dept(1)] * 3 / 2);
}

TEST(DeptManagerTest, OneDepartmentHasNoOther)
{
    DeptWorld world("", 1);
    world.Start();
    ASSERT_EQ(world.manager->lstDept.size(), 1u);
    // The only index is the excluded one, so the answer is null and a caller has to check for it.
    EXPECT_EQ(world.manager->GetDept(0), nullptr);
}

TEST(DeptManagerTest, TheTrainingBudgetIsATenthToAnEighthOfTheLiveProcessingTimes)
{
    DeptWorld world;
    world.Saved(1).lvlProfit = 0;
    world.Start();
    float sum = 0.0f;
    // Only the two live departments enter the sum; the four sites add nothing. With a sum of 40,
    // each budget must lie between 4 and 6, and more than 150 of the 200 draws must sit at the
    // upper bound.
    for (int i = 0; i < 2; ++i)
    {
        const DeptDetails& details = *world.Dept(i).deptDetails;
        sum += DesignParse::GetProcessing(details.maxLevelProductivity, details.dsDept.Get(), 0);
    }
    ASSERT_GT(sum, 0.0f);
    engine::Random::Get().Seed(11);
    int atTheCap = 0;
    for (int i = 0; i < 200; ++i)
    {
        const float budget = world.manager->GetCurrentTimeShoppingAllow();
        EXPECT_GE(budget, sum * 0.1f - 1e-4f);
        EXPECT_LE(budget, sum * 0.15f + 1e-4f);
        atTheCap += std::abs(budget - sum * 0.15f) < 1e-4f ? 1 : 0;
    }
    EXPECT_GT(atTheCap, 150);
}

TEST(DeptManagerTest, ForwardersReachTheNamedDepartmentAndAnUnknownIdGivesNone)
{
    DeptWorld world;
    world.Start();
    engine::Vector3 wait;
    int ticket = -1;
    int choose = -1;
    EXPECT_TRUE(world.manager->RegisterServeOnDept("STORE01", wait, 7, ticket, choose));
    EXPECT_EQ(choose, 0);
    EXPECT_EQ(wait, world.manager->GetPositionStandFromTicketDept("STORE01", ticket));
    // Arrival has to be reported before service is requested, since the line refuses a customer
    // who has not arrived.
    EXPECT_TRUE(world.manager->SubmitCusEnterDept("STORE01", 7));
    EXPECT_TRUE(world.manager->CheckCanMakingProduct("STORE01", ticket, wait));
    EXPECT_TRUE(world.manager->DeptIsMakingProductForThisCustomer("STORE01", 7));
    world.manager->SetFreeCus(7, 0);
    EXPECT_FALSE(world.manager->DeptIsMakingProductForThisCustomer("STORE01", 7));
    EXPECT_FALSE(world.Dept(0).CusAlreadyRegisterEnterDept(7));

    EXPECT_EQ(world.manager->GetDept("STORE09"), nullptr);
    EXPECT_EQ(world.manager->GetDept(std::string()), nullptr);
    EXPECT_EQ(world.manager->GetDeptFollowDeptId("STORE09"), nullptr);
    EXPECT_FALSE(world.manager->RegisterServeOnDept("STORE09", wait, 8, ticket, choose));
    // The failed call also overwrites the ticket kept from the first registration, so a caller is
    // not left with a stale one.
    EXPECT_EQ(ticket, -1);
    EXPECT_EQ(world.manager->GetCustomerIdMasterInPair("STORE09", 0), -1);
    EXPECT_EQ(world.manager->DeptGetSlotInterface("STORE09", 0), nullptr);
    EXPECT_EQ(world.manager->GetDept("STORE01"), &world.Dept(0));
}

TEST(DeptManagerTest, TheDoorPointSpreadsAcrossTheDoorway)
{
    DeptWorld world;
    world.Start();
    engine::Random::Get().Seed(3);
    for (int i = 0; i < 50; ++i)
    {
        // The door stands at x 0, z -6 in this world. The point varies along x from -1 to 2 and
        // keeps the door's z.
        const engine::Vector3 point = world.manager->GetDoorMarket();
        EXPECT_GE(point.x, -1.0f);
        EXPECT_LE(point.x, 2.0f);
        EXPECT_FLOAT_EQ(point.z, -6.0f);
    }
}

TEST(DeptManagerTest, UpdatePublishesTheCountsAndTheLine)
{
    DeptWorld world;
    world.Start();
    int published = -1;
    world.manager->totalCusShopping = [] { return 4; };
    world.manager->setCustomerBuying = [&published](int count) { published = count; };
    engine::Vector3 wait;
    int ticket = -1;
    int choose = -1;
    world.manager->RegisterServeOnDept("STORE01", wait, 7, ticket, choose);
    world.manager->UpdateControl();
    EXPECT_EQ(published, 4);
    // Customer 7 has joined but not entered service, so it counts as waiting.
    EXPECT_EQ(world.Dept(0).deptDetails->deptUIInfo->currentCustomerLineUp, 1);
}

} // namespace

TEST(DeptManagerTest, WithoutAnOverrideTheCountGoesIntoTheRegistrysIncomeRecord)
{
    DeptWorld world;
    world.Start();
    ManagementUIInfoAsset* income = GlobalVA::managementUIInfoAsset();
    ASSERT_NE(income, nullptr);
    // setCustomerBuying stays unset here, which sends the count to the shared income record
    // instead.
    world.manager->totalCusShopping = [] { return 3; };
    world.manager->UpdateControl();
    EXPECT_EQ(income->Value()->customerBuying, 3);
}

} // namespace game::test
