/*
 * Checks how a scene preset component exchanges fog, ambient light and skybox values with the
 * engine's render settings. Read() takes the current settings into the component, Write() puts
 * them back, and activating the node applies the preset too. Both tests add the component to an
 * inactive node, so that the preset takes effect at a moment the test picks.
 */
#include "framework/EnvSystem.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

namespace game
{
namespace
{

TEST(EnvSystemTest, ReadingThenWritingLeavesTheSceneAsItWas)
{
    engine::Engine engine;
    auto& settings = engine.GetService<engine::RenderSettings>();
    settings.fog = true;
    settings.fogColor = {0.2f, 0.3f, 0.4f, 1};
    settings.fogMode = engine::FogMode::Linear;
    settings.fogStartDistance = 5;
    settings.fogEndDistance = 80;
    settings.ambientMode = engine::AmbientMode::Gradient;
    settings.ambientGroundColor = {0.1f, 0.1f, 0.1f, 1};
    settings.skybox = "GymSky";
    // A copy, not a reference: `settings` is the live service object that Write() changes.
    engine::RenderSettings before = settings;

    engine::Node& node = engine.GetScenes().GetActiveScene().CreateNode("Env");
    node.SetActive(false);
    auto& env = node.AddComponent<EnvSystem>();
    env.Read();
    env.Write();
    EXPECT_EQ(settings.fog, before.fog);
    EXPECT_EQ(settings.fogColor, before.fogColor);
    EXPECT_EQ(settings.fogMode, before.fogMode);
    EXPECT_EQ(settings.fogStartDistance, before.fogStartDistance);
    EXPECT_EQ(settings.fogEndDistance, before.fogEndDistance);
    EXPECT_EQ(settings.fogDensity, before.fogDensity);
    EXPECT_EQ(settings.ambientMode, before.ambientMode);
    EXPECT_EQ(settings.ambientGroundColor, before.ambientGroundColor);
    EXPECT_EQ(settings.ambientSkyColor, before.ambientSkyColor);
    EXPECT_EQ(settings.ambientLight, before.ambientLight);
    EXPECT_EQ(settings.skybox, before.skybox);

    // Enabling applies the preset.
    env.fogInfo.enable = false;
    env.skyboxInfo.matSkybox = "NightSky";
    node.SetActive(true);
    EXPECT_FALSE(settings.fog);
    EXPECT_EQ(settings.skybox, "NightSky");
}

TEST(EnvSystemTest, TheRendererDrawsWithThePresetOnceItIsEnabled)
{
    engine::Engine engine;
    engine::Node& node = engine.GetScenes().GetActiveScene().CreateNode("Env");
    node.SetActive(false);
    auto& env = node.AddComponent<EnvSystem>();
    env.fogInfo.enable = true;
    env.fogInfo.fogMode = 1;
    env.fogInfo.fogStartDistance = 10;
    env.fogInfo.fogEndDistance = 30;
    env.lightInfo.ambientMode = engine::AmbientMode::Flat;
    env.lightInfo.ambientLight = {0.3f, 0.2f, 0.1f, 1};
    auto& render = engine.GetService<engine::RenderSystem>();
    // The values set above stay in the component while its node is inactive, so the renderer still
    // sees no fog.
    EXPECT_FALSE(render.Collect(320, 240).view.environment.fog);

    node.SetActive(true);
    const engine::RenderEnvironment environment = render.Collect(320, 240).view.environment;
    EXPECT_TRUE(environment.fog);
    // Distance 20 is halfway between start 10 and end 30: (30 - 20) / (30 - 10) = 0.5.
    EXPECT_FLOAT_EQ(environment.FogFactor(20), 0.5f);
    // Flat ambient light has one colour, which must reach both the sky and the ground side.
    EXPECT_EQ(environment.ambientSky, env.lightInfo.ambientLight);
    EXPECT_EQ(environment.ambientGround, env.lightInfo.ambientLight);
}

} // namespace
} // namespace game
