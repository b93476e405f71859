/*
 * Checks how a camera maps between world and screen, where its aspect ratio comes from and which
 * camera counts as the main one. The parameterised test sends points to the screen and back, by
 * ray and by direct conversion, with the same pose for both projections. The pixel constants rely
 * on a screen of 1080 by 1920 with y growing upwards, so (540, 960) is its centre.
 */
#include "engine/camera/Camera.h"

#include "engine/camera/CameraSystem.h"
#include "engine/camera/CameraTypes.h"
#include "engine/camera/Screen.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

// Removes from the offset its part along the ray and measures what is left, which is right only
// for a direction of unit length. For a ray from the origin along +z and the point (3, 0, 5), (0,
// 0, 5) is taken off and the distance is 3. A point behind the origin is measured against the
// extended line.
float DistanceToRay(const Ray& ray, Vector3 point)
{
    const Vector3 offset = point - ray.origin;
    return glm::length(offset - ray.direction * glm::dot(offset, ray.direction));
}

struct LensCase
{
    const char* name;
    bool orthographic;
};

class CameraRoundTripTest : public ::testing::TestWithParam<LensCase>
{
protected:
    // The camera is off the origin and both pitched and yawed, so a swapped axis or a forgotten
    // translation can't cancel out in the round trip.
    Camera& MakeCamera()
    {
        Node& node = engine.GetScenes().GetActiveScene().CreateNode("cam");
        node.SetPosition({2, 12, -14});
        node.SetEulerAngles({40, 15, 0});
        Camera& camera = node.AddComponent<Camera>();
        camera.orthographic = GetParam().orthographic;
        camera.orthographicSize = 11.0f;
        camera.fieldOfView = 50.0f;
        return camera;
    }

    Engine engine;
};

TEST_P(CameraRoundTripTest, WorldToScreenAndBackThroughARay)
{
    Camera& camera = MakeCamera();
    for (Vector3 world : {Vector3(0, 0, 0), Vector3(3, 0, 5), Vector3(-4, 1, 2), Vector3(6, 2, -3)})
    {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        // A positive z means the point is in front of the camera. The same z is the depth that
        // ScreenToWorldPoint needs below to find the point along the ray.
        EXPECT_GT(screen.z, 0.0f);
        const Ray ray = camera.ScreenPointToRay(screen);
        EXPECT_LT(DistanceToRay(ray, world), 1e-3f) << world.x << " " << world.y << " " << world.z;
        const Vector3 back = camera.ScreenToWorldPoint(screen);
        EXPECT_LT(glm::distance(back, world), 1e-3f);
        // The ray starts on the near plane, in front of the camera.
        EXPECT_NEAR(glm::dot(ray.origin - camera.GetNode().GetPosition(), camera.GetNode().Forward()), 0.3f, 1e-3f);
    }
    // The middle pixel looks straight along the node's forward axis in either projection.
    const Ray centre = camera.ScreenPointToRay({540, 960, 0});
    EXPECT_LT(glm::distance(centre.direction, camera.GetNode().Forward()), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    CameraRoundTripTest,
    ::testing::Values(LensCase{"Perspective", false}, LensCase{"Orthographic", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraTest, OrthographicRaysAreParallelAndSizeIsHalfTheHeight)
{
    Engine engine;
    Camera& camera = engine.GetScenes().GetActiveScene().CreateNode("cam").AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5.0f;
    const Ray top = camera.ScreenPointToRay({540, 1920, 0});
    const Ray bottom = camera.ScreenPointToRay({540, 0, 0});
    EXPECT_LT(glm::distance(top.direction, Vector3(0, 0, 1)), 1e-5f);
    // The size of 5 is half the view's height, so rays from the top and bottom edges start 10
    // units apart.
    EXPECT_NEAR(top.origin.y - bottom.origin.y, 10.0f, 1e-4f);
}

TEST(CameraTest, TargetTextureSetsThePixelSizeAndAspect)
{
    Engine engine;
    // Has to come before Instantiate, because the template names the Camera type and refers to a
    // render texture.
    RegisterCameraTypes(engine.GetTypes(), engine.GetAssets());
    engine.GetAssets().AddTemplate(
        "portrait", nlohmann::json::parse(R"({"name": "PortraitCam", "components": [{"type": "Camera", "fields": {
            "targetTexture": {"asset": "textureBoss", "kind": "renderTexture"}, "cullingMask": 32}}]})"));
    Node* node = engine.Instantiate("portrait", nullptr);
    ASSERT_NE(node, nullptr);
    Camera* camera = node->GetComponent<Camera>();
    ASSERT_NE(camera->targetTexture.Get(), nullptr);
    // The field and the lookup by name must give the same texture object, not two of equal name.
    EXPECT_EQ(camera->targetTexture.Get(), CameraSystem::Get().FindRenderTexture("textureBoss"));
    EXPECT_EQ(camera->cullingMask, 32);
    camera->targetTexture->Resize(256, 128);
    // 256 / 128 is 2: while a target texture is set, its size decides the aspect and the screen's
    // does not.
    EXPECT_FLOAT_EQ(camera->GetAspect(), 2.0f);
    camera->targetTexture = nullptr;
    Screen::SetSize(1080, 2340);
    // Without a texture the screen decides: 1080 / 2340 is about 0.4615. An aspect set by hand
    // then overrides that until ResetAspect.
    EXPECT_NEAR(camera->GetAspect(), 0.4615f, 1e-4f);
    camera->SetAspect(0.5f);
    EXPECT_FLOAT_EQ(camera->GetAspect(), 0.5f);
    camera->ResetAspect();
    EXPECT_NEAR(camera->GetAspect(), 0.4615f, 1e-4f);
}

TEST(CameraTest, MainCameraIsTheEnabledOneTaggedSo)
{
    Engine engine;
    EXPECT_EQ(Camera::GetMain(), nullptr);
    Node& node = engine.GetScenes().GetActiveScene().CreateNode("Main Camera");
    node.SetTag("MainCamera");
    Camera& camera = node.AddComponent<Camera>();
    // This one is enabled but has no tag. It must not step in once the tagged camera is disabled,
    // hence the null at the end.
    engine.GetScenes().GetActiveScene().CreateNode("Other").AddComponent<Camera>();
    EXPECT_EQ(Camera::GetMain(), &camera);
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::GetMain(), nullptr);
}

} // namespace
} // namespace engine
