#include "app/GameSetup.h"
#include "bench/VirtualCallBaseline.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SystemClock.h"
#include "framework/VEvent.h"
#include "gym/BusCar.h"
#include "gym/CusController.h"
#include "gym/CusManager.h"
#include "gym/NormalCar.h"
#include "gym/ParkingLot.h"
#include "gym/Vexa_Controller.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The whole gym at the top levels, timed frame by frame. Run on one pinned core:
//   taskset -c 7 build/release/bench/bench_gym --benchmark_enable_random_interleaving=true
// The frame and its baselines then share the machine's state.

namespace bench
{

/// A behaviour that does nothing each frame: what the engine costs per behaviour, apart from the work.
class EmptyBehaviour : public engine::Behaviour
{
public:
    void Update() override {}
};

} // namespace bench

namespace
{

constexpr double kStep = 1.0 / 60.0;
constexpr int kCustomers = 80;
constexpr int kParkedCars = 24;

std::filesystem::path MakeDataDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "boxgym-gym-bench-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::path();
}

int ActiveCustomers(const game::CusManager& customers)
{
    return static_cast<int>(std::count_if(customers.arrCus.begin(), customers.arrCus.end(), [](const auto& cus) {
        return cus && cus->GetNode().IsActiveInHierarchy();
    }));
}

int ParkedCars(const game::ParkingLot& lot)
{
    int parked = 0;
    for (const game::NormalCar* car : lot.GetNode().GetComponentsInChildren<game::NormalCar>(false))
    {
        parked += car->carStatus == game::CarStatus::Parked ? 1 : 0;
    }
    return parked;
}

bool BusParked(const game::ParkingLot& lot)
{
    for (const game::BusCar* bus : lot.GetNode().GetComponentsInChildren<game::BusCar>(false))
    {
        if (bus->carStatus == game::BusCarStatus::Parked)
        {
            return true;
        }
    }
    return false;
}

/// The game started in-process from the top-level save (every room, counter, the locker room and the lot
/// at the top of their tables), run at ten times speed until the gym is full: about 80 customers, a full
/// lot and a parked bus. Built once; every benchmark below times the same gym.
struct FullGym
{
    std::filesystem::path dataDir = MakeDataDir();
    std::unique_ptr<engine::Engine> engine;
    game::Vexa_Controller* root = nullptr;
    bool ready = false;
    std::string problem;

    FullGym()
    {
        engine::Log::SetEcho(false);
        std::filesystem::create_directories(dataDir / "Zeqo");
        std::filesystem::copy_file(BOXGYM_FIXTURES "/UserInfo-top-level.dat", dataDir / "Zeqo" / "UserInfo.dat");
        engine = std::make_unique<engine::Engine>(
            engine::EngineOptions{.assetsDir = BOXGYM_ASSETS_DIR, .dataDir = dataDir, .seed = 7});
        engine->GetSystemClock().SetManual(engine::DateTime::FromDate(2026, 12, 27, 12, 0));
        app::GameSetup::RegisterTypes(*engine);
        std::string error;
        if (!engine->GetScenes().LoadSceneNow(0, engine::LoadSceneMode::Single, &error))
        {
            problem = error;
            return;
        }
        for (int i = 0;
             i < 3000 && !(game::Vexa_Controller::instance() && game::Vexa_Controller::instance()->isReady());
             ++i)
        {
            engine->RunFrame(kStep);
        }
        root = game::Vexa_Controller::instance();
        if (root == nullptr || !root->isReady() || !root->cusManager || !root->parkingLot)
        {
            problem = "the game scene did not get ready";
            return;
        }
        game::CusManager& customers = *root->cusManager;
        game::ParkingLot& lot = *root->parkingLot;
        game::VEvent* drop = customers.evtSpawnCusFromBus.Get();
        engine->GetTime().SetTimeScale(10.0f);
        // Cars bring one customer each; the bus drops (the passengers of buses that came and went) bring
        // the rest, every two game seconds, until the gym holds its 80.
        int frames = 0;
        for (; frames < 60 * 600; ++frames)
        {
            if (ActiveCustomers(customers) >= kCustomers && ParkedCars(lot) >= kParkedCars)
            {
                break;
            }
            if (frames % 12 == 0 && ActiveCustomers(customers) < kCustomers - 6 && drop != nullptr)
            {
                drop->Trigger();
            }
            engine->RunFrame(kStep);
        }
        // And a bus that really drives in and parks.
        if (lot.evtSpawnBusCar)
        {
            lot.evtSpawnBusCar->Trigger();
        }
        for (int i = 0; i < 60 * 120 && !BusParked(lot); ++i)
        {
            engine->RunFrame(kStep);
        }
        engine->GetTime().SetTimeScale(1.0f);
        ready = BusParked(lot);
        if (!ready)
        {
            problem = "no bus parked";
        }
    }

    ~FullGym()
    {
        engine.reset();
        std::error_code code;
        std::filesystem::remove_all(dataDir, code);
    }

    /// Behaviours of the game scene that run each frame (active and enabled), the measure of the
    /// per-behaviour cost.
    int LiveBehaviours() const
    {
        int live = 0;
        const engine::SceneManager& scenes = engine->GetScenes();
        for (size_t i = 0; i < scenes.GetSceneCount(); ++i)
        {
            for (const auto& node : scenes.GetSceneAt(i).GetRootNodes())
            {
                for (const engine::Behaviour* behaviour : node->GetComponentsInChildren<engine::Behaviour>(false))
                {
                    live += behaviour->IsActiveAndEnabled() ? 1 : 0;
                }
            }
        }
        return live;
    }

    static FullGym& Get()
    {
        static FullGym gym;
        return gym;
    }
};

/// One frame of the full gym at 1/60 s, headless. The frames continue the same day one after another;
/// counters give the mean and the 99th percentile of these frames and what the gym held.
void FullGymFrame(benchmark::State& state)
{
    FullGym& gym = FullGym::Get();
    if (!gym.ready)
    {
        state.SkipWithError(gym.problem.c_str());
        return;
    }
    game::CusManager& customers = *gym.root->cusManager;
    game::ParkingLot& lot = *gym.root->parkingLot;
    state.counters["customers"] = ActiveCustomers(customers);
    state.counters["parkedCars"] = ParkedCars(lot);
    state.counters["busParked"] = BusParked(lot) ? 1 : 0;
    state.counters["behaviours"] = gym.LiveBehaviours();
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    // The thread's own CPU time: on a shared machine the wall clock also counts the other programs that
    // took the core.
    auto cpuSeconds = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    };
    for (auto _ : state)
    {
        const double start = cpuSeconds();
        gym.engine->RunFrame(kStep);
        const double seconds = cpuSeconds() - start;
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
    }
    std::sort(frames.begin(), frames.end());
    double total = 0.0;
    for (double frame : frames)
    {
        total += frame;
    }
    state.counters["mean_us"] = frames.empty() ? 0.0 : total / static_cast<double>(frames.size()) * 1e6;
    state.counters["p99_us"] = frames.empty() ? 0.0 : frames[frames.size() * 99 / 100] * 1e6;
    state.counters["customersAfter"] = ActiveCustomers(customers);
}

/// The engine's own cost per behaviour: a frame of as many empty behaviours as the full gym runs, each one
/// an Update override on its own node.
void EngineFrameOfTheGymsBehaviours(benchmark::State& state)
{
    engine::Engine engine;
    engine::Scene& scene = engine.GetScenes().GetActiveScene();
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        scene.CreateNode("Behaviour").AddComponent<bench::EmptyBehaviour>();
    }
    engine.RunFrame(kStep);
    for (auto _ : state)
    {
        engine.RunFrame(kStep);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

// Ten seconds of the gym: the bus unloads and leaves, customers come and go.
BENCHMARK(FullGymFrame)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);
// About as many behaviours as the full gym runs (its counter says how many).
BENCHMARK(EngineFrameOfTheGymsBehaviours)->Arg(8000);
BENCHMARK(bench::BaselineVirtualCall)->Arg(8000);
