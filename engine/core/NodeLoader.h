#pragma once

#include "AssetStore.h"
#include "Node.h"
#include "TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine
{

class Engine;
class Scene;

/// Builds node trees from authored JSON and writes live trees back to it (the copy of a live node goes
/// through the same form). The format is in docs/assets.md.
class NodeLoader
{
public:
    explicit NodeLoader(Engine& engine);

    /// Builds the tree under `parent` (or as a root of `scene`) and wakes it. On bad data nothing is left
    /// behind, the result is null and `error` holds "file: node 'path': field 'name': problem" lines.
    Node* Build(
        const nlohmann::json& tree,
        const std::string& file,
        Scene& scene,
        Node* parent,
        std::string* error,
        const std::vector<Object*>* externals = nullptr);
    /// Builds every root of a scene file ({"name": ..., "nodes": [...]}).
    bool BuildScene(const nlohmann::json& sceneJson, const std::string& file, Scene& scene, std::string* error);

    /// The live tree as JSON; references outside it go to `externals` when given.
    nlohmann::json Write(const Node& root, std::vector<Object*>* externals = nullptr) const;

private:
    Node* BuildNode(const nlohmann::json& json, Scene& scene, Node* parent, Node*& root, ReadContext& context);

    Engine& _engine;
};

} // namespace engine
