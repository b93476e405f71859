/*
 * Runs particle systems on a fixed frame and compares exact particle counts and states. The
 * fixture builds a stopped system that does not loop: it lasts 1 s, emits 8 particles a second
 * plus a burst of 5 at the start, and each particle lives 0.5 s. Tests change those settings if
 * needed, call Play, Stop or Simulate, and step the engine to see what is left alive.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystemManager.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

// A quarter second is exact in binary, so summed frames land precisely on limits such as 0.5 and
// 1.0.
constexpr double kFrame = 0.25;

class ParticleSystemTest : public ::testing::Test
{
protected:
    ParticleSystemTest()
    {
        _system.duration = 1.0f;
        _system.loop = false;
        _system.startLifetime = 0.5f;
        _system.rateOverTime = 8.0f;
        _system.bursts = {{0.0f, 5}};
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            _engine.RunFrame(kFrame);
        }
    }

    // Members are initialised in declaration order: the node comes from the engine and the system
    // from the node, so these three must not be reordered. The constructor body runs after them
    // and can set up the system.
    Engine _engine;
    Node& _node = _engine.GetScenes().GetActiveScene().CreateNode("vfx");
    ParticleSystem& _system = AddStopped(_node);

    static ParticleSystem& AddStopped(Node& node)
    {
        // Systems play on enable by default; these tests start them by hand.
        node.SetActive(false);
        ParticleSystem& system = node.AddComponent<ParticleSystem>();
        system.playOnAwake = false;
        node.SetActive(true);
        return system;
    }
};

TEST_F(ParticleSystemTest, IsAliveThroughPlayAndStop)
{
    EXPECT_FALSE(_system.IsAlive());
    EXPECT_TRUE(_system.IsStopped());

    _system.Play();
    EXPECT_TRUE(_system.IsAlive());
    Step();
    // Emission gives 8 per second times 0.25 s, which is 2, on top of the burst of 5.
    EXPECT_EQ(_system.GetParticleCount(), 5 + 2) << "the burst at 0 and a quarter second of emission";

    _system.Stop();
    EXPECT_FALSE(_system.IsEmitting());
    EXPECT_FALSE(_system.IsPlaying());
    EXPECT_TRUE(_system.IsAlive()) << "live particles run out their lifetime";
    EXPECT_FALSE(_system.IsStopped());
    // The youngest particles were emitted by 0.25 s and live 0.5 s, so some remain at 0.5 s and
    // none at 0.75 s.
    Step();
    EXPECT_TRUE(_system.IsAlive());
    Step();
    EXPECT_FALSE(_system.IsAlive());
    EXPECT_TRUE(_system.IsStopped());
}

TEST_F(ParticleSystemTest, StopAndClearEndsAtOnce)
{
    _system.Play();
    Step();

    _system.Stop(true, ParticleStopBehavior::StopEmittingAndClear);

    EXPECT_FALSE(_system.IsAlive());
    EXPECT_TRUE(_system.IsStopped());
    EXPECT_EQ(_system.GetParticleCount(), 0);
}

TEST_F(ParticleSystemTest, SystemThatDoesNotLoopStopsAfterItsDurationAndLastParticles)
{
    _system.Play();

    // Four frames reach the duration of 1 s and end emission; particles born just before that need
    // two more frames to die.
    Step(4);
    EXPECT_FALSE(_system.IsEmitting());
    EXPECT_TRUE(_system.IsAlive());
    Step(2);
    EXPECT_FALSE(_system.IsAlive());
    EXPECT_TRUE(_system.IsStopped());
}

TEST_F(ParticleSystemTest, LoopingSystemBurstsOncePerPass)
{
    _system.loop = true;
    _system.rateOverTime = 0.0f;
    // The lifetime outlasts the run, so no particle dies and the count shows the bursts alone:
    // three passes of 5 make 15.
    _system.startLifetime = 10.0f;
    _system.Play();

    Step(9); // 2.25 s: passes starting at 0, 1 and 2

    EXPECT_EQ(_system.GetParticleCount(), 15);
    EXPECT_TRUE(_system.IsPlaying());
}

TEST_F(ParticleSystemTest, WarmUpUnseenThenPlay)
{
    _system.Clear();
    // Simulating zero seconds leaves the system paused and empty. Stop then ends it, and frames
    // add nothing until Play.
    _system.Simulate(0.0f, true, true);
    EXPECT_TRUE(_system.IsPaused());
    _system.Stop();
    EXPECT_FALSE(_system.IsAlive());
    Step(2);
    EXPECT_EQ(_system.GetParticleCount(), 0);

    _system.Play();
    Step();
    // The same 7 as a first play shows that the warm-up used up neither the burst nor any emission
    // time.
    EXPECT_EQ(_system.GetParticleCount(), 7);
}

TEST_F(ParticleSystemTest, SimulateRunsTimeAtOnceAndPauses)
{
    _system.Simulate(0.5f);

    EXPECT_TRUE(_system.IsPaused());
    EXPECT_FLOAT_EQ(_system.GetTime(), 0.5f);
    // Emission over 0.5 s gives 4; the burst particles, born at 0, have just reached their
    // lifetime of 0.5 s.
    EXPECT_EQ(_system.GetParticleCount(), 4) << "the burst has aged out; four from the rate remain";
    Step(4);
    EXPECT_FLOAT_EQ(_system.GetTime(), 0.5f) << "a paused system stays";

    _system.Play();
    Step();
    EXPECT_FLOAT_EQ(_system.GetTime(), 0.75f) << "play resumes a paused system";
}

TEST_F(ParticleSystemTest, WithChildrenReachesDescendantSystems)
{
    Node& child = _node.CreateChild("sparks");
    ParticleSystem& sparks = AddStopped(child);

    _system.Play();
    EXPECT_TRUE(sparks.IsPlaying());
    // Passing false stops this system alone. No frame has run since Play, so it holds no particles
    // and is dead at once, while the child goes on emitting.
    _system.Stop(false);
    EXPECT_TRUE(sparks.IsEmitting());
    EXPECT_TRUE(_system.IsAlive(true)) << "a child still emitting keeps the effect alive";
    EXPECT_FALSE(_system.IsAlive(false));

    _system.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(_system.IsAlive(true));
}

TEST_F(ParticleSystemTest, PlayOnAwakePlaysWhenTheNodeComesBackAndDeactivationClears)
{
    _system.playOnAwake = true;
    _system.Play();
    Step();
    ASSERT_GT(_system.GetParticleCount(), 0);

    // Deactivation drops the particles at once; activation then starts the system again because
    // playOnAwake is set.
    _node.SetActive(false);
    EXPECT_EQ(_system.GetParticleCount(), 0);
    EXPECT_FALSE(_system.IsAlive());
    _node.SetActive(true);
    EXPECT_TRUE(_system.IsPlaying());
}

TEST_F(ParticleSystemTest, SameSeedSameParticles)
{
    Node& other = _engine.GetScenes().GetActiveScene().CreateNode("twin");
    ParticleSystem& twin = AddStopped(other);
    twin.duration = _system.duration;
    twin.loop = _system.loop;
    twin.startLifetime = _system.startLifetime;
    twin.rateOverTime = _system.rateOverTime;
    twin.bursts = _system.bursts;
    _system.randomSeed = twin.randomSeed = 42;
    // AddStopped has already activated both nodes, so Awake is called by hand once the seed is
    // set.
    _system.Awake();
    twin.Awake();

    _system.Play();
    twin.Play();
    Step();

    ASSERT_EQ(_system.GetParticleCount(), twin.GetParticleCount());
    for (int i = 0; i < _system.GetParticleCount(); ++i)
    {
        // Velocities are compared exactly, since equal seeds and equal settings must give the same
        // random sequence.
        EXPECT_EQ(_system.GetParticles()[i].velocity, twin.GetParticles()[i].velocity);
    }
}

} // namespace
} // namespace engine
