/*
 * Checks how the audio controller turns commands, saved settings and a shared ambient value into
 * decibel levels on the engine's mixer. The fixture builds an engine with one controller listening
 * to a float asset, and tests act through named commands, direct calls or changes of that asset.
 * Since group volumes move by tweens, a test runs a number of fixed frames before it reads a level
 * back. Two parameterised suites hold the tables for single-group moves and for the cross-fade
 * between groups.
 */
#include "presentation/AudioController.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "framework/ApiSystem.h"
#include "framework/VEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace game
{
namespace
{

// Fixed step, so frame counts convert to time: 60 frames are 1 s and 121 are just over 2 s.
constexpr double kFrame = 1.0 / 60.0;

// The saved settings the loading sequence answers with; registered with replacement in every test.
bool gMusicSetting = true;
bool gSoundSetting = true;

class AudioControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        // The handlers read the flags when they are called, so a test can change a setting after
        // SetUp and run initAudio again.
        ApiSystem::AddCommand("getMusicSetting", CommandHandler([](ArgList) { return Dynamic(gMusicSetting); }), true);
        ApiSystem::AddCommand("getSoundSetting", CommandHandler([](ArgList) { return Dynamic(gSoundSetting); }), true);
        // The asset gets its change event, and the controller its asset, before the node is
        // activated, because the controller subscribes when it is enabled.
        _ambient.onChange = &_ambientChanged;
        engine::Node& node = _engine.GetScenes().GetActiveScene().CreateNode("Audio");
        node.SetActive(false);
        _controller = &node.AddComponent<AudioController>();
        _controller->percentVolMusic = engine::Ref<FloatAsset>(_ambient);
        node.SetActive(true);
        // One frame lets the controller start and apply the initial ambient levels that the tests
        // take as given.
        Frames(1);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            _engine.RunFrame(kFrame);
        }
    }

    float Db(const char* parameter)
    {
        // The starting value is far outside the levels used here, so a read that writes nothing
        // cannot pass for a real one.
        float value = 12345.0f;
        EXPECT_TRUE(Mixer().GetFloat(parameter, value)) << parameter;
        return value;
    }

    engine::AudioMixer& Mixer() { return _engine.GetService<engine::AudioSystem>().GetMixer(); }

    engine::Engine _engine;
    FloatAsset _ambient;
    VEvent _ambientChanged;
    AudioController* _controller = nullptr;
};

// With the ambient asset at its initial value, the park plays at 0 dB and both blocks sit at the
// -80 dB floor. Later tests start from these levels.
TEST_F(AudioControllerTest, StartSetsTheAmbientToThePark)
{
    EXPECT_EQ(AudioController::Instance(), _controller);
    EXPECT_EQ(Db("MasterVolume"), 0.0f);
    EXPECT_EQ(Db("ParkVolume"), 0.0f);
    EXPECT_EQ(Db("Block1Volume"), -80.0f);
    EXPECT_EQ(Db("Block2Volume"), -80.0f);
}

TEST_F(AudioControllerTest, ChannelCommandsAnswerTheMixer)
{
    EXPECT_TRUE(ApiSystem::Execute<bool>("disableVolumeMusic"));
    EXPECT_EQ(Db("MusicVolume"), -80.0f);
    EXPECT_TRUE(ApiSystem::Execute<bool>("enableVolumeMusic"));
    EXPECT_EQ(Db("MusicVolume"), 0.0f);
    EXPECT_TRUE(ApiSystem::Execute<bool>("disableVolumeSFX"));
    EXPECT_EQ(ApiSystem::Execute<float>("sfxChanelGetVolumn"), -80.0f);
    EXPECT_TRUE(ApiSystem::Execute<bool>("enableVolumeSFX"));
    // The enabled level differs by channel: music returns to 0 dB, effects to -10 dB.
    EXPECT_EQ(Db("SFXVolume"), -10.0f);

    // The setters take decibels, not a 0 to 1 share, and 3 dB shows that a value above the enabled
    // level is kept as given.
    EXPECT_TRUE(ApiSystem::Execute<bool>("sfxChanelSetVolumn", -23.5f));
    EXPECT_EQ(ApiSystem::Execute<float>("sfxChanelGetVolumn"), -23.5f);
    EXPECT_TRUE(ApiSystem::Execute<bool>("musicChanelSetVolumn", 3.0f));
    EXPECT_EQ(ApiSystem::Execute<float>("musicChanelGetVolumn"), 3.0f);
}

TEST_F(AudioControllerTest, AMixerWithoutTheParametersAnswersFalseAndZero)
{
    engine::AudioMixer bare("Bare");
    bare.AddGroup("Master", nullptr, "");
    _controller->audioMixer = engine::Ref<engine::AudioMixer>(bare);
    EXPECT_FALSE(ApiSystem::Execute<bool>("enableVolumeMusic"));
    EXPECT_FALSE(ApiSystem::Execute<bool>("disableVolumeSFX"));
    EXPECT_EQ(ApiSystem::Execute<float>("musicChanelGetVolumn"), 0.0f);
    // Unlike enable and disable, the set command answers true even though the parameter does not
    // exist, so its answer does not prove that a level changed.
    EXPECT_TRUE(ApiSystem::Execute<bool>("musicChanelSetVolumn", -5.0f));
    _controller->SetVolPark(0.5f);
    // When the group's current level cannot be read, no tween is started.
    EXPECT_FALSE(_engine.GetService<engine::TweenManager>().IsTweening(_controller->GetNode()));
}

TEST_F(AudioControllerTest, InitAudioFollowsTheSavedSettings)
{
    struct Case
    {
        bool music;
        bool sound;
        float musicDb;
        float sfxDb;
    };

    // The cases run on one controller, so each has to undo the one before: music goes from -80 to
    // 0 dB and effects from -10 to -80 and back. This shows that each channel follows its own flag
    // in both directions.
    for (Case c : {Case{false, true, -80.0f, -10.0f}, Case{true, false, 0.0f, -80.0f}, Case{true, true, 0.0f, -10.0f}})
    {
        gMusicSetting = c.music;
        gSoundSetting = c.sound;
        EXPECT_TRUE(ApiSystem::Execute<bool>("initAudio"));
        EXPECT_EQ(Db("MusicVolume"), c.musicDb) << c.music << c.sound;
        EXPECT_EQ(Db("SFXVolume"), c.sfxDb) << c.music << c.sound;
    }
    // The flags are globals that outlive the fixture, so they are put back for whichever test runs
    // next.
    gMusicSetting = gSoundSetting = true;
}

TEST_F(AudioControllerTest, ASecondRegistrationIsRefusedAndTheFirstStillServes)
{
    // The capture must exist before the second registration, or the warnings would be missed.
    engine::LogCapture log;
    AudioController::RegisterCommands();
    for (const char* id :
         {"enableVolumeMusic",
          "disableVolumeMusic",
          "enableVolumeSFX",
          "disableVolumeSFX",
          "initAudio",
          "sfxChanelGetVolumn",
          "sfxChanelSetVolumn",
          "musicChanelGetVolumn",
          "musicChanelSetVolumn"})
    {
        EXPECT_TRUE(log.Contains(std::string("CommandId ") + id + " registered before!", engine::LogLevel::Warning))
            << id;
    }
    EXPECT_TRUE(ApiSystem::Execute<bool>("disableVolumeMusic"));
    EXPECT_EQ(Db("MusicVolume"), -80.0f);
}

TEST_F(AudioControllerTest, ALaterControllerRemovesItself)
{
    engine::Node& copy = _engine.GetScenes().GetActiveScene().CreateNode("Audio copy");
    // The handle turns false once its node is destroyed, which makes it possible to check the
    // removal without touching the dead node. The whole node goes, not just the extra component.
    engine::Ref<engine::Node> handle(copy);
    copy.AddComponent<AudioController>();
    Frames(1);
    EXPECT_EQ(AudioController::Instance(), _controller);
    EXPECT_FALSE(handle);
}

// (start dB, percent, end dB, tweens): the target is min(percent, 1) x 80 - 80, or -80 below 0.
class SetVolumeGroupTest : public AudioControllerTest,
                           public ::testing::WithParamInterface<std::tuple<float, float, float, bool>>
{};

TEST_P(SetVolumeGroupTest, MovesOverTimeProportionalToTheChange)
{
    auto [startDb, percent, endDb, tweens] = GetParam();
    _controller->durationChangeVol = 2.0f;
    // The start level is written straight to the mixer and must come first, since SetVolPark
    // measures the change from the current level.
    Mixer().SetFloat("ParkVolume", startDb);
    _controller->SetVolPark(percent);
    auto& tweenManager = _engine.GetService<engine::TweenManager>();
    // Checked before any frame runs: the 0.5 dB case lasts 0.5 / 80 x 2 s = 0.0125 s, less than
    // one frame, and would be over after the first.
    EXPECT_EQ(tweenManager.IsTweening(_controller->GetNode()), tweens);
    // A full 80 dB change takes durationChangeVol; each case is done within that.
    Frames(121);
    EXPECT_FLOAT_EQ(Db("ParkVolume"), endDb);
}

// The first two rows bracket the smallest change that counts. The target is 0.5 x 80 - 80 = -40
// dB; from -40.4 the 0.4 dB gap is ignored and the level stays, while from -40.5 the 0.5 dB gap
// starts a tween. The rows with -0.1 and 3.0 check the limits at -80 and 0 dB.
INSTANTIATE_TEST_SUITE_P(
    Table,
    SetVolumeGroupTest,
    ::testing::Values(
        std::make_tuple(-40.4f, 0.5f, -40.4f, false),
        std::make_tuple(-40.5f, 0.5f, -40.0f, true),
        std::make_tuple(0.0f, -0.1f, -80.0f, true),
        std::make_tuple(-80.0f, 0.0f, -80.0f, false),
        std::make_tuple(-80.0f, 3.0f, 0.0f, true),
        std::make_tuple(-80.0f, 0.25f, -60.0f, true)));

TEST_F(AudioControllerTest, AFullChangeTakesDurationChangeVol)
{
    _controller->durationChangeVol = 2.0f;
    _controller->SetVolBlock1(1.0f);
    Frames(60);
    // Half time gives 1 - 0.5 x 0.5 = 0.75, so -80 + 0.75 x 80 = -20 dB. Near this point a frame
    // moves the level by about 0.7 dB, so the tolerance allows for a frame or two of offset.
    EXPECT_NEAR(Db("Block1Volume"), -20.0f, 1.5f) << "OutQuad, the default ease: 3/4 of the way after half the time";
    Frames(61);
    EXPECT_EQ(Db("Block1Volume"), 0.0f);
}

TEST_F(AudioControllerTest, ANewerChangeOfAGroupReplacesASlowerOne)
{
    _controller->durationChangeVol = 2.0f;
    _controller->SetVolBlock1(1.0f); // -80 -> 0 over 2 s
    Frames(6);
    _controller->SetVolBlock1(0.0f); // back toward -80, faster
    // After 6 frames the level is only near -72 dB, so the way back is short. The wait of 130
    // frames outlasts the rest of the first 2 s move as well; had that one survived, it could have
    // carried the level up to 0 dB.
    Frames(130);
    EXPECT_EQ(Db("Block1Volume"), -80.0f);
}

// percentVolMusic -> (park, block 1, block 2) in dB.
class CrossFadeTest : public AudioControllerTest,
                      public ::testing::WithParamInterface<std::tuple<float, float, float, float>>
{};

TEST_P(CrossFadeTest, BlendsNeighbouringGroups)
{
    auto [value, park, block1, block2] = GetParam();
    // Setting the value raises the asset's change event, and that alone starts the fades; the
    // controller is not called directly.
    _ambient.SetValue(value);
    Frames(130);
    EXPECT_FLOAT_EQ(Db("ParkVolume"), park);
    EXPECT_FLOAT_EQ(Db("Block1Volume"), block1);
    EXPECT_FLOAT_EQ(Db("Block2Volume"), block2);
}

// Each group is loudest at its own whole number (park 0, block 1 at 1, block 2 at 2) and fades
// linearly in dB to the floor one unit away. At 0.25 the park gets 0.75 x 80 - 80 = -20 and block
// 1 gets 0.25 x 80 - 80 = -60. Values outside 0 to 2 hold the nearest end group at full level.
INSTANTIATE_TEST_SUITE_P(
    Table,
    CrossFadeTest,
    ::testing::Values(
        std::make_tuple(0.25f, -20.0f, -60.0f, -80.0f),
        std::make_tuple(1.0f, -80.0f, 0.0f, -80.0f),
        std::make_tuple(1.5f, -80.0f, -40.0f, -40.0f),
        std::make_tuple(2.0f, -80.0f, -80.0f, 0.0f),
        std::make_tuple(3.0f, -80.0f, -80.0f, 0.0f),
        std::make_tuple(-1.0f, 0.0f, -80.0f, -80.0f)));

TEST_F(AudioControllerTest, TheCrossFadeListensOnlyWhileEnabled)
{
    EXPECT_EQ(_ambientChanged.ListenerCount(), 1u);
    _controller->SetEnabled(false);
    _controller->SetEnabled(true);
    EXPECT_EQ(_ambientChanged.ListenerCount(), 1u) << "never listed twice";
    _controller->SetEnabled(false);
    EXPECT_EQ(_ambientChanged.ListenerCount(), 0u);
    // A value of 1 would bring block 1 to 0 dB if the controller were still listening; it stays at
    // -80 because disabling removed the listener.
    _ambient.SetValue(1.0f);
    Frames(130);
    EXPECT_EQ(Db("Block1Volume"), -80.0f);
}

} // namespace
} // namespace game
