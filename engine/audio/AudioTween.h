#pragma once

#include "AudioMixer.h"
#include "AudioSource.h"
#include "engine/tween/TweenManager.h"

#include <string>

namespace engine
{

/// The tween shortcuts for sound: an exposed mixer parameter in dB, and a source's volume.
class AudioTween
{
public:
    /// Tweens `parameter` from its value at the start to `endDb`. A parameter the mixer lacks is left
    /// alone (the tween still runs its time and callbacks).
    static FloatTween&
    MixerFloat(TweenManager& tweens, AudioMixer& mixer, const std::string& parameter, float endDb, float duration);
    /// Fades the source's volume to `endVolume`; the source is the target, and the tween dies with its node.
    static FloatTween& Volume(TweenManager& tweens, AudioSource& source, float endVolume, float duration);
};

} // namespace engine
