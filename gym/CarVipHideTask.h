#pragma once

#include "CarVipTask.h"

namespace game
{

/// Puts the VIP car back in its pool; its hide callback schedules the next one.
class CarVipHideTask : public CarVipTask
{
public:
    static void Describe(engine::TaskBuilder<CarVipHideTask>& /*type*/) {}

protected:
    void Begin(VipCar& car) override { car.Car::Hide(); }

    CarStatus HoldStatus() const override { return CarStatus::MoveOut; }
};

} // namespace game
