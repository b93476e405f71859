#pragma once

#include <unordered_set>

namespace engine
{
class Node;
}

namespace engine::ui
{

/// The layout pass over one canvas tree: size fitters from the leaves up, so that groups see the
/// sizes their children settle on, then layout groups from the top down. Only enabled components
/// of active nodes take part; a disabled group leaves its children where it last put them.
class LayoutRebuilder
{
public:
    /// With `branches`, only the nodes in it are visited (each one's parent is in it too).
    static void Rebuild(Node& root, const std::unordered_set<const Node*>* branches = nullptr);
};

} // namespace engine::ui
