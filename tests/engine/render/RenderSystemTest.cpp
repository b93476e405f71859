/*
 * Checks on the CPU what Collect puts into a draw list, with no window or GL. Each test builds its
 * own engine, adds nodes or loads the test scene, then collects and looks at the meshes. Where a
 * whole frame matters, a NullRenderer stands in and counts what it is given.
 */
#include "engine/render/RenderSystem.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

TEST(RenderSystemTest, CollectsActiveEnabledRenderersWithWorldMatrices)
{
    Engine engine({.assetsDir = BOXGYM_TEST_ASSETS});
    RenderSystem::RegisterTypes(engine.GetTypes());
    RenderSystem& render = engine.GetService<RenderSystem>();
    ASSERT_TRUE(engine.Instantiate("TestScene", nullptr));
    DrawList list = render.Collect(640, 360);
    // Floor, three boxes, the pillar and the ramp; the inactive node is left out.
    ASSERT_EQ(list.meshes.size(), 6u);
    EXPECT_EQ(list.width, 640);
    // Index 1 relies on the list's order: the floor comes first, then the red box.
    EXPECT_EQ(list.meshes[1].mesh, render.GetMesh("Box"));
    // Matrices are stored by columns, so column 3 holds the world position.
    EXPECT_TRUE(math::Approximately(Vector3(list.meshes[1].model[3]), {-3.0f, 0.5f, 0.0f}));
    Color red;
    ASSERT_TRUE(Color::TryParseHtml("#E03030", red));
    EXPECT_EQ(list.meshes[1].color, red);

    Node* green = engine.GetScenes().GetActiveScene().Find("TestScene/GreenBox");
    ASSERT_TRUE(green);
    // Turns off the component while its node stays active, which must be enough to drop one of the
    // six meshes.
    green->GetComponent<MeshRenderer>()->SetEnabled(false);
    EXPECT_EQ(render.Collect(640, 360).meshes.size(), 5u);
}

TEST(RenderSystemTest, SeesThroughTheMainCameraAndItsCullingMask)
{
    Engine engine;
    RenderSystem& render = engine.GetService<RenderSystem>();
    Scene& scene = engine.GetScenes().GetActiveScene();
    scene.CreateNode("Box").AddComponent<MeshRenderer>();
    Node& hidden = scene.CreateNode("OnLayer5");
    hidden.SetLayer(5);
    hidden.AddComponent<MeshRenderer>();
    Node& eye = scene.CreateNode("Main Camera");
    // The tag is what makes this the main camera.
    eye.SetTag("MainCamera");
    eye.SetPosition({0.0f, 10.0f, 0.0f});
    Camera& camera = eye.AddComponent<Camera>();
    // Clears bit 5 and leaves the others set, so the box on the default layer is still seen.
    camera.cullingMask = ~(1 << 5);
    DrawList list = render.Collect(640, 360);
    EXPECT_EQ(list.view.view, camera.GetViewMatrix());
    EXPECT_EQ(list.view.projection, camera.GetProjectionMatrix());
    ASSERT_EQ(list.meshes.size(), 1u) << "layer 5 is culled";
}

TEST(RenderSystemTest, HeadlessDrawsNothingUntilARendererIsSet)
{
    Engine engine;
    RenderSystem& render = engine.GetService<RenderSystem>();
    engine.GetScenes().GetActiveScene().CreateNode("Box").AddComponent<MeshRenderer>();
    // Runs without a renderer on purpose. This frame must not fail, and it is not counted, so the
    // total below is 2 and not 3.
    engine.RunFrame(1.0 / 60.0);
    auto counting = std::make_unique<NullRenderer>();
    NullRenderer& null = *counting;
    render.SetRenderer(std::move(counting));
    engine.RunFrame(1.0 / 60.0);
    engine.RunFrame(1.0 / 60.0);
    EXPECT_EQ(null.frames, 2);
    // One box drawn in two frames still gives 1, so this counts the last frame and is not a
    // running sum.
    EXPECT_EQ(null.meshesDrawn, 1u);
    std::string error;
    EXPECT_FALSE(render.SaveScreenshot("never.png", &error));
    EXPECT_EQ(error, "this renderer has no pixels to save");
}

TEST(RenderSystemTest, DrawsLiveParticlesOfSystemsWithAnEnabledRenderer)
{
    Engine engine;
    RenderSystem& render = engine.GetService<RenderSystem>();
    Node& node = engine.GetScenes().GetActiveScene().CreateNode("Sparks");
    ParticleSystem& sparks = node.AddComponent<ParticleSystem>();
    // With no start on its own and no steady rate, the five particles of the burst are the only
    // ones, and Simulate alone moves the time.
    sparks.playOnAwake = false;
    sparks.rateOverTime = 0.0f;
    sparks.bursts = {{.time = 0.0f, .count = 5}};
    sparks.startLifetime = 2.0f;
    sparks.startSize = 0.25f;
    sparks.Simulate(1.0f);
    ASSERT_EQ(sparks.GetParticleCount(), 5);
    EXPECT_TRUE(render.Collect(64, 64).meshes.empty()) << "no ParticleSystemRenderer, nothing drawn";

    ParticleSystemRenderer& drawer = node.AddComponent<ParticleSystemRenderer>();
    DrawList list = render.Collect(64, 64);
    ASSERT_EQ(list.meshes.size(), 5u);
    // One second of a two-second life has passed, which leaves an alpha of 1 - 1/2 = 0.5.
    EXPECT_NEAR(list.meshes[0].color.a, 0.5f, 1e-3f) << "half its lifetime gone, half faded";
    // The length of the first column is the scale along x, which is the particle's size.
    EXPECT_NEAR(glm::length(Vector3(list.meshes[0].model[0])), 0.25f, 1e-5f);
    EXPECT_TRUE(math::Approximately(Vector3(list.meshes[0].model[3]), sparks.GetParticles()[0].position));
    drawer.SetEnabled(false);
    EXPECT_TRUE(render.Collect(64, 64).meshes.empty());
}

TEST(RenderSystemTest, MissingOrBadMeshIsLoggedOnceAndSkipped)
{
    Engine engine({.assetsDir = BOXGYM_TEST_ASSETS});
    RenderSystem& render = engine.GetService<RenderSystem>();
    Scene& scene = engine.GetScenes().GetActiveScene();
    scene.CreateNode("A").AddComponent<MeshRenderer>().mesh = "Broken";
    scene.CreateNode("B").AddComponent<MeshRenderer>().mesh = "NoSuchMesh";
    // Starts before the first Collect, because that is where the two meshes are looked up and the
    // errors are logged.
    LogCapture log;
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(render.Collect(64, 64).meshes.empty());
    }
    // Three collects with two bad meshes give two errors and not six. They come in the order the
    // nodes were created.
    ASSERT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_NE(log.Entries()[0].message.find("meshes/Broken.json: field 'indices'"), std::string::npos)
        << log.Entries()[0].message;
    EXPECT_NE(log.Entries()[1].message.find("NoSuchMesh"), std::string::npos) << log.Entries()[1].message;
}

} // namespace
} // namespace engine
