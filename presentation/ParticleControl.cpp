/*
 * Wraps one referenced particle system: it is found on the node, warmed up, then started or
 * stopped, with a one-shot flag that swallows the first start.
 */
#include "presentation/ParticleControl.h"

#include "engine/core/Node.h"
#include "engine/fx/ParticleSystem.h"

namespace game
{

void ParticleControl::GatheringParticleSystem()
{
    targetParticle = GetNode().GetComponent<engine::ParticleSystem>();
}

void ParticleControl::Preload()
{
    if (engine::ParticleSystem* system = targetParticle.Get())
    {
        system->Clear();
        system->Simulate(0.0f, true, true);
        system->Stop();
    }
}

void ParticleControl::TurnOn()
{
    // The flag is tested before the reference, so the first call spends it even while no particle
    // system is set.
    if (_skipFirstTime)
    {
        _skipFirstTime = false;
        return;
    }
    if (engine::ParticleSystem* system = targetParticle.Get())
    {
        system->Play();
    }
}

void ParticleControl::TurnOff()
{
    if (engine::ParticleSystem* system = targetParticle.Get())
    {
        system->Stop();
    }
}

void ParticleControl::Describe(engine::TypeBuilder<ParticleControl>& type)
{
    type.Field("targetParticle", &ParticleControl::targetParticle);
}

} // namespace game
