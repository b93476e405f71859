#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "framework/Delegate.h"
#include "framework/FloatAsset.h"
#include "framework/Singleton.h"

#include <map>
#include <string>
#include <string_view>

namespace game
{

/// Owns the mixer levels: mutes and restores the music and sound-effect channels, answers the volume
/// commands, and cross-fades the three ambient groups (park, block 1, block 2) from `percentVolMusic`.
/// One persistent instance for the run; a later copy removes itself.
///
/// The commands are registered once, without replacing an existing handler, and always act on the
/// current instance (none: they answer null), so they stay valid across scene loads.
class AudioController : public Singleton<AudioController>
{
public:
    static constexpr const char* CMD_EnableVolumeMusic = "enableVolumeMusic";
    static constexpr const char* CMD_DisableVolumeMusic = "disableVolumeMusic";
    static constexpr const char* CMD_EnableVolumeSFX = "enableVolumeSFX";
    static constexpr const char* CMD_DisableVolumeSFX = "disableVolumeSFX";
    static constexpr const char* CMD_InitAudio = "initAudio";
    static constexpr const char* CMD_SfxChanelGetVolumn = "sfxChanelGetVolumn";
    static constexpr const char* CMD_SfxChanelSetVolumn = "sfxChanelSetVolumn";
    static constexpr const char* CMD_MusicChanelGetVolumn = "musicChanelGetVolumn";
    static constexpr const char* CMD_MusicChanelSetVolumn = "musicChanelSetVolumn";

    static constexpr const char* MasterVolId = "MasterVolume";
    static constexpr const char* MusicVolId = "MusicVolume";
    static constexpr const char* ParkVolId = "ParkVolume";
    static constexpr const char* Block1VolId = "Block1Volume";
    static constexpr const char* Block2VolId = "Block2Volume";
    static constexpr const char* SfxVolId = "SFXVolume";

    /// dB, the level of a muted channel.
    static constexpr float muteVol = -80.0f;
    /// Upper bound of the ambient cross-fade value.
    static constexpr int MaxGroupMusic = 2;

    // --- Authored ---
    /// dB of the sound-effect channel when sound is on.
    float defaultVolSfxChanel = -10.0f;
    /// dB of the music channel when music is on.
    float defaultVolMusicChanel = 0.0f;
    /// The game's mixer; the audio system's mixer when unset.
    engine::Ref<engine::AudioMixer> audioMixer;
    /// Seconds of a full 80 dB change of an ambient group.
    float durationChangeVol = 2.0f;
    /// Ambient position 0..2 (park, block 1, block 2), written by scene wiring.
    engine::Ref<FloatAsset> percentVolMusic;

    AudioController();

    static void Describe(engine::TypeBuilder<AudioController>& type);

    /// Moves one exposed parameter toward percent (0..1 of the range -80..0 dB; below 0 mutes) over a
    /// time proportional to the change. Changes under 0.5 dB and unknown parameters do nothing.
    void SetVolumeGroup(const std::string& volId, float percent);
    /// The ambient cross-fade from `percentVolMusic`.
    void SetVolGroupMusic();

    void SetVolMaster(float percent) { SetVolumeGroup(MasterVolId, percent); }

    void SetVolMusic(float percent) { SetVolumeGroup(MusicVolId, percent); }

    void SetVolSfx(float percent) { SetVolumeGroup(SfxVolId, percent); }

    void SetVolPark(float percent) { SetVolumeGroup(ParkVolId, percent); }

    void SetVolBlock1(float percent) { SetVolumeGroup(Block1VolId, percent); }

    void SetVolBlock2(float percent) { SetVolumeGroup(Block2VolId, percent); }

    /// dB; 0 for a parameter the mixer lacks.
    float GetVolChanel(const std::string& volId) const;
    /// Sets the parameter at once when it exists; false otherwise.
    bool SetVolChanel(const std::string& volId, float value);

    engine::AudioMixer& Mixer() const;

    /// Registers the nine commands (refused with the bus's warning when already registered).
    static void RegisterCommands();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Action VolumeListener();
    void KillTween(const std::string& volId);

    /// One running change per parameter, so a newer change is never overwritten by an older, slower one.
    std::map<std::string, engine::Ref<engine::Tween>, std::less<>> _tweens;
    Action _listener;
};

} // namespace game
