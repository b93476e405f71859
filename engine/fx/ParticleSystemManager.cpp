/*
 * Holds the list of enabled particle systems and advances them once per motion phase. Systems add
 * and remove themselves as they are enabled and disabled, even during a pass, so removal only
 * empties an entry and Tick drops the empty ones once its loop is done.
 */
#include "engine/fx/ParticleSystemManager.h"

#include "engine/fx/ParticleSystem.h"

#include <algorithm>

namespace engine
{

ParticleSystemManager::ParticleSystemManager(Engine& engine) : _engine(engine)
{
    _engine.Subscribe(FramePhase::Motion, *this);
}

ParticleSystemManager::~ParticleSystemManager()
{
    _engine.Unsubscribe(*this);
}

void ParticleSystemManager::Register(ParticleSystem& system)
{
    for (const Ref<ParticleSystem>& entry : _systems)
    {
        if (entry.Get() == &system)
        {
            return;
        }
    }
    // A system that was unregistered and comes back gets a new entry at the end, since its old one
    // is empty.
    _systems.emplace_back(&system);
}

void ParticleSystemManager::Unregister(ParticleSystem& system)
{
    // Cleared, not erased: a pass may be running.
    for (Ref<ParticleSystem>& entry : _systems)
    {
        if (entry.Get() == &system)
        {
            entry.Reset();
        }
    }
}

size_t ParticleSystemManager::CountSystems() const
{
    return static_cast<size_t>(
        std::count_if(_systems.begin(), _systems.end(), [](const Ref<ParticleSystem>& entry) { return bool(entry); }));
}

void ParticleSystemManager::Tick(FramePhase /*phase*/, const Time& time)
{
    // Systems registered during the pass wait for the next one. Indexing is needed because adding
    // to the vector may move its entries and invalidate iterators.
    size_t count = _systems.size();
    for (size_t i = 0; i < count; ++i)
    {
        if (ParticleSystem* system = _systems[i].Get())
        {
            system->Advance(system->useUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
        }
    }
    std::erase_if(_systems, [](const Ref<ParticleSystem>& entry) { return !entry; });
}

void RegisterFxTypes(Engine& engine)
{
    engine.GetTypes().Register<ParticleSystem>("ParticleSystem");
    engine.GetTypes().Register<ParticleSystemRenderer>("ParticleSystemRenderer");
}

} // namespace engine
