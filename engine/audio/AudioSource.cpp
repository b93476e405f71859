/*
 * Forwards a source's playback calls to the engine's audio system, which does the timing and
 * handles the voices. Flags kept on the source decide whether stopping, pausing and resuming go
 * through. Enabling, disabling and destroying a source use the same calls.
 */
#include "AudioSource.h"

#include "AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine
{

void AudioSource::Describe(TypeBuilder<AudioSource>& type)
{
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
        .Field("playOnAwake", &AudioSource::playOnAwake);
}

AudioSystem& AudioSource::System() const
{
    return GetEngine().GetService<AudioSystem>();
}

void AudioSource::Play()
{
    System().Play(*this);
}

void AudioSource::Stop()
{
    // A source that is not playing never asks for the service, which matters once the system's
    // destructor has cleared _playing.
    if (_playing)
    {
        System().Stop(*this);
    }
}

void AudioSource::Pause()
{
    if (_playing && !_paused)
    {
        System().SetPaused(*this, true);
    }
}

void AudioSource::UnPause()
{
    if (_playing && _paused)
    {
        System().SetPaused(*this, false);
    }
}

void AudioSource::OnEnable()
{
    if (playOnAwake)
    {
        Play();
    }
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::OnDestroy()
{
    // Does nothing after OnDisable, which has already cleared _playing.
    Stop();
}

void AudioListener::OnEnable()
{
    GetEngine().GetService<AudioSystem>().AddListener(*this);
}

void AudioListener::OnDisable()
{
    if (AudioSystem* system = GetEngine().FindService<AudioSystem>())
    {
        system->RemoveListener(*this);
    }
}

} // namespace engine
