#pragma once

#include "engine/bt/Selector.h"
#include "engine/bt/TaskType.h"

namespace game
{

/// The runtime's selector that branches a car's tree by its stay; it clears `moveAround` when it starts.
class CarRandomMoveTypeTask : public engine::Selector
{
public:
    engine::SharedBool moveAround;
    /// Authored; nothing reads it.
    float moveAroundPercent = 0.0f;

    static void Describe(engine::TaskBuilder<CarRandomMoveTypeTask>& type)
    {
        type.SharedField("moveAround", &CarRandomMoveTypeTask::moveAround)
            .Field("moveAroundPercent", &CarRandomMoveTypeTask::moveAroundPercent);
    }

    void OnStart() override { moveAround.Set(false); }
};

} // namespace game
