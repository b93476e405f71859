#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine
{
class ParticleSystem;
}

namespace game
{

/// A particle system that can be warmed up unseen and whose first switch-on is skipped (the screens
/// switch it on when they first show, before anything happened that deserves the effect).
class ParticleControl : public engine::Behaviour
{
public:
    engine::Ref<engine::ParticleSystem> targetParticle;

    /// Takes the particle system on the same node.
    void GatheringParticleSystem();
    /// Initialises the system without showing it: clear, simulate 0 s from the start, stop.
    void Preload();
    /// Plays the system, except the first time after creation.
    void TurnOn();
    void TurnOff();

    /// The next TurnOn plays.
    void ClearSkipFirstTime() { _skipFirstTime = false; }

    bool IsSkippingFirstTime() const { return _skipFirstTime; }

    static void Describe(engine::TypeBuilder<ParticleControl>& type);

private:
    bool _skipFirstTime = true;
};

} // namespace game
