#pragma once

#include "AudioBackend.h"
#include "AudioClip.h"
#include "AudioMixer.h"
#include "AudioSource.h"
#include "engine/core/Engine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

/// The engine's sound: the mixer, the clips and the playing sources, over a backend. One per engine,
/// through Engine::GetService<AudioSystem>(). It starts on the null backend; the desktop build calls
/// OpenDevice. Sources advance in unscaled time in the render phase, after LateUpdate.
///
/// Authored fields name clips as {"asset": "Button_Function", "kind": "AudioClip"}, groups as
/// {"asset": "SFX", "kind": "AudioMixerGroup"} and the mixer as {"asset": "Main", "kind": "AudioMixer"}.
class AudioSystem : public EngineService
{
public:
    /// Distance (m) within which a 3D sound plays at full level; beyond it falls off as min / distance.
    static constexpr float kMinDistance = 1.0f;
    /// Most sources that sound at once; later plays keep their timing but are silent.
    static constexpr int kMaximumVoices = 32;

    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    /// Registers AudioSource and AudioListener with the type registry.
    static void RegisterTypes(TypeRegistry& types);

    /// Switches to SDL2_mixer. Without a sound device the game runs silent on the null backend, and
    /// says so once in the log; that is not an error.
    void OpenDevice();
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    const AudioBackend& GetBackend() const { return *_backend; }

    AudioMixer& GetMixer() { return *_mixer; }

    /// Replaces the mixer (the default one has the groups and parameters the game uses).
    void SetMixer(std::unique_ptr<AudioMixer> mixer);

    /// A clip by name from "audio/<name>.wav", loaded once; null with a logged error naming the file.
    AudioClip* LoadClip(const std::string& name);
    /// A clip made in code (tests, generated sounds) with a length but no sound on the null backend.
    AudioClip& AddClip(const std::string& name, float lengthSeconds);

    /// Sources playing or paused now.
    size_t CountActiveSources() const;

    void Tick(FramePhase phase, const Time& time) override;

private:
    friend class AudioSource;
    friend class AudioListener;

    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    void Play(AudioSource& source);
    void Stop(AudioSource& source);
    void SetPaused(AudioSource& source, bool paused);
    float GainOf(const AudioSource& source, const Node* listener) const;
    const Node* FindListener() const;

    Engine& _engine;
    std::unique_ptr<AudioBackend> _backend;
    std::unique_ptr<AudioMixer> _mixer;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> _clips;
    std::vector<Ref<AudioSource>> _active;
    /// Enabled listeners; the first one is heard from.
    std::vector<Ref<AudioListener>> _listeners;
    uint64_t _startCounter = 0;
};

} // namespace engine
