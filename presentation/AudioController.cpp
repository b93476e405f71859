/*
 * Drives the decibel parameters of one audio mixer in two ways: SetVolChanel writes a level at
 * once, while SetVolumeGroup fades toward it with a tween. Both end an earlier fade of the same
 * parameter through KillTween, using the tween remembered in _tweens. The commands registered in
 * Start work on the music and sound-effect levels. A change of the percentVolMusic asset reaches
 * SetVolGroupMusic through the listener that OnEnable adds and OnDisable removes.
 */
#include "presentation/AudioController.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTween.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "framework/ApiSystem.h"
#include "framework/VEvent.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace game
{

namespace
{

// A handler that runs on the current instance; with none it answers null.
CommandHandler OnInstance(std::function<Dynamic(AudioController&, ArgList)> body)
{
    // The instance is looked up when the command runs, not when it is registered, so the handler
    // holds no pointer that could outlive its controller.
    return CommandHandler([body = std::move(body)](ArgList args) -> Dynamic {
        AudioController* controller = AudioController::Instance();
        return controller ? body(*controller, args) : Dynamic();
    });
}

} // namespace

AudioController::AudioController()
{
    IsPersistence = true;
}

void AudioController::Describe(engine::TypeBuilder<AudioController>& type)
{
    type.Field("defaultVolSfxChanel", &AudioController::defaultVolSfxChanel)
        .Field("defaultVolMusicChanel", &AudioController::defaultVolMusicChanel)
        .Field("audioMixer", &AudioController::audioMixer)
        .Field("durationChangeVol", &AudioController::durationChangeVol)
        .Field("percentVolMusic", &AudioController::percentVolMusic);
}

engine::AudioMixer& AudioController::Mixer() const
{
    return audioMixer ? *audioMixer : GetEngine().GetService<engine::AudioSystem>().GetMixer();
}

void AudioController::KillTween(const std::string& volId)
{
    auto found = _tweens.find(volId);
    if (found != _tweens.end())
    {
        // The reference can be empty when the tween is already gone; the entry is erased either
        // way.
        if (engine::Tween* tween = found->second.Get())
        {
            tween->Kill();
        }
        _tweens.erase(found);
    }
}

void AudioController::SetVolumeGroup(const std::string& volId, float percent)
{
    engine::AudioMixer& mixer = Mixer();
    float current = 0.0f;
    if (!mixer.GetFloat(volId, current))
    {
        return;
    }
    // Maps 0..1 linearly to -80..0 dB: 0.25 gives 0.25 * 80 - 80 = -60, while 1.5 is capped to 1
    // and gives 0.
    float target = percent < 0.0f ? muteVol : std::min(percent, 1.0f) * 80.0f - 80.0f;
    float change = std::abs(current - target);
    if (change < 0.5f)
    {
        return;
    }
    KillTween(volId);
    auto& tweens = GetEngine().GetService<engine::TweenManager>();
    // The duration grows with the distance, so fades run at one speed: with durationChangeVol at
    // 2, a change of 40 dB takes 40 * 2 / 80 = 1 second.
    engine::FloatTween& tween =
        engine::AudioTween::MixerFloat(tweens, mixer, volId, target, change * durationChangeVol / 80.0f);
    tween.SetTarget(GetNode());
    _tweens[volId] = engine::Ref<engine::Tween>(&tween);
}

void AudioController::SetVolGroupMusic()
{
    // Neighbouring groups share the level: 0.25 gives park 0.75, block 1 0.25 and block 2 0, while
    // 1.5 gives park 0 and both blocks 0.5. At exactly 1 the two branches meet with block 1 alone
    // at full level, so the cross-fade has no jump there.
    float p = std::min(FloatAsset::ValueOf(percentVolMusic.Get()), static_cast<float>(MaxGroupMusic));
    if (p < 1.0f)
    {
        SetVolPark(1.0f - p);
        SetVolBlock1(p);
        SetVolBlock2(0.0f);
    }
    else
    {
        SetVolPark(0.0f);
        SetVolBlock1(2.0f - p);
        SetVolBlock2(p - 1.0f);
    }
}

float AudioController::GetVolChanel(const std::string& volId) const
{
    float value = 0.0f;
    return Mixer().GetFloat(volId, value) ? value : 0.0f;
}

bool AudioController::SetVolChanel(const std::string& volId, float value)
{
    // A fade left running would overwrite the new value on its next step.
    KillTween(volId);
    return Mixer().SetFloat(volId, value);
}

void AudioController::RegisterCommands()
{
    ApiSystem::AddCommand(
        CMD_EnableVolumeMusic,
        OnInstance([](AudioController& self, ArgList) {
            // Restores the authored default, not the level the channel had before it was muted.
            return Dynamic(self.SetVolChanel(MusicVolId, self.defaultVolMusicChanel));
        }),
        false);
    ApiSystem::AddCommand(
        CMD_DisableVolumeMusic,
        OnInstance([](AudioController& self, ArgList) { return Dynamic(self.SetVolChanel(MusicVolId, muteVol)); }),
        false);
    ApiSystem::AddCommand(
        CMD_EnableVolumeSFX,
        OnInstance([](AudioController& self, ArgList) {
            return Dynamic(self.SetVolChanel(SfxVolId, self.defaultVolSfxChanel));
        }),
        false);
    ApiSystem::AddCommand(
        CMD_DisableVolumeSFX,
        OnInstance([](AudioController& self, ArgList) { return Dynamic(self.SetVolChanel(SfxVolId, muteVol)); }),
        false);
    ApiSystem::AddCommand(
        CMD_InitAudio,
        OnInstance([](AudioController& self, ArgList) {
            // Both settings are read through the command bus, so their handlers have to be
            // registered before this command runs.
            bool music = ApiSystem::Execute<bool>("getMusicSetting");
            self.SetVolChanel(MusicVolId, music ? self.defaultVolMusicChanel : muteVol);
            bool sound = ApiSystem::Execute<bool>("getSoundSetting");
            self.SetVolChanel(SfxVolId, sound ? self.defaultVolSfxChanel : muteVol);
            return Dynamic(true);
        }),
        false);
    ApiSystem::AddCommand(
        CMD_SfxChanelGetVolumn,
        OnInstance([](AudioController& self, ArgList) { return Dynamic(self.GetVolChanel(SfxVolId)); }),
        false);
    ApiSystem::AddCommand(
        CMD_SfxChanelSetVolumn,
        OnInstance([](AudioController& self, ArgList args) {
            // The argument is in dB and goes to the mixer without the 0..1 mapping and cap of
            // SetVolumeGroup.
            self.SetVolChanel(SfxVolId, args.Get<float>(0));
            return Dynamic(true);
        }),
        false);
    ApiSystem::AddCommand(
        CMD_MusicChanelGetVolumn,
        OnInstance([](AudioController& self, ArgList) { return Dynamic(self.GetVolChanel(MusicVolId)); }),
        false);
    ApiSystem::AddCommand(
        CMD_MusicChanelSetVolumn,
        OnInstance([](AudioController& self, ArgList args) {
            self.SetVolChanel(MusicVolId, args.Get<float>(0));
            return Dynamic(true);
        }),
        false);
}

void AudioController::Start()
{
    // A surplus copy must not reset the levels that the current instance has set.
    if (Instance() != this)
    {
        return;
    }
    RegisterCommands();
    engine::AudioMixer& mixer = Mixer();
    mixer.SetFloat(MasterVolId, 0.0f);
    // These three levels match cross-fade position 0: park at full level, both blocks muted. The
    // music and sound-effect channels are not touched here; initAudio sets them from the settings.
    mixer.SetFloat(ParkVolId, 0.0f);
    mixer.SetFloat(Block1VolId, muteVol);
    mixer.SetFloat(Block2VolId, muteVol);
}

Action AudioController::VolumeListener()
{
    if (!_listener)
    {
        // Made once and kept, so OnDisable removes the same action that OnEnable added.
        _listener = Action(this, &AudioController::SetVolGroupMusic);
    }
    return _listener;
}

void AudioController::OnEnable()
{
    if (percentVolMusic && percentVolMusic->onChange)
    {
        // AddListener removes an earlier copy first, so the cross-fade is never listed twice.
        percentVolMusic->onChange->AddListener(VolumeListener());
    }
}

void AudioController::OnDisable()
{
    if (percentVolMusic && percentVolMusic->onChange)
    {
        percentVolMusic->onChange->RemoveListener(VolumeListener());
    }
}

} // namespace game
