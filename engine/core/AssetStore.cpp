/*
 * Maps asset ids to files under one root and reads them as text, JSON or node templates. Each read
 * goes through PathOf, which checks the id first and answers a refused one with an empty path.
 * Templates are parsed once and then owned by the store, while other kinds of object come from
 * resolvers registered by kind.
 */
#include "AssetStore.h"

#include "AtomicFile.h"
#include "JsonText.h"

namespace engine
{

AssetStore::AssetStore(std::filesystem::path root) : _root(std::move(root)) {}

// Works from a list of allowed characters, so separators and bytes outside ASCII are refused
// without being named. "portraitBoss" and "a.b" pass; "a/b" and "a..b" do not.
bool AssetStore::IsSafeId(std::string_view id)
{
    if (id.empty() || id.find("..") != std::string_view::npos)
    {
        return false;
    }
    for (char c : id)
    {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                       c == '-' || c == '.' || c == ' ';
        if (!allowed)
        {
            return false;
        }
    }
    return true;
}

std::filesystem::path AssetStore::PathOf(std::string_view folder, std::string_view id, std::string_view extension) const
{
    if (!IsSafeId(id))
    {
        return {};
    }
    return _root / std::filesystem::path(folder) / (std::string(id) + std::string(extension));
}

std::optional<std::string>
AssetStore::ReadText(std::string_view folder, std::string_view id, std::string_view extension, std::string* error) const
{
    // An empty path means the id was refused, which gets its own message, apart from that of a
    // file that cannot be read.
    std::filesystem::path path = PathOf(folder, id, extension);
    if (path.empty())
    {
        if (error)
        {
            *error = "Refused asset id '" + std::string(id) + "' in " + std::string(folder) +
                     ": ids may hold only letters, digits, '_', '-', '.' and spaces";
        }
        return std::nullopt;
    }
    auto text = AtomicFile::Read(path);
    if (!text && error)
    {
        *error = "Missing asset file " + path.string() + " (check --assets)";
    }
    return text;
}

std::optional<nlohmann::json>
AssetStore::ReadJson(std::string_view folder, std::string_view id, std::string* error) const
{
    auto text = ReadText(folder, id, ".json", error);
    if (!text)
    {
        return std::nullopt;
    }
    // Trees are built recursively, so nesting no file of ours has is refused before it is parsed.
    std::string problem;
    std::optional<nlohmann::json> json = JsonText::Parse(*text, &problem);
    if (!json && error)
    {
        *error = PathOf(folder, id, ".json").string() + ": not valid JSON: " + problem;
    }
    return json;
}

// The store owns the template and the pointer stays valid as others are added. A failed load is
// not remembered, so the next call reads the file again.
const NodeTemplate* AssetStore::LoadTemplate(std::string_view id, std::string* error)
{
    if (auto it = _templates.find(id); it != _templates.end())
    {
        return it->second.get();
    }
    auto json = ReadJson("templates", id, error);
    if (!json)
    {
        return nullptr;
    }
    auto loaded = std::make_unique<NodeTemplate>();
    loaded->id = std::string(id);
    loaded->file = PathOf("templates", id, ".json").string();
    loaded->root = std::move(*json);
    // Taken before the move below, which leaves `loaded` empty.
    const NodeTemplate* result = loaded.get();
    _templates[std::string(id)] = std::move(loaded);
    return result;
}

// Takes the place of a template with the same id, whether loaded or added; the former one is
// destroyed, so pointers to it must not be kept.
const NodeTemplate& AssetStore::AddTemplate(std::string id, nlohmann::json root)
{
    auto added = std::make_unique<NodeTemplate>();
    added->id = id;
    // There is no file behind this template, so the field holds a label instead. It is built here
    // because `id` is moved from below.
    added->file = "template '" + id + "'";
    added->root = std::move(root);
    NodeTemplate& result = *added;
    _templates[std::move(id)] = std::move(added);
    return result;
}

std::optional<std::string> AssetStore::SceneIdAt(int buildIndex, std::string* error) const
{
    auto build = ReadJson("scenes", "build", error);
    if (!build)
    {
        return std::nullopt;
    }
    // In an object without this key the lookup yields null, which is not an array and so ends in
    // the error below.
    const auto& scenes = (*build)["scenes"];
    // The order matters: the index is checked before it is used. With three scenes, 0 to 2 are
    // valid.
    if (!scenes.is_array() || buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size()) ||
        !scenes[buildIndex].is_string())
    {
        if (error)
        {
            *error = PathOf("scenes", "build", ".json").string() + ": field 'scenes' has no scene at build index " +
                     std::to_string(buildIndex);
        }
        return std::nullopt;
    }
    return scenes[buildIndex].get<std::string>();
}

void AssetStore::RegisterResolver(std::string kind, Resolver resolver)
{
    // Registering a kind again replaces its resolver.
    _resolvers[std::move(kind)] = std::move(resolver);
}

Object* AssetStore::Resolve(const std::string& kind, const std::string& id) const
{
    auto it = _resolvers.find(kind);
    // An unknown kind gives null, the same answer a resolver may give for an id it cannot load.
    return it == _resolvers.end() ? nullptr : it->second(id);
}

} // namespace engine
