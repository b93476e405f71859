#pragma once

#include "CarVipTask.h"

namespace game
{

/// Sends the VIP car in.
class CarVipInitTask : public CarVipTask
{
public:
    static void Describe(engine::TaskBuilder<CarVipInitTask>& /*type*/) {}

protected:
    void Begin(VipCar& car) override { car.Active(); }

    CarStatus HoldStatus() const override { return CarStatus::None; }
};

} // namespace game
