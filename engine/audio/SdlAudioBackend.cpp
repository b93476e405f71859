/*
 * Plays voices on SDL2_mixer channels: a voice number is a channel number, and -1 means no voice.
 * Open comes first, as the constructor is private. LoadClip then decodes a file into a chunk kept
 * by the clip, StartVoice plays it on a free channel, and the other calls steer that channel by
 * its number.
 */
#include "SdlAudioBackend.h"

#include "AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{

// As many as AudioSystem's kMaximumVoices; with fewer, some of the voices it asks for would find
// no channel.
constexpr int kChannels = 32;

int ToMixVolume(float gain)
{
    // SDL2_mixer takes 0 to 128: a gain of 0.625 becomes 80, and one above 1 is cut to 128. A
    // negative volume would only query the level.
    return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        if (error)
        {
            *error = SDL_GetError();
        }
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
    {
        if (error)
        {
            *error = Mix_GetError();
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::~SdlAudioBackend()
{
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::LoadClip(AudioClip& clip, const std::filesystem::path& file, std::string* error)
{
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk)
    {
        if (error)
        {
            *error = file.string() + ": " + Mix_GetError();
        }
        return false;
    }
    // The clip's data owns the chunk, and the deleter frees it when the last owner lets go.
    clip.SetBackendData(std::shared_ptr<void>(chunk, [](void* data) { Mix_FreeChunk(static_cast<Mix_Chunk*>(data)); }));
    return true;
}

int SdlAudioBackend::StartVoice(const AudioClip& clip, bool loop, float gain)
{
    auto* chunk = static_cast<Mix_Chunk*>(clip.GetBackendData().get());
    if (!chunk)
    {
        return -1;
    }
    // The level is set before the channel starts, so the first mixed samples already have it.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0)
    {
        return -1;
    }
    Mix_Volume(channel, ToMixVolume(gain));
    return Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlAudioBackend::StopVoice(int voice)
{
    // To SDL2_mixer, channel -1 means all channels, so passing it on would halt every sound.
    if (voice >= 0)
    {
        Mix_HaltChannel(voice);
    }
}

void SdlAudioBackend::PauseVoice(int voice, bool paused)
{
    if (voice < 0)
    {
        return;
    }
    if (paused)
    {
        Mix_Pause(voice);
    }
    else
    {
        Mix_Resume(voice);
    }
}

void SdlAudioBackend::SetVoiceGain(int voice, float gain)
{
    if (voice >= 0)
    {
        Mix_Volume(voice, ToMixVolume(gain));
    }
}

} // namespace engine
