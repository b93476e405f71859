#pragma once

#include "AudioMixerGroup.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// The game's mixer: a tree of groups and exposed parameters in decibels. Expected failures are
/// answers, not errors: GetFloat and SetFloat say false for a parameter the mixer does not expose.
///
///     mixer.SetFloat("SFXVolume", -80.0f);   // mute the effects
///     float db = 0.0f;
///     if (mixer.GetFloat("MusicVolume", db)) { ... }
class AudioMixer : public Object
{
public:
    /// A level at or below this is silence.
    static constexpr float kSilenceDb = -80.0f;
    /// Loudest level a parameter can make a group (the stored value is kept as set).
    static constexpr float kMaximumDb = 20.0f;

    explicit AudioMixer(std::string name = "Main") : _name(std::move(name)) {}

    const std::string& GetName() const override { return _name; }

    /// Master; Music, SFX, Park, Block1 and Block2 under it, with the parameters "MasterVolume",
    /// "MusicVolume", "SFXVolume", "ParkVolume", "Block1Volume" and "Block2Volume" at 0 dB.
    static std::unique_ptr<AudioMixer> CreateDefault();
    /// From {"name", "groups": [{"name", "parent", "volume", "db"}]}; groups list parents first.
    /// Null with `error` naming `file` and the field on bad data.
    static std::unique_ptr<AudioMixer>
    FromJson(const nlohmann::json& json, const std::string& file, std::string* error);

    /// Adds a group; its volume parameter (when given) is exposed at `db`.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent, std::string volumeParameter, float db = 0.0f);
    AudioMixerGroup* FindGroup(std::string_view name) const;

    /// The first group (the master group).
    AudioMixerGroup* GetMasterGroup() const { return _groups.empty() ? nullptr : _groups.front().get(); }

    const std::vector<std::unique_ptr<AudioMixerGroup>>& GetGroups() const { return _groups; }

    /// True and the value in dB when the parameter is exposed.
    bool GetFloat(std::string_view parameter, float& value) const;
    /// True when the parameter is exposed; the value is stored unchanged.
    bool SetFloat(std::string_view parameter, float value);
    bool HasParameter(std::string_view parameter) const;

    /// 10^(dB/20), and 0 at or below kSilenceDb.
    static float DecibelsToGain(float db);

private:
    std::string _name;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::map<std::string, float, std::less<>> _parameters;
};

} // namespace engine
