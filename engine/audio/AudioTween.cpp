/*
 * Builds tweens from a getter and a setter that hold a Ref to the sound object, so a tween that
 * outlives it reads 0 and writes nothing. The tween manager runs them, and the volume tween is
 * also linked to its source's node.
 */
#include "AudioTween.h"

namespace engine
{

FloatTween& AudioTween::MixerFloat(
    TweenManager& tweens, AudioMixer& mixer, const std::string& parameter, float endDb, float duration)
{
    Ref<AudioMixer> target(mixer);
    auto get = [target, parameter] {
        // Stays the start value when GetFloat writes nothing.
        float value = 0.0f;
        if (target)
        {
            target->GetFloat(parameter, value);
        }
        return value;
    };
    auto set = [target, parameter](float value) {
        if (target)
        {
            target->SetFloat(parameter, value);
        }
    };
    return tweens.To<float>(get, set, endDb, duration);
}

FloatTween& AudioTween::Volume(TweenManager& tweens, AudioSource& source, float endVolume, float duration)
{
    Ref<AudioSource> target(source);
    FloatTween& tween = tweens.To<float>(
        [target] { return target ? target->volume : 0.0f; },
        [target](float value) {
            if (target)
            {
                target->volume = value;
            }
        },
        endVolume,
        duration);
    tween.SetTarget(source).SetLink(source.GetNode());
    return tween;
}

} // namespace engine
