#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace engine
{

/// A number of particles emitted at once, `time` seconds into each pass of the system.
struct ParticleBurst
{
    float time = 0.0f;
    int count = 10;

    static void Describe(TypeBuilder<ParticleBurst>& type);
};

/// One live particle, in world space.
struct Particle
{
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
};

enum class ParticleStopBehavior
{
    /// No new particles; the live ones run out their lifetime.
    StopEmitting,
    StopEmittingAndClear,
};

/// Particles as state and timing: emission over time and in bursts, lifetimes, play, pause, stop and
/// clear, and simulation to a time. The render module draws the particles of systems whose node has an
/// enabled ParticleSystemRenderer. Systems advance in the engine's motion phase; each draws its random
/// numbers from its own seeded source, so effects never shift the game's random sequence.
///
///     system.Clear(); system.Simulate(0.0f); system.Stop();   // warmed up, unseen
///     system.Play();                                           // later
///
/// The `withChildren` variants also act on the systems of active descendant nodes.
class ParticleSystem : public Behaviour
{
public:
    // --- Authored fields (main, emission and shape modules) ---
    /// Seconds of one pass of emission.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    /// Seconds a particle lives.
    float startLifetime = 5.0f;
    /// Units per second.
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor;
    int maxParticles = 1000;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    /// Particles per second while emitting.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    /// Half-angle in degrees of the cone around the node's up axis that particles leave along.
    float shapeAngle = 25.0f;
    /// 0 picks a seed from the system's instance number.
    unsigned randomSeed = 0;

    static void Describe(TypeBuilder<ParticleSystem>& type);

    // --- Control ---
    /// Starts emitting (from time 0 unless paused, when it resumes).
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    /// Removes every live particle; the play state stays.
    void Clear(bool withChildren = true);
    /// Runs `seconds` of simulation at once, from time 0 and empty when `restart`, then pauses.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    // --- State ---
    /// Emitting, or holding live particles (the children's too with `withChildren`).
    bool IsAlive(bool withChildren = true) const;

    bool IsPlaying() const { return _state == State::Playing; }

    bool IsPaused() const { return _state == State::Paused; }

    /// Fully stopped: no emission and no live particles.
    bool IsStopped() const { return _state == State::Stopped; }

    bool IsEmitting() const { return _emitting; }

    int GetParticleCount() const { return static_cast<int>(_particles.size()); }

    const std::vector<Particle>& GetParticles() const { return _particles; }

    /// Seconds into the current pass.
    float GetTime() const { return _time; }

    /// One step of `seconds` of frame time; the motion phase calls it.
    void Advance(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State
    {
        Stopped,
        Playing,
        /// Stopped emitting; the live particles run out.
        Stopping,
        Paused,
    };

    template <class Action>
    void ForSystems(bool withChildren, Action action);
    void PlaySelf();
    void PauseSelf();
    void StopSelf(ParticleStopBehavior behavior);
    void ClearSelf();
    void Step(float seconds);
    /// Adds `count` particles that were born `age` seconds ago.
    void Emit(int count, float age);
    void SettleState();

    std::vector<Particle> _particles;
    Random _random;
    State _state = State::Stopped;
    float _time = 0.0f;
    float _emissionDebt = 0.0f;
    bool _emitting = false;
};

/// Marks a particle system's node for drawing; disabling it hides the particles, which keep simulating.
class ParticleSystemRenderer : public Behaviour
{};

} // namespace engine
