#pragma once

#include "MapWorld.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/UiNavigation.h"
#include "framework/EasyPool.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"
#include "framework/VRefT.h"
#include "framework/VisualState.h"
#include "gamedata/DesignRows.h"
#include "gamedata/ParkingLotUIInfo.h"
#include "gym/BehaviorManagerNutshell.h"
#include "gym/NormalCar.h"
#include "gym/ParkingLot.h"
#include "gym/ParkingSign.h"
#include "gym/Slot.h"
#include "gym/SlotControl.h"
#include "gym/VipCar.h"
#include "presentation/IParkingLotTapTarget.h"

#include <string>
#include <vector>

namespace game::test
{

/// The parking levels the lot reads, as stand-ins on the command bus.
struct FakeParkingLevels
{
    int level = 0;
    int advertising = 0;
};

inline FakeParkingLevels gParking;

/// A driver that never walks: it notes each car handed over to it, and sends a car away on demand
/// through the lot's leave reference and event, as the customers do.
struct FakeDriver
{
    struct HandOver
    {
        engine::Ref<engine::Node> car;
        double time = 0.0;
    };

    std::vector<HandOver> handOvers;
};

/// A map world with the parking lot of the authored scene: the pools "Car" and "VipCar" of the authored
/// templates, the map, the lot wired to the authored events and references, the tree tick, a fake
/// driver, and the game events recorded. The test studio's small lot unless a test names the urban one.
class ParkingWorld : public MapWorld
{
public:
    explicit ParkingWorld(bool urban = false) : MapWorld(urban ? "map_urban_gym" : "map_test_studio")
    {
        config()->parkingLot_splineMapId = urban ? "parking_lot_path_urban" : "parking_lot_path_test";
        gParking = FakeParkingLevels{};
        ApiSystem::AddCommand(
            UserInfo::CMD_ParkingLotGetLevel, CommandHandler([](ArgList) -> Dynamic { return gParking.level; }), true);
        ApiSystem::AddCommand(
            UserInfo::CMD_ParkingLotGetLevelAdvertising,
            CommandHandler([](ArgList) -> Dynamic { return gParking.advertising; }),
            true);
        engine::Scene& scene = engine.GetScenes().GetActiveScene();
        auto& pools = scene.CreateNode("Pools").AddComponent<EasyPool>();
        pools.prebuiltPools.push_back({.poolId = "Car", .templateId = "car", .autoActive = true});
        pools.prebuiltPools.push_back({.poolId = "VipCar", .templateId = "vip_car", .autoActive = true});
        scene.CreateNode("Trees").AddComponent<BehaviorManagerNutshell>();
        engine::Node& mapNode = scene.CreateNode("Map");
        map = PrefabModule::Load(config()->mapId, &mapNode);
        EXPECT_NE(map, nullptr);
        lot = &scene.CreateNode("ParkingLot").AddComponent<ParkingLot>();
        lot->eventLeaveParking = Asset<VEvent>("event_leave_parking");
        lot->refTransformCar = Asset<VRef_Transform>("ref_trans_car");
        lot->eventUpdateParkingLot = Asset<VEvent>("event_update_parking_lot");
        lot->eventVipCarLetMoveOut = Asset<VEvent>("event_vip_car_let_move_out");
        lot->evtSpawnBusCar = Asset<VEvent>("evt_spawn_bus_car");
        lot->togglePauseSpawnCar = Asset<BoolAsset>("toggle_pause_spawn_car");
        lot->lstSkinCar = {"car_body_01", "car_body_02", "car_body_03", "car_body_04"};
        lot->lstSkinCarVip = {"vip_car_body_gold"};
        parked = Asset<VEvent>("event_car_parked");
        parked->AddListener(Action([this] {
            driver.handOvers.push_back({lot->refTransformCar->currentRef(), Now()});
        }));
        engine.GetService<engine::ui::UiNavigation>().onMessage.AddListener(
            [this](const engine::ui::UiMessage& message) {
                events.push_back({message.name, message.customObject.Get()});
            });
        Info().vipCarSpawnTime = 1000.0f;
        Frame();
    }

    template <class T>
    T* Asset(const char* id)
    {
        T* asset = library.Get<T>(id);
        EXPECT_NE(asset, nullptr) << id;
        return asset;
    }

    ParkingLotUIInfo& Info() { return *GlobalVA::parkingLotUIInfoAsset()->Value(); }

    /// The parking table's row for level `level`: its spaces and cars per minute.
    void SetRow(int level, int spaces, float carsPerMinute)
    {
        ParkingLotInfo& row = (*GlobalVA::dsParkingLot())[static_cast<size_t>(level)];
        row.parking_space = spaces;
        row.cars_entry_per_min = carsPerMinute;
    }

    /// Stage 7 of the staged start, then the root's frame updates (RegisterApi first, as the root does).
    void Start()
    {
        lot->RegisterApi();
        lot->StartComponent(map);
    }

    void Step()
    {
        Frame();
        lot->UpdateControl();
    }

    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Step();
        }
    }

    void Seconds(double seconds) { Steps(static_cast<int>(seconds * 60.0 + 0.5)); }

    /// Steps until `done` holds, at most `seconds`; false when it never did.
    template <class Done>
    bool StepUntil(Done&& done, double seconds = 120.0)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i)
        {
            if (done())
            {
                return true;
            }
            Step();
        }
        return done();
    }

    double Now() { return engine.GetTime().GameTime(); }

    SlotControl& Slots() { return *lot->m_slotControl; }

    /// The cars out in the lot now (taken from the pool and not back).
    std::vector<NormalCar*> Cars() { return Slots().GetNode().GetComponentsInChildren<NormalCar>(false); }

    int CountStatus(CarStatus status)
    {
        int count = 0;
        for (NormalCar* car : Cars())
        {
            count += car->carStatus == status ? 1 : 0;
        }
        return count;
    }

    /// The driver is back: the car leaves.
    void SendAway(NormalCar& car)
    {
        lot->refTransformCar->currentRef(&car.GetNode());
        lot->eventLeaveParking->Trigger();
    }

    struct Event
    {
        std::string name;
        engine::Object* source = nullptr;
    };

    PrefabModule* map = nullptr;
    ParkingLot* lot = nullptr;
    VEvent* parked = nullptr;
    FakeDriver driver;
    std::vector<Event> events;
};

} // namespace game::test
