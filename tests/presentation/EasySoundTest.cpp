/*
 * Drives playback of sounds and music by name, and a delayed audio loop, against an engine stepped
 * frame by frame. The fixture registers clips, lists their names in collectors and hands those to
 * one component; static calls then look a name up, and the tests read the resulting audio source.
 * A one-shot needs only a listed name, while music also needs SetMusic first to create its source.
 * Time moves only through Frames, so waits are frame counts at 60 per second.
 */
#include "presentation/EasySound.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "presentation/AudioLoop.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace game
{
namespace
{

constexpr double kFrame = 1.0 / 60.0;

class EasySoundTest : public ::testing::Test
{
protected:
    // The closing frame lets the component start up before a test makes its first static call. The
    // collectors are fixture members because the component reaches them through Ref, so they must
    // outlast its use of them.
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        for (const char* name : {"Button_Function", "Button_Upgrade", "Get_Money_Cashier", "Other"})
        {
            Audio().AddClip(name, 0.5f);
        }
        Audio().AddClip("royalty", 30.0f);
        Audio().AddClip("Nightfall", 20.0f);
        _buttons.list = {"Button_Function", "Button_Upgrade"};
        _cashier.list = {"Get_Money_Cashier"};
        _other.list = {"Other"};
        _themes.list = {"royalty", "Nightfall"};

        engine::Node& node = _engine.GetScenes().GetActiveScene().CreateNode("Sound");
        _sound = &node.AddComponent<EasySound>();
        _sound->sounds = {engine::Ref<SoundCollector>(_buttons), engine::Ref<SoundCollector>(_cashier)};
        _sound->music = {engine::Ref<SoundCollector>(_themes)};
        Frames(1);
    }

    engine::AudioSystem& Audio() { return _engine.GetService<engine::AudioSystem>(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            _engine.RunFrame(kFrame);
        }
    }

    engine::Engine _engine;
    SoundCollector _buttons;
    SoundCollector _cashier;
    SoundCollector _other;
    SoundCollector _themes;
    EasySound* _sound = nullptr;
};

TEST_F(EasySoundTest, PlaysAOneShotThroughTheGivenGroup)
{
    EXPECT_EQ(EasySound::Instance(), _sound);
    ASSERT_TRUE(EasySound::PlaySound("Get_Money_Cashier", true, EasySound::SfxGroup()));
    ASSERT_TRUE(_sound->soundPlayer);
    ASSERT_EQ(_sound->soundPlayer->CountSources(), 1u);
    auto* player = _sound->soundPlayer->GetNode().GetChild(0)->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->clip->GetName(), "Get_Money_Cashier");
    EXPECT_EQ(player->spatialBlend, 0.0f);
    EXPECT_EQ(player->outputAudioMixerGroup.Get(), Audio().GetMixer().FindGroup("SFX"));

    // False as the second argument gives a spatial blend of 1 instead of 0, and a null group falls
    // back to the mixer's master group.
    ASSERT_TRUE(EasySound::PlaySound("Button_Function", false, nullptr));
    EXPECT_EQ(_sound->soundPlayer->CountSources(), 2u) << "the first one still plays";
    player = _sound->soundPlayer->GetNode().GetChild(1)->GetComponent<engine::AudioSource>();
    EXPECT_EQ(player->spatialBlend, 1.0f);
    EXPECT_EQ(player->outputAudioMixerGroup.Get(), Audio().GetMixer().GetMasterGroup());
}

TEST_F(EasySoundTest, AMissingNameIsLoggedLocallyAndAnswersFalse)
{
    engine::LogCapture log;
    EXPECT_FALSE(EasySound::PlaySound("Buton_Function", true, nullptr));
    EXPECT_TRUE(
        log.Contains("EasySound $$ PlaySound $ Not found sound name: Buton_Function", engine::LogLevel::Warning));
    EXPECT_FALSE(EasySound::PlayMusic("nope"));
    EXPECT_TRUE(log.Contains("EasySound $$ PlayMusic $ Not found music name: nope", engine::LogLevel::Warning));
    EXPECT_EQ(EasySound::SetMusic("nope", 1.0f, true, nullptr), nullptr);
    EXPECT_EQ(EasySound::GetSoundClip("royalty"), nullptr) << "music is not a sound";
}

TEST_F(EasySoundTest, AMissingCollectorEndsTheSearch)
{
    // The search walks the list in order and ends at the empty entry: Button_Upgrade sits before
    // it and is found, Other sits after it and is not, although its collector lists it.
    _sound->sounds = {
        engine::Ref<SoundCollector>(_buttons), engine::Ref<SoundCollector>(), engine::Ref<SoundCollector>(_other)};
    EXPECT_NE(EasySound::GetSoundClip("Button_Upgrade"), nullptr);
    EXPECT_EQ(EasySound::GetSoundClip("Other"), nullptr);
}

TEST_F(EasySoundTest, MusicNeedsItsSourceBeforeItPlays)
{
    EXPECT_FALSE(EasySound::PlayMusic("royalty"));
    EXPECT_EQ(EasySound::GetMusicControl("royalty"), nullptr);

    engine::AudioSource* source = EasySound::SetMusic("royalty", 1.0f, true, EasySound::MusicGroup());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetNode().GetName(), "royalty");
    EXPECT_EQ(source->GetNode().GetParent(), &_sound->GetNode());
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->outputAudioMixerGroup.Get(), Audio().GetMixer().FindGroup("Music"));
    EXPECT_EQ(EasySound::SetMusic("royalty", 0.2f, true, nullptr), source) << "one source per name";
    EXPECT_EQ(source->volume, 0.2f);

    EXPECT_TRUE(EasySound::PlayMusic("royalty"));
    // Thirty frames are 0.5 s. A restart by the second PlayMusic would put the time back near 0,
    // under the 0.4 checked.
    Frames(30);
    EXPECT_TRUE(EasySound::PlayMusic("royalty"));
    EXPECT_GT(source->GetTime(), 0.4f) << "a playing theme is not restarted";

    EXPECT_TRUE(EasySound::PauseMusic("royalty", false));
    EXPECT_TRUE(source->IsPaused());
    // Nightfall is listed as music but never got a source here, so there is nothing to stop.
    EXPECT_FALSE(EasySound::StopMusic("Nightfall", false));
    engine::Ref<engine::Node> child(source->GetNode());
    EXPECT_TRUE(EasySound::StopMusic("royalty", true));
    Frames(1);
    EXPECT_FALSE(child) << "removed music loses its object";
    EXPECT_EQ(EasySound::GetMusicControl("royalty"), nullptr);
    EXPECT_FALSE(EasySound::PlayMusic("royalty"));
}

TEST_F(EasySoundTest, AVolumeBlendReplacesTheRunningOne)
{
    engine::AudioSource* source = EasySound::SetMusic("Nightfall", 1.0f, true, nullptr);
    EasySound::SetVolumeWithBlendEff("Nightfall", 0.0f, 2.0f);
    // After 0.5 s the first blend still has 1.5 s to run. The later 200 frames, about 3.3 s,
    // outlast both blends, so a first blend left running would show as a volume other than 0.5.
    Frames(30);
    EasySound::SetVolumeWithBlendEff("Nightfall", 0.5f, 0.5f);
    Frames(200);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EasySound::SetVolume("Nightfall", 0.25f);
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
    EasySound::SetVolumeWithBlendEff("missing", 0.5f, 0.5f);
}

TEST_F(EasySoundTest, RandomSoundsNeverRepeatAnIndex)
{
    _engine.GetRandom().Seed(3);
    StringCollector names;
    names.list = {"Button_Function", "Button_Upgrade", "Get_Money_Cashier"};
    // -1 matches no list index, so the first pick may be any of the three names.
    int index = -1;
    std::set<int> seen;
    for (int i = 0; i < 60; ++i)
    {
        int last = index;
        EasySound::PlayRandomSound(names, index);
        EXPECT_NE(index, last);
        seen.insert(index);
    }
    EXPECT_EQ(seen.size(), 3u);

    names.list = {"Button_Upgrade"};
    index = 0;
    EasySound::PlayRandomSound(names, index);
    EXPECT_EQ(index, 0) << "a one-name list always plays its name";

    names.list.clear();
    // An empty list has nothing to pick and must leave the caller's index as it was.
    index = 5;
    EasySound::PlayRandomSound(names, index);
    EXPECT_EQ(index, 5);
}

TEST_F(EasySoundTest, AudioLoopPlaysAfterTheFirstDelayAndThenAtIntervals)
{
    engine::Node& node = _engine.GetScenes().GetActiveScene().CreateNode("Birds");
    // The node stays inactive until the source and delays are set, so the loop starts with its
    // final values.
    node.SetActive(false);
    auto& source = node.AddComponent<engine::AudioSource>();
    source.clip = engine::Ref<engine::AudioClip>(Audio().AddClip("birds", 0.5f));
    auto& loop = node.AddComponent<AudioLoop>();
    loop.source = engine::Ref<engine::AudioSource>(source);
    loop.firstDelay = 1.0f;
    loop.delayMin = loop.delayMax = 2.0f;
    node.SetActive(true);

    // The 1 s delay is 60 frames: silent after 59, playing after 61. The 0.5 s clip ends near
    // frame 90 and the 2 s interval counts from that end to about frame 210, so frame 201 is
    // silent and frame 231 plays.
    Frames(59);
    EXPECT_FALSE(source.IsPlaying());
    Frames(2);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(source.loop) << "loopMax 0: no looping";
    EXPECT_EQ(loop.GetLoops(), 0);
    Frames(40);
    EXPECT_FALSE(source.IsPlaying()) << "the clip has ended";
    Frames(100);
    EXPECT_FALSE(source.IsPlaying()) << "2 s after the end";
    Frames(30);
    EXPECT_TRUE(source.IsPlaying());

    loop.loopMin = 2;
    loop.loopMax = 3;
    loop.firstDelay = 0.0f;
    // Turning the component off and on restarts its sequence, now with the new loop range and no
    // first delay.
    loop.SetEnabled(false);
    loop.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(loop.GetLoops(), 2);
    EXPECT_TRUE(source.loop);
    // Two loops of the 0.5 s clip last 1 s, or 60 frames, so 70 frames pass the point where
    // looping is switched off.
    Frames(70);
    EXPECT_FALSE(source.loop) << "looping ends after clip length x loops";
}

} // namespace
} // namespace game
