#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "framework/VEvent.h"

#include <functional>

namespace engine
{
class Animator;
class BehaviorTree;
class MeshRenderer;
class Spline;
class SplineFollower;
class SpriteRenderer;
} // namespace engine

namespace game
{

class PrefabModule;

enum class BusCarStatus
{
    None = 0,
    MoveIn = 1,
    Parked = 2,
    OutOfTimeParked = 3,
    MoveOut = 4,
    Hide = 5,
};

/// The extra bus: it drives in to the bus stop, lets its passengers out through a shared event, waits
/// until the customer spawner says they are all out, drives off and goes back to its pool. Its tree
/// (`bt/bus.json`) steps it through these.
class BusCar : public engine::Behaviour
{
public:
    using HideCallback = std::function<void(BusCar&)>;

    BusCarStatus carStatus = BusCarStatus::None;
    bool m_isInit = false;
    engine::Ref<engine::BehaviorTree> m_behaviorTree;
    engine::Ref<engine::SplineFollower> m_splineController;
    engine::Ref<PrefabModule> m_skinCar;
    engine::Ref<engine::MeshRenderer> m_skinCarMeshRenderer;
    engine::Ref<engine::SpriteRenderer> m_skinCarSpriteRenderer;
    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::Spline> m_inLine;
    engine::Ref<engine::Spline> m_outLine;
    engine::Ref<VEvent> evtSpawnCusFromBus;
    engine::Ref<VEvent> evtOutOfTimeBusParked;
    HideCallback onHide;

    /// Once per bus object; later calls do nothing.
    void Init(
        PrefabModule* skinCar, HideCallback hide, engine::Spline* inLine, engine::Spline* outLine, VEvent* spawnCusEvt);
    /// Listens on `evt` until ClearEvent: its raise means every passenger is out.
    void SetupEvent(VEvent* evt);
    void ClearEvent();
    void StartBehavior();
    void StopBehavior();
    void ShowSkinCar();
    void HideSkinCar();
    void UpdateStatus(BusCarStatus status);
    void MoveIn();
    void Parked();
    void MoveOut();
    void Hide();
    void TriggerEvtSpawnCusFromBus();

    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<BusCar>& type);

private:
    void CallbackOutOfTimeParked();
    void SetRunning(bool running);
};

} // namespace game
