#pragma once

#include "engine/bt/TaskType.h"

namespace game
{

/// Repeats its child until told to stop through `toggleStopRepeater`, then clears the switch and succeeds.
/// Once the repeats are used up (or the child failed with `endOnFailure`) it stays Running, doing nothing,
/// until the stop comes: a graph must set the switch for the branch to end.
class RepeaterWithConditional : public engine::Decorator
{
public:
    /// How many times the child runs when not repeating for ever.
    engine::SharedInt count = 1;
    engine::SharedBool repeatForever = false;
    /// The stop request, set through the tree's variables; cleared by this node when it obeys.
    engine::SharedBool toggleStopRepeater = false;
    /// Stop repeating after a failure of the child.
    engine::SharedBool endOnFailure = false;
    /// Runs of the child since the node last ended.
    int executionCount = 0;
    /// The child's last status.
    engine::TaskStatus executionStatus = engine::TaskStatus::Inactive;

    static void Describe(engine::TaskBuilder<RepeaterWithConditional>& type);

    bool CanExecute() const override;
    void OnChildExecuted(engine::TaskStatus status) override;
    engine::TaskStatus Decorate(engine::TaskStatus childStatus) override;
    void OnEnd() override;
    void OnReset() override;
};

} // namespace game
