#pragma once

#include "Node.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{

class Engine;

/// A loaded scene: its root nodes, in order. Build index -1 marks scenes made at run time
/// (the first empty scene and the keep-alive scene).
class Scene
{
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return _name; }

    int GetBuildIndex() const { return _buildIndex; }

    Engine& GetEngine() const { return _engine; }

    Node& CreateNode(std::string name);

    const std::vector<std::unique_ptr<Node>>& GetRootNodes() const { return _roots; }

    /// A root by name, or a node by a "Root/Child" path.
    Node* Find(std::string_view path) const;

private:
    friend class Node;
    friend class Engine;
    friend class SceneManager;

    Engine& _engine;
    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<Node>> _roots;
};

} // namespace engine
