#pragma once

#include "engine/bt/TaskType.h"

namespace game
{

/// Holds a branch while the pair-training department STORE04 is in progress for this customer
/// (`trainR04` is 2); succeeds at once for any other value.
class NodeForTrapAction : public engine::Action
{
public:
    engine::SharedInt trainR04;

    static void Describe(engine::TaskBuilder<NodeForTrapAction>& type)
    {
        type.SharedField("trainR04", &NodeForTrapAction::trainR04);
    }

    engine::TaskStatus OnUpdate() override;
};

} // namespace game
