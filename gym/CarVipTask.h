#pragma once

#include "VipCar.h"
#include "engine/bt/TaskType.h"

namespace game
{

/// The base of the VIP car's actions: the car of the tree's object, found when a task first starts. Each
/// runs `Begin` at its start and holds while the car keeps `HoldStatus()`.
class CarVipTask : public engine::Action
{
public:
    void OnStart() override
    {
        if (!_car)
        {
            _car = GetComponent<VipCar>();
        }
        if (VipCar* car = _car.Get())
        {
            Begin(*car);
        }
    }

    engine::TaskStatus OnUpdate() override
    {
        if (!_car)
        {
            return engine::TaskStatus::Failure;
        }
        return _car->carStatus == HoldStatus() ? engine::TaskStatus::Running : engine::TaskStatus::Success;
    }

protected:
    virtual void Begin(VipCar& /*car*/) {}

    virtual CarStatus HoldStatus() const = 0;

private:
    engine::Ref<VipCar> _car;
};

} // namespace game
