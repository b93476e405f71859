#pragma once

#include "BehaviorGraph.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine
{

class BehaviorManager;
class BehaviorTree;
class Node;
class VariableSet;

/// Turns graph JSON into a checked BehaviorGraph, and a graph into the live tasks of one tree.
class GraphBuilder
{
public:
    /// Null with the first problem in `error` ("<file>: node 'root/1': unknown task type \"X\"") when the
    /// graph names an unknown task type, field or variable, or is malformed.
    static std::shared_ptr<const BehaviorGraph> Parse(
        const nlohmann::json& json,
        std::string id,
        std::string file,
        const BehaviorManager& manager,
        std::string* error);

    /// The tasks of one tree, bound to `variables` and the manager's globals; null with `errors` filled
    /// when a field cannot be read. Does not call any hook.
    static std::unique_ptr<Task> Build(
        const BehaviorGraph& graph,
        BehaviorTree* tree,
        const VariableSet& variables,
        const VariableSet& globals,
        Node* owner,
        std::vector<std::string>& errors);

    /// The tree's variables as the graph declares them.
    static void DeclareVariables(const BehaviorGraph& graph, VariableSet& variables);

    // The builder's access to a task's place in its tree.
    static void Attach(Task& task, BehaviorTree* tree, const std::string& typeName, const std::string& path);
    static void AddChild(ParentTask& parent, std::unique_ptr<Task> child);
};

} // namespace engine
