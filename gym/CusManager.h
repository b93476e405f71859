#pragma once

#include "ICustomerLookup.h"
#include "RootDriven.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "framework/VEvent.h"
#include "framework/VRefT.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine
{
class AnimatorController;
}

namespace game
{

class CusController;
class DeptBase;
class DeptManager;
class MapManager;
class NavMeshAgentConfigAsset;
class NavMeshPathNoiseConfigAsset;

/// The gym's customer factory and register: a parked car becomes one customer, a parked bus a stream of
/// customers in groups of one to three, and while the tutorial runs the first car brings the tutorial
/// customer. It keeps the customers in the gym, the count of those shopping, the six rooms' animator
/// controllers and the shared walking settings.
///
///     manager.StartComponent();        // stage 6 of the game root's start
///     actionSpawnCus->Trigger();       // a car parked: its driver steps out at the car
///     evtSpawnCusFromBus->Trigger();   // a bus parked: its passengers walk in
class CusManager : public engine::Behaviour, public RootDriven, public ICustomerLookup
{
public:
    static constexpr float kBusGroupSeconds = 0.25f;
    static constexpr float kDefaultSpeed = 3.0f;
    static constexpr float kWanderSpeedFactor = 1.5f;

    /// What the manager has done since it started; the state dump reads it.
    struct Stats
    {
        int spawned = 0;
        /// Customer models made (first uses of pooled copies).
        int modelsMade = 0;
        /// Bus drops started (one per parked bus).
        int busDrops = 0;
        /// Customers that came off a bus.
        int busCustomers = 0;
    };

    engine::Ref<DeptManager> deptManager;
    /// Prefix of the customer pool ids.
    std::string customerId;
    engine::Ref<VRef_Transform> refTransCar;
    engine::Ref<VEvent> actionSpawnCus;
    engine::Ref<VEvent> eventLeaveParking;
    /// Customers in the gym, in spawn order.
    std::vector<engine::Ref<CusController>> arrCus;
    engine::Ref<NavMeshAgentConfigAsset> agentMoveStoreConfig;
    engine::Ref<NavMeshAgentConfigAsset> agentMoveRandomConfig;
    engine::Ref<NavMeshPathNoiseConfigAsset> customerPathWithNoiseConfig;
    engine::Ref<VEvent> evtSpawnCusFromBus;
    engine::Ref<VEvent> evtOutOfTimeBusParked;
    engine::Ref<engine::AnimatorController> r01AnimatorController;
    engine::Ref<engine::AnimatorController> r02AnimatorController;
    engine::Ref<engine::AnimatorController> r03AnimatorController;
    engine::Ref<engine::AnimatorController> r04AnimatorController;
    engine::Ref<engine::AnimatorController> r05AnimatorController;
    engine::Ref<engine::AnimatorController> r06AnimatorController;
    engine::Ref<engine::AnimatorController> defaultAnimatorController;
    /// Where the bus customers' walk paths come from; the game root's map when unset.
    engine::Ref<MapManager> mapManager;
    Stats stats;

    int totalCusShopping() const { return _totalCusShopping; }

    CusController* tutorialCustomer() const { return _tutorialCustomer.Get(); }

    void StartComponent() override;

    void UpdateControl() override {}

    void SpawnCus();
    void SpawnTutorialCus();
    void AddListenerStartMoveCustomer();
    /// One customer from a random pool, reset for a new visit and shown idle; null without a copy.
    CusController* CoreSpawnCus();
    /// Stops a running bus drop and starts a new one.
    void BusDropCustomer();
    void FreeCus(CusController* cus);
    void AnnounceCusGoToCar(engine::Node* transCar);

    void IncreaseNumberCusShopping() { ++_totalCusShopping; }

    void DecreaseNumberCusShopping();

    void ResetNumberCusShopping() { _totalCusShopping = 0; }

    engine::Vector3 GetDoorMarket() const;
    float GetCurrentTimeShoppingAllow() const;
    DeptBase* GetDept(int exceptIndex) const;
    /// The controller of room `room` (1..6); null for any other.
    engine::AnimatorController* RoomController(int room) const;
    /// The customer with `id` in the gym, or null.
    CusController* FindCus(int id) const;
    /// The pool id for gender (`isMale`), model number `n` and studio.
    std::string PoolId(bool isMale, int n, bool secondStudio) const;

    /// True while a bus drop runs.
    bool IsDroppingBus() const { return static_cast<bool>(_routineEmitCustomerFromBus); }

    bool SetNewTempTicket(int customerId, TempTicket ticket) override;

    /// spawned, active, pooledCopies, shopping.
    nlohmann::json DumpCustomers() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<CusManager>& type);

private:
    engine::Routine EmitCustomerFromBus();
    MapManager* Map() const;

    int _totalCusShopping = 0;
    engine::Ref<CusController> _tutorialCustomer;
    engine::RoutineHandle _routineEmitCustomerFromBus;
};

} // namespace game
