#pragma once

#include "Car.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "framework/BoolAsset.h"
#include "framework/VEvent.h"
#include "framework/VRefT.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine
{
class Spline;

namespace ui
{
class WorldText;
}
} // namespace engine

namespace game
{

class BusCar;
class NormalCar;
class ParkingLotUIInfoAsset;
class ParkingSign;
class PrefabModule;
class SlotControl;
class VipCar;

/// The gym's parking lot: it loads the studio's path map (the roads and places), keeps the usable places
/// to the parking level, lights the place signs, sends a car every 60 / cars-per-minute seconds, sends the
/// VIP car after a set time once the tutorial is done, sends the tutorial's first car and the extra bus,
/// lets a car leave when its driver is back, shows the free-place counter and publishes the occupancy.
///
///     lot.RegisterApi();              // the four parking commands
///     lot.StartComponent(map);        // stage 7 of the staged start, with the gym's map
///     lot.UpdateControl();            // every frame
class ParkingLot : public engine::Behaviour
{
public:
    static constexpr const char* CMD_ParkingLot_SpawnCarBoss = "CMD_ParkingLot_SpawnCarBoss";
    static constexpr const char* CMD_ParkingLot_StartRespawnVipCar = "CMD_ParkingLot_StartRespawnVipCar";
    static constexpr const char* CMD_ParkingLot_MakeVipCarTurnToDummy = "CMD_ParkingLot_MakeVipCarTurnToDummy";
    static constexpr const char* CMD_ParkingLot_FreeVipCar = "CMD_ParkingLot_FreeVipCar";
    static constexpr const char* kCarPool = "Car";
    static constexpr const char* kVipCarPool = "VipCar";
    static constexpr const char* kBusPool = "Bus";

    /// What the lot has done since it started; the state dump reads it.
    struct Stats
    {
        int carsSent = 0;
        /// Cars that reached a place or the basement.
        int parked = 0;
        int droveAround = 0;
        int vipSpawned = 0;
        /// Of those, the cars the ring asked for with its boss.
        int bossCars = 0;
        int vipParked = 0;
        /// VIP cars that drove all the way out.
        int vipLeft = 0;
        int busSent = 0;
        /// Buses that drove all the way out.
        int busLeft = 0;
    };

    engine::Ref<PrefabModule> m_busLines;
    engine::Ref<engine::Spline> m_inLine;
    engine::Ref<engine::Spline> m_outLine;
    /// The bus bodies of the first and of the second studio (template ids).
    std::string busSkin;
    std::string busSkinTokyo;
    engine::Ref<VEvent> evtSpawnBusCar;
    engine::Ref<VEvent> evtSpawnCusFromBus;
    engine::Ref<VEvent> evtOutOfTimeBusParked;
    engine::Ref<PrefabModule> m_mapModule;
    engine::Ref<SlotControl> m_slotControl;
    engine::Ref<PrefabModule> m_splineMapModule;
    /// The car whose driver wants to leave; written by the customers.
    engine::Ref<VRef_Transform> refTransformCar;
    engine::Ref<VEvent> eventLeaveParking;
    std::string m_splineMapId;
    /// Normal and VIP car bodies (template ids).
    std::vector<std::string> lstSkinCar;
    std::vector<std::string> lstSkinCarVip;
    engine::Ref<VEvent> eventUpdateParkingLot;
    engine::Ref<engine::ui::WorldText> m_counterTxt;
    engine::Ref<VEvent> eventVipCarLetMoveOut;
    engine::Ref<ParkingLotUIInfoAsset> parkingLotUiInfoAsset;
    std::vector<engine::Ref<PrefabModule>> m_arrParkingSign;
    std::vector<engine::Ref<ParkingSign>> arrParkSignControl;
    engine::Ref<PrefabModule> m_placePark;
    /// While true no car is sent (the tutorial switches it).
    engine::Ref<BoolAsset> togglePauseSpawnCar;
    /// A developer switch: while set no car is sent.
    bool debugSpawnCar = false;
    engine::Ref<VipCar> _lastVipCar;
    engine::Ref<NormalCar> _tutorialCar;
    /// The bus sent last.
    engine::Ref<BusCar> _lastBus;
    Stats stats;

    void RegisterApi();
    void StartComponent(PrefabModule* mapPrefabModule);
    void UpdateControl();

    /// The usable places of the current level, then the signs.
    void UpdateParkSlot();
    /// The car in `refTransformCar` drives away; without one "Car can't null" is logged.
    void LeaveCar();
    /// The parking panel: "GE_ParkingUpgrade" with the lot.
    void HandleShowUI();
    /// Restarts the bus routine.
    void SpawnBusCar();
    /// The tutorial's first car.
    void SpawnCarTutorial();
    void PauseBehaviorManagerUpdate();

    /// Takes a VIP car from the pool and sends it in; null without a pool.
    VipCar* CoreSpawnVipCar();
    /// A normal car from the pool at the lot's entrance, shown; null without a pool.
    NormalCar* SpawnNormalCar();
    void RestartVipSpawnRoutine();
    void StopVipSpawnRoutine();
    /// The last VIP car while it is out in the gym (taken from the pool and not hidden).
    VipCar* CurrentVipCar() const;

    /// Occupancy in percent for `free` places of `spaces`: 100 with none free, else 100 x (1 - free /
    /// spaces) clamped to 0..100.
    static float OccupancyRate(int free, int spaces);
    /// The current parking level's spaces (-1 beyond the table).
    static int CurrentSpaces();

    /// spaces, basement, occupied, drawn, free, carsSent, parked, parkedNow, droveAround, occupancyRate.
    nlohmann::json DumpParking() const;
    /// spawned, bossCars, parked, left, present, status, pooledCopies.
    nlohmann::json DumpVip() const;

    /// True while a bus request waits for the game root and the finished tutorial.
    bool IsBusPending() const { return _busPending; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<ParkingLot>& type);

private:
    void LoadSigns();
    void UpdateSlotParkSign();
    void ListenTutorial(bool listen);
    void TakeTapColliders();
    ParkingLotUIInfoAsset* Info() const;
    BoolAsset* PauseSpawnCar() const;
    bool IsSpawnPaused() const;
    engine::Routine ProcessSpawnCar();
    engine::Routine ProcessSpawnVipCar();
    engine::Routine ProcessSpawnBusCar();
    engine::Routine ProcessPauseBehaviorManagerUpdate();
    void ShowTutorialArrow();
    void CameraFollowParkingLot();

    engine::RoutineHandle _routineSpawnVipCar;
    engine::RoutineHandle _routineSpawnCar;
    engine::RoutineHandle _routinePauseBehaviorManagerUpdate;
    engine::RoutineHandle _routineSpawnBusCar;
    float _occupancyRate = 0.0f;
    bool _warnedBus = false;
    bool _busPending = false;
    bool _warnedCarPool = false;
    bool _warnedVipPool = false;
};

} // namespace game
