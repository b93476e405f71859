#pragma once

#include "AssetObject.h"
#include "engine/core/Engine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace game
{

class VAsset;
class VEvent;

/// Owns the variable assets and events of a run. Each is loaded once, by id, from
/// "variables/<id>.json" (format in docs/assets.md) and lives as long as the engine. Authored fields
/// are read through the asset type's reflection table; links to other assets ("onChange", "parent",
/// "children", a configuration's list) name them by id and load them in turn. Authored component
/// fields reach these assets as {"asset": id, "kind": "variable"}.
///
///     auto& assets = engine.GetService<VAssetLibrary>();
///     auto* volume = assets.Get<FloatAsset>("musicVolume");
class VAssetLibrary : public engine::EngineService
{
public:
    explicit VAssetLibrary(engine::Engine& engine);
    ~VAssetLibrary() override;

    /// Makes asset type T loadable under `typeName` (the files' "type"). The framework's own types are
    /// registered already; game code adds its class and list assets.
    template <class T>
    void RegisterType(const std::string& typeName)
    {
        _engine.GetTypes().Register<T>(typeName);
        _factories[typeName] = [] { return std::unique_ptr<AssetObject>(std::make_unique<T>()); };
    }

    /// The asset with that id, loaded on first use; null (the file and the field logged as an error)
    /// when it is missing or bad.
    AssetObject* Load(std::string_view id);

    /// The asset as T; null when missing or of another type (logged).
    template <class T>
    T* Get(std::string_view id)
    {
        AssetObject* asset = Load(id);
        T* typed = dynamic_cast<T*>(asset);
        if (asset != nullptr && typed == nullptr)
        {
            LogWrongType(id, typeid(T));
        }
        return typed;
    }

    /// Adds an asset made in code under `id` (tests, generated content); it replaces nothing.
    template <class T>
    T& Add(std::string id)
    {
        auto asset = std::make_unique<T>();
        T& added = *asset;
        Insert(std::move(id), std::move(asset));
        return added;
    }

    bool Contains(std::string_view id) const { return _assets.find(id) != _assets.end(); }

private:
    void Insert(std::string id, std::unique_ptr<AssetObject> asset);
    std::unique_ptr<AssetObject> Read(const std::string& id, std::string& error);
    bool Link(AssetObject& asset, const nlohmann::json& file, std::string& error);
    void LogWrongType(std::string_view id, const std::type_info& type) const;

    engine::Engine& _engine;
    std::map<std::string, std::function<std::unique_ptr<AssetObject>()>> _factories;
    std::map<std::string, std::unique_ptr<AssetObject>, std::less<>> _assets;
    // Ids being loaded, so that a cycle of links fails instead of recursing forever.
    std::map<std::string, bool, std::less<>> _loading;
};

} // namespace game
