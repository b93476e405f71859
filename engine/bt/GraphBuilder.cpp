/*
 * Turns JSON into a BehaviorGraph, and such a graph into live tasks. Parse checks the variables,
 * lets ParseNode fill the node tree recursively and ends with a trial Build; it gives up at the
 * first problem it meets. Build hands the root to BuildNode, which creates a task for the node,
 * reads or binds its fields and then does the same for its children, going on after errors so that
 * one pass collects them. Variables are looked up by name in the sets the caller passes, so they
 * have to be declared before Build.
 */
#include "GraphBuilder.h"

#include "BehaviorManager.h"
#include "TaskType.h"

#include <set>
#include <string_view>

namespace engine
{

namespace
{

// These keys belong to the node itself. A task field with one of these names would never reach
// node.fields and so could not be set from there.
bool IsReservedKey(std::string_view key)
{
    return key == "type" || key == "name" || key == "children" || key == "abort";
}

// Matches whole words, case included. Unknown text returns false and leaves `abortType` as it was.
bool TryParseAbortType(std::string_view text, AbortType& abortType)
{
    if (text == "none")
    {
        abortType = AbortType::None;
    }
    else if (text == "self")
    {
        abortType = AbortType::Self;
    }
    else if (text == "lowerPriority")
    {
        abortType = AbortType::LowerPriority;
    }
    else if (text == "both")
    {
        abortType = AbortType::Both;
    }
    else
    {
        return false;
    }
    return true;
}

// Carried through the recursion of ParseNode. One error text is enough, because the first failure
// ends the parse.
struct ParseState
{
    std::string file;
    const BehaviorManager& manager;
    std::string error;
};

// Fills `node` and, by recursion, its children. On failure `node` may be half filled, and Parse
// then drops the whole graph. `path` grows by the child's index, so the second child of the root
// is "root/1", the form that BehaviorTree::FindTask reads.
bool ParseNode(const nlohmann::json& json, const std::string& path, GraphNode& node, ParseState& state)
{
    auto fail = [&](const std::string& problem) {
        state.error = state.file + ": node '" + path + "': " + problem;
        return false;
    };
    if (!json.is_object())
    {
        return fail("expected an object with a \"type\"");
    }
    auto typeIt = json.find("type");
    if (typeIt == json.end() || !typeIt->is_string())
    {
        return fail("missing \"type\" (the task class name)");
    }
    const std::string typeName = typeIt->get<std::string>();
    const TaskType* type = state.manager.FindTaskType(typeName);
    if (!type)
    {
        return fail("unknown task type \"" + typeName + "\"");
    }
    // The node keeps this pointer and BuildNode dereferences it on each build, so the registered
    // type must stay in place for as long as the graph is used.
    node.type = type;
    node.path = path;

    // A throwaway task that tells whether the type is a composite, a decorator or a leaf, and how
    // many children it takes. It is never attached or woken.
    std::unique_ptr<Task> sample = type->create();
    auto* parent = dynamic_cast<ParentTask*>(sample.get());
    if (auto abortIt = json.find("abort"); abortIt != json.end())
    {
        if (!dynamic_cast<Composite*>(sample.get()))
        {
            return fail("\"abort\" is only for composites; " + typeName + " is not one");
        }
        if (!abortIt->is_string() || !TryParseAbortType(abortIt->get<std::string>(), node.abortType))
        {
            return fail("\"abort\" must be \"none\", \"self\", \"lowerPriority\" or \"both\"");
        }
    }
    if (auto nameIt = json.find("name"); nameIt != json.end() && !nameIt->is_string())
    {
        return fail("\"name\" must be a text");
    }

    auto childrenIt = json.find("children");
    if (childrenIt != json.end())
    {
        if (!childrenIt->is_array())
        {
            return fail("\"children\" must be a list");
        }
        // An empty list is accepted on a leaf.
        if (!parent && !childrenIt->empty())
        {
            return fail(typeName + " is not a composite or decorator and takes no children");
        }
        // A negative MaxChildren means there is no limit.
        if (parent && parent->MaxChildren() >= 0 && childrenIt->size() > static_cast<size_t>(parent->MaxChildren()))
        {
            return fail(typeName + " takes at most " + std::to_string(parent->MaxChildren()) + " child");
        }
        node.children.resize(childrenIt->size());
        for (size_t i = 0; i < childrenIt->size(); ++i)
        {
            if (!ParseNode((*childrenIt)[i], path + "/" + std::to_string(i), node.children[i], state))
            {
                return false;
            }
        }
    }
    // Placed outside the "children" block so that a decorator without that key, which has zero
    // children, is refused too. A composite without children passes.
    if (dynamic_cast<Decorator*>(sample.get()) && node.children.size() != 1)
    {
        return fail(typeName + " is a decorator and needs exactly one child");
    }

    for (auto it = json.begin(); it != json.end(); ++it)
    {
        if (!IsReservedKey(it.key()))
        {
            // Field names and values are not checked at this point; BuildNode does that during the
            // trial build.
            node.fields[it.key()] = it.value();
        }
    }
    return true;
}

// A null `json` pointer means the entry has no "value" and gives the type's default, while a
// written null is refused for every type but Object. The stored alternative also carries the
// variable's type, since DeclareVariables passes on just the name and the value; hence 0.0f and
// not 0 for a float.
bool ReadInitialValue(VariableType type, const nlohmann::json* json, VariableValue& value)
{
    switch (type)
    {
    case VariableType::Bool:
        if (json && !json->is_boolean())
        {
            return false;
        }
        value = json ? json->get<bool>() : false;
        return true;
    case VariableType::Int:
        // A value written as 1.0 is refused for an int, while a plain 3 is fine for a float.
        if (json && !json->is_number_integer())
        {
            return false;
        }
        value = json ? json->get<int>() : 0;
        return true;
    case VariableType::Float:
        if (json && !json->is_number())
        {
            return false;
        }
        value = json ? json->get<float>() : 0.0f;
        return true;
    case VariableType::Vector3:
    {
        Vector3 vector{0.0f};
        if (json)
        {
            if (!json->is_array() || json->size() != 3)
            {
                return false;
            }
            for (int i = 0; i < 3; ++i)
            {
                if (!(*json)[static_cast<size_t>(i)].is_number())
                {
                    return false;
                }
                vector[i] = (*json)[static_cast<size_t>(i)].get<float>();
            }
        }
        value = vector;
        return true;
    }
    case VariableType::Object:
        // Scene objects cannot be authored in a graph; code sets them.
        if (json && !json->is_null())
        {
            return false;
        }
        value = Ref<Object>();
        return true;
    }
    return false;
}

// Types have to match exactly: an int variable is not converted for a float field. On a mismatch
// or a missing variable the field is left unbound and the error goes into `context`, which in the
// end makes Build return null.
void BindShared(
    Task& task,
    const SharedFieldInfo& field,
    SharedVariable* variable,
    const std::string& kind,
    const std::string& variableName,
    ReadContext& context)
{
    if (!variable)
    {
        context.Fail("unknown " + kind + " \"" + variableName + "\"");
        return;
    }
    if (variable->GetType() != field.type)
    {
        context.Fail(
            std::string("is a shared ") + ToString(field.type) + " but " + kind + " \"" + variableName + "\" is a " +
            ToString(variable->GetType()));
        return;
    }
    field.bind(task, variable);
}

// Declared ahead because Build calls it before its definition.
std::unique_ptr<Task> BuildNode(
    const BehaviorGraph& graph,
    const GraphNode& node,
    BehaviorTree* tree,
    const VariableSet& variables,
    const VariableSet& globals,
    Node* owner,
    std::vector<std::string>& errors);

} // namespace

// Each BehaviorTree fills its own set from the graph, so trees that share a graph do not share
// variable values.
void GraphBuilder::DeclareVariables(const BehaviorGraph& graph, VariableSet& variables)
{
    for (const GraphVariable& variable : graph.variables)
    {
        variables.Add(variable.name, variable.initial);
    }
}

std::shared_ptr<const BehaviorGraph> GraphBuilder::Parse(
    const nlohmann::json& json, std::string id, std::string file, const BehaviorManager& manager, std::string* error)
{
    auto graph = std::make_shared<BehaviorGraph>();
    graph->id = std::move(id);
    graph->file = std::move(file);
    // Returns nullptr so that a check can end with `return fail(...)`. Without an `error` target
    // the text is dropped and the caller sees just the null graph.
    auto fail = [&](const std::string& problem) {
        if (error)
        {
            *error = problem;
        }
        return nullptr;
    };
    if (!json.is_object())
    {
        return fail(graph->file + ": expected an object with \"variables\" and \"root\"");
    }
    std::set<std::string> names;
    if (auto variablesIt = json.find("variables"); variablesIt != json.end())
    {
        if (!variablesIt->is_array())
        {
            return fail(graph->file + ": \"variables\" must be a list");
        }
        for (size_t i = 0; i < variablesIt->size(); ++i)
        {
            const nlohmann::json& entry = (*variablesIt)[i];
            const std::string where = graph->file + ": variable " + std::to_string(i);
            if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string())
            {
                return fail(where + ": needs a \"name\"");
            }
            const std::string name = entry["name"].get<std::string>();
            VariableType type = VariableType::Bool;
            if (!entry.contains("type") || !entry["type"].is_string() ||
                !TryParseVariableType(entry["type"].get<std::string>(), type))
            {
                return fail(
                    where + " '" + name +
                    "': \"type\" must be \"bool\", \"int\", \"float\", \"vector3\" or \"object\"");
            }
            if (!names.insert(name).second)
            {
                return fail(where + " '" + name + "': declared twice");
            }
            // The false is a placeholder that ReadInitialValue replaces with a value of the
            // declared type.
            GraphVariable variable{.name = name, .initial = false};
            auto valueIt = entry.find("value");
            if (!ReadInitialValue(type, valueIt == entry.end() ? nullptr : &*valueIt, variable.initial))
            {
                return fail(where + " '" + name + "': \"value\" is not a " + ToString(type));
            }
            graph->variables.push_back(std::move(variable));
        }
    }
    auto rootIt = json.find("root");
    if (rootIt == json.end())
    {
        return fail(graph->file + ": missing \"root\"");
    }
    ParseState state{.file = graph->file, .manager = manager, .error = {}};
    if (!ParseNode(*rootIt, "root", graph->root, state))
    {
        return fail(state.error);
    }

    // A trial build checks every field and binding now, so a bad graph is refused when it loads.
    VariableSet variables;
    DeclareVariables(*graph, variables);
    std::vector<std::string> errors;
    // The tasks are thrown away and the errors alone count. Field readers must cope with a null
    // tree and a null owner, since both are passed here. Globals are looked up now as well, so a
    // graph that names one is refused unless that global already exists when the graph loads.
    Build(*graph, nullptr, variables, manager.GetGlobals(), nullptr, errors);
    if (!errors.empty())
    {
        return fail(errors.front());
    }
    return graph;
}

std::unique_ptr<Task> GraphBuilder::Build(
    const BehaviorGraph& graph,
    BehaviorTree* tree,
    const VariableSet& variables,
    const VariableSet& globals,
    Node* owner,
    std::vector<std::string>& errors)
{
    // The list may already hold errors from the caller, so growth is what counts: 2 before and 2
    // after returns the tree, 2 before and 3 after returns null.
    size_t errorsBefore = errors.size();
    std::unique_ptr<Task> root = BuildNode(graph, graph.root, tree, variables, globals, owner, errors);
    return errors.size() == errorsBefore ? std::move(root) : nullptr;
}

namespace
{

// Returns a task even when some of its fields failed; Build discards the tree if errors were
// added. Children are built after the fields of their parent, so errors come out in that order.
std::unique_ptr<Task> BuildNode(
    const BehaviorGraph& graph,
    const GraphNode& node,
    BehaviorTree* tree,
    const VariableSet& variables,
    const VariableSet& globals,
    Node* owner,
    std::vector<std::string>& errors)
{
    const TaskType& type = *node.type;
    std::unique_ptr<Task> task = type.create();
    GraphBuilder::Attach(*task, tree, type.GetName(), node.path);

    ReadContext context;
    context.file = graph.file;
    context.nodePath = node.path;
    context.root = owner;
    std::set<std::string, std::less<>> mentioned;
    for (auto it = node.fields.begin(); it != node.fields.end(); ++it)
    {
        context.field = it.key();
        const nlohmann::json& value = it.value();
        // Shared fields are looked up first, so a name known both as a shared and as a plain field
        // is treated as shared.
        if (const SharedFieldInfo* shared = type.FindShared(it.key()))
        {
            // Noted for literals and failed bindings too. Otherwise the loop below could replace a
            // written literal with a tree variable of the same name, or report a second error for
            // the same field.
            mentioned.insert(it.key());
            // {"var": "hp"} binds to the tree's variable hp and {"global": "hp"} to the global
            // one; with both keys "var" wins. Anything else, even {"var": 5}, is read as a
            // literal.
            if (value.is_object() && value.contains("var") && value["var"].is_string())
            {
                const std::string name = value["var"].get<std::string>();
                BindShared(*task, *shared, variables.Find(name), "variable", name, context);
            }
            else if (value.is_object() && value.contains("global") && value["global"].is_string())
            {
                const std::string name = value["global"].get<std::string>();
                BindShared(*task, *shared, globals.Find(name), "global variable", name, context);
            }
            else
            {
                shared->readLiteral(*task, value, context);
            }
        }
        else if (const FieldInfo* field = type.info.FindField(it.key()))
        {
            field->read(task.get(), value, context);
        }
        else
        {
            context.Fail(type.GetName() + " has no such field");
        }
    }
    // Fields left unnamed follow the tree variable of the same name, as the authoring tool does.
    for (const SharedFieldInfo& shared : type.sharedFields)
    {
        if (mentioned.contains(shared.name))
        {
            continue;
        }
        // With CompareSharedInt, a graph that leaves out "compareTo" but declares an int variable
        // compareTo gets that variable bound. If the variable is a bool, the build fails instead
        // of ignoring it. Globals are not searched here.
        SharedVariable* variable = variables.Find(shared.name);
        if (!variable)
        {
            continue;
        }
        context.field = shared.name;
        if (variable->GetType() != shared.type)
        {
            context.Fail(
                std::string("is a shared ") + ToString(shared.type) + " but the tree variable of that name is a " +
                ToString(variable->GetType()) + "; bind the field explicitly");
            continue;
        }
        shared.bind(*task, variable);
    }
    // Called once all fields are read and before the errors are copied, so anything it adds to
    // context.errors is carried over.
    context.ResolveFixups();
    errors.insert(errors.end(), context.errors.begin(), context.errors.end());

    if (auto* composite = dynamic_cast<Composite*>(task.get()))
    {
        composite->abortType = node.abortType;
    }
    if (auto* parent = dynamic_cast<ParentTask*>(task.get()))
    {
        for (const GraphNode& childNode : node.children)
        {
            // Children are built in graph order, so a child's position matches the last number in
            // its path. They are built even if this node had errors.
            std::unique_ptr<Task> child = BuildNode(graph, childNode, tree, variables, globals, owner, errors);
            GraphBuilder::AddChild(*parent, std::move(child));
        }
    }
    return task;
}

} // namespace

// Sets what the running code relies on: BehaviorTree picks its static_casts by _kind, so a wrong
// kind would cast to the wrong class. A ParentTask that is neither Composite nor Decorator counts
// as a Leaf, and its children would not be run. `tree` is null in the trial build.
void GraphBuilder::Attach(Task& task, BehaviorTree* tree, const std::string& typeName, const std::string& path)
{
    task._tree = tree;
    task._kind = dynamic_cast<Composite*>(&task)   ? Task::Kind::Composite
                 : dynamic_cast<Decorator*>(&task) ? Task::Kind::Decorator
                                                   : Task::Kind::Leaf;
    task._typeName = typeName;
    task._path = path;
}

// The parent owns the child, and the child points back without owning. The back pointer stays
// valid when the parent's unique_ptr is moved, because the task itself does not move. MaxChildren
// is not checked here; ParseNode has done that for parsed graphs.
void GraphBuilder::AddChild(ParentTask& parent, std::unique_ptr<Task> child)
{
    child->_parent = &parent;
    parent._children.push_back(std::move(child));
}

} // namespace engine
