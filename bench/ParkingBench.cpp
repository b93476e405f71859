/*
 * Times frames of a parking lot with constant traffic. The BusyLot constructor loads the design
 * data, overrides the lot's numbers, answers the user commands with fixed values, builds the scene
 * and then runs it until traffic is flowing. The benchmark times Frame alone, which steps the
 * engine and then the lot.
 */
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "framework/ApiSystem.h"
#include "framework/EasyPool.h"
#include "framework/PrefabModule.h"
#include "framework/VAssetLibrary.h"
#include "gamedata/DesignParse.h"
#include "gamedata/DesignRows.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/InfoStudioAsset.h"
#include "gamedata/StudioConfigAsset.h"
#include "gamedata/UserInfo.h"
#include "gym/BehaviorManagerNutshell.h"
#include "gym/NormalCar.h"
#include "gym/ParkingLot.h"
#include "gym/SlotControl.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace
{

/// The urban lot of the game scene, with 24 places, a car and a half a second and drivers who leave as soon as
/// they arrive, so the lot keeps two dozen cars driving in, parking and leaving.
struct BusyLot
{
    // Members are initialised in the order they are declared: the engine's options read dataDir,
    // and library is fetched from the engine. Keep these three in this order.
    std::filesystem::path dataDir = MakeDataDir();
    engine::Engine engine{{.assetsDir = BOXGYM_ASSETS_DIR, .dataDir = dataDir}};
    game::VAssetLibrary& library = engine.GetService<game::VAssetLibrary>();
    game::ParkingLot* lot = nullptr;

    BusyLot()
    {
        engine::Log::SetEcho(false);
        app::GameSetup::RegisterTypes(engine);
        library.Get<game::GlobalVA>("global_va")->ReInit();
        game::DesignParse::Init();
        game::InfoStudioAsset* studio = game::GlobalVA::infoStudioAsset();
        studio->currentStudioConfig = studio->urbanMapConfig;
        // Changed after DesignParse::Init and before the lot starts, so the lot starts with these
        // numbers in the table.
        game::ParkingLotInfo& row = (*game::GlobalVA::dsParkingLot())[0];
        row.parking_space = 24;
        // 90 a minute is one car every two thirds of a second.
        row.cars_entry_per_min = 90.0f;
        Fake(game::UserInfo::CMD_ParkingLotGetLevel, 0);
        Fake(game::UserInfo::CMD_ParkingLotGetLevelAdvertising, 0);
        Fake(game::UserInfo::CMD_CheckFinishTutorial, false);

        engine::Scene& scene = engine.GetScenes().GetActiveScene();
        auto& pools = scene.CreateNode("Pools").AddComponent<game::EasyPool>();
        pools.prebuiltPools.push_back({.poolId = "Car", .templateId = "car", .autoActive = true});
        scene.CreateNode("Trees").AddComponent<game::BehaviorManagerNutshell>();
        game::PrefabModule* map = game::PrefabModule::Load("map_urban_gym", &scene.CreateNode("Map"));
        lot = &scene.CreateNode("ParkingLot").AddComponent<game::ParkingLot>();
        lot->eventLeaveParking = library.Get<game::VEvent>("event_leave_parking");
        lot->refTransformCar = library.Get<game::VRef_Transform>("ref_trans_car");
        lot->lstSkinCar = {"car_body_01", "car_body_02", "car_body_03", "car_body_04"};
        game::VEvent* parked = library.Get<game::VEvent>("event_car_parked");
        // A car that has parked triggers the leave event at once. This keeps places turning over;
        // without it nothing here would send the cars away.
        parked->AddListener(game::Action([this] { lot->eventLeaveParking->Trigger(); }));
        engine.RunFrame(1.0 / 60.0);
        lot->StartComponent(map);
        // Until the lot is full and cars come and go.
        for (int i = 0; i < 60 * 20; ++i)
        {
            Frame();
        }
    }

    ~BusyLot()
    {
        std::error_code code;
        std::filesystem::remove_all(dataDir, code);
    }

    void Frame()
    {
        // StartComponent and UpdateControl are called by hand here, so a frame without the second
        // call would leave the lot's own control step out.
        engine.RunFrame(1.0 / 60.0);
        lot->UpdateControl();
    }

    int CarsOut() const
    {
        return static_cast<int>(lot->m_slotControl->GetNode().GetComponentsInChildren<game::NormalCar>(false).size());
    }

    static void Fake(const char* id, game::Dynamic answer)
    {
        // The answer is copied into the handler and returned whatever the arguments are.
        game::ApiSystem::AddCommand(id, game::CommandHandler([answer](game::ArgList) { return answer; }), true);
    }

    static std::filesystem::path MakeDataDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "boxgym-bench-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        return made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
    }
};

void StepABusyParkingLot(benchmark::State& state)
{
    // The warm-up runs in the constructor, outside the timing.
    BusyLot lot;
    for (auto _ : state)
    {
        lot.Frame();
    }
    // Both counters show the lot as the last frame left it.
    state.counters["carsOut"] = lot.CarsOut();
    state.counters["usedPlaces"] = lot.lot->m_slotControl->nSlotOccupied();
}

} // namespace

BENCHMARK(StepABusyParkingLot)->Unit(benchmark::kMicrosecond);
