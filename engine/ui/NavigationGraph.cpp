/*
 * Reads the UI flow from JSON and answers lookups on it. Reading goes through one Reader, which
 * remembers that something failed and keeps the first message, so parsing can carry on past most
 * faults and still reject the graph at the end. Nodes are read before transitions, since their ids
 * are what `start` and the transitions are checked against. The lookups are linear scans in
 * authored order.
 */
#include "engine/ui/NavigationGraph.h"

#include <set>

namespace engine::ui
{

// The result points into `nodes`, so it is valid only until that vector changes or the graph goes
// away. Null means no node has this id.
const NavigationNode* NavigationGraph::FindNode(const std::string& id) const
{
    for (const NavigationNode& node : nodes)
    {
        if (node.id == id)
        {
            return &node;
        }
    }
    return nullptr;
}

const NavigationTransition* NavigationGraph::FindTransition(const std::string& at, const std::string& event) const
{
    // The first "*" match is only kept in reserve while the scan goes on, so an exact match wins
    // even when it is listed later. With "*" on "back" to "home" listed before "shop" on "back" to
    // "map", the event leads to "map" at "shop" and to "home" elsewhere.
    const NavigationTransition* fromAnywhere = nullptr;
    for (const NavigationTransition& transition : transitions)
    {
        if (transition.on != event)
        {
            continue;
        }
        if (transition.from == at)
        {
            return &transition;
        }
        if (transition.from == "*" && !fromAnywhere)
        {
            fromAnywhere = &transition;
        }
    }
    return fromAnywhere;
}

namespace
{

class Reader
{
public:
    Reader(const std::string& file, std::string* error) : _file(file), _error(error) {}

    // Writes the message only while the error string is empty, so the first problem is the one
    // reported and later ones that follow from it don't replace it. The failure is recorded even
    // when the caller passed no error string. Returning false lets a check fail and return in one
    // statement.
    bool Fail(const std::string& field, const std::string& problem)
    {
        if (_error && _error->empty())
        {
            *_error = _file + ": " + field + ": " + problem;
        }
        _failed = true;
        return false;
    }

    bool Failed() const { return _failed; }

    // On failure `out` is left as it was. FromJson relies on this: a field that stayed empty has
    // already been reported, so its later checks skip it.
    bool Text(const nlohmann::json& object, const std::string& key, const std::string& field, std::string& out)
    {
        auto it = object.find(key);
        if (it == object.end() || !it->is_string() || it->get<std::string>().empty())
        {
            return Fail(field, "expected a text that is not empty");
        }
        out = it->get<std::string>();
        return true;
    }

    void
    Texts(const nlohmann::json& object, const std::string& key, const std::string& field, std::vector<std::string>& out)
    {
        auto it = object.find(key);
        // A missing list is allowed and leaves `out` empty, unlike a missing text.
        if (it == object.end())
        {
            return;
        }
        if (!it->is_array())
        {
            Fail(field, "expected a list of texts");
            return;
        }
        for (size_t i = 0; i < it->size(); ++i)
        {
            const nlohmann::json& item = (*it)[i];
            if (!item.is_string() || item.get<std::string>().empty())
            {
                Fail(field + "[" + std::to_string(i) + "]", "expected a text that is not empty");
                return;
            }
            out.push_back(item.get<std::string>());
        }
    }

    void OnlyKeys(const nlohmann::json& object, const std::set<std::string>& known, const std::string& field)
    {
        for (const auto& [key, value] : object.items())
        {
            if (!known.contains(key))
            {
                Fail(field.empty() ? key : field + "." + key, "unknown field");
            }
        }
    }

private:
    // Held by reference, so the file name must outlive the reader.
    const std::string& _file;
    std::string* _error;
    bool _failed = false;
};

} // namespace

std::optional<NavigationGraph>
NavigationGraph::FromJson(const nlohmann::json& json, const std::string& file, std::string* error)
{
    Reader read(file, error);
    NavigationGraph graph;
    if (!json.is_object())
    {
        read.Fail("(top)", "expected an object with \"start\", \"nodes\" and \"transitions\"");
        return std::nullopt;
    }
    read.OnlyKeys(json, {"start", "nodes", "transitions"}, "");
    read.Text(json, "start", "start", graph.start);

    auto nodes = json.find("nodes");
    if (nodes == json.end() || !nodes->is_array())
    {
        read.Fail("nodes", "expected a list of nodes");
        return std::nullopt;
    }
    // Ids of the nodes read so far; complete before the first reference is checked, so the order
    // of nodes in the file doesn't matter.
    std::set<std::string> ids;
    for (size_t i = 0; i < nodes->size(); ++i)
    {
        const nlohmann::json& item = (*nodes)[i];
        std::string field = "nodes[" + std::to_string(i) + "]";
        if (!item.is_object())
        {
            read.Fail(field, "expected an object");
            continue;
        }
        read.OnlyKeys(item, {"id", "show", "hide", "send"}, field);
        NavigationNode node;
        // The id is inserted only if it was read, so an empty id never enters the set. An insert
        // that adds nothing means the id was already there.
        if (read.Text(item, "id", field + ".id", node.id) && !ids.insert(node.id).second)
        {
            read.Fail(field + ".id", "node '" + node.id + "' is defined twice");
        }
        read.Texts(item, "show", field + ".show", node.show);
        read.Texts(item, "hide", field + ".hide", node.hide);
        read.Texts(item, "send", field + ".send", node.send);
        graph.nodes.push_back(std::move(node));
    }
    if (!graph.start.empty() && !ids.contains(graph.start))
    {
        read.Fail("start", "unknown node '" + graph.start + "'");
    }

    auto transitions = json.find("transitions");
    // Transitions may be left out altogether, while `nodes` is required.
    if (transitions != json.end())
    {
        if (!transitions->is_array())
        {
            read.Fail("transitions", "expected a list of transitions");
            return std::nullopt;
        }
        for (size_t i = 0; i < transitions->size(); ++i)
        {
            const nlohmann::json& item = (*transitions)[i];
            std::string field = "transitions[" + std::to_string(i) + "]";
            if (!item.is_object())
            {
                read.Fail(field, "expected an object");
                continue;
            }
            read.OnlyKeys(item, {"from", "on", "to"}, field);
            NavigationTransition transition;
            read.Text(item, "from", field + ".from", transition.from);
            read.Text(item, "on", field + ".on", transition.on);
            read.Text(item, "to", field + ".to", transition.to);
            // "*" is accepted as an origin only; the destination below must be a defined node.
            if (!transition.from.empty() && transition.from != "*" && !ids.contains(transition.from))
            {
                read.Fail(field + ".from", "unknown node '" + transition.from + "'");
            }
            if (!transition.to.empty() && !ids.contains(transition.to))
            {
                read.Fail(field + ".to", "unknown node '" + transition.to + "'");
            }
            graph.transitions.push_back(std::move(transition));
        }
    }
    // Faults that did not return early end up here, so a partly filled graph is never handed out.
    if (read.Failed())
    {
        return std::nullopt;
    }
    return graph;
}

} // namespace engine::ui
