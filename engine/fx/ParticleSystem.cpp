/*
 * Runs a particle effect as a small state machine plus a time step. Play, Pause, Stop, Clear and
 * Simulate go through ForSystems, which applies a per-system action to this system or to all those
 * found under its node. Advance lets time through only while Playing or Stopping, and Step then
 * ages particles, removes the expired, emits over the elapsed part of the pass and settles the
 * state. _emitting is kept apart from _state, so a system can still be live after its emission has
 * ended.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/core/Node.h"
#include "engine/fx/ParticleSystemManager.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void ParticleBurst::Describe(TypeBuilder<ParticleBurst>& type)
{
    type.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type)
{
    type.Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("randomSeed", &ParticleSystem::randomSeed);
}

// --- Lifecycle ---

void ParticleSystem::Awake()
{
    // Seeded once here; playing, stopping or simulating never reseeds, so a second run continues
    // the random sequence instead of repeating the first.
    _random.Seed(randomSeed != 0 ? randomSeed : static_cast<uint64_t>(GetInstanceID()));
}

void ParticleSystem::OnEnable()
{
    GetEngine().GetService<ParticleSystemManager>().Register(*this);
    // PlaySelf leaves child systems alone. A system disabled while its node stayed active kept its
    // state, so here a Paused one resumes and a Playing one is untouched.
    if (playOnAwake)
    {
        PlaySelf();
    }
}

void ParticleSystem::OnDisable()
{
    // A deactivated effect is gone, not frozen: it starts over when it comes back.
    if (!GetNode().IsActiveInHierarchy())
    {
        StopSelf(ParticleStopBehavior::StopEmittingAndClear);
    }
    // The manager may be absent at this point, so it is looked up with a null check, unlike in
    // OnEnable.
    if (ParticleSystemManager* manager = GetEngine().FindService<ParticleSystemManager>())
    {
        manager->Unregister(*this);
    }
}

// --- Control ---

template <class Action>
void ParticleSystem::ForSystems(bool withChildren, Action action)
{
    if (!withChildren)
    {
        action(*this);
        return;
    }
    // Taken first: an action never adds systems, but the list must not shift under it.
    for (ParticleSystem* system : GetNode().GetComponentsInChildren<ParticleSystem>(true))
    {
        action(*system);
    }
}

void ParticleSystem::Play(bool withChildren)
{
    // The action is PlaySelf, not Play, so each system is handled once instead of walking its own
    // subtree again.
    ForSystems(withChildren, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Pause(bool withChildren)
{
    ForSystems(withChildren, [](ParticleSystem& system) { system.PauseSelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior)
{
    ForSystems(withChildren, [behavior](ParticleSystem& system) { system.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForSystems(withChildren, [](ParticleSystem& system) { system.ClearSelf(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart)
{
    ForSystems(withChildren, [seconds, restart](ParticleSystem& system) {
        // Stopped forces PlaySelf down its fresh-start path, which turns emission back on even if
        // the system had finished a non-looping pass.
        if (restart)
        {
            system.ClearSelf();
            system._time = 0.0f;
            system._emissionDebt = 0.0f;
            system._state = State::Stopped;
        }
        if (system._state != State::Paused)
        {
            system.PlaySelf();
        }
        // Covers the Paused case skipped above: time, debt and _emitting carry on from where they
        // stood. Pausing after the step lets a later Play continue from the simulated time.
        system._state = State::Playing;
        system.Step(seconds);
        system._state = State::Paused;
    });
}

void ParticleSystem::PlaySelf()
{
    if (_state == State::Playing)
    {
        return;
    }
    // Resuming keeps _emitting as it was, so a system paused while Stopping only runs out its
    // remaining particles.
    if (_state != State::Paused)
    {
        _time = 0.0f;
        _emissionDebt = 0.0f;
        _emitting = true;
    }
    _state = State::Playing;
}

void ParticleSystem::PauseSelf()
{
    if (_state != State::Stopped)
    {
        _state = State::Paused;
    }
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior)
{
    _emitting = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear)
    {
        _particles.clear();
    }
    // With no particles left there is nothing to run out, so Stopping is skipped. A paused system
    // with live particles also becomes Stopping, and they move again.
    _state = _particles.empty() ? State::Stopped : State::Stopping;
}

void ParticleSystem::ClearSelf()
{
    _particles.clear();
    SettleState();
}

void ParticleSystem::SettleState()
{
    // Only Stopping ends by being empty; a Playing or Paused system may still emit later and keeps
    // its state.
    if (_state == State::Stopping && _particles.empty())
    {
        _state = State::Stopped;
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const
{
    if (_emitting || !_particles.empty())
    {
        return true;
    }
    if (!withChildren)
    {
        return false;
    }
    for (const ParticleSystem* system : GetNode().GetComponentsInChildren<ParticleSystem>(true))
    {
        // Passing false keeps each check to that one system, as the list already covers the
        // descendants.
        if (system != this && system->IsAlive(false))
        {
            return true;
        }
    }
    return false;
}

// --- Simulation ---

void ParticleSystem::Advance(float seconds)
{
    if (_state != State::Playing && _state != State::Stopping)
    {
        return;
    }
    Step(seconds);
}

void ParticleSystem::Emit(int count, float age)
{
    Vector3 origin = GetNode().GetPosition();
    Quaternion rotation = GetNode().GetRotation();
    // 0 degrees sends every particle straight along the up axis, 180 covers the whole sphere.
    float maxAngle = glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f));
    // Particles beyond maxParticles are dropped, not postponed: the caller has already taken them
    // off the debt.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i)
    {
        // A direction in the cone around the node's up axis.
        float cosAngle = 1.0f - _random.Value() * (1.0f - std::cos(maxAngle));
        // Rounding can push the difference slightly below zero, which would make the square root
        // NaN.
        float sinAngle = std::sqrt(std::max(0.0f, 1.0f - cosAngle * cosAngle));
        float turn = _random.Range(0.0f, 2.0f * 3.14159265f);
        Vector3 local{sinAngle * std::cos(turn), cosAngle, sinAngle * std::sin(turn)};
        Particle particle;
        particle.position = origin;
        particle.velocity = rotation * local * startSpeed;
        particle.lifetime = std::max(0.0f, startLifetime);
        particle.age = age;
        // Moves the particle to where it would be had it left the origin `age` seconds ago, so
        // long steps don't bunch particles at the node.
        particle.position += particle.velocity * age;
        _particles.push_back(particle);
    }
}

void ParticleSystem::Step(float seconds)
{
    float step = std::max(0.0f, seconds) * simulationSpeed;
    for (Particle& particle : _particles)
    {
        particle.age += step;
        particle.position += particle.velocity * step;
    }
    // Expired particles go before emission so that their places count as free under maxParticles.
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (_emitting)
    {
        float from = _time;
        float to = _time + step;
        // A looping pass of zero length would never use up the step, and the loop below would not
        // end.
        float passLength = std::max(duration, 1e-3f);
        // Step time already covered by earlier passes of this step; a particle's age is the rest.
        float covered = 0.0f;
        // One round per pass touched. With duration 5, _time 4.75 and a step of 0.5, the first
        // round covers 4.75 to 5, the second 0 to 0.25, and _time ends at 0.25.
        while (_emitting)
        {
            float end = std::min(to, passLength);
            float span = end - from;
            float rest = step - covered;
            // The fraction is carried over: at 10 per second a span of 0.25 gives 2.5, so two
            // particles leave and 0.5 waits. With rest 0.25 their ages are 0.125 and 0.
            _emissionDebt += rateOverTime * span;
            int count = static_cast<int>(_emissionDebt);
            _emissionDebt -= static_cast<float>(count);
            // Born evenly over the span, the last one at its end.
            for (int i = 0; i < count; ++i)
            {
                float born = span * static_cast<float>(i + 1) / static_cast<float>(count);
                Emit(1, rest - born);
            }
            for (const ParticleBurst& burst : bursts)
            {
                // A burst at 0 leaves with the first step that has length, so a warm-up
                // Simulate(0) emits nothing.
                bool atStart = from == 0.0f && burst.time == 0.0f && span > 0.0f;
                // The start is exclusive and the end inclusive, so a burst on the border of two
                // steps fires once. One timed after the end of the pass never fires.
                if ((burst.time > from || atStart) && burst.time <= end)
                {
                    Emit(burst.count, rest - (burst.time - from));
                }
            }
            covered += span;
            if (to < passLength)
            {
                _time = to;
                break;
            }
            if (!loop)
            {
                _time = passLength;
                _emitting = false;
                break;
            }
            to -= passLength;
            from = 0.0f;
            _time = 0.0f;
            // The step ended exactly on the end of the pass; bursts at 0 are left to the next
            // step.
            if (to <= 0.0f)
            {
                break;
            }
        }
        // A long step can emit particles already older than their lifetime, so they are removed
        // before anyone sees them.
        std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    }
    // Playing counts too, since a non-looping pass can end without Stop being called.
    if (!_emitting && _particles.empty() && (_state == State::Playing || _state == State::Stopping))
    {
        _state = State::Stopped;
    }
}

} // namespace engine
