/*
 * Loads the authored service scene and checks its sound effects through EasySound. One test loads
 * each sound listed in the scene and checks its length; the parameterised one plays the names used
 * by the game over the null audio backend. Both collect the log while they work, so a sound that
 * merely warns still fails.
 */
#include "app/GameSetup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneManager.h"
#include "presentation/EasySound.h"

#include <gtest/gtest.h>

#include <string>

namespace game::test
{
namespace
{

/// Warnings and worse: a missing sound is a warning and a developer report.
std::string Problems(const engine::LogCapture& log)
{
    std::string texts;
    for (const auto& entry : log.Entries())
    {
        if (entry.level != engine::LogLevel::Log)
        {
            texts += entry.message + "\n";
        }
    }
    return texts;
}

/// The authored service scene alone, as the start-up loads it, over the null backend.
class SoundEffectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        // The scene's components are created by type, so the types must be registered before the
        // scene is loaded.
        app::GameSetup::RegisterTypes(engine);
        std::string error;
        ASSERT_TRUE(engine.GetScenes().LoadSceneNow(1, engine::LoadSceneMode::Single, &error)) << error;
        engine.RunFrame(kFrame);
        // Both tests dereference the instance, so a missing one ends the test during set-up.
        ASSERT_NE(EasySound::Instance(), nullptr);
    }

    static constexpr double kFrame = 1.0 / 60.0;
    engine::Engine engine{{.assetsDir = BOXGYM_ASSETS_DIR, .seed = 7}};
};

TEST_F(SoundEffectsTest, EveryListedSoundLoadsFromItsFile)
{
    const EasySound& sound = *EasySound::Instance();
    ASSERT_FALSE(sound.sounds.empty());
    int listed = 0;
    for (const auto& collector : sound.sounds)
    {
        ASSERT_TRUE(collector) << "a null list would end the search early";
        for (const std::string& name : collector->list)
        {
            // A new capture for each name ties a reported problem to the sound being loaded.
            engine::LogCapture log;
            engine::AudioClip* clip = sound.GetSound(name);
            ASSERT_NE(clip, nullptr) << name;
            EXPECT_GT(clip->GetLength(), 0.0f) << name;
            EXPECT_LT(clip->GetLength(), 1.0f) << name << ": effects are short";
            EXPECT_EQ(Problems(log), "") << name;
            ++listed;
        }
    }
    // Guards against passing without work: collectors with empty lists would skip the inner loop
    // and its checks altogether.
    EXPECT_GE(listed, 4);
}

// Takes the scene set-up from the fixture and adds only the parameter, the name to play.
class GameSoundTest : public SoundEffectsTest, public ::testing::WithParamInterface<const char*>
{};

TEST_P(GameSoundTest, PlaysThroughTheNullBackendWithoutAReport)
{
    engine::LogCapture log;
    EXPECT_TRUE(EasySound::PlaySound(GetParam(), true, EasySound::SfxGroup()));
    EXPECT_EQ(engine.GetService<engine::AudioSystem>().CountActiveSources(), 1u);
    EXPECT_STREQ(engine.GetService<engine::AudioSystem>().GetBackend().GetName(), "null");
    // One more frame with the capture still open also catches problems reported while the playing
    // source is updated.
    engine.RunFrame(kFrame);
    EXPECT_EQ(Problems(log), "");
}

// Every name the game plays.
INSTANTIATE_TEST_SUITE_P(
    Names, GameSoundTest, ::testing::Values("Button_Function", "Button_UI", "Button_Upgrade", "Get_Money_Cashier"));

} // namespace
} // namespace game::test
