#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// Replays one source at random intervals: first after `firstDelay`, then each time after a delay drawn
/// from [delayMin, delayMax], once the previous play has ended. Each play loops a random number of
/// times in [loopMin, loopMax) (no looping when loopMax is 0). Delays are scaled game seconds.
class AudioLoop : public engine::Behaviour
{
public:
    engine::Ref<engine::AudioSource> source;
    float firstDelay = 0.0f;
    float delayMin = 0.0f;
    float delayMax = 0.0f;
    int loopMin = 0;
    int loopMax = 0;

    static void Describe(engine::TypeBuilder<AudioLoop>& type);

    /// How many times the current play loops.
    int GetLoops() const { return _loops; }

    void OnEnable() override;

private:
    engine::Routine Run();
    engine::Routine PlayOnce(float delay);

    engine::RoutineHandle _routine;
    int _loops = 0;
};

} // namespace game
