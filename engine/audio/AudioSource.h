#pragma once

#include "AudioClip.h"
#include "AudioMixerGroup.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine
{

class AudioSystem;

/// Plays one clip at a time. Its state and timing are kept by the audio system in unscaled time, the
/// same with or without a sound device. Disabling the source stops it.
class AudioSource : public Behaviour
{
public:
    Ref<AudioClip> clip;
    /// 0..1, times the output group's gain.
    float volume = 1.0f;
    bool loop = false;
    /// 0 plays as 2D (no distance fall-off), 1 fully 3D (falls off with distance to the listener).
    float spatialBlend = 0.0f;
    /// Null plays through the mixer's master group.
    Ref<AudioMixerGroup> outputAudioMixerGroup;
    bool playOnAwake = false;

    static void Describe(TypeBuilder<AudioSource>& type);

    /// Starts the clip from the beginning; a paused source resumes instead.
    void Play();
    void Stop();
    void Pause();
    void UnPause();

    /// Playing and not paused.
    bool IsPlaying() const { return _playing && !_paused; }

    bool IsPaused() const { return _playing && _paused; }

    /// Seconds into the clip.
    float GetTime() const { return _time; }

    /// The clip's length, 0 without a clip.
    float GetClipLength() const { return clip ? clip->GetLength() : 0.0f; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    friend class AudioPool;

    AudioSystem& System() const;

    bool _playing = false;
    bool _paused = false;
    float _time = 0.0f;
    int _voice = -1;
    /// The play that started last; the one-shot pool reuses the oldest.
    uint64_t _startOrder = 0;
    bool _voiceLoops = false;
};

/// Where 3D sounds are heard from. With no enabled listener the game is silent, as on the platform.
class AudioListener : public Behaviour
{
public:
    static void Describe(TypeBuilder<AudioListener>&) {}

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
