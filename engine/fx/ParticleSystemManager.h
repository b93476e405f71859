#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine
{

class ParticleSystem;

/// Advances every enabled particle system of an engine in the motion phase, in the order they were
/// enabled, on scaled time (or unscaled, per system).
class ParticleSystemManager : public EngineService
{
public:
    explicit ParticleSystemManager(Engine& engine);
    ~ParticleSystemManager() override;

    void Register(ParticleSystem& system);
    void Unregister(ParticleSystem& system);
    size_t CountSystems() const;

    void Tick(FramePhase phase, const Time& time) override;

private:
    Engine& _engine;
    std::vector<Ref<ParticleSystem>> _systems;
};

/// Registers the particle component types with the engine's type registry.
void RegisterFxTypes(Engine& engine);

} // namespace engine
