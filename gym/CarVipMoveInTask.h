#pragma once

#include "CarVipTask.h"

namespace game
{

/// Holds while the VIP car drives to its spot.
class CarVipMoveInTask : public CarVipTask
{
public:
    static void Describe(engine::TaskBuilder<CarVipMoveInTask>& /*type*/) {}

protected:
    void Begin(VipCar& car) override { (void)car; }

    CarStatus HoldStatus() const override { return CarStatus::MoveIn; }
};

} // namespace game
