#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{
class Animator;
class MeshRenderer;
class Node;
class Spline;
class SplineFollower;
class SpriteRenderer;
} // namespace engine

namespace game
{

class ParkingLot;
class PrefabModule;
class Slot;
class SlotControl;

enum class CarStatus
{
    None = 0,
    MoveIn = 1,
    Parked = 2,
    MoveOut = 3,
    Hide = 4,
};

/// The kind of stay a normal car found.
enum class CarEnum
{
    /// No place: it drives around once and leaves.
    MoveAround = 0,
    Slot = 1,
    Basement = 2,
};

/// The base of the parked vehicles (normal and VIP cars): its body, its status, the body's animator and
/// the drive along one spline at a time. Cars are pooled; `Init` runs once per pooled copy.
class Car : public engine::Behaviour
{
public:
    using CarCallback = std::function<void(Car&)>;
    using SlotCallback = std::function<void(Slot*)>;

    bool init = false;
    CarStatus carStatus = CarStatus::None;
    engine::Ref<engine::SplineFollower> m_spineController;
    engine::Ref<SlotControl> slotControl;
    engine::Ref<PrefabModule> m_skinCar;
    /// Every renderer of the body's element "meshRenderer".
    std::vector<engine::Ref<engine::MeshRenderer>> m_skinCarMeshRenderer;
    /// The body's shadow.
    engine::Ref<engine::SpriteRenderer> m_skinCarSpriteRender;
    std::vector<engine::Ref<engine::Node>> m_effects;
    CarCallback onActive;
    CarCallback onHide;
    SlotCallback onLeave;
    std::function<void()> onLeaveBasement;
    engine::Ref<ParkingLot> _parkingLot;
    engine::Ref<engine::Animator> animator;

    /// Once per car object; later calls do nothing.
    virtual void Init(
        SlotControl* slot,
        PrefabModule* skinCar,
        CarCallback activeCallback,
        CarCallback hideCallback,
        SlotCallback leaveCallback,
        std::function<void()> leaveBasementCallback,
        ParkingLot* parkingLot);

    void LoadElementSkinCar(PrefabModule* skinCar);
    void HideSkinCar();
    void ShowSkinCar();
    /// True while some body renderer draws.
    bool IsSkinShown() const;

    /// Hide also hides the body.
    void UpdateStatus(CarStatus status);

    virtual void Active();
    virtual void Parked();
    virtual void Leave();
    /// Back to the pool, then the hide callback, then the object is switched off.
    virtual void Hide();

    /// Drives `spline` from its start; at its end the follower stops and `callBack` runs. A missing
    /// spline is logged and `callBack` runs at once, so the car never waits for ever.
    void PlaySpline(engine::Spline* spline, std::function<void()> callBack);
    /// Drives `follower` along `spline` from its start and runs `callBack` at the end; without either a
    /// warning naming `who` is logged and `callBack` runs at once, so nothing waits for ever.
    static void FollowSpline(
        engine::SplineFollower* follower,
        engine::Spline* spline,
        const std::string& who,
        std::function<void()> callBack);

    static void Describe(engine::TypeBuilder<Car>& type);

protected:
    void PlayState(const char* state);
};

} // namespace game
