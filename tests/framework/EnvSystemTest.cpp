#include "framework/EnvSystem.h"

#include "engine/core/Engine.h"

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

} // namespace
} // namespace game
