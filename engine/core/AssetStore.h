#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

class Object;

/// A node tree as authored: kept parsed, instantiated on demand.
struct NodeTemplate
{
    std::string id;
    std::string file;
    nlohmann::json root;
};

/// The authored assets under one folder, loaded by id. An id becomes a file name only after the check
/// of IsSafeId, so no id reaches outside the folder.
class AssetStore
{
public:
    AssetStore() = default;
    explicit AssetStore(std::filesystem::path root);

    const std::filesystem::path& Root() const { return _root; }

    /// Letters, digits, '_', '-', '.' and spaces; not empty, no separators, no "..".
    static bool IsSafeId(std::string_view id);

    /// "<root>/<folder>/<id><extension>"; empty when the id is unsafe.
    std::filesystem::path PathOf(std::string_view folder, std::string_view id, std::string_view extension) const;
    /// The file's text, or nothing with a message naming the file in `error`.
    std::optional<std::string>
    ReadText(std::string_view folder, std::string_view id, std::string_view extension, std::string* error) const;
    std::optional<nlohmann::json> ReadJson(std::string_view folder, std::string_view id, std::string* error) const;

    /// A template from "templates/<id>.json", parsed once and cached.
    const NodeTemplate* LoadTemplate(std::string_view id, std::string* error);
    /// Registers an already parsed template (tests, generated content).
    const NodeTemplate& AddTemplate(std::string id, nlohmann::json root);

    /// The scene id at a build index, from "scenes/build.json" ({"scenes": [id, ...]}).
    std::optional<std::string> SceneIdAt(int buildIndex, std::string* error) const;

    /// Run-time objects that authored references name as {"asset": id, "kind": kind}.
    using Resolver = std::function<Object*(const std::string& id)>;
    void RegisterResolver(std::string kind, Resolver resolver);
    Object* Resolve(const std::string& kind, const std::string& id) const;

private:
    std::filesystem::path _root;
    std::map<std::string, std::unique_ptr<NodeTemplate>, std::less<>> _templates;
    std::map<std::string, Resolver, std::less<>> _resolvers;
};

} // namespace engine
