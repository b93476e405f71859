/*
 * Checks audio sources, the mixer, tweens and the source pool against a backend that writes each
 * voice into a map instead of making sound. The fixture shares that map with the backend, puts a
 * listener in the scene and advances the engine in frames of 1/60 s. A test sets up a source,
 * steps some frames, then compares the source's own state with the recorded voice; the first voice
 * started has id 0. The clip loading and device tests leave the fixture and build their own
 * engines, one on a temporary assets folder, the others to open an SDL device.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioPool.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTween.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace engine
{
namespace
{

constexpr double kFrame = 1.0 / 60.0;

/// Records what the audio system asks of a sound device.
class RecordingBackend : public AudioBackend
{
public:
    struct Voice
    {
        std::string clip;
        bool loop = false;
        bool paused = false;
        bool stopped = false;
        float gain = 0.0f;
    };

    // Borrowed from the fixture, since the backend itself is handed over to the audio system and a
    // test keeps no pointer to it.
    std::map<int, Voice>& voices;

    explicit RecordingBackend(std::map<int, Voice>& record) : voices(record) {}

    const char* GetName() const override { return "recording"; }

    // Reports success without reading the file or filling in the clip; the fixture's tests state
    // each clip's length through AddClip instead.
    bool LoadClip(AudioClip&, const std::filesystem::path&, std::string*) override { return true; }

    int StartVoice(const AudioClip& clip, bool loop, float gain) override
    {
        // Nothing here erases an entry, so the map's size is an unused id: 0 for the first voice,
        // 1 for the next. A stopped voice stays readable.
        int id = static_cast<int>(voices.size());
        voices[id] = Voice{clip.GetName(), loop, false, false, gain};
        return id;
    }

    void StopVoice(int voice) override
    {
        // A negative id means there is no voice. Without this check operator[] would insert an
        // entry for it and shift the ids handed out later.
        if (voice >= 0)
        {
            voices[voice].stopped = true;
        }
    }

    void PauseVoice(int voice, bool paused) override { voices[voice].paused = paused; }

    void SetVoiceGain(int voice, float gain) override { voices[voice].gain = gain; }
};

class AudioSourceTest : public testing::Test
{
protected:
    AudioSourceTest()
    {
        // Installed before a source can play, so the first voice of a test lands in the map under
        // id 0.
        audio.SetBackend(std::make_unique<RecordingBackend>(voices));
        // A 3D source's gain falls to 0 when no listener is enabled, so the scene needs one from
        // the start.
        scene.CreateNode("Listener").AddComponent<AudioListener>();
    }

    void Step(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            engine.RunFrame(kFrame);
        }
    }

    // Outlives the engine, whose sources stop their voices as they go.
    std::map<int, RecordingBackend::Voice> voices;
    Engine engine;
    // This and the scene refer into the engine, so they must stay declared after it: members are
    // initialised in the order of their declaration.
    AudioSystem& audio = engine.GetService<AudioSystem>();
    Scene& scene = engine.GetScenes().GetActiveScene();
};

TEST_F(AudioSourceTest, OneShotStopsAtTheEndOfItsClipInUnscaledTime)
{
    engine.GetTime().SetTimeScale(0.0f);
    AudioSource& source = scene.CreateNode("Source").AddComponent<AudioSource>();
    source.clip = &audio.AddClip("Button_Function", 0.5f);
    source.Play();
    ASSERT_TRUE(source.IsPlaying());
    EXPECT_EQ(voices.at(0).clip, "Button_Function");
    // 29 frames are 0.483 s, just short of the 0.5 s clip, and the two frames added below make
    // 0.517 s. Frame 30 falls right on the end, where rounding would decide, so nothing is checked
    // there.
    Step(29);
    EXPECT_TRUE(source.IsPlaying()) << "time scale 0 does not hold sounds";
    EXPECT_NEAR(source.GetTime(), 29 * kFrame, 1e-4);
    Step(2);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(voices.at(0).stopped);
    EXPECT_EQ(audio.CountActiveSources(), 0u);
}

TEST_F(AudioSourceTest, LoopWrapsAndPauseHoldsThePosition)
{
    AudioSource& source = scene.CreateNode("Music").AddComponent<AudioSource>();
    source.clip = &audio.AddClip("royalty", 1.0f);
    source.loop = true;
    source.Play();
    // 90 frames are 1.5 s, so the 1 s clip wraps once and stands at 0.5 s.
    Step(90);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.GetTime(), 0.5f, 1e-3);
    source.Pause();
    // Half a second more would carry a running source to the clip's end and wrap it, so an
    // unchanged 0.5 s shows that the pause holds.
    Step(30);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(voices.at(0).paused);
    EXPECT_NEAR(source.GetTime(), 0.5f, 1e-3);
    source.Play(); // resumes a paused source
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(voices.at(0).paused);
    EXPECT_NEAR(source.GetTime(), 0.5f, 1e-3);
    // Switching the node off ends the voice, where Pause only marked it as paused.
    source.GetNode().SetActive(false);
    EXPECT_FALSE(source.IsPlaying()) << "a disabled source stops";
    EXPECT_TRUE(voices.at(0).stopped);
}

TEST_F(AudioSourceTest, GainFollowsVolumeGroupDistanceAndListener)
{
    AudioSource& source = scene.CreateNode("Source").AddComponent<AudioSource>();
    source.clip = &audio.AddClip("Get_Money_Cashier", 10.0f);
    source.volume = 0.5f;
    source.outputAudioMixerGroup = audio.GetMixer().FindGroup("SFX");
    source.Play();
    // The group leaves the level alone until its parameter is set, so the gain is the source's
    // volume. Play passes it to the voice at once, before a frame has run.
    EXPECT_FLOAT_EQ(voices.at(0).gain, 0.5f);

    // -20 dB is a factor of 10^(-20/20) = 0.1, so 0.5 becomes 0.05. A voice that is already
    // playing takes up the change in the next frame, hence the step.
    audio.GetMixer().SetFloat("SFXVolume", -20.0f);
    Step(1);
    EXPECT_NEAR(voices.at(0).gain, 0.05f, 1e-5);

    source.spatialBlend = 1.0f;
    // The listener was never moved, so the source is 4 m from it and the gain is 0.05 / 4 =
    // 0.0125.
    source.GetNode().SetPosition({4.0f, 0.0f, 0.0f});
    Step(1);
    EXPECT_NEAR(voices.at(0).gain, 0.05f / 4.0f, 1e-5) << "3D falls off as 1/distance beyond 1 m";

    scene.Find("Listener")->SetActive(false);
    Step(1);
    EXPECT_EQ(voices.at(0).gain, 0.0f) << "no enabled listener, no sound";
}

TEST_F(AudioSourceTest, MixerParametersAnswerUnknownNamesWithFalse)
{
    AudioMixer& mixer = audio.GetMixer();
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -80.0f));
    float db = 0.0f;
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", db));
    EXPECT_EQ(db, -80.0f);
    // The plain formula would give 0.0001 for -80 dB. An exact 0 is expected, so the bottom of the
    // scale has to count as silence.
    EXPECT_EQ(mixer.FindGroup("Music")->EffectiveGain(), 0.0f);
    EXPECT_FALSE(mixer.SetFloat("musicvolume", 0.0f)) << "names are exact";
}

TEST_F(AudioSourceTest, TweenedMixerParameterChangesTheVoiceGainEveryFrame)
{
    AudioSource& music = scene.CreateNode("Music").AddComponent<AudioSource>();
    music.clip = &audio.AddClip("Nightfall", 30.0f);
    music.outputAudioMixerGroup = audio.GetMixer().FindGroup("Music");
    music.Play();
    TweenManager& tweens = engine.GetService<TweenManager>();
    bool done = false;
    AudioTween::MixerFloat(tweens, audio.GetMixer(), "MusicVolume", -80.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        done = true;
    });
    // Half of the 1 s tween. With linear easing the parameter is halfway from 0 dB to -80 dB.
    Step(30);
    float db = 0.0f;
    audio.GetMixer().GetFloat("MusicVolume", db);
    EXPECT_NEAR(db, -40.0f, 1e-3f);
    // The voice must have this frame's value: one frame earlier the tween stood near -38.7 dB, a
    // gain of about 0.0117 instead of 0.01, far outside the tolerance. The tween therefore has to
    // be applied before the gains are updated.
    EXPECT_NEAR(voices.at(0).gain, AudioMixer::DecibelsToGain(db), 1e-5);
    // 61 frames in all, one more than the tween's 60, so that rounding can not leave it
    // unfinished.
    Step(31);
    EXPECT_TRUE(done);
    audio.GetMixer().GetFloat("MusicVolume", db);
    EXPECT_EQ(db, -80.0f);
    EXPECT_EQ(voices.at(0).gain, 0.0f);
    EXPECT_TRUE(music.IsPlaying()) << "a silent source keeps playing";
}

TEST_F(AudioSourceTest, VolumeFadeDiesWithTheSourceNode)
{
    Node& node = scene.CreateNode("Music");
    AudioSource& music = node.AddComponent<AudioSource>();
    music.clip = &audio.AddClip("royalty", 30.0f);
    music.Play();
    TweenManager& tweens = engine.GetService<TweenManager>();
    AudioTween::Volume(tweens, music, 0.0f, 1.0f).SetEase(Ease::Linear);
    // 15 frames are a quarter of the fade, which takes the volume from 1 to 0.75.
    Step(15);
    EXPECT_NEAR(music.volume, 0.75f, 1e-4f);
    EXPECT_TRUE(tweens.IsTweening(music));
    engine.Destroy(&node);
    // Only 17 of the fade's 60 frames have run, so the count can reach 0 only because the tween's
    // target is gone.
    Step(2);
    EXPECT_EQ(tweens.CountActive(), 0u);
}

TEST_F(AudioSourceTest, PoolReusesIdleSourcesThenTheOldest)
{
    Node& poolNode = scene.CreateNode("Sounds");
    AudioPool& pool = poolNode.AddComponent<AudioPool>();
    pool.capacity = 3;
    AudioClip& shortClip = audio.AddClip("Button_Function", 0.1f);
    AudioClip& longClip = audio.AddClip("Button_Upgrade", 5.0f);

    AudioSource& first = pool.PlayOneShot(shortClip);
    Step(10); // the short clip has ended
    EXPECT_FALSE(first.IsPlaying());
    AudioSource& again = pool.PlayOneShot(longClip);
    EXPECT_EQ(&again, &first) << "an idle source is reused before a new one is made";
    AudioSource& second = pool.PlayOneShot(longClip);
    AudioSource& third = pool.PlayOneShot(longClip, 0.25f);
    EXPECT_EQ(pool.CountSources(), 3u);
    EXPECT_NE(&second, &first);
    EXPECT_NE(&third, &second);
    EXPECT_FLOAT_EQ(third.volume, 0.25f);

    // The three sources are all busy and the pool is full. The first one began its long clip
    // before the other two began theirs, so it is cut off and given the new clip.
    AudioSource& stolen = pool.PlayOneShot(shortClip);
    EXPECT_EQ(pool.CountSources(), 3u) << "the pool stays within its capacity";
    EXPECT_EQ(&stolen, &first) << "the source that started longest ago is reused";
    EXPECT_EQ(stolen.clip.Get(), &shortClip);
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_TRUE(third.IsPlaying());
    EXPECT_EQ(audio.CountActiveSources(), 3u);
}

TEST_F(AudioSourceTest, PlayingADisabledSourceWarnsAndPlaysNothing)
{
    LogCapture log;
    Node& node = scene.CreateNode("Off");
    AudioSource& source = node.AddComponent<AudioSource>();
    source.clip = &audio.AddClip("x", 1.0f);
    source.SetEnabled(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source ('Off')", LogLevel::Warning));
}

/// A mono 16-bit WAV of `frames` silent samples at `rate`.
void WriteWav(const std::filesystem::path& file, int rate, int frames)
{
    std::ofstream out(file, std::ios::binary);
    // Writes the value as it lies in memory, which gives the little-endian fields of a WAV on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(frames) * 2;
    out.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 bytes of headers plus the samples. For
    // 11025 frames that is 36 + 22050 = 22086.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // PCM format, then one channel.
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    // Bytes per second: each mono sample takes 2 bytes, so 22050 Hz gives 44100.
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    std::string silence(bytes, '\0');
    out.write(silence.data(), bytes);
}

TEST(AudioClipTest, LoadsByNameFromTheAssetsAndNamesTheFileOnFailure)
{
    std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "boxgym-audio-assets";
    std::filesystem::create_directories(root / "audio");
    // 11025 frames at 22050 Hz last 0.5 s, the length expected of the clip below.
    WriteWav(root / "audio" / "Beep.wav", 22050, 11025);
    std::ofstream(root / "audio" / "Broken.wav") << "not a wav";

    Engine engine({.assetsDir = root});
    AudioSystem& audio = engine.GetService<AudioSystem>();
    AudioClip* clip = audio.LoadClip("Beep");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->GetLength(), 0.5f, 1e-4);
    EXPECT_EQ(audio.LoadClip("Beep"), clip) << "loaded once";
    EXPECT_EQ(engine.GetAssets().Resolve("AudioClip", "Beep"), clip);
    EXPECT_EQ(engine.GetAssets().Resolve("AudioMixerGroup", "SFX"), audio.GetMixer().FindGroup("SFX"));

    LogCapture log;
    EXPECT_EQ(audio.LoadClip("Broken"), nullptr);
    EXPECT_EQ(audio.LoadClip("../Beep"), nullptr);
    // One error for each refused load. This is an assertion because the next line reads the first
    // entry, which belongs to Broken as it was tried first.
    ASSERT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_NE(log.Entries()[0].message.find("Broken.wav"), std::string::npos) << log.Entries()[0].message;
}

TEST(AudioDeviceTest, NoSoundDeviceRunsSilentAndSaysSoOnce)
{
    // The dummy driver opens, so force a driver that does not exist.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    Engine engine;
    // Starts after the engine is built, so messages from its construction do not enter the counts.
    LogCapture log;
    AudioSystem& audio = engine.GetService<AudioSystem>();
    audio.OpenDevice();
    EXPECT_STREQ(audio.GetBackend().GetName(), "null");
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "no sound device is not an error";
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_NE(log.Entries()[0].message.find("the game runs silent"), std::string::npos);
    // Hints hold for the whole process; left in place, this one would keep the next test from
    // opening its device.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

TEST(AudioDeviceTest, OpensTheDummyDevice)
{
    Engine engine;
    AudioSystem& audio = engine.GetService<AudioSystem>();
    audio.OpenDevice();
    EXPECT_STREQ(audio.GetBackend().GetName(), "SDL2_mixer");
    Node& node = engine.GetScenes().GetActiveScene().CreateNode("N");
    node.AddComponent<AudioListener>();
    AudioSource& source = node.AddComponent<AudioSource>();
    source.clip = &audio.AddClip("silent", 0.2f);
    source.Play();
    // 20 frames are 0.33 s, well past the end of the 0.2 s clip.
    for (int i = 0; i < 20; ++i)
    {
        engine.RunFrame(kFrame);
    }
    EXPECT_FALSE(source.IsPlaying());
}

} // namespace
} // namespace engine
