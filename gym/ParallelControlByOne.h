#pragma once

#include "engine/bt/Task.h"

#include <vector>

namespace game
{

/// Runs its children side by side, starting them one after another; the first child decides. Its status
/// is the first child's, whatever the others report, and the others are cut off once it is decided.
class ParallelControlByOne : public engine::Composite
{
public:
    /// Children started since the node last ended: the index of the next child to start.
    int currentChildIndex = 0;
    /// Each child's last status; Inactive until it starts.
    std::vector<engine::TaskStatus> executionStatus;

    void OnAwake() override;
    void OnEnd() override;

    bool CanRunParallelChildren() const override { return true; }

    int CurrentChildIndex() const override { return currentChildIndex; }

    bool CanExecute() const override { return currentChildIndex < GetChildCount(); }

    void OnChildStarted(int index) override;
    void OnChildExecuted(int index, engine::TaskStatus status) override;
    engine::TaskStatus OverrideStatus(engine::TaskStatus lastChildStatus) override;
    void OnConditionalAbort(int index) override;
};

} // namespace game
