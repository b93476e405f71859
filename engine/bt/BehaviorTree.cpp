/*
 * Runs a graph of tasks one tick at a time. Enabling marks a start as pending and registers with
 * the manager; the next Tick turns the graph into fresh tasks, wakes them and walks them from the
 * root through Run, which comes back to itself by way of RunComposite, RunParallel and
 * RunDecorator. A task that returns Running keeps that status, so the following tick finds the way
 * down to it again. Tasks may disable the tree while it ticks: _halted then unwinds the walk, and
 * _stopPending leaves the cleanup to Tick once the stack is clear.
 */
#include "BehaviorTree.h"

#include "BehaviorManager.h"
#include "GraphBuilder.h"
#include "engine/core/Log.h"

#include <charconv>

namespace engine
{

// --- Component ---

void BehaviorTree::Describe(TypeBuilder<BehaviorTree>& type)
{
    type.Field("graph", &BehaviorTree::graph).Field("pauseWhenDisabled", &BehaviorTree::pauseWhenDisabled);
}

BehaviorTree::~BehaviorTree() = default;

void BehaviorTree::OnEnable()
{
    auto& manager = GetEngine().GetService<BehaviorManager>();
    // Resuming touches neither tasks nor variables: the paused tasks kept their statuses, so the
    // next Tick carries on with the running child.
    if (_paused)
    {
        _paused = false;
        manager.Register(*this);
        return;
    }
    if (!EnsureGraph())
    {
        return;
    }
    // EnsureGraph returns early when the graph is already loaded, with the values of the last run
    // still in place.
    _variables.ResetAll();
    _startPending = true;
    manager.Register(*this);
}

void BehaviorTree::OnDisable()
{
    if (auto* manager = GetEngine().FindService<BehaviorManager>())
    {
        manager->Unregister(*this);
    }
    // A start still pending has no run to keep, so it takes the stop path and enabling starts
    // afresh. The same goes for a tree that has finished.
    if (pauseWhenDisabled && GetNode().IsActiveInHierarchy() && _status == TaskStatus::Running && !_startPending)
    {
        _paused = true;
        // When a task disables the tree during its own tick, the walk has to unwind without ending
        // tasks. Outside a tick the flag stays clear.
        _halted = _ticking;
        return;
    }
    _startPending = false;
    if (_ticking)
    {
        // The running task's caller frames are still on the stack: stop once they have returned.
        _halted = true;
        // Enabling again before the tick is over sets _startPending, which the delayed StopRun
        // leaves alone, so the new start still happens.
        _stopPending = true;
        return;
    }
    StopRun();
}

void BehaviorTree::OnDestroy()
{
    if (auto* manager = GetEngine().FindService<BehaviorManager>())
    {
        manager->Unregister(*this);
    }
}

void BehaviorTree::SetGraph(std::shared_ptr<const BehaviorGraph> parsed)
{
    // Replacing _root now would destroy tasks whose methods are still on the stack.
    if (_ticking)
    {
        Log::Error("BehaviorTree on '" + GetNode().GetPath() + "': the graph cannot change during its own tick");
        return;
    }
    // Running tasks get their OnEnd while the old graph and variables still exist.
    StopRun();
    _root.reset();
    _graph = std::move(parsed);
    _variables = VariableSet();
    graph = _graph ? _graph->id : std::string();
    // With both ids equal, EnsureGraph keeps this graph on later enables instead of loading a
    // file, even when the id is empty.
    _loadedGraphId = graph;
    _startPending = false;
    _paused = false;
    if (!_graph)
    {
        return;
    }
    GraphBuilder::DeclareVariables(*_graph, _variables);
    if (IsActiveAndEnabled())
    {
        _startPending = true;
        GetEngine().GetService<BehaviorManager>().Register(*this);
    }
}

// Loads when no graph is held or when `graph` was changed since the last load. A failed load
// leaves _loadedGraphId as it was, so the next enable tries again.
bool BehaviorTree::EnsureGraph()
{
    if (_graph && _loadedGraphId == graph)
    {
        return true;
    }
    if (graph.empty())
    {
        return false;
    }
    // LoadGraph logs what is wrong with the file.
    std::shared_ptr<const BehaviorGraph> loaded = GetEngine().GetService<BehaviorManager>().LoadGraph(graph);
    if (!loaded)
    {
        return false;
    }
    // The old tasks were built from the old graph and variables, so they go before either is
    // replaced.
    _root.reset();
    _graph = std::move(loaded);
    _loadedGraphId = graph;
    _variables = VariableSet();
    GraphBuilder::DeclareVariables(*_graph, _variables);
    return true;
}

// Walks down one index at a time. For "root/1/0" the prefix leaves "/1/0"; the loop takes child 1,
// then child 0 of that. "root" alone gives the root task, while "rootx", "root/" and an index past
// the last child give null.
Task* BehaviorTree::FindTask(std::string_view path) const
{
    if (!_root || !path.starts_with("root"))
    {
        return nullptr;
    }
    path.remove_prefix(4);
    Task* task = _root.get();
    while (!path.empty())
    {
        if (path.front() != '/' || task->_kind == Task::Kind::Leaf)
        {
            return nullptr;
        }
        path.remove_prefix(1);
        int index = -1;
        auto [end, error] = std::from_chars(path.data(), path.data() + path.size(), index);
        auto& parent = static_cast<ParentTask&>(*task);
        if (error != std::errc() || index < 0 || index >= parent.GetChildCount())
        {
            return nullptr;
        }
        path.remove_prefix(static_cast<size_t>(end - path.data()));
        task = &parent.GetChild(index);
    }
    return task;
}

bool BehaviorTree::SetVariableValue(std::string_view name, const VariableValue& value)
{
    SharedVariable* variable = _variables.Find(name);
    if (!variable)
    {
        Log::Warning("BehaviorTree on '" + GetNode().GetPath() + "' has no variable '" + std::string(name) + "'");
        return false;
    }
    if (!variable->SetValue(value))
    {
        // The cast takes the variant's index as the type, so VariableType must keep the order of
        // VariableValue's alternatives.
        Log::Warning(
            "BehaviorTree on '" + GetNode().GetPath() + "': variable '" + std::string(name) + "' is a " +
            ToString(variable->GetType()) + ", not a " + ToString(static_cast<VariableType>(value.index())));
        return false;
    }
    return true;
}

// --- Running ---

void BehaviorTree::Tick(int64_t tick)
{
    if (_startPending)
    {
        // Cleared before the build, so a graph that fails to build logs its errors once and not on
        // every tick.
        _startPending = false;
        Rebuild();
        if (!_root)
        {
            return;
        }
        _status = TaskStatus::Running;
    }
    if (_status != TaskStatus::Running || !_root || _paused)
    {
        return;
    }
    // CanStart compares against _tick, so it is set before the walk. A repeated number would make
    // tasks look as if they had already run.
    _tick = tick;
    _ticking = true;
    _halted = false;
    TaskStatus status = Run(*_root);
    _ticking = false;
    _halted = false;
    // No task is on the stack any more, so the running ones can be ended. The result of this walk
    // is dropped.
    if (_stopPending)
    {
        _stopPending = false;
        StopRun();
        return;
    }
    if (status != TaskStatus::Running)
    {
        _status = status;
    }
}

namespace
{

// Wakes a parent before its children. The whole tree is built by then, so OnAwake finds the
// children attached.
void AwakeAll(Task& task)
{
    task.OnAwake();
    if (auto* parent = dynamic_cast<ParentTask*>(&task))
    {
        for (const auto& child : parent->GetChildren())
        {
            AwakeAll(*child);
        }
    }
}

} // namespace

void BehaviorTree::Rebuild()
{
    _root.reset();
    _status = TaskStatus::Inactive;
    if (!_graph)
    {
        return;
    }
    std::vector<std::string> errors;
    const VariableSet& globals = GetEngine().GetService<BehaviorManager>().GetGlobals();
    _root = GraphBuilder::Build(*_graph, this, _variables, globals, &GetNode(), errors);
    if (!_root)
    {
        for (const std::string& error : errors)
        {
            Log::Error(error);
        }
        return;
    }
    AwakeAll(*_root);
}

void BehaviorTree::StopRun()
{
    if (_root)
    {
        EndRunning(*_root);
    }
    _status = TaskStatus::Inactive;
}

// Ends a running subtree from the bottom up, so a child's OnEnd comes before its parent's. A task
// that is not running is skipped with all below it; this works because a parent does not finish
// while a child still runs.
void BehaviorTree::EndRunning(Task& task)
{
    if (task._status != TaskStatus::Running)
    {
        return;
    }
    if (task._kind != Task::Kind::Leaf)
    {
        auto& parent = static_cast<ParentTask&>(task);
        for (const auto& child : parent._children)
        {
            EndRunning(*child);
        }
        parent._runningChild = -1;
    }
    // Cleared before OnEnd, so a task that is cut off sees Inactive there, while one that finished
    // in Run sees Success or Failure.
    task._status = TaskStatus::Inactive;
    task.OnEnd();
}

TaskStatus BehaviorTree::Run(Task& task)
{
    task._lastTick = _tick;
    if (task._status != TaskStatus::Running)
    {
        task._status = TaskStatus::Running;
        if (task._kind != Task::Kind::Leaf)
        {
            // Child statuses from here on tell which children ran in this run.
            auto& parent = static_cast<ParentTask&>(task);
            parent._runningChild = -1;
            parent._lastChildStatus = TaskStatus::Inactive;
            for (const auto& child : parent._children)
            {
                child->_status = TaskStatus::Inactive;
            }
        }
        task.OnStart();
        // OnStart may have disabled the tree. The task stays marked Running, so the pending stop
        // ends it, or a resume continues it without a second OnStart.
        if (_halted)
        {
            return TaskStatus::Running;
        }
    }
    TaskStatus status = TaskStatus::Running;
    switch (task._kind)
    {
    case Task::Kind::Composite:
        status = RunComposite(static_cast<Composite&>(task));
        break;
    case Task::Kind::Decorator:
        status = RunDecorator(static_cast<Decorator&>(task));
        break;
    case Task::Kind::Leaf:
        status = task.OnUpdate();
        break;
    }
    if (status == TaskStatus::Running)
    {
        return TaskStatus::Running;
    }
    // A task that halted the tree and finished still ends properly; its parents stop at the halt.
    if (status == TaskStatus::Inactive)
    {
        // Inactive marks a task that has not run, so it cannot stand as a result.
        status = TaskStatus::Failure;
    }
    task._status = status;
    task.OnEnd();
    return status;
}

// Can go through several children in one tick, asking the composite for the next one after each
// that finishes. Its own state decides the order; the loop here keeps track of the running child
// and the last result.
TaskStatus BehaviorTree::RunComposite(Composite& composite)
{
    if (composite.CanRunParallelChildren())
    {
        return RunParallel(composite);
    }
    ParentTask& parent = composite;
    while (true)
    {
        int index = parent._runningChild;
        TaskStatus status;
        if (index >= 0 && parent._children[static_cast<size_t>(index)]->IsRunning())
        {
            // Aborts are checked before the running child advances, so it gets no further update
            // once an earlier condition has changed. After an abort the loop asks the composite
            // again where to go on.
            if (CheckAborts(composite, index))
            {
                if (_halted)
                {
                    return TaskStatus::Running;
                }
                continue;
            }
            status = Run(*parent._children[static_cast<size_t>(index)]);
        }
        else
        {
            parent._runningChild = -1;
            if (!composite.CanExecute())
            {
                return composite.OverrideStatus(parent._lastChildStatus);
            }
            index = composite.CurrentChildIndex();
            if (index < 0 || index >= parent.GetChildCount())
            {
                return composite.OverrideStatus(parent._lastChildStatus);
            }
            Task& child = *parent._children[static_cast<size_t>(index)];
            if (!CanStart(child))
            {
                // Each task runs at most once per tick: a loop goes round again on the next one.
                return TaskStatus::Running;
            }
            composite.OnChildStarted(index);
            parent._runningChild = index;
            status = Run(child);
        }
        if (status == TaskStatus::Running)
        {
            return TaskStatus::Running;
        }
        parent._runningChild = -1;
        parent._lastChildStatus = status;
        // Reported before the halt check, so a tree paused by this child resumes with the
        // composite already knowing the result.
        composite.OnChildExecuted(index, status);
        if (_halted)
        {
            return TaskStatus::Running;
        }
    }
}

// Advances the children left running from earlier ticks, then starts others for as long as the
// composite allows. CheckAborts is not used, so a Self abort has no effect here. OverrideStatus is
// asked at the end of each tick that was not halted and has to return Running until the outcome is
// fixed.
TaskStatus BehaviorTree::RunParallel(Composite& composite)
{
    ParentTask& parent = composite;
    const int count = parent.GetChildCount();
    for (int i = 0; i < count; ++i)
    {
        Task& child = *parent._children[static_cast<size_t>(i)];
        if (child.IsRunning() && CanStart(child))
        {
            TaskStatus status = Run(child);
            if (status != TaskStatus::Running)
            {
                parent._lastChildStatus = status;
                composite.OnChildExecuted(i, status);
            }
            if (_halted)
            {
                return TaskStatus::Running;
            }
        }
    }
    while (composite.CanExecute())
    {
        int index = composite.CurrentChildIndex();
        if (index < 0 || index >= count)
        {
            break;
        }
        Task& child = *parent._children[static_cast<size_t>(index)];
        // A child that ended in the first loop cannot start again until the next tick.
        if (!CanStart(child))
        {
            break;
        }
        composite.OnChildStarted(index);
        TaskStatus status = Run(child);
        if (status != TaskStatus::Running)
        {
            parent._lastChildStatus = status;
            composite.OnChildExecuted(index, status);
        }
        if (_halted)
        {
            return TaskStatus::Running;
        }
    }
    TaskStatus result = composite.OverrideStatus(parent._lastChildStatus);
    if (result != TaskStatus::Running)
    {
        // The composite is decided: children still running are cut off.
        for (const auto& child : parent._children)
        {
            EndRunning(*child);
        }
    }
    return result;
}

TaskStatus BehaviorTree::RunDecorator(Decorator& decorator)
{
    ParentTask& parent = decorator;
    // ParseNode insists on one child, but a graph made in code may have none.
    if (parent._children.empty())
    {
        return decorator.Decorate(TaskStatus::Inactive);
    }
    Task& child = *parent._children.front();
    while (true)
    {
        TaskStatus status;
        if (child.IsRunning())
        {
            status = Run(child);
        }
        else
        {
            if (!decorator.CanExecute())
            {
                return decorator.Decorate(parent._lastChildStatus);
            }
            // A decorator that repeats its child runs it once per tick: ended on tick 5, the child
            // has _lastTick 5 and starts again on tick 6.
            if (!CanStart(child))
            {
                return TaskStatus::Running;
            }
            decorator.OnChildStarted();
            status = Run(child);
        }
        if (status == TaskStatus::Running)
        {
            return TaskStatus::Running;
        }
        parent._lastChildStatus = status;
        decorator.OnChildExecuted(status);
        if (_halted)
        {
            return TaskStatus::Running;
        }
    }
}

namespace
{

bool HasAbort(AbortType abortType, AbortType wanted)
{
    return abortType == wanted || abortType == AbortType::Both;
}

} // namespace

// Looks one level deep: conditionals directly under this composite count when it has Self, and
// those directly under an earlier child composite count when that child has LowerPriority. The
// first change found wins and the rest are not tested.
bool BehaviorTree::CheckAborts(Composite& composite, int running)
{
    ParentTask& parent = composite;
    Task& runningChild = *parent._children[static_cast<size_t>(running)];
    // Checks one conditional again; true when its answer changed.
    auto changed = [this](Task& conditional, TaskStatus& now) {
        if (!conditional.IsConditional() || conditional._status == TaskStatus::Inactive || !CanStart(conditional))
        {
            return false;
        }
        TaskStatus before = conditional._status;
        conditional._lastTick = _tick;
        conditional._status = TaskStatus::Running;
        conditional.OnStart();
        now = conditional.OnUpdate();
        // Without a final answer the old one is put back, so the next check compares against the
        // same value.
        if (now == TaskStatus::Running || now == TaskStatus::Inactive)
        {
            conditional._status = before;
            return false;
        }
        conditional._status = now;
        conditional.OnEnd();
        return now != before;
    };

    for (int i = 0; i < running; ++i)
    {
        Task& earlier = *parent._children[static_cast<size_t>(i)];
        TaskStatus now = TaskStatus::Inactive;
        if (HasAbort(composite.abortType, AbortType::Self) && changed(earlier, now))
        {
            EndRunning(runningChild);
            parent._runningChild = -1;
            composite.OnConditionalAbort(i);
            parent._lastChildStatus = now;
            // The conditional has just run, so its new answer is handed over as a normal result.
            // With children [condition, wait], wait running at index 1 and the condition going
            // from Success to Failure, wait ends and the composite decides on a Failure from child
            // 0.
            composite.OnChildExecuted(i, now);
            return true;
        }
        if (earlier._kind == Task::Kind::Composite &&
            HasAbort(static_cast<Composite&>(earlier).abortType, AbortType::LowerPriority))
        {
            for (const auto& grandChild : static_cast<ParentTask&>(earlier)._children)
            {
                if (changed(*grandChild, now))
                {
                    EndRunning(runningChild);
                    parent._runningChild = -1;
                    composite.OnConditionalAbort(i);
                    // Child `i` has no result yet because it is to run again. If it restarts at
                    // the conditional that changed on tick 7, CanStart refuses that one for the
                    // rest of tick 7, so the branch waits and goes on in tick 8.
                    parent._lastChildStatus = TaskStatus::Inactive;
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace engine
