#pragma once

#include "BehaviorGraph.h"
#include "SharedVariable.h"
#include "Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

/// The component that runs one behaviour tree on its node. The BehaviorManager's tick advances it.
///
/// - Becoming active and enabled (a pooled node taken again included) starts the graph from its root on
///   the next tick, with fresh tasks and the variables at their authored values.
/// - Deactivation or disabling stops it: running tasks end and nothing more runs. This is safe from inside
///   one of its own tasks; the tick then ends once that task returns.
/// - With `pauseWhenDisabled`, disabling the component (its node staying active) only pauses it; enabling
///   it again goes on where it was.
/// - A finished tree does not restart; a graph that should loop says so with its composites.
class BehaviorTree : public Behaviour
{
public:
    /// The graph id: "bt/<graph>.json" in the assets.
    std::string graph;
    bool pauseWhenDisabled = false;

    static void Describe(TypeBuilder<BehaviorTree>& type);

    ~BehaviorTree() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Runs `parsed` from now on (code-made trees, tests); an enabled tree starts it afresh.
    void SetGraph(std::shared_ptr<const BehaviorGraph> parsed);

    const BehaviorGraph* GetGraph() const { return _graph.get(); }

    /// Running while it runs; Success or Failure once its root ended; Inactive before a start and after a stop.
    TaskStatus GetStatus() const { return _status; }

    bool IsPaused() const { return _paused; }

    /// The root task; null before the first tick of a run.
    Task* GetRootTask() const { return _root.get(); }

    /// A task by its graph path ("root/1/0"); null when there is none.
    Task* FindTask(std::string_view path) const;

    // --- Variables ---
    SharedVariable* GetVariable(std::string_view name) const { return _variables.Find(name); }

    /// False, with a warning naming the tree and the variable, when there is no such variable or its type differs.
    bool SetVariableValue(std::string_view name, const VariableValue& value);

    const VariableSet& GetVariables() const { return _variables; }

    /// Called by the BehaviorManager.
    void Tick(int64_t tick);

private:
    friend class BehaviorManager;

    bool EnsureGraph();
    void Rebuild();
    void StopRun();
    void EndRunning(Task& task);

    TaskStatus Run(Task& task);
    TaskStatus RunComposite(Composite& composite);
    TaskStatus RunParallel(Composite& composite);
    TaskStatus RunDecorator(Decorator& decorator);
    /// Checks the conditional aborts of a sequential composite whose child `running` runs; true when it
    /// aborted that child and went back to an earlier one.
    bool CheckAborts(Composite& composite, int running);

    bool CanStart(const Task& task) const { return task._lastTick != _tick; }

    std::shared_ptr<const BehaviorGraph> _graph;
    std::string _loadedGraphId;
    VariableSet _variables;
    std::unique_ptr<Task> _root;
    TaskStatus _status = TaskStatus::Inactive;
    int64_t _tick = -1;
    int _managerSlot = -1;
    bool _startPending = false;
    bool _paused = false;
    bool _ticking = false;
    /// Set by a disable or deactivation during the tree's own tick: nothing more runs in this tick.
    bool _halted = false;
    bool _stopPending = false;
};

} // namespace engine
