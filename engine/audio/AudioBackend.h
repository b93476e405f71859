#pragma once

#include <filesystem>
#include <string>

namespace engine
{

class AudioClip;

/// What makes sound. The audio system keeps all state and timing itself (which sources play, where
/// they are in their clip, their gains), so a backend only starts, stops and levels voices.
class AudioBackend
{
public:
    virtual ~AudioBackend() = default;

    virtual const char* GetName() const = 0;

    /// Decodes a clip's file for playing; false with `error` when it cannot.
    virtual bool LoadClip(AudioClip& clip, const std::filesystem::path& file, std::string* error) = 0;
    /// A voice id, or -1 when no voice is free (the source then plays silently, keeping its timing).
    virtual int StartVoice(const AudioClip& clip, bool loop, float gain) = 0;
    virtual void StopVoice(int voice) = 0;
    virtual void PauseVoice(int voice, bool paused) = 0;
    /// Linear gain, 0..
    virtual void SetVoiceGain(int voice, float gain) = 0;
};

/// Plays nothing: the headless runs' and tests' backend.
class NullAudioBackend : public AudioBackend
{
public:
    const char* GetName() const override { return "null"; }

    bool LoadClip(AudioClip&, const std::filesystem::path&, std::string*) override { return true; }

    int StartVoice(const AudioClip&, bool, float) override { return -1; }

    void StopVoice(int) override {}

    void PauseVoice(int, bool) override {}

    void SetVoiceGain(int, float) override {}
};

} // namespace engine
