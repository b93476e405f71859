#pragma once

#include "NormalCar.h"
#include "engine/bt/TaskType.h"

namespace game
{

/// The first step of a normal car's tree: nothing to check.
class CarInitTask : public engine::Conditional
{
public:
    static void Describe(engine::TaskBuilder<CarInitTask>& /*type*/) {}

    engine::TaskStatus OnUpdate() override { return engine::TaskStatus::Success; }
};

} // namespace game
