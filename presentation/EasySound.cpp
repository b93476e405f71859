/*
 * Plays one-shot effects and named music through a single instance. Both kinds look up their clip
 * by exact name in the authored collectors. Effects then go to the pooled player, while each music
 * name gets its own child node and source, kept in _poolMBG and found again by the node's name.
 * SetMusic has to come before PlayMusic, because PlayMusic looks the source up without creating
 * it. The volume, fade, pause and stop calls also act on an existing source and change nothing
 * when there is none.
 */
#include "presentation/EasySound.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTween.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"
#include "framework/DiscordLogger.h"

#include <algorithm>

namespace game
{

EasySound::EasySound()
{
    IsPersistence = true;
}

void EasySound::Describe(engine::TypeBuilder<EasySound>& type)
{
    type.Field("music", &EasySound::music)
        .Field("sounds", &EasySound::sounds)
        .Field("masterGroup", &EasySound::masterGroup)
        .Field("sfxGroup", &EasySound::sfxGroup)
        .Field("musicGroup", &EasySound::musicGroup)
        .Field("soundPlayer", &EasySound::soundPlayer);
}

void EasySound::NotFound(const std::string& message)
{
    engine::Log::Warning(message);
    DiscordLogger::DevLog(message);
}

engine::AudioClip*
EasySound::Find(const std::vector<engine::Ref<SoundCollector>>& collectors, std::string_view name) const
{
    for (const auto& collector : collectors)
    {
        if (!collector)
        {
            return nullptr;
        }
        for (const std::string& clipName : collector->list)
        {
            if (clipName == name)
            {
                // The first match ends the search whatever LoadClip returns, so a null clip
                // reaches the callers as a name that was not found.
                return GetEngine().GetService<engine::AudioSystem>().LoadClip(clipName);
            }
        }
    }
    return nullptr;
}

engine::AudioClip* EasySound::GetSound(std::string_view name) const
{
    return Find(sounds, name);
}

engine::AudioClip* EasySound::GetMusic(std::string_view name) const
{
    return Find(music, name);
}

// Picks the caller's group first, then the authored masterGroup, then the mixer's own master
// group, so callers may pass null.
engine::AudioMixerGroup* EasySound::OutputOr(engine::AudioMixerGroup* group) const
{
    if (group != nullptr)
    {
        return group;
    }
    return masterGroup ? masterGroup.Get() : GetEngine().GetService<engine::AudioSystem>().GetMixer().GetMasterGroup();
}

// An authored player is used as it is. Otherwise one is created on the first effect and stored in
// soundPlayer, so later effects share it.
engine::AudioPool& EasySound::Player()
{
    if (!soundPlayer)
    {
        soundPlayer =
            engine::Ref<engine::AudioPool>(GetNode().CreateChild("SoundPlayer").AddComponent<engine::AudioPool>());
    }
    return *soundPlayer;
}

engine::AudioSource* EasySound::GetMusicControl(std::string_view name, bool autoAdd)
{
    // Entries whose source is gone are removed first, because the loop below dereferences each
    // one.
    std::erase_if(_poolMBG, [](const engine::Ref<engine::AudioSource>& source) { return !source; });
    for (const auto& source : _poolMBG)
    {
        if (source->GetNode().GetName() == name)
        {
            return source.Get();
        }
    }
    if (!autoAdd)
    {
        return nullptr;
    }
    // The node's name is the lookup key. Renaming this child would make the next SetMusic for the
    // name create a second source.
    engine::Node& child = GetNode().CreateChild(std::string(name));
    child.SetLocalPosition(engine::Vector3(0.0f));
    child.SetLocalRotation(engine::math::Identity());
    auto& source = child.AddComponent<engine::AudioSource>();
    _poolMBG.emplace_back(source);
    return &source;
}

bool EasySound::PlaySound(const std::string& name, bool is2DSound, engine::AudioMixerGroup* group)
{
    EasySound* self = Instance();
    if (self == nullptr)
    {
        return false;
    }
    engine::AudioClip* clip = self->GetSound(name);
    if (clip == nullptr)
    {
        NotFound("EasySound $$ PlaySound $ Not found sound name: " + name);
        return false;
    }
    engine::AudioSource& player = self->Player().PlayOneShot(*clip);
    // Blend and output belong to this one play, and can only be set once PlayOneShot has handed
    // out the source.
    player.spatialBlend = is2DSound ? 0.0f : 1.0f;
    player.outputAudioMixerGroup = engine::Ref<engine::AudioMixerGroup>(self->OutputOr(group));
    return true;
}

void EasySound::PlayRandomSound(const StringCollector& names, int& exceptIndex)
{
    int count = static_cast<int>(names.list.size());
    if (count == 0)
    {
        return;
    }
    int index = 0;
    if (count > 1)
    {
        index = engine::Random::Get().Range(0, count);
        if (index == exceptIndex)
        {
            // Steps to the next name and wraps at the end: with three names and exceptIndex 2, a
            // draw of 2 becomes (2 + 1) % 3 = 0. With two names this makes them alternate. An
            // exceptIndex outside the list, such as -1, rules nothing out.
            index = (index + 1) % count;
        }
    }
    // Stored before playing, so the index moves on even when PlaySound fails to find the clip.
    exceptIndex = index;
    PlaySound(names.list[static_cast<size_t>(index)], true, nullptr);
}

engine::AudioClip* EasySound::GetSoundClip(const std::string& name)
{
    EasySound* self = Instance();
    return self ? self->GetSound(name) : nullptr;
}

engine::AudioSource*
EasySound::SetMusic(const std::string& name, float volume, bool isLoop, engine::AudioMixerGroup* group)
{
    EasySound* self = Instance();
    engine::AudioClip* clip = self ? self->GetMusic(name) : nullptr;
    if (clip == nullptr)
    {
        return nullptr;
    }
    engine::AudioSource* source = self->GetMusicControl(name, true);
    source->clip = engine::Ref<engine::AudioClip>(clip);
    // Setting up a name that is already playing silences it, and it stays silent until PlayMusic
    // is called.
    source->Stop();
    source->spatialBlend = 0.0f;
    source->loop = isLoop;
    source->volume = volume;
    source->outputAudioMixerGroup = engine::Ref<engine::AudioMixerGroup>(self->OutputOr(group));
    return source;
}

bool EasySound::PlayMusic(const std::string& name)
{
    EasySound* self = Instance();
    if (self == nullptr)
    {
        return false;
    }
    // The clip is checked before the source so that an unknown name gets reported. A known name
    // that was never set up returns false below without a report.
    if (self->GetMusic(name) == nullptr)
    {
        NotFound("EasySound $$ PlayMusic $ Not found music name: " + name);
        return false;
    }
    engine::AudioSource* source = self->GetMusicControl(name, false);
    if (source == nullptr)
    {
        return false;
    }
    // Calling this again while the music runs leaves it at its current position instead of
    // restarting it.
    if (!source->IsPlaying())
    {
        source->Play();
    }
    return true;
}

bool EasySound::EndMusic(const std::string& name, bool remove, bool pause)
{
    engine::AudioSource* source = GetMusicControl(name, false);
    if (source == nullptr)
    {
        return false;
    }
    if (pause)
    {
        source->Pause();
    }
    else
    {
        source->Stop();
    }
    if (remove)
    {
        // The entry leaves the pool before its node is destroyed, so a SetMusic that follows at
        // once makes a new source instead of finding this one. This applies to a pause with remove
        // as well, which leaves nothing to resume.
        std::erase_if(
            _poolMBG, [source](const engine::Ref<engine::AudioSource>& entry) { return entry.Get() == source; });
        GetEngine().Destroy(&source->GetNode());
    }
    return true;
}

bool EasySound::StopMusic(const std::string& name, bool remove)
{
    EasySound* self = Instance();
    return self && self->EndMusic(name, remove, false);
}

bool EasySound::PauseMusic(const std::string& name, bool remove)
{
    EasySound* self = Instance();
    return self && self->EndMusic(name, remove, true);
}

void EasySound::SetVolume(const std::string& name, float volume)
{
    // A fade already running on the source is not stopped here.
    if (engine::AudioSource* source = GetMusicControl(name))
    {
        source->volume = volume;
    }
}

void EasySound::SetVolumeWithBlendEff(const std::string& name, float volume, float duration)
{
    engine::AudioSource* source = GetMusicControl(name);
    if (source == nullptr)
    {
        return;
    }
    auto& tweens = source->GetEngine().GetService<engine::TweenManager>();
    // Ends the earlier fade so that two tweens do not write the same volume. Kill goes by node, so
    // it also ends other tweens that have this node as their target.
    tweens.Kill(source->GetNode());
    // The fade's target is the source's object, so the next fade (or a kill of the object's tweens) ends it.
    engine::AudioTween::Volume(tweens, *source, volume, duration).SetTarget(source->GetNode());
}

// Does not create a source: the result is null without an instance and for a name that has no
// source yet.
engine::AudioSource* EasySound::GetMusicControl(const std::string& name)
{
    EasySound* self = Instance();
    return self ? self->GetMusicControl(std::string_view(name), false) : nullptr;
}

engine::AudioMixerGroup* EasySound::SfxGroup()
{
    EasySound* self = Instance();
    if (self == nullptr)
    {
        return nullptr;
    }
    // A group found by name is not stored, so the mixer is searched on each call while sfxGroup is
    // unset.
    return self->sfxGroup ? self->sfxGroup.Get()
                          : self->GetEngine().GetService<engine::AudioSystem>().GetMixer().FindGroup("SFX");
}

// A null result can be handed straight to SetMusic, where OutputOr replaces it with the master
// group.
engine::AudioMixerGroup* EasySound::MusicGroup()
{
    EasySound* self = Instance();
    if (self == nullptr)
    {
        return nullptr;
    }
    return self->musicGroup ? self->musicGroup.Get()
                            : self->GetEngine().GetService<engine::AudioSystem>().GetMixer().FindGroup("Music");
}

} // namespace game
