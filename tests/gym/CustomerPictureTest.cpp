#include "CustomerWorld.h"
#include "OffscreenPicture.h"
#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::test
{
namespace
{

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

// Three drivers stand by their cars in street clothes, the first with a tired bubble over its head;
// a moment later the second walks off with its legs in stride.
TEST(CustomerPictureTest, DriversByTheirCarsABubbleOverAHeadAndAWalkerInStride)
{
    CustomerWorld world;
    OffscreenPicture shot(480, 320);
    ASSERT_TRUE(shot.Ready()) << shot.error;
    engine::Scene& scene = world.engine.GetScenes().GetActiveScene();
    std::vector<CusController*> drivers;
    for (int i = 0; i < 3; ++i)
    {
        engine::Node& car = scene.CreateNode("Car" + std::to_string(i));
        car.SetPosition({-3.0f + 3.0f * static_cast<float>(i), 0.0f, 1.8f});
        ASSERT_NE(PrefabModule::Load("car_body_0" + std::to_string(i + 1), &car), nullptr);
        CusController& cus = world.Spawn();
        engine::Node& spot = scene.CreateNode("Spot" + std::to_string(i));
        spot.SetPosition({-3.0f + 3.0f * static_cast<float>(i) + 1.3f, 0.0f, 0.0f});
        cus.SetCustomerCarInfo(&spot);
        drivers.push_back(&cus);
    }
    shot.PlaceCamera(world.engine, {40.0f, 45.0f, 0.0f}, {0.0f, 1.0f, 0.8f}, 3.6f);
    auto* camera = scene.Find("MainCamera")->GetComponent<engine::Camera>();
    world.Asset<VRef_EngineObject>("ref_game_camera")->currentRef(camera);
    Emoji* bubble = world.emojis->PlayEmoji(EmojiType::EMOJI_TIRED, &drivers[0]->GetNode(), 2.0f);
    ASSERT_NE(bubble, nullptr);
    world.Seconds(0.5);
    ASSERT_TRUE(shot.Take(world.engine, "CUSTOMER_PICTURE"));

    for (CusController* cus : drivers)
    {
        const engine::MeshRenderer& street = *cus->m_skin[0];
        EXPECT_GT(shot.CountAround(shot.Project(street.GetNode().GetPosition()), 3, Near(street.color, 30)), 10)
            << cus->GetNode().GetName();
    }
    // The bubble's face over the first driver's head.
    const engine::Vector3 face = bubble->icon->GetNode().GetPosition();
    EXPECT_GT(shot.CountAround(shot.Project(face), 6, Near({150 / 255.0f, 170 / 255.0f, 230 / 255.0f, 1.0f}, 30)), 12);

    // The second driver walks: its legs swing apart, so its two feet no longer sit side by side.
    CusController& walker = *drivers[1];
    engine::Node* legL = walker.m_cusAnimator->GetNode().Find("Body/LegL");
    engine::Node* legR = walker.m_cusAnimator->GetNode().Find("Body/LegR");
    ASSERT_TRUE(legL && legR);
    EXPECT_NEAR(legL->GetLocalEulerAngles().x, legR->GetLocalEulerAngles().x, 1.0f) << "standing";
    walker.SetCusWalkAnim();
    world.Seconds(0.45);
    const float stride = std::abs(legL->GetLocalEulerAngles().x - legR->GetLocalEulerAngles().x);
    EXPECT_GT(stride, 20.0f);
    ASSERT_TRUE(shot.Take(world.engine, "CUSTOMER_WALK_PICTURE"));
    const engine::MeshRenderer& trousers = *legL->Find("Mesh")->GetComponent<engine::MeshRenderer>();
    const engine::Vector3 footL = legL->Find("Mesh")->TransformPoint({0.0f, -0.8f, 0.0f});
    const engine::Vector3 footR = legR->Find("Mesh")->TransformPoint({0.0f, -0.8f, 0.0f});
    EXPECT_GT(glm::distance(footL, footR), 0.3f) << "the feet apart in stride";
    EXPECT_GT(shot.CountAround(shot.Project(footL), 3, Near(trousers.color, 30)), 2);
}

} // namespace
} // namespace game::test
