#include "DeptWorld.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace game::test
{
namespace
{

constexpr int kWidth = 480;
constexpr int kHeight = 320;

/// Counts the pixels around `at` (a square of `radius`) that `match` accepts.
template <class Match>
int CountAround(const engine::Texture& picture, glm::ivec2 at, int radius, Match&& match)
{
    int count = 0;
    for (int y = std::max(0, at.y - radius); y <= std::min(kHeight - 1, at.y + radius); ++y)
    {
        for (int x = std::max(0, at.x - radius); x <= std::min(kWidth - 1, at.x + radius); ++x)
        {
            const uint8_t* pixel = picture.PixelAt(x, y);
            count += match(pixel[0], pixel[1], pixel[2]) ? 1 : 0;
        }
    }
    return count;
}

// The gym's first room with its tools and a running timer, and the second room's site with its price,
// drawn offscreen through a camera posed as the game's.
TEST(DeptPictureTest, ToolsTimerAndSitePriceAreDrawn)
{
    std::string error;
    engine::GlWindow* window =
        engine::GlWindow::Shared({.width = kWidth, .height = kHeight, .resizable = false}, &error);
    ASSERT_NE(window, nullptr) << error;
    DeptWorld world;

    struct ScreenSize
    {
        int width = engine::Screen::Width();
        int height = engine::Screen::Height();

        ~ScreenSize() { engine::Screen::SetSize(width, height); }
    } restore;

    engine::Screen::SetSize(kWidth, kHeight);
    world.Saved(0).lvlHireSlot = 1;
    world.Start();
    engine::Node& cameraNode = world.engine.GetScenes().GetActiveScene().CreateNode("MainCamera");
    cameraNode.SetTag("MainCamera");
    cameraNode.SetEulerAngles({40.0f, 45.0f, 0.0f});
    cameraNode.SetPosition(engine::Vector3(3.0f, 1.0f, 0.5f) - cameraNode.Forward() * 30.0f);
    auto& camera = cameraNode.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 4.0f;

    DeptBase& room = world.Dept(0);
    engine::Vector3 wait;
    int ticket = -1;
    int choose = -1;
    ASSERT_TRUE(room.RegisterServe(wait, 7, ticket, choose));
    room.SubmitCusToArrIdEnterDept(7);
    ASSERT_TRUE(room.CheckDeptCanMakingProductForThisCustomer(ticket, wait));
    room.TimeCounterRender(0.5f, 7);
    world.Frame();

    engine::RenderSystem& render = world.engine.GetService<engine::RenderSystem>();
    auto gl = std::make_unique<engine::GlRenderer>(*window);
    engine::GlRenderer* renderer = gl.get();
    render.SetRenderer(std::move(gl));
    engine::DrawList list = render.Collect(kWidth, kHeight);
    renderer->Draw(list);
    std::unique_ptr<engine::Texture> picture = renderer->ReadPixels();
    if (const char* keep = std::getenv("DEPT_PICTURE"))
    {
        render.SaveScreenshot(keep, nullptr);
    }
    render.SetRenderer(nullptr);
    ASSERT_TRUE(picture);
    auto project = [&list](engine::Vector3 point) {
        engine::Vector4 clip = list.view.projection * list.view.view * engine::Vector4(point, 1.0f);
        engine::Vector3 ndc = engine::Vector3(clip) / clip.w;
        return glm::ivec2(
            static_cast<int>(std::floor((ndc.x + 1.0f) * 0.5f * kWidth)),
            static_cast<int>(std::floor((1.0f - ndc.y) * 0.5f * kHeight)));
    };

    // Both tools: the rope handles are dark, the rope white.
    ASSERT_EQ(room.arrSlot.size(), 2u);
    for (const SlotInterface& tool : room.arrSlot)
    {
        auto* rope = tool.m_module->GetNode().Find("animator/rotate/rope");
        ASSERT_NE(rope, nullptr);
        EXPECT_GT(
            CountAround(
                *picture,
                project(rope->GetPosition()),
                2,
                [](int r, int g, int b) { return r > 150 && g > 150 && b > 150; }),
            3)
            << "a rope at " << rope->GetPosition().x;
    }
    // The next slot's padlock is gold.
    engine::Node& padlock = room.lstSlotLocking[0]->GetNode();
    EXPECT_GT(
        CountAround(
            *picture,
            project(padlock.GetPosition() + engine::Vector3(0, 0.45f, 0)),
            4,
            [](int r, int g, int b) { return r > 150 && g > 110 && b < 90; }),
        8);

    // The timer is half full: green on its left, dark on its right.
    engine::Node* bar = room.arrUICounter[0].m_content->Find("bar");
    ASSERT_NE(bar, nullptr);
    const glm::ivec2 left = project(bar->TransformPoint({-30.0f, 0.0f, 0.0f}));
    const glm::ivec2 right = project(bar->TransformPoint({30.0f, 0.0f, 0.0f}));
    EXPECT_GT(CountAround(*picture, left, 1, [](int r, int g, int b) { return g > 150 && r < 140 && b < 140; }), 4);
    EXPECT_GT(CountAround(*picture, right, 1, [](int r, int g, int b) { return r < 60 && g < 60 && b < 60; }), 4);

    // The second room's site writes its price in yellow over it.
    auto* price = world.Dept(1).m_underConstruction->GetElementT<engine::ui::WorldText>("txtPrice");
    ASSERT_NE(price, nullptr);
    EXPECT_GT(
        CountAround(
            *picture,
            project(price->GetNode().GetPosition()),
            25,
            [](int r, int g, int b) { return r > 180 && g > 140 && b < 90; }),
        10);
}

} // namespace
} // namespace game::test
