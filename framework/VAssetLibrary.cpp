/*
 * Turns JSON files into variable assets and events, each built once and then served from a map.
 * Load looks in the map, marks the id as in progress and calls Read, which picks a factory by the
 * file's type name, fills the plain fields by reflection and leaves the rest to Link. Link asks
 * for other ids through Get, so loads nest, and the marks in _loading stop a cycle. An asset
 * enters the map only after its own links have succeeded.
 */
#include "VAssetLibrary.h"

#include "BoolAsset.h"
#include "ColorAsset.h"
#include "ConfigAsset.h"
#include "DoubleAsset.h"
#include "FloatAsset.h"
#include "IntAsset.h"
#include "StringAsset.h"
#include "VContainer.h"
#include "VEvent.h"
#include "VRefT.h"
#include "engine/core/Log.h"

namespace game
{

VAssetLibrary::VAssetLibrary(engine::Engine& engine) : _engine(engine)
{
    // RegisterType fills both the factory map and the engine's type table under the same name, and
    // Read refuses a type that lacks either.
    RegisterType<BoolAsset>("BoolAsset");
    RegisterType<IntAsset>("IntAsset");
    RegisterType<FloatAsset>("FloatAsset");
    RegisterType<DoubleAsset>("DoubleAsset");
    RegisterType<StringAsset>("StringAsset");
    RegisterType<ColorAsset>("ColorAsset");
    RegisterType<ConfigAsset>("ConfigAsset");
    RegisterType<VEvent>("VEvent");
    RegisterType<VRef_Animator>("VRef_Animator");
    RegisterType<VRef_AudioSource>("VRef_AudioSource");
    RegisterType<VRef_Camera>("VRef_Camera");
    RegisterType<VRef_Collider>("VRef_Collider");
    RegisterType<VRef_Behaviour>("VRef_Behaviour");
    RegisterType<VRef_Renderer>("VRef_Renderer");
    RegisterType<VRef_Rigidbody>("VRef_Rigidbody");
    RegisterType<VRef_Image>("VRef_Image");
    RegisterType<VRef_RectTransform>("VRef_RectTransform");
    RegisterType<VRef_Text>("VRef_Text");
    RegisterType<VRef_Transform>("VRef_Transform");
    RegisterType<VRef_AnimatorController>("VRef_AnimatorController");
    RegisterType<VRef_AudioClip>("VRef_AudioClip");
    RegisterType<VRef_SceneObject>("VRef_SceneObject");
    RegisterType<VRef_EngineObject>("VRef_EngineObject");
    // The resolver captures this library, so it must not be called after the library is gone.
    engine.GetAssets().RegisterResolver(
        "variable", [this](const std::string& id) -> engine::Object* { return Load(id); });
}

VAssetLibrary::~VAssetLibrary() = default;

void VAssetLibrary::Insert(std::string id, std::unique_ptr<AssetObject> asset)
{
    // The name is set first because the next line moves the id into the map key.
    asset->SetName(id);
    _assets.emplace(std::move(id), std::move(asset));
}

void VAssetLibrary::LogWrongType(std::string_view id, const std::type_info& type) const
{
    engine::Log::Error("variables/" + std::string(id) + ".json: is no " + TypeNameOf(type));
}

AssetObject* VAssetLibrary::Load(std::string_view id)
{
    auto found = _assets.find(id);
    if (found != _assets.end())
    {
        return found->second.get();
    }
    std::string key(id);
    // A mark found here belongs to a load further up the call stack. If a links to b and b links
    // back to a, the second request for a returns null, so linking b fails and then a fails too.
    if (_loading.contains(key))
    {
        engine::Log::Error("variables/" + key + ".json: links back to itself through other assets");
        return nullptr;
    }
    std::string error;
    _loading[key] = true;
    std::unique_ptr<AssetObject> asset = Read(key, error);
    // The mark is cleared after a failed read as well. Failures are not stored, so a later call
    // goes through Read again instead of being taken for a cycle.
    _loading.erase(key);
    if (!asset)
    {
        engine::Log::Error(error);
        return nullptr;
    }
    AssetObject* loaded = asset.get();
    _assets.emplace(key, std::move(asset));
    return loaded;
}

std::unique_ptr<AssetObject> VAssetLibrary::Read(const std::string& id, std::string& error)
{
    const std::string file = "variables/" + id + ".json";
    std::optional<nlohmann::json> json = _engine.GetAssets().ReadJson("variables", id, &error);
    if (!json)
    {
        return nullptr;
    }
    if (!json->is_object() || !json->contains("type") || !(*json)["type"].is_string())
    {
        error = file + ": field 'type': expected the asset type's name";
        return nullptr;
    }
    std::string typeName = (*json)["type"].get<std::string>();
    auto factory = _factories.find(typeName);
    const engine::TypeInfo* info = _engine.GetTypes().Find(typeName);
    if (factory == _factories.end() || info == nullptr)
    {
        error = file + ": field 'type': no asset type named '" + typeName + "'";
        return nullptr;
    }
    std::unique_ptr<AssetObject> asset = factory->second();
    // The name must be in place before Link runs, since a class asset uses it as the file name in
    // the read context of its record.
    asset->SetName(id);

    // The special keys are removed from a copy only, because Link still needs them from the full
    // document.
    nlohmann::json fields = *json;
    for (const char* handled : {"type", "value", "onChange", "children", "variableName"})
    {
        fields.erase(handled);
    }
    engine::ReadContext context;
    context.file = file;
    context.types = &_engine.GetTypes();
    context.assets = &_engine.GetAssets();
    info->ReadFields(asset.get(), fields, context);
    context.ResolveFixups();
    if (!context.errors.empty())
    {
        // Only the first collected error is passed on; Load logs it and the half-built asset is
        // destroyed on return.
        error = context.errors.front();
        return nullptr;
    }
    if (!Link(*asset, *json, error))
    {
        error = file + ": " + error;
        return nullptr;
    }
    return asset;
}

// Handles the keys that plain reflection does not, in a fixed order: key name, event, value,
// children. The first bad entry ends it with false, and Read then drops the asset.
bool VAssetLibrary::Link(AssetObject& asset, const nlohmann::json& file, std::string& error)
{
    auto* variable = dynamic_cast<VAsset*>(&asset);
    if (variable == nullptr)
    {
        return true; // events have no value or links
    }
    if (file.contains("variableName"))
    {
        if (!file["variableName"].is_string())
        {
            error = "field 'variableName': expected a text";
            return false;
        }
        variable->SetVariableName(file["variableName"].get<std::string>());
    }
    if (file.contains("onChange"))
    {
        // Get gives null for a missing or broken file and for an id that names something other
        // than an event, so the assignment inside the condition covers all of these.
        if (!file["onChange"].is_string() || !(variable->onChange = Get<VEvent>(file["onChange"].get<std::string>())))
        {
            error = "field 'onChange': expected the id of an event in variables/";
            return false;
        }
    }
    if (file.contains("value"))
    {
        const nlohmann::json& value = file["value"];
        if (auto* config = dynamic_cast<ConfigAsset*>(variable))
        {
            // LoadValue has no access to the library, so the listed ids are looked up here and
            // appended in file order.
            if (!config->LoadValue(value, error))
            {
                error = "field 'value': " + error;
                return false;
            }
            for (const nlohmann::json& entry : value)
            {
                // An entry that is not text becomes null and shares the error below:
                // ["musicVolume", 3] stops at the second entry with "got 3".
                VAsset* member = entry.is_string() ? Get<VAsset>(entry.get<std::string>()) : nullptr;
                if (member == nullptr)
                {
                    error = "field 'value': expected ids of variable assets, got " + entry.dump();
                    return false;
                }
                config->GetList()->push_back(engine::Ref<VAsset>(member));
            }
        }
        else if (!variable->LoadValue(value, error))
        {
            error = "field 'value': " + error;
            return false;
        }
    }
    if (file.contains("children"))
    {
        // ChildContainer is null for assets without a record, which turns a "children" key on them
        // into an error.
        VContainer* container = variable->ChildContainer();
        if (container == nullptr || !file["children"].is_array())
        {
            error = "field 'children': only class assets have children, listed as ids";
            return false;
        }
        for (const nlohmann::json& entry : file["children"])
        {
            VAsset* child = entry.is_string() ? Get<VAsset>(entry.get<std::string>()) : nullptr;
            if (child == nullptr)
            {
                error = "field 'children': expected ids of variable assets, got " + entry.dump();
                return false;
            }
            // The link is made both ways: the parent pointer carries a child's change up, and the
            // container lets the class asset push field values down. Which field the child mirrors
            // comes from its own idFromParent.
            child->parent = variable;
            container->children.push_back(child);
        }
    }
    return true;
}

} // namespace game
