#pragma once

#include "CarVipTask.h"

namespace game
{

/// Drives the VIP car away.
class CarVipMoveOutTask : public CarVipTask
{
public:
    static void Describe(engine::TaskBuilder<CarVipMoveOutTask>& /*type*/) {}

protected:
    void Begin(VipCar& car) override { car.Leave(); }

    CarStatus HoldStatus() const override { return CarStatus::MoveOut; }
};

} // namespace game
