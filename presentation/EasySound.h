#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioPool.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "framework/Singleton.h"
#include "framework/SoundCollector.h"
#include "framework/StringCollector.h"

#include <string>
#include <string_view>
#include <vector>

namespace game
{

/// Owns the game's clips: finds them by exact name in the authored collectors, plays one-shot effects
/// through a pooled player, and keeps one looping source per music name (a child object named after
/// it). One persistent instance for the run; every static operation acts on it and does nothing
/// (false, none) while there is none.
///
///     EasySound::PlaySound("Button_Function", true, EasySound::SfxGroup());
///     EasySound::SetMusic("royalty", 1.0f, true, EasySound::MusicGroup());
///     EasySound::PlayMusic("royalty");
///
/// A name that is not found is logged as a warning and in the developer report, which stays on this
/// machine unless a webhook address is configured.
class EasySound : public Singleton<EasySound>
{
public:
    // --- Authored ---
    /// Music lists, searched in order; a missing entry ends the search.
    std::vector<engine::Ref<SoundCollector>> music;
    /// Sound-effect lists, searched in order; a missing entry ends the search.
    std::vector<engine::Ref<SoundCollector>> sounds;
    /// Output when a caller gives no group; the mixer's master group when unset.
    engine::Ref<engine::AudioMixerGroup> masterGroup;
    /// The sound-effect and music groups callers pass; the mixer's "SFX" and "Music" when unset.
    engine::Ref<engine::AudioMixerGroup> sfxGroup;
    engine::Ref<engine::AudioMixerGroup> musicGroup;
    /// The pooled one-shot player; made on this object when unset.
    engine::Ref<engine::AudioPool> soundPlayer;

    EasySound();

    static void Describe(engine::TypeBuilder<EasySound>& type);

    // --- Sound effects ---
    static bool PlaySound(const std::string& name, bool is2DSound, engine::AudioMixerGroup* group);
    /// Plays a name of the list, never the one at `exceptIndex` again for lists of two or more, and
    /// stores the index played there. An empty list plays nothing.
    static void PlayRandomSound(const StringCollector& names, int& exceptIndex);
    static engine::AudioClip* GetSoundClip(const std::string& name);

    // --- Music ---
    /// The name's source (made when missing) with the clip, stopped, 2D, loop and volume set; none when
    /// no music clip has the name.
    static engine::AudioSource*
    SetMusic(const std::string& name, float volume, bool isLoop, engine::AudioMixerGroup* group);
    /// Starts the name's source unless it already plays. False for an unknown clip or before SetMusic.
    static bool PlayMusic(const std::string& name);
    /// False when the name has no source; with `remove` the source's object is destroyed.
    static bool StopMusic(const std::string& name, bool remove);
    static bool PauseMusic(const std::string& name, bool remove);
    static void SetVolume(const std::string& name, float volume);
    /// Fades the name's source to `volume` over `duration` seconds, replacing a running fade.
    static void SetVolumeWithBlendEff(const std::string& name, float volume, float duration);
    static engine::AudioSource* GetMusicControl(const std::string& name);

    static engine::AudioMixerGroup* SfxGroup();
    static engine::AudioMixerGroup* MusicGroup();

    // --- Instance operations ---
    engine::AudioClip* GetSound(std::string_view name) const;
    engine::AudioClip* GetMusic(std::string_view name) const;
    engine::AudioSource* GetMusicControl(std::string_view name, bool autoAdd);

    const std::vector<engine::Ref<engine::AudioSource>>& MusicSources() const { return _poolMBG; }

private:
    engine::AudioClip* Find(const std::vector<engine::Ref<SoundCollector>>& collectors, std::string_view name) const;
    engine::AudioMixerGroup* OutputOr(engine::AudioMixerGroup* group) const;
    engine::AudioPool& Player();
    bool EndMusic(const std::string& name, bool remove, bool pause);
    static void NotFound(const std::string& message);

    std::vector<engine::Ref<engine::AudioSource>> _poolMBG;
};

} // namespace game
