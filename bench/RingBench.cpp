#include "../tests/ring/RingWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "gym/BehaviorManagerNutshell.h"

#include <benchmark/benchmark.h>

namespace
{

/// A mob round of the test studio's ring: four mobs inside fighting the main character, five waiting
/// their turn in formation, the boss waiting outside; trees, animators and agents all run. Nobody
/// throws the boxer's punches, so the round holds; his HP is kept up so that it never ends.
struct MobRound
{
    game::test::RingWorld world;
    game::BoxingRingManager& ring = *world.manager;

    MobRound()
    {
        world.engine.GetScenes().GetActiveScene().CreateNode("Trees").AddComponent<game::BehaviorManagerNutshell>();
        world.OpenBattleToWalkOut();
        // The cover's black moment: everyone snaps into formation.
        ring.StopMoveAllMob();
        for (int i = 0; i < 60 * 60 && Inside() < 4; ++i)
        {
            Frame();
        }
        // Until the four are past their jumps and punching.
        for (int i = 0; i < 60 * 3; ++i)
        {
            Frame();
        }
    }

    void Frame()
    {
        world.record().currentHPMain = world.record().maxHPMain;
        world.Tick(1);
    }

    int Inside() const
    {
        int inside = 0;
        for (const engine::Ref<game::MobController>& mob : ring.m_lstMob)
        {
            inside += mob && mob->enterBoxingRing && !mob->isDeath ? 1 : 0;
        }
        return inside;
    }
};

void StepAMobRound(benchmark::State& state)
{
    // One round for every run of the bench, kept to the end of the process: the release build crashes in
    // the root's teardown when the test world's engine goes away (not seen in debug or with sanitizers).
    static MobRound& round = *new MobRound;
    for (auto _ : state)
    {
        round.Frame();
    }
    state.counters["mobsInside"] = round.Inside();
    state.counters["mobsWaiting"] = static_cast<double>(round.ring.m_lstMob.size()) - round.Inside();
    state.counters["round"] = round.ring.round;
}

} // namespace

BENCHMARK(StepAMobRound)->Unit(benchmark::kMicrosecond);
