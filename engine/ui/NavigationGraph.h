#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine::ui
{

/// A place in the UI flow: which views it shows and hides when entered, and which game events it
/// sends after that. "*" in `hide` means every view that the node does not show.
struct NavigationNode
{
    std::string id;
    std::vector<std::string> show;
    std::vector<std::string> hide;
    std::vector<std::string> send;
};

/// On game event `on`, while the flow is at node `from` ("*": at any node), go to node `to`.
struct NavigationTransition
{
    std::string from;
    std::string on;
    std::string to;
};

/// The authored UI navigation ("assets/ui/<id>.json", format in docs/assets.md).
struct NavigationGraph
{
    std::string start;
    std::vector<NavigationNode> nodes;
    std::vector<NavigationTransition> transitions;

    const NavigationNode* FindNode(const std::string& id) const;
    /// The transition an event takes at a node: one from that node first, else one from "*".
    const NavigationTransition* FindTransition(const std::string& at, const std::string& event) const;

    /// Reads and checks a graph. On a fault the result is empty and `error` says
    /// "file: field: problem", e.g. "ui/navigation.json: transitions[2].to: unknown node 'Shopp'".
    static std::optional<NavigationGraph>
    FromJson(const nlohmann::json& json, const std::string& file, std::string* error);
};

} // namespace engine::ui
