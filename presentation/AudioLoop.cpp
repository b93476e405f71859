#include "presentation/AudioLoop.h"

#include "engine/core/Random.h"

namespace game
{

void AudioLoop::Describe(engine::TypeBuilder<AudioLoop>& type)
{
    type.Field("source", &AudioLoop::source)
        .Field("firstDelay", &AudioLoop::firstDelay)
        .Field("delayMin", &AudioLoop::delayMin)
        .Field("delayMax", &AudioLoop::delayMax)
        .Field("loopMin", &AudioLoop::loopMin)
        .Field("loopMax", &AudioLoop::loopMax);
}

void AudioLoop::OnEnable()
{
    // Disabling keeps the routine running, so enabling again must not start a second one.
    StopRoutine(_routine);
    _routine = StartRoutine(Run());
}

engine::Routine AudioLoop::Run()
{
    co_await PlayOnce(firstDelay);
    while (true)
    {
        float delay = delayMin == delayMax ? delayMin : engine::Random::Get().Range(delayMin, delayMax);
        co_await PlayOnce(delay);
    }
}

engine::Routine AudioLoop::PlayOnce(float delay)
{
    bool waited = false;
    if (delay > 0.0f)
    {
        co_await engine::WaitSeconds{delay};
        waited = true;
    }
    if (source)
    {
        _loops = loopMax != 0 ? engine::Random::Get().Range(loopMin, loopMax) : 0;
        source->loop = _loops > 0;
        source->Play();
        if (_loops > 0)
        {
            co_await engine::WaitSeconds{source->GetClipLength() * static_cast<float>(_loops)};
            waited = true;
        }
        if (source)
        {
            source->loop = false;
        }
        while (source && source->IsPlaying())
        {
            co_await engine::NextFrame{};
            waited = true;
        }
    }
    // A play that took no time at all (no source, an empty clip) waits a frame, so the loop never spins.
    if (!waited)
    {
        co_await engine::NextFrame{};
    }
}

} // namespace game
