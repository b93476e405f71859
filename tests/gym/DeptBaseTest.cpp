/*
 * Checks that a department shows what its saved record says: model, tools, open places, waiting
 * line, lock markers, unlock site and timers. A level goes into the record through world.Saved and
 * reaches the department at world.Start or RefreshDept. Tests therefore write the record first,
 * start the world, and then read the department's fields. In the tests that use them, index 0 is
 * an open room and index 1 a site still to be unlocked.
 */
#include "DeptWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/LogCapture.h"
#include "gamedata/AnimHash.h"
#include "gamedata/GEMessageName.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::test
{
namespace
{

/// Moves a department's saved levels and lets it follow, as an upgrade command does.
void SetLevels(DeptWorld& world, int index, int profit, int slots)
{
    // Both levels are written before the one refresh, so the department never shows a mix of old
    // and new.
    world.Saved(index).lvlProfit = profit;
    world.Saved(index).lvlHireSlot = slots;
    world.Dept(index).RefreshDept();
}

// The levels before and after, and what the change may touch. Reloading and moving are kept apart
// because a new tool reloads the model while the waiting places stay where they are.
struct ProfitCase
{
    std::string name;
    int from = 0;
    int to = 0;
    bool reloads = false;
    bool standsMove = false;
    std::string model;
    std::string tool;
};

class DeptProfitTest : public ::testing::TestWithParam<ProfitCase>
{};

TEST_P(DeptProfitTest, ReloadsOnlyWhenTheModelOrTheToolChanges)
{
    const ProfitCase& item = GetParam();
    DeptWorld world;
    // Written before Start, so the first model shown already belongs to the starting level and the
    // later comparison sees just the one change.
    world.Saved(0).lvlProfit = item.from;
    world.Start();
    DeptBase& dept = world.Dept(0);
    // Kept for comparing addresses only; after a reload the old model may be gone, so it must not
    // be used.
    PrefabModule* before = dept.m_dept.Get();
    const engine::Vector3 standBefore = dept.m_arrWaitStand.front();

    SetLevels(world, 0, item.to, 0);

    EXPECT_EQ(dept.m_dept.Get() != before, item.reloads);
    EXPECT_EQ(dept.GetModelId(), item.model);
    EXPECT_EQ(dept.GetSlotPrefabId(), item.tool);
    EXPECT_EQ(dept.m_arrWaitStand.front() != standBefore, item.standsMove);
    ASSERT_EQ(dept.arrSlot.size(), 1u);
    // After a reload the tool has to hang under the staff place of the new model, not under that
    // of the old one.
    EXPECT_EQ(dept.arrSlot[0].m_module->GetNode().GetParent(), dept.m_arrStaffStand[0].Get());
}

// Each pair of levels sits at a boundary: the model changes from 24 to 25 and the tool from 39 to
// 40. The last argument names each case in the test output, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Dept,
    DeptProfitTest,
    ::testing::Values(
        ProfitCase{"SameModelAndTool", 0, 1, false, false, "room_r01_01_01", "tool_r01_01"},
        ProfitCase{"NewModel", 24, 25, true, true, "room_r01_01_02", "tool_r01_01"},
        ProfitCase{"NewTool", 39, 40, true, false, "room_r01_01_02", "tool_r01_02"}),
    [](const auto& info) { return info.param.name; });

struct HireCase
{
    std::string name;
    int index = 0;
    // Entries that one more slot adds to the waiting line: one in the plain room, two in the pair
    // room.
    int waitingGrowth = 0;
};

class DeptHireTest : public ::testing::TestWithParam<HireCase>
{};

TEST_P(DeptHireTest, HiringASecondSlotPlacesAToolUnlocksAPlaceAndGrowsTheLine)
{
    const HireCase& item = GetParam();
    DeptWorld world;
    world.Saved(item.index).lvlProfit = 0;
    world.Start();
    DeptBase& dept = world.Dept(item.index);
    ASSERT_TRUE(dept.IsLive());
    // Hiring opens an existing service entry in place, so any growth over this size comes from the
    // waiting line.
    const size_t entries = dept.arrIdServeCustomer.size();
    ASSERT_EQ(dept.arrSlot.size(), 1u);
    ASSERT_TRUE(dept.arrIdServeCustomer[1].IsLocked());

    // The slot level counts hires beyond the first: level 0 has one tool and level 1 has two.
    SetLevels(world, item.index, 0, 1);

    EXPECT_EQ(dept.arrSlot.size(), 2u);
    EXPECT_TRUE(dept.arrIdServeCustomer[1].IsFree());
    EXPECT_TRUE(dept.arrIdServeCustomer[2].IsLocked());
    EXPECT_EQ(dept.arrIdServeCustomer.size(), entries + static_cast<size_t>(item.waitingGrowth));
    ASSERT_EQ(dept.lstSlotLocking.size(), 4u);
    // The marker shows on the third position only.
    EXPECT_EQ(dept.lstSlotLocking[0]->GetNode().GetParent(), dept.m_arrStaffStand[2].Get());
    EXPECT_TRUE(dept.lstSlotLocking[0]->IsShown());
    EXPECT_FALSE(dept.lstSlotLocking[1]->IsShown());
}

INSTANTIATE_TEST_SUITE_P(
    Dept,
    DeptHireTest,
    ::testing::Values(HireCase{"PlainRoom", 0, 1}, HireCase{"PairRoom", 3, 2}),
    [](const auto& info) { return info.param.name; });

TEST(DeptBaseTest, ARoomWithoutAToolHasOnePlaceNoToolsAndNoMarkers)
{
    DeptWorld world;
    world.Start();
    DeptBase& dept = world.Dept(0);
    dept.RelinkRefSlot("", 3);
    // The count is 1 and not 0, so a room without tools still keeps one place.
    EXPECT_EQ(dept.m_maxStaff, 1);
    EXPECT_EQ(dept.m_nStaff, 1);
    EXPECT_TRUE(dept.arrSlot.empty());
    EXPECT_TRUE(dept.lstSlotLocking.empty());
}

TEST(DeptBaseTest, WaitingPlacesStandInARowAlongZ)
{
    DeptWorld world;
    world.Start();
    const DeptBase& dept = world.Dept(0);
    ASSERT_EQ(dept.m_arrWaitStand.size(), 3u);
    for (size_t i = 1; i < dept.m_arrWaitStand.size(); ++i)
    {
        EXPECT_FLOAT_EQ(dept.m_arrWaitStand[i].x, dept.m_arrWaitStand[0].x);
        // The places are 0.3 apart, so the third stands 0.6 from the first. The small tolerance
        // takes up float rounding in the sums.
        EXPECT_NEAR(dept.m_arrWaitStand[i].z - dept.m_arrWaitStand[i - 1].z, 0.3f, 1e-5f);
    }
    EXPECT_EQ(dept.m_arrWaitStand[0], dept.m_arrWaitStandTransform[0]->GetPosition());
}

TEST(DeptBaseTest, TheUnlockHintIsSetOnThe14thUpdateThenEvery12)
{
    DeptWorld world;
    world.Start();
    DeptBase& site = world.Dept(1);
    ASSERT_TRUE(site.m_underConstruction);
    auto* hint = site.m_underConstruction->GetElementT<engine::Animator>("animatorPlusUnlock");
    ASSERT_NE(hint, nullptr);
    // Exactly the price, which is enough; 1499 further down is one short.
    world.SetMoney(1500.0);
    for (int update = 1; update <= 13; ++update)
    {
        site.UpdateDept();
    }
    EXPECT_FALSE(hint->GetBool(AnimHash::_isShow));
    site.UpdateDept();
    EXPECT_TRUE(hint->GetBool(AnimHash::_isShow));
    world.SetMoney(1499.0);
    // Updates 15 to 25 leave the hint on although the money no longer suffices, because it is
    // looked at again on update 14 + 12 = 26.
    for (int update = 15; update <= 25; ++update)
    {
        site.UpdateDept();
    }
    EXPECT_TRUE(hint->GetBool(AnimHash::_isShow));
    site.UpdateDept();
    EXPECT_FALSE(hint->GetBool(AnimHash::_isShow));
}

TEST(DeptBaseTest, TheSiteShowsTheUnlockPrice)
{
    DeptWorld world;
    world.Start();
    auto* price = world.Dept(1).m_underConstruction->GetElementT<engine::ui::WorldText>("txtPrice");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->text, "1,500");
    // The open room has no site object, so code that reads a price must check for one first.
    EXPECT_EQ(world.Dept(0).m_underConstruction.Get(), nullptr);
}

TEST(DeptBaseTest, ATapOpensTheUpgradeOrTheUnlockPanel)
{
    DeptWorld world;
    world.Start();
    world.Dept(0).HandleShowUI();
    world.Dept(1).HandleShowUI();
    ASSERT_EQ(world.events.size(), 2u);
    EXPECT_EQ(world.events[0].name, GEMessageName::GE_StoreUpgrade);
    EXPECT_EQ(world.events[0].source, &world.Dept(0));
    EXPECT_EQ(world.events[1].name, GEMessageName::GE_StoreUnlock);
    EXPECT_EQ(world.events[1].source, &world.Dept(1));
    // The analytics names count from one, so the department at index 0 reports click_shop_1.
    EXPECT_EQ(world.analytics, (std::vector<std::string>{"click_shop_1", "click_shop_2"}));
}

TEST(DeptBaseTest, ATimerShowsOnlyForACustomerOnAnOpenServicePlace)
{
    DeptWorld world;
    world.Start();
    DeptBase& dept = world.Dept(0);
    // Customer 7 holds no place yet, so the call must leave all the timers hidden.
    dept.TimeCounterRender(0.5f, 7);
    for (const TimeCounterUI& timer : dept.arrUICounter)
    {
        EXPECT_FALSE(timer.IsShown());
    }
    engine::Vector3 wait;
    int ticket = -1;
    int choose = -1;
    // Fills in the position, the ticket and the choice. The order matters: the ticket is needed
    // for the check two lines down, and the timer is drawn after the customer has registered and
    // entered.
    ASSERT_TRUE(dept.RegisterServe(wait, 7, ticket, choose));
    dept.SubmitCusToArrIdEnterDept(7);
    ASSERT_TRUE(dept.CheckDeptCanMakingProductForThisCustomer(ticket, wait));
    dept.TimeCounterRender(0.25f, 7);
    EXPECT_TRUE(dept.arrUICounter[0].IsShown());
    EXPECT_FLOAT_EQ(dept.arrUICounter[0].GetFill(), 0.25f);
    EXPECT_TRUE(dept.arrSlot[0].IsPlaying());
    // Hiding the timer also stops the tool that started to play with it.
    dept.TimeCounterHide(7);
    EXPECT_FALSE(dept.arrUICounter[0].IsShown());
    EXPECT_FALSE(dept.arrSlot[0].IsPlaying());
}

TEST(DeptBaseTest, ASaveWithCorruptLevelsShowsClampedLevelsWithOneWarning)
{
    // Created before the world, so that warnings logged while the save is loaded are captured too.
    engine::LogCapture log;
    DeptWorld world(
        R"({"SAVE_VERSION":11,"deptManagerInfo":{"arrDeptData":[)"
        R"({"id":"STORE01","lvlProfit":5000,"lvlHireSlot":-7,"lvlProductivity":-3,"lvlResearch1":0,"lvlResearch2":0}]}})");
    world.Start();
    DeptBase& dept = world.Dept(0);
    ASSERT_TRUE(dept.IsLive());
    EXPECT_EQ(dept.GetMomentData().lvlProductivity, 0);
    // The saved slot level of -7 counts as 0, which leaves the one tool every open room starts
    // with.
    EXPECT_EQ(dept.arrSlot.size(), 1u);
    EXPECT_TRUE(std::isfinite(world.manager->GetCurrentTimeShoppingAllow()));
    // A level past the table (a record changed behind the tables' back) shows the last row's model.
    world.Saved(0).lvlProfit = 5000;
    // The second set of bad levels is met here, after the one in the save, yet the count below
    // must stay at one warning for the department.
    dept.RefreshDept();
    EXPECT_EQ(dept.GetMomentData().lvlProfit, dept.deptDetails->maxLevelProfit);
    EXPECT_EQ(dept.GetModelId(), "room_r01_01_04");
    int warnings = 0;
    for (const auto& entry : log.Entries())
    {
        warnings += entry.message.find("the saved levels of STORE01") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
}

} // namespace
} // namespace game::test
