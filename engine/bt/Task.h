#pragma once

#include "TaskStatus.h"
#include "engine/core/Node.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class BehaviorTree;

/// One node of a behaviour tree. The tree calls the hooks:
///     OnAwake    once, when the tree is built (children are attached by then);
///     OnStart    each time the task begins a run;
///     OnUpdate   once per tick while it runs, returning Running, Success or Failure;
///     OnEnd      when a run ends: finished, aborted or the tree stopped;
///     OnReset    reset the fields to their defaults (authoring tools; the tree never calls it).
/// A task is owned by its tree and lives until the tree is rebuilt or destroyed.
class Task
{
public:
    Task() = default;
    virtual ~Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    virtual void OnAwake() {}

    virtual void OnStart() {}

    virtual TaskStatus OnUpdate() { return TaskStatus::Success; }

    virtual void OnEnd() {}

    virtual void OnReset() {}

    BehaviorTree& GetTree() const { return *_tree; }

    /// The node that carries the tree.
    Node& GetNode() const;

    template <class T>
    T* GetComponent() const
    {
        return GetNode().template GetComponent<T>();
    }

    /// The registered type name, as the graph names it.
    const std::string& GetTypeName() const { return _typeName; }

    /// The graph's path of the node, "root/2/0".
    const std::string& GetPath() const { return _path; }

    /// Running while it runs; afterwards the status its last run ended with.
    TaskStatus GetStatus() const { return _status; }

    bool IsRunning() const { return _status == TaskStatus::Running; }

    Task* GetParent() const { return _parent; }

    virtual bool IsConditional() const { return false; }

private:
    friend class BehaviorTree;
    friend class GraphBuilder;

    enum class Kind
    {
        Leaf,
        Composite,
        Decorator,
    };

    BehaviorTree* _tree = nullptr;
    Kind _kind = Kind::Leaf;
    Task* _parent = nullptr;
    std::string _typeName;
    std::string _path;
    TaskStatus _status = TaskStatus::Inactive;
    /// The tick in which the task last ran, so that it runs at most once per tick.
    int64_t _lastTick = -1;
};

/// A task that does something.
class Action : public Task
{};

/// A task that checks something. Composites with a conditional abort re-check their conditional
/// children while a later child runs.
class Conditional : public Task
{
public:
    bool IsConditional() const override { return true; }
};

/// A task with children, in graph order.
class ParentTask : public Task
{
public:
    const std::vector<std::unique_ptr<Task>>& GetChildren() const { return _children; }

    int GetChildCount() const { return static_cast<int>(_children.size()); }

    Task& GetChild(int index) const { return *_children[static_cast<size_t>(index)]; }

    /// The most children the graph may give this task; -1 for any number.
    virtual int MaxChildren() const { return -1; }

private:
    friend class BehaviorTree;
    friend class GraphBuilder;

    std::vector<std::unique_ptr<Task>> _children;
    /// The child a sequential parent is waiting on; -1 when none.
    int _runningChild = -1;
    /// The status of the child that ended last in this run; Inactive when none has.
    TaskStatus _lastChildStatus = TaskStatus::Inactive;
};

/// How a composite re-checks its conditional children.
/// Self: while one of its later children runs, its own earlier conditional children are checked again each
/// tick; a changed result aborts the running child and goes on from that conditional.
/// LowerPriority: once it has ended, while a later sibling under the same parent runs, its conditional
/// children are checked again; a changed result aborts that sibling and runs this composite again.
enum class AbortType
{
    None,
    Self,
    LowerPriority,
    Both,
};

/// A parent that runs its children one after another, or side by side. The tree asks it, in this order:
/// CanExecute (may another child start?), CurrentChildIndex (which one), OnChildStarted, and after each
/// child's run OnChildExecuted. When no child runs and none may start, OverrideStatus gives its result.
class Composite : public ParentTask
{
public:
    AbortType abortType = AbortType::None;

    virtual bool CanRunParallelChildren() const { return false; }

    virtual int CurrentChildIndex() const = 0;
    virtual bool CanExecute() const = 0;

    virtual void OnChildStarted(int /*index*/) {}

    virtual void OnChildExecuted(int index, TaskStatus status) = 0;

    /// The composite's own status once no child may start; `lastChildStatus` is the status of the child
    /// that ended last (Inactive when none ran). Running keeps the composite running.
    virtual TaskStatus OverrideStatus(TaskStatus lastChildStatus) { return lastChildStatus; }

    /// The tree aborted the running children to go back to child `index`.
    virtual void OnConditionalAbort(int /*index*/) {}
};

/// A parent with one child. The tree asks CanExecute before each run of the child and reports each run's
/// end through OnChildExecuted; when the child does not run and may not start, Decorate gives the result.
class Decorator : public ParentTask
{
public:
    int MaxChildren() const override { return 1; }

    virtual bool CanExecute() const = 0;

    virtual void OnChildStarted() {}

    virtual void OnChildExecuted(TaskStatus status) = 0;

    /// The decorator's result from the child's last status (Inactive when it never ran).
    /// Running keeps the decorator running.
    virtual TaskStatus Decorate(TaskStatus childStatus) { return childStatus; }
};

} // namespace engine
