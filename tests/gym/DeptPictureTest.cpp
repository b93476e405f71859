#include "DeptWorld.h"
#include "OffscreenPicture.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

// The gym's first room with its tools and a running timer, and the second room's site with its price,
// drawn offscreen through a camera posed as the game's.
TEST(DeptPictureTest, ToolsTimerAndSitePriceAreDrawn)
{
    DeptWorld world;
    OffscreenPicture shot(480, 320);
    ASSERT_TRUE(shot.Ready()) << shot.error;
    world.Saved(0).lvlHireSlot = 1;
    world.Start();
    shot.PlaceCamera(world.engine, {40.0f, 45.0f, 0.0f}, {3.0f, 1.0f, 0.5f}, 4.0f);

    DeptBase& room = world.Dept(0);
    engine::Vector3 wait;
    int ticket = -1;
    int choose = -1;
    ASSERT_TRUE(room.RegisterServe(wait, 7, ticket, choose));
    room.SubmitCusToArrIdEnterDept(7);
    ASSERT_TRUE(room.CheckDeptCanMakingProductForThisCustomer(ticket, wait));
    room.TimeCounterRender(0.5f, 7);
    world.Frame();

    ASSERT_TRUE(shot.Take(world.engine, "DEPT_PICTURE"));
    auto project = [&shot](engine::Vector3 point) { return shot.Project(point); };

    // Both tools: the rope handles are dark, the rope white.
    ASSERT_EQ(room.arrSlot.size(), 2u);
    for (const SlotInterface& tool : room.arrSlot)
    {
        auto* rope = tool.m_module->GetNode().Find("animator/rotate/rope");
        ASSERT_NE(rope, nullptr);
        EXPECT_GT(
            shot.CountAround(
                project(rope->GetPosition()), 2, [](int r, int g, int b) { return r > 150 && g > 150 && b > 150; }),
            3)
            << "a rope at " << rope->GetPosition().x;
    }
    // The next slot's padlock is gold.
    engine::Node& padlock = room.lstSlotLocking[0]->GetNode();
    EXPECT_GT(
        shot.CountAround(
            project(padlock.GetPosition() + engine::Vector3(0, 0.45f, 0)),
            4,
            [](int r, int g, int b) { return r > 150 && g > 110 && b < 90; }),
        8);

    // The timer is half full: green on its left, dark on its right.
    engine::Node* bar = room.arrUICounter[0].m_content->Find("bar");
    ASSERT_NE(bar, nullptr);
    const glm::ivec2 left = project(bar->TransformPoint({-30.0f, 0.0f, 0.0f}));
    const glm::ivec2 right = project(bar->TransformPoint({30.0f, 0.0f, 0.0f}));
    EXPECT_GT(shot.CountAround(left, 1, [](int r, int g, int b) { return g > 150 && r < 140 && b < 140; }), 4);
    EXPECT_GT(shot.CountAround(right, 1, [](int r, int g, int b) { return r < 60 && g < 60 && b < 60; }), 4);

    // The second room's site writes its price in yellow over it.
    auto* price = world.Dept(1).m_underConstruction->GetElementT<engine::ui::WorldText>("txtPrice");
    ASSERT_NE(price, nullptr);
    EXPECT_GT(
        shot.CountAround(
            project(price->GetNode().GetPosition()),
            25,
            [](int r, int g, int b) { return r > 180 && g > 140 && b < 90; }),
        10);
}

} // namespace
} // namespace game::test
