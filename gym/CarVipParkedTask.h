#pragma once

#include "CarVipTask.h"

namespace game
{

/// Parks the VIP car (leave timer, the ring's parked command) and holds while it waits.
class CarVipParkedTask : public CarVipTask
{
public:
    static void Describe(engine::TaskBuilder<CarVipParkedTask>& /*type*/) {}

protected:
    void Begin(VipCar& car) override { car.Parked(); }

    CarStatus HoldStatus() const override { return CarStatus::Parked; }
};

} // namespace game
