/*
 * Runs playing sources on their own clock and mirrors them to backend voices when there are any,
 * so timing does not depend on audible sound. Play lists a source in _active and asks for a voice;
 * Tick then advances times, wraps loops, stops ended clips and refreshes gains. Stop only resets
 * the source, and Tick drops it from _active afterwards. A _voice of -1 means silent but still
 * timed. Clips are owned here, cached by name, and get their data again when the backend changes.
 */
#include "AudioSystem.h"

#include "AudioPool.h"
#include "SdlAudioBackend.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{

/// Seconds of sound in a WAV file, read with SDL (no sound device needed).
bool ReadWavLength(const std::filesystem::path& file, float& seconds, std::string& error)
{
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &length))
    {
        error = file.string() + ": " + SDL_GetError();
        return false;
    }
    // A frame is one sample for each channel: 16-bit stereo gives 16 / 8 * 2 = 4 bytes, so 176400
    // bytes are 44100 frames, or 1 s at 44100 Hz. A zero frame size or rate gives length 0 instead
    // of a division by zero.
    int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    seconds = frameBytes > 0 && spec.freq > 0 ? static_cast<float>(length / frameBytes) / spec.freq : 0.0f;
    SDL_FreeWAV(buffer);
    return true;
}

} // namespace

AudioSystem::AudioSystem(Engine& engine)
    : _engine(engine)
    , _backend(std::make_unique<NullAudioBackend>())
    , _mixer(AudioMixer::CreateDefault())
{
    _engine.Subscribe(FramePhase::Render, *this);
    AssetStore& assets = _engine.GetAssets();
    assets.RegisterResolver("AudioClip", [this](const std::string& id) -> Object* { return LoadClip(id); });
    // The mixer resolvers read _mixer at each lookup, so they follow a mixer that is replaced
    // later.
    assets.RegisterResolver(
        "AudioMixerGroup", [this](const std::string& id) -> Object* { return _mixer->FindGroup(id); });
    assets.RegisterResolver("AudioMixer", [this](const std::string& id) -> Object* {
        return id == _mixer->GetName() ? _mixer.get() : nullptr;
    });
    // An authored mixer replaces the default one.
    if (!assets.Root().empty() && std::filesystem::exists(assets.PathOf("audio", "mixer", ".json")))
    {
        std::string error;
        std::optional<nlohmann::json> json = assets.ReadJson("audio", "mixer", &error);
        std::unique_ptr<AudioMixer> mixer = json ? AudioMixer::FromJson(*json, "audio/mixer.json", &error) : nullptr;
        if (mixer)
        {
            _mixer = std::move(mixer);
        }
        else
        {
            Log::Error(error);
        }
    }
}

AudioSystem::~AudioSystem()
{
    _engine.Unsubscribe(*this);
    // Sources can outlive the system: with _playing cleared, their Stop no longer calls into it.
    for (const Ref<AudioSource>& ref : _active)
    {
        if (AudioSource* source = ref.Get())
        {
            source->_playing = false;
            source->_voice = -1;
        }
    }
    // Voices go before the clips they play.
    _backend.reset();
}

void AudioSystem::RegisterTypes(TypeRegistry& types)
{
    types.Register<AudioSource>("AudioSource");
    types.Register<AudioListener>("AudioListener");
    types.Register<AudioPool>("AudioPool");
}

void AudioSystem::OpenDevice()
{
    std::string error;
    std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::Open(&error);
    if (!device)
    {
        Log::Warning("Audio: no sound device (" + error + "); the game runs silent");
        return;
    }
    SetBackend(std::move(device));
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend)
{
    // Voice numbers belong to the old backend, so they are stopped there and forgotten before it
    // is replaced. The sources keep their time but stay silent until Play starts them anew.
    for (const Ref<AudioSource>& ref : _active)
    {
        if (AudioSource* source = ref.Get())
        {
            _backend->StopVoice(source->_voice);
            source->_voice = -1;
        }
    }
    _backend = std::move(backend);
    // Clips loaded so far are decoded again for the new backend.
    for (auto& [name, clip] : _clips)
    {
        std::filesystem::path file = _engine.GetAssets().PathOf("audio", name, ".wav");
        std::string error;
        // The data is an untyped pointer that only the backend which made it can read, so it is
        // dropped even when there is no file to load again, as for clips from AddClip.
        clip->SetBackendData(nullptr);
        if (std::filesystem::exists(file) && !_backend->LoadClip(*clip, file, &error))
        {
            Log::Error(error);
        }
    }
}

void AudioSystem::SetMixer(std::unique_ptr<AudioMixer> mixer)
{
    _mixer = std::move(mixer);
}

AudioClip* AudioSystem::LoadClip(const std::string& name)
{
    if (auto it = _clips.find(name); it != _clips.end())
    {
        return it->second.get();
    }
    std::filesystem::path file = _engine.GetAssets().PathOf("audio", name, ".wav");
    if (file.empty())
    {
        Log::Error("Audio: '" + name + "' is not a valid clip name (letters, digits, '_', '-', '.', spaces)");
        return nullptr;
    }
    float length = 0.0f;
    std::string error;
    if (!ReadWavLength(file, length, error))
    {
        Log::Error("Audio: cannot load the clip " + error);
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>(name, length);
    // A clip the backend cannot decode is still cached with its length, so sources playing it run
    // silent for the right time.
    if (!_backend->LoadClip(*clip, file, &error))
    {
        Log::Error("Audio: cannot load the clip " + error);
    }
    AudioClip& loaded = *clip;
    _clips.emplace(name, std::move(clip));
    return &loaded;
}

AudioClip& AudioSystem::AddClip(const std::string& name, float lengthSeconds)
{
    auto clip = std::make_unique<AudioClip>(name, lengthSeconds);
    AudioClip& added = *clip;
    // Destroys a clip already held under this name, so references to the old one end here.
    _clips[name] = std::move(clip);
    return added;
}

size_t AudioSystem::CountActiveSources() const
{
    return static_cast<size_t>(std::count_if(
        _active.begin(), _active.end(), [](const Ref<AudioSource>& ref) { return ref && ref->_playing; }));
}

void AudioSystem::Play(AudioSource& source)
{
    if (!source.IsActiveAndEnabled())
    {
        Log::Warning("Can not play a disabled audio source ('" + source.GetNode().GetPath() + "')");
        return;
    }
    // Resuming keeps _time and _startOrder, so it does not count as a new start.
    if (source._playing && source._paused)
    {
        SetPaused(source, false);
        return;
    }
    if (source._playing)
    {
        // Freed first, so a restarted source does not count against the voice limit below.
        _backend->StopVoice(source._voice);
        source._voice = -1;
    }
    if (!source.clip)
    {
        source._playing = false;
        return;
    }
    source._playing = true;
    source._paused = false;
    source._time = 0.0f;
    source._startOrder = ++_startCounter;
    // A source stopped and played again before the next Tick is still listed; a second entry would
    // advance its time twice a frame.
    if (std::find(_active.begin(), _active.end(), Ref<AudioSource>(source)) == _active.end())
    {
        _active.emplace_back(source);
    }
    int voices = static_cast<int>(std::count_if(
        _active.begin(), _active.end(), [](const Ref<AudioSource>& ref) { return ref && ref->_voice >= 0; }));
    // With 32 voices in use, the 33rd play keeps _voice at -1. It is timed to its end and gets no
    // voice later, even when one becomes free.
    if (voices < kMaximumVoices)
    {
        source._voice = _backend->StartVoice(*source.clip, source.loop, GainOf(source, FindListener()));
        source._voiceLoops = source.loop;
    }
}

// Leaves the source in _active for Tick to erase, which lets Tick call this while it loops over
// that list.
void AudioSystem::Stop(AudioSource& source)
{
    _backend->StopVoice(source._voice);
    source._voice = -1;
    source._playing = false;
    source._paused = false;
    source._time = 0.0f;
}

void AudioSystem::SetPaused(AudioSource& source, bool paused)
{
    source._paused = paused;
    _backend->PauseVoice(source._voice, paused);
}

void AudioSystem::AddListener(AudioListener& listener)
{
    _listeners.emplace_back(listener);
}

void AudioSystem::RemoveListener(AudioListener& listener)
{
    std::erase_if(_listeners, [&](const Ref<AudioListener>& ref) { return !ref || ref.Get() == &listener; });
}

const Node* AudioSystem::FindListener() const
{
    for (const Ref<AudioListener>& ref : _listeners)
    {
        if (ref && ref->IsActiveAndEnabled())
        {
            return &ref->GetNode();
        }
    }
    return nullptr;
}

float AudioSystem::GainOf(const AudioSource& source, const Node* listener) const
{
    if (!listener)
    {
        return 0.0f;
    }
    const AudioMixerGroup* group =
        source.outputAudioMixerGroup ? source.outputAudioMixerGroup.Get() : _mixer->GetMasterGroup();
    float gain = std::clamp(source.volume, 0.0f, 1.0f) * (group ? group->EffectiveGain() : 1.0f);
    float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    if (blend > 0.0f)
    {
        float distance = glm::length(source.GetNode().GetPosition() - listener->GetPosition());
        // At 4 m the fall-off is 1 / 4 = 0.25, and a blend of 0.5 leaves 1 - 0.5 + 0.5 * 0.25 =
        // 0.625 of the gain. Up to kMinDistance it stays 1, which also avoids dividing by zero.
        float falloff = distance > kMinDistance ? kMinDistance / distance : 1.0f;
        gain *= 1.0f - blend + blend * falloff;
    }
    return gain;
}

void AudioSystem::Tick(FramePhase, const Time& time)
{
    float step = time.UnscaledDeltaTime();
    const Node* listener = FindListener();
    for (const Ref<AudioSource>& ref : _active)
    {
        AudioSource* source = ref.Get();
        if (!source || !source->_playing)
        {
            continue;
        }
        if (!source->_paused)
        {
            source->_time += step;
            float length = source->GetClipLength();
            if (source->_time >= length)
            {
                // A 2 s loop at 2.1 s wraps to 0.1 s, so the overshoot is kept. A loop of length 0
                // stops instead, as fmod by 0 gives no usable time.
                if (source->loop && length > 0.0f)
                {
                    source->_time = std::fmod(source->_time, length);
                    // Looping was switched on after the voice started, so the voice has ended.
                    if (!source->_voiceLoops && source->_voice >= 0)
                    {
                        _backend->StopVoice(source->_voice);
                        source->_voice = _backend->StartVoice(*source->clip, true, GainOf(*source, listener));
                        source->_voiceLoops = true;
                    }
                }
                else
                {
                    Stop(*source);
                    continue;
                }
            }
        }
        // Runs for paused sources too, so changes of volume, mixer or distance are in place when
        // they resume.
        _backend->SetVoiceGain(source->_voice, GainOf(*source, listener));
    }
    // Erased after the loop, because removing entries during it would break the iteration.
    std::erase_if(_active, [](const Ref<AudioSource>& ref) { return !ref || !ref->_playing; });
}

} // namespace engine
