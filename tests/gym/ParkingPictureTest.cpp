#include "OffscreenPicture.h"
#include "ParkingWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace game::test
{
namespace
{

engine::Color Hex(const char* hex)
{
    const unsigned value = static_cast<unsigned>(std::strtoul(hex + 1, nullptr, 16));
    return {
        static_cast<float>((value >> 16) & 0xFF) / 255.0f,
        static_cast<float>((value >> 8) & 0xFF) / 255.0f,
        static_cast<float>(value & 0xFF) / 255.0f,
        1.0f};
}

/// Accepts pixels within `tolerance` of `colour` shaded by up to a half (lit faces and sides).
auto Near(engine::Color colour, int tolerance)
{
    return [colour, tolerance](int r, int g, int b) {
        for (float shade = 0.5f; shade <= 1.001f; shade += 0.05f)
        {
            if (std::abs(r - colour.r * 255.0f * shade) < tolerance &&
                std::abs(g - colour.g * 255.0f * shade) < tolerance &&
                std::abs(b - colour.b * 255.0f * shade) < tolerance)
            {
                return true;
            }
        }
        return false;
    };
}

// The urban lot's east end seen from above: cars parked at the lit places, the dark signs beyond
// them, the free-place counter and the gold VIP car on its spot.
TEST(ParkingPictureTest, ParkedCarsLitAndDarkSignsTheCounterAndTheVipCarAreDrawn)
{
    ParkingWorld world(true);
    OffscreenPicture shot(480, 320);
    ASSERT_TRUE(shot.Ready()) << shot.error;
    world.SetRow(0, 6, 120.0f);
    world.Info().vipCarSpawnTime = 2.0f;
    world.Start();
    ASSERT_TRUE(world.StepUntil([&] { return world.lot->stats.carsSent == 4; }, 30.0));
    world.lot->togglePauseSpawnCar->SetValue(true);
    ASSERT_TRUE(world.StepUntil([&] { return world.lot->stats.parked == 4; }, 30.0));
    ASSERT_TRUE(world.StepUntil(
        [&] { return world.lot->CurrentVipCar() && world.lot->CurrentVipCar()->carStatus == CarStatus::Parked; },
        30.0));
    world.Steps(2);

    shot.PlaceCamera(world.engine, {60.0f, 0.0f, 0.0f}, {-4.8f, 0.0f, -11.5f}, 4.5f);
    world.Step();
    ASSERT_TRUE(shot.Take(world.engine, "PARKING_PICTURE"));
    auto project = [&shot](engine::Vector3 point) { return shot.Project(point); };

    // Each parked car's body shows in its own colour at its place.
    int cars = 0;
    for (NormalCar* car : world.Cars())
    {
        if (car->carStatus != CarStatus::Parked)
        {
            continue;
        }
        ++cars;
        engine::Node* chassis = car->m_skinCar->GetNode().Find("Chassis");
        ASSERT_NE(chassis, nullptr);
        const engine::Color colour = chassis->GetComponent<engine::MeshRenderer>()->color;
        const engine::Vector3 front = chassis->GetPosition() + car->GetNode().Forward() * 0.7f;
        EXPECT_GT(shot.CountAround(project(front), 3, Near(colour, 28)), 4) << car->GetNode().GetName();
    }
    EXPECT_EQ(cars, 4);

    // Six lit lamps over the east end of the first row; the second row's are dark.
    for (int i : {0, 1, 2, 3, 4, 5, 12, 13, 14, 15, 16})
    {
        ParkingSign& sign = *world.lot->arrParkSignControl[static_cast<size_t>(i)];
        engine::Node* lamp = sign.GetNode().Find("Lamp");
        ASSERT_NE(lamp, nullptr);
        const engine::Color lit = Hex("#A0FF90");
        const engine::Color dark = Hex("#502020");
        EXPECT_GT(shot.CountAround(project(lamp->GetPosition()), 2, Near(i < 6 ? lit : dark, 30)), 3) << "sign " << i;
    }

    // The counter shows "2" in white.
    EXPECT_EQ(world.lot->m_counterTxt->text, "2");
    EXPECT_GT(
        shot.CountAround(
            project(world.lot->m_counterTxt->GetNode().GetPosition()),
            10,
            [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; }),
        4);

    // The gold VIP car on its spot.
    EXPECT_GT(
        shot.CountAround(
            project(world.lot->CurrentVipCar()->GetNode().GetPosition() + engine::Vector3(0.0f, 0.5f, 0.6f)),
            4,
            Near(Hex("#E8B830"), 30)),
        6);
}

} // namespace
} // namespace game::test
