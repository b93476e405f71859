#pragma once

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
    static void Rebuild(Node& root);
};

} // namespace engine::ui
