#pragma once

#include "engine/core/Object.h"

#include <string>

namespace engine
{

class AudioMixer;

/// An output bus of the mixer. Its gain is its own volume parameter times its parent's gain.
class AudioMixerGroup : public Object
{
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent, std::string volumeParameter)
        : _mixer(mixer)
        , _name(std::move(name))
        , _parent(parent)
        , _volumeParameter(std::move(volumeParameter))
    {}

    const std::string& GetName() const override { return _name; }

    AudioMixer& GetMixer() const { return _mixer; }

    AudioMixerGroup* GetParent() const { return _parent; }

    /// The exposed parameter (in dB) that sets this group's volume; empty for a fixed 0 dB.
    const std::string& GetVolumeParameter() const { return _volumeParameter; }

    /// Linear gain of this group and every group above it, 0..
    float EffectiveGain() const;

private:
    AudioMixer& _mixer;
    std::string _name;
    AudioMixerGroup* _parent;
    std::string _volumeParameter;
};

} // namespace engine
