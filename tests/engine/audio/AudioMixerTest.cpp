/*
 * Checks a tree of volume groups whose levels are set in decibels through exposed parameter names.
 * Tests build the default mixer or read one from JSON, set or read parameters, and compare the
 * linear gain a group ends up with after its parents are applied.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine
{
namespace
{

TEST(AudioMixerTest, DefaultMixerExposesTheGameParametersAtZeroDecibels)
{
    auto mixer = AudioMixer::CreateDefault();
    for (const char* name : {"MasterVolume", "MusicVolume", "SFXVolume", "ParkVolume", "Block1Volume", "Block2Volume"})
    {
        // Starts away from 0, so the 0 dB result must come from GetFloat.
        float value = 1.0f;
        EXPECT_TRUE(mixer->GetFloat(name, value)) << name;
        EXPECT_EQ(value, 0.0f) << name;
    }
    // An unknown name returns false and leaves the caller's variable as it was.
    float untouched = 7.0f;
    EXPECT_FALSE(mixer->GetFloat("VoiceVolume", untouched));
    EXPECT_EQ(untouched, 7.0f);
    EXPECT_FALSE(mixer->SetFloat("VoiceVolume", -3.0f));
    EXPECT_EQ(mixer->GetMasterGroup()->GetName(), "Master");
}

struct GainCase
{
    float masterDb;
    float sfxDb;
    float expectedGain;
};

class GroupGainTest : public testing::TestWithParam<GainCase>
{};

TEST_P(GroupGainTest, GroupGainMultipliesDownTheTree)
{
    auto mixer = AudioMixer::CreateDefault();
    ASSERT_TRUE(mixer->SetFloat("MasterVolume", GetParam().masterDb));
    ASSERT_TRUE(mixer->SetFloat("SFXVolume", GetParam().sfxDb));
    float stored = 0.0f;
    mixer->GetFloat("SFXVolume", stored);
    EXPECT_EQ(stored, GetParam().sfxDb) << "a set value is stored unchanged";
    EXPECT_NEAR(mixer->FindGroup("SFX")->EffectiveGain(), GetParam().expectedGain, 1e-4f);
    // Music stays at 0 dB here, so its gain is Master's alone; the SFX level must not leak into a
    // sibling group.
    EXPECT_NEAR(mixer->FindGroup("Music")->EffectiveGain(), AudioMixer::DecibelsToGain(GetParam().masterDb), 1e-4f);
}

// Gain is 10^(dB/20), and levels add along the tree: -6 and -6 make -12 dB, or 0.251189. From -80
// dB down the expected gain is 0. At the top it is capped: 40 dB would be 100, but 10 is expected,
// the gain of 20 dB, while the stored parameter stays at 40.
INSTANTIATE_TEST_SUITE_P(
    Decibels,
    GroupGainTest,
    testing::Values(
        GainCase{0.0f, 0.0f, 1.0f},
        GainCase{0.0f, -10.0f, 0.316228f},
        GainCase{-6.0f, -6.0f, 0.251189f},
        GainCase{0.0f, -80.0f, 0.0f},
        GainCase{0.0f, -200.0f, 0.0f},
        GainCase{-80.0f, 0.0f, 0.0f},
        GainCase{0.0f, 40.0f, 10.0f}));

TEST(AudioMixerTest, ReadsAnAuthoredMixerAndNamesTheBadField)
{
    std::string error;
    auto mixer = AudioMixer::FromJson(
        nlohmann::json::parse(R"({"name": "Main", "groups": [
            {"name": "Master", "volume": "MasterVolume"},
            {"name": "Music", "parent": "Master", "volume": "MusicVolume", "db": -12}]})"),
        "audio/mixer.json",
        &error);
    ASSERT_TRUE(mixer) << error;
    float music = 0.0f;
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", music));
    // The db value in the file is the parameter's starting level, readable before SetFloat is
    // called.
    EXPECT_EQ(music, -12.0f);
    EXPECT_EQ(mixer->FindGroup("Music")->GetParent(), mixer->FindGroup("Master"));

    EXPECT_FALSE(AudioMixer::FromJson(
        nlohmann::json::parse(R"({"groups": [{"name": "Master"}, {"name": "SFX", "parent": "Nope"}]})"),
        "audio/mixer.json",
        &error));
    // The index counts from 0, so groups[1] is SFX, whose parent matches no earlier group.
    EXPECT_EQ(error, "audio/mixer.json: field 'groups[1].parent': expected the name of a group listed before it");
}

} // namespace
} // namespace engine
