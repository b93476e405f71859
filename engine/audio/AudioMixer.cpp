/*
 * Keeps mixer groups and their volume parameters, and turns decibels into linear gain. The mixer
 * owns both the groups and one table of parameter values; a group stores just its parameter's name
 * and reads the value on each EffectiveGain call, so SetFloat takes effect at the next query.
 * Groups come from CreateDefault or FromJson, both of which add parents before children through
 * AddGroup.
 */
#include "AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine
{

float AudioMixerGroup::EffectiveGain() const
{
    float gain = 1.0f;
    // Walks up to the root multiplying gains, which equals adding decibels: -20 dB under a -20 dB
    // parent gives 0.1 * 0.1 = 0.01. One silent ancestor makes the result 0.
    for (const AudioMixerGroup* group = this; group; group = group->_parent)
    {
        float db = 0.0f;
        if (!group->_volumeParameter.empty() && group->_mixer.GetFloat(group->_volumeParameter, db))
        {
            gain *= AudioMixer::DecibelsToGain(db);
        }
    }
    return gain;
}

std::unique_ptr<AudioMixer> AudioMixer::CreateDefault()
{
    auto mixer = std::make_unique<AudioMixer>("Main");
    // Must be added first, because GetMasterGroup returns the first group.
    AudioMixerGroup& master = mixer->AddGroup("Master", nullptr, "MasterVolume");
    mixer->AddGroup("Music", &master, "MusicVolume");
    mixer->AddGroup("SFX", &master, "SFXVolume");
    mixer->AddGroup("Park", &master, "ParkVolume");
    mixer->AddGroup("Block1", &master, "Block1Volume");
    mixer->AddGroup("Block2", &master, "Block2Volume");
    return mixer;
}

std::unique_ptr<AudioMixer>
AudioMixer::FromJson(const nlohmann::json& json, const std::string& file, std::string* error)
{
    auto fail = [&](const std::string& problem) {
        if (error)
        {
            *error = file + ": " + problem;
        }
        return nullptr;
    };
    if (!json.is_object() || !json.contains("groups") || !json["groups"].is_array() || json["groups"].empty())
    {
        return fail("field 'groups': expected a list of groups, the master group first");
    }
    auto mixer = std::make_unique<AudioMixer>(json.value("name", std::string("Main")));
    for (size_t i = 0; i < json["groups"].size(); ++i)
    {
        const nlohmann::json& group = json["groups"][i];
        // The quote opened here is closed by each message, as in field 'groups[2].name'.
        std::string where = "field 'groups[" + std::to_string(i) + "]";
        if (!group.is_object() || !group.contains("name") || !group["name"].is_string())
        {
            return fail(where + ".name': expected a text");
        }
        std::string name = group["name"].get<std::string>();
        if (mixer->FindGroup(name))
        {
            return fail(where + ".name': the group '" + name + "' is listed twice");
        }
        AudioMixerGroup* parent = nullptr;
        if (group.contains("parent"))
        {
            // Only groups already added can be found, so the parent chain cannot form a cycle and
            // EffectiveGain's walk ends. The first group finds none and so must omit its parent.
            if (!group["parent"].is_string() || !(parent = mixer->FindGroup(group["parent"].get<std::string>())))
            {
                return fail(where + ".parent': expected the name of a group listed before it");
            }
        }
        else if (i > 0)
        {
            return fail(where + ".parent': only the first group (the master) has no parent");
        }
        std::string parameter;
        if (group.contains("volume") && !group["volume"].is_string())
        {
            return fail(where + ".volume': expected the name of the exposed parameter");
        }
        parameter = group.value("volume", std::string());
        if (group.contains("db") && !group["db"].is_number())
        {
            return fail(where + ".db': expected a number of decibels");
        }
        mixer->AddGroup(name, parent, parameter, group.value("db", 0.0f));
    }
    return mixer;
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent, std::string volumeParameter, float db)
{
    // Without a parameter, db is not stored and the group stays at 0 dB. Groups naming the same
    // parameter share one value, and the last one added sets it.
    if (!volumeParameter.empty())
    {
        _parameters[volumeParameter] = db;
    }
    // Each group has its own allocation, so the parent pointers and returned references stay valid
    // when the vector grows.
    _groups.push_back(std::make_unique<AudioMixerGroup>(*this, std::move(name), parent, std::move(volumeParameter)));
    return *_groups.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const
{
    for (const auto& group : _groups)
    {
        if (group->GetName() == name)
        {
            return group.get();
        }
    }
    return nullptr;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const
{
    auto it = _parameters.find(parameter);
    if (it == _parameters.end())
    {
        return false;
    }
    value = it->second;
    return true;
}

// Changes existing parameters only; AddGroup is what creates them. The value is not limited here
// but in DecibelsToGain, so GetFloat returns 35 if 35 was set.
bool AudioMixer::SetFloat(std::string_view parameter, float value)
{
    auto it = _parameters.find(parameter);
    if (it == _parameters.end())
    {
        return false;
    }
    it->second = value;
    return true;
}

bool AudioMixer::HasParameter(std::string_view parameter) const
{
    return _parameters.find(parameter) != _parameters.end();
}

float AudioMixer::DecibelsToGain(float db)
{
    // Written as a negation so that NaN, which fails every comparison, also gives silence.
    if (!(db > kSilenceDb))
    {
        return 0.0f;
    }
    // 0 dB gives 1, and anything from 20 dB up gives 10.
    return std::pow(10.0f, std::min(db, kMaximumDb) / 20.0f);
}

} // namespace engine
