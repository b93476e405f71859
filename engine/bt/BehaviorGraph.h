#pragma once

#include "SharedVariable.h"
#include "Task.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine
{

struct TaskType;

/// One node of a checked graph: its task type, authored fields and children.
struct GraphNode
{
    const TaskType* type = nullptr;
    /// "root", "root/0", "root/0/2": the node's place in the graph, for error texts.
    std::string path;
    AbortType abortType = AbortType::None;
    /// The authored fields, without the reserved keys.
    nlohmann::json fields = nlohmann::json::object();
    std::vector<GraphNode> children;
};

struct GraphVariable
{
    std::string name;
    VariableValue initial;
};

/// A behaviour-tree graph as loaded from "bt/<id>.json" and checked: every task type, field and variable
/// it names exists. Shared by every tree that runs it; each tree builds its own tasks from it.
struct BehaviorGraph
{
    std::string id;
    std::string file;
    std::vector<GraphVariable> variables;
    GraphNode root;
};

} // namespace engine
