#pragma once

#include "AudioBackend.h"

#include <memory>

namespace engine
{

/// Sound through SDL2_mixer: one mixer channel per playing voice.
class SdlAudioBackend : public AudioBackend
{
public:
    /// Opens the sound device; null with `error` when there is none (the game then runs silent).
    static std::unique_ptr<SdlAudioBackend> Open(std::string* error);
    ~SdlAudioBackend() override;

    const char* GetName() const override { return "SDL2_mixer"; }

    bool LoadClip(AudioClip& clip, const std::filesystem::path& file, std::string* error) override;
    int StartVoice(const AudioClip& clip, bool loop, float gain) override;
    void StopVoice(int voice) override;
    void PauseVoice(int voice, bool paused) override;
    void SetVoiceGain(int voice, float gain) override;

private:
    SdlAudioBackend() = default;
};

} // namespace engine
