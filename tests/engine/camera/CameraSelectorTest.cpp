/*
 * Runs a real engine frame by frame to check which virtual camera steers the main one and how the
 * hand-over is blended. The fixture puts a Camera and a CameraSelector on one node; each test adds
 * virtual cameras, advances time, then reads the node's position, the lens size and the selector's
 * state. A change of priority, target or enabled state is followed by at least one frame before
 * its effect is checked.
 */
#include "engine/camera/CameraSelector.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

constexpr double kStep = 1.0 / 60.0;

class CameraSelectorTest : public ::testing::Test
{
protected:
    CameraSelectorTest()
    {
        Scene& scene = engine.GetScenes().GetActiveScene();
        Node& cameraNode = scene.CreateNode("Main Camera");
        camera = &cameraNode.AddComponent<Camera>();
        camera->orthographic = true;
        selector = &cameraNode.AddComponent<CameraSelector>();
        selector->defaultBlendSeconds = 1.0f;
    }

    VirtualCamera& AddVirtual(const char* name, Vector3 position, int priority, float size)
    {
        Node& node = engine.GetScenes().GetActiveScene().CreateNode(name);
        node.SetPosition(position);
        VirtualCamera& virtualCamera = node.AddComponent<VirtualCamera>();
        virtualCamera.priority = priority;
        virtualCamera.lens.orthographicSize = size;
        return virtualCamera;
    }

    // Rounds to the nearest whole number of frames, so that 0.5 s gives 30 even if the division
    // lands a hair below it; a bare cast would then lose a frame.
    void Run(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i)
        {
            engine.RunFrame(kStep);
        }
    }

    Vector3 CameraPosition() const { return camera->GetNode().GetPosition(); }

    Engine engine;
    Camera* camera = nullptr;
    CameraSelector* selector = nullptr;
};

TEST_F(CameraSelectorTest, FirstLiveCameraCutsThenAHigherPriorityBlendsIn)
{
    VirtualCamera& free = AddVirtual("free", {0, 10, 0}, 10, 11.0f);
    engine.RunFrame(kStep);
    EXPECT_EQ(selector->GetActiveVirtualCamera(), &free);
    EXPECT_EQ(CameraPosition(), Vector3(0, 10, 0));
    EXPECT_EQ(camera->orthographicSize, 11.0f);

    VirtualCamera& focus = AddVirtual("focus", {10, 10, 0}, 100, 5.0f);
    // Covers 30 of the 60 frames of the one-second blend. The size is then midway between 11 and
    // 5, which is 8.
    Run(0.5);
    EXPECT_EQ(selector->GetActiveVirtualCamera(), &focus);
    EXPECT_TRUE(selector->IsBlending());
    // Half way with an ease in and out is exactly the middle.
    EXPECT_NEAR(CameraPosition().x, 5.0f, 1e-3f);
    EXPECT_NEAR(camera->orthographicSize, 8.0f, 1e-3f);
    Run(0.5);
    EXPECT_FALSE(selector->IsBlending());
    EXPECT_EQ(CameraPosition(), Vector3(10, 10, 0));
    EXPECT_EQ(camera->orthographicSize, 5.0f);

    // Disabling the live one hands over to the next by priority.
    focus.SetEnabled(false);
    Run(1.0);
    EXPECT_EQ(selector->GetActiveVirtualCamera(), &free);
    EXPECT_EQ(CameraPosition(), Vector3(0, 10, 0));
}

TEST_F(CameraSelectorTest, ABlendInterruptedStartsFromWhatIsOnScreen)
{
    AddVirtual("a", {0, 0, 0}, 10, 5.0f);
    engine.RunFrame(kStep);
    VirtualCamera& b = AddVirtual("b", {10, 0, 0}, 20, 5.0f);
    Run(0.5);
    // One more frame of a one-second blend may only drift slightly from here. Starting over from b
    // would show x near 10, and a cut to a would show 0.
    const float midway = CameraPosition().x;
    b.SetEnabled(false);
    engine.RunFrame(kStep);
    EXPECT_NEAR(CameraPosition().x, midway, 0.1f);
    Run(1.0);
    EXPECT_EQ(CameraPosition().x, 0.0f);
}

TEST_F(CameraSelectorTest, EqualPrioritiesGoToTheLastEnabledAndFollowKeepsTheOffset)
{
    VirtualCamera& first = AddVirtual("first", {0, 0, 0}, 100, 5.0f);
    // With no blend time one frame completes a switch, so the positions below can be compared
    // exactly.
    selector->defaultBlendSeconds = 0.0f;
    Node& target = engine.GetScenes().GetActiveScene().CreateNode("car");
    VirtualCamera& follow = AddVirtual("follow", {0, 0, 0}, 100, 5.0f);
    follow.follow = &target;
    follow.followOffset = {0, 12, -8};
    engine.RunFrame(kStep);
    EXPECT_EQ(selector->GetActiveVirtualCamera(), &follow);
    target.SetPosition({3, 0, 4});
    engine.RunFrame(kStep);
    // Target (3, 0, 4) plus offset (0, 12, -8). The virtual camera's own node moves there too, not
    // just the real camera.
    EXPECT_EQ(CameraPosition(), Vector3(3, 12, -4));
    EXPECT_EQ(follow.GetNode().GetPosition(), Vector3(3, 12, -4));

    // Switching off and on again makes this the most recently enabled of the two, which breaks the
    // tie at priority 100.
    first.SetEnabled(false);
    first.SetEnabled(true);
    engine.RunFrame(kStep);
    EXPECT_EQ(selector->GetActiveVirtualCamera(), &first);
}

} // namespace
} // namespace engine
