/*
 * Measures a frame of the gym with a crowd of idle customers, the same frame with nobody in it,
 * and a plain virtual-call baseline to set them against. IdleCustomers does the set-up in its
 * constructor: types and assets first, then pools, floor and manager, then the customers, then a
 * second of settling. The benchmarks time only the frames after that. Items are counted in
 * behaviours, so the time per item can be compared with one virtual call of the baseline.
 */
#include "bench/VirtualCallBaseline.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/bt/BehaviorManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleSystemManager.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/spline/SplineTypes.h"
#include "engine/ui/UiTypes.h"
#include "framework/ApiSystem.h"
#include "framework/EasyPool.h"
#include "framework/FrameworkComponents.h"
#include "framework/VAssetLibrary.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GameDataAssets.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "gym/BehaviorManagerNutshell.h"
#include "gym/CusController.h"
#include "gym/CusManager.h"
#include "gym/GymTreeTypes.h"
#include "gym/GymTypes.h"
#include "presentation/PresentationTypes.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Run with --benchmark_enable_random_interleaving=true --benchmark_repetitions=5 on one pinned core: the
// frame and its baseline then share the machine's state, and their ratio is what counts.

namespace
{

// Makes a fresh folder for each run's data. mkdtemp overwrites the six X characters in place,
// hence the mutable string, and returns null on failure, which becomes an empty path here.
std::filesystem::path MakeDataDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "boxgym-bench-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::path();
}

/// The game scene's customer set-up: every customer pool, the manager wired to the authored assets and
/// `count` customers spawned, standing idle (their trees wait).
struct IdleCustomers
{
    // Member order matters: the engine's initializer reads `dataDir`, and `library` is fetched
    // from the engine, so each must be declared after the one it uses.
    std::filesystem::path dataDir = MakeDataDir();
    engine::Engine engine{{.assetsDir = BOXGYM_ASSETS_DIR, .dataDir = dataDir}};
    game::VAssetLibrary& library = engine.GetService<game::VAssetLibrary>();
    game::CusManager* manager = nullptr;
    int behaviours = 0;

    explicit IdleCustomers(int count)
    {
        engine::Log::SetEcho(false);
        engine::TypeRegistry& types = engine.GetTypes();
        engine::RenderSystem::RegisterTypes(types);
        engine::ui::UiTypes::Register(types);
        engine::RegisterNavTypes(types);
        engine::RegisterPhysicsTypes(types);
        engine::RegisterSplineTypes(types);
        engine::RegisterAnimationTypes(engine);
        engine::RegisterFxTypes(engine);
        game::RegisterFrameworkComponents(engine);
        game::RegisterPresentationTypes(types);
        game::RegisterGymTreeTypes(engine);
        game::RegisterGymTypes(types);
        game::RegisterGymAssets(library);
        game::GameDataAssets::Register(library);
        // Needs the line before it, which registers the game data assets that the library is asked
        // for here.
        library.Get<game::GlobalVA>("global_va")->ReInit();
        game::DesignParse::Init();
        // Answers this command with false whatever its arguments, so that the customers' code
        // finds a handler without the rest of the game being set up.
        game::ApiSystem::AddCommand(
            game::UserInfo::CMD_CheckPlayingStudio2,
            game::CommandHandler([](game::ArgList) -> game::Dynamic { return false; }),
            true);
        // The customers stand as the tutorial holds them: trees registered, their ticking paused, so the
        // visits (which need the whole gym) do not send them home.
        game::GlobalVA::togglePauseBehaviorManagerUpdate()->SetValue(true);
        // A fixed seed makes the random draws from here on repeatable, so that runs compare like
        // with like.
        engine::Random::Get().Seed(80);
        engine::Scene& scene = engine.GetScenes().GetActiveScene();
        auto& pools = scene.CreateNode("Pools").AddComponent<game::EasyPool>();
        for (const char* gender : {"male", "female"})
        {
            // Four male and five female pools, customer_male_01 to customer_female_05. The longest
            // id has 18 characters, well within the buffer.
            for (int n = 1; n <= (std::string(gender) == "male" ? 4 : 5); ++n)
            {
                char id[40];
                std::snprintf(id, sizeof id, "customer_%s_%02d", gender, n);
                pools.prebuiltPools.push_back({.poolId = id, .templateId = id, .autoActive = true});
            }
        }
        // The floor they stand on, as the gym's: every agent is placed on the mesh.
        engine::Node& floor = scene.CreateNode("Floor");
        auto& surface = floor.AddComponent<engine::NavMeshSurface>();
        auto& plane = floor.CreateChild("Plane").AddComponent<engine::NavMeshSource>();
        plane.shape = engine::NavSourceShape::Plane;
        plane.size = {40.0f, 0.0f, 40.0f};
        // Called once the plane has its shape and size, since the mesh is built from the sources
        // as they are at this moment.
        surface.BuildNavMesh();
        scene.CreateNode("Trees").AddComponent<game::BehaviorManagerNutshell>();
        manager = &scene.CreateNode("CusManager").AddComponent<game::CusManager>();
        // The common start of the pool ids above; the two must be kept in step.
        manager->customerId = "customer_";
        manager->defaultAnimatorController =
            engine.GetService<engine::AnimationSystem>().LoadController("customer_default");
        // One frame for the new components to start in before the manager is asked to spawn.
        engine.RunFrame(1.0 / 60.0);
        for (int i = 0; i < count; ++i)
        {
            // A spawn may return null; that customer is then skipped and adds nothing to
            // `behaviours`, so the item count covers only those really made.
            if (game::CusController* cus = manager->CoreSpawnCus())
            {
                // Rows of ten, one unit apart: customer 37 stands at x 7, z 3. The integer
                // division is meant, and 80 customers fill eight rows.
                const engine::Vector3 place{static_cast<float>(i % 10), 0.0f, static_cast<float>(i / 10)};
                cus->GetNode().SetPosition(place);
                if (auto* agent = cus->GetNode().GetComponent<engine::NavMeshAgent>())
                {
                    // The agent keeps its own place on the mesh, so it is moved along with the
                    // node; otherwise it could pull the customer back.
                    agent->Warp(place);
                }
                behaviours += static_cast<int>(cus->GetNode().GetComponentsInChildren<engine::Behaviour>(false).size());
            }
        }
        // Settled into their idle loops.
        for (int i = 0; i < 60; ++i)
        {
            engine.RunFrame(1.0 / 60.0);
        }
    }

    ~IdleCustomers()
    {
        std::error_code code;
        // The overload with an error code reports a failed removal instead of throwing, which
        // would end the program if it left a destructor.
        std::filesystem::remove_all(dataDir, code);
    }
};

// Times the full crowd. The counters are taken once after the loop and describe the scene that was
// measured: if fewer customers are active or placed on the mesh than were asked for, the time does
// not stand for the intended load.
void IdleCustomersFrame(benchmark::State& state)
{
    IdleCustomers gym(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        gym.engine.RunFrame(1.0 / 60.0);
    }
    state.counters["behaviours"] = gym.behaviours;
    state.counters["animators"] =
        static_cast<double>(gym.engine.GetService<engine::AnimationSystem>().CountAnimators());
    state.counters["placedAgents"] =
        static_cast<double>(std::count_if(gym.manager->arrCus.begin(), gym.manager->arrCus.end(), [](const auto& c) {
            // `template` is required because `c` has a deduced type in this generic lambda. Null
            // entries of the list count as not placed.
            auto* agent = c ? c->GetNode().template GetComponent<engine::NavMeshAgent>() : nullptr;
            return agent && agent->IsOnNavMesh();
        }));
    state.counters["trees"] = static_cast<double>(gym.engine.GetService<engine::BehaviorManager>().CountTrees());
    state.counters["active"] =
        static_cast<double>(std::count_if(gym.manager->arrCus.begin(), gym.manager->arrCus.end(), [](const auto& c) {
            return c && c->GetNode().IsActiveInHierarchy();
        }));
    // Per behaviour, not per customer, to match the baseline's one call per item.
    state.SetItemsProcessed(state.iterations() * gym.behaviours);
}

/// The same world with nobody in it: what the frame costs before the customers.
void EmptyGymFrame(benchmark::State& state)
{
    // Zero customers still go through the whole set-up and the settling frames, so the difference
    // to the crowd's frame is the customers' share.
    IdleCustomers gym(0);
    for (auto _ : state)
    {
        gym.engine.RunFrame(1.0 / 60.0);
    }
}

} // namespace

// The argument is the number of customers to spawn. The baseline's 4800 below is 80 times 60, so a
// change here calls for one there.
BENCHMARK(IdleCustomersFrame)->Arg(80);
BENCHMARK(EmptyGymFrame);
// 80 customers of about 60 behaviours each.
BENCHMARK(bench::BaselineVirtualCall)->Arg(4800);
