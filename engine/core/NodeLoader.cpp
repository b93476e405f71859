/*
 * Turns JSON node trees into live nodes and live nodes back into JSON. Build runs the recursive
 * BuildNode while the engine's lifecycle suspension is raised, resolves fixups once the whole tree
 * exists, then either destroys the partial tree or activates it. One ReadContext travels through
 * the recursion, carrying the node path and field name for messages and gathering errors, so a
 * single pass can report several problems. BuildScene calls Build for each root, and Write emits
 * the same shape that BuildNode reads.
 */
#include "NodeLoader.h"

#include "Behaviour.h"
#include "Engine.h"
#include "Log.h"
#include "Scene.h"

#include <algorithm>

namespace engine
{

namespace
{

// Puts a newline between messages but none after the last, so two errors give two lines.
std::string JoinErrors(const std::vector<std::string>& errors)
{
    std::string text;
    for (const std::string& line : errors)
    {
        text += text.empty() ? line : "\n" + line;
    }
    return text;
}

} // namespace

NodeLoader::NodeLoader(Engine& engine) : _engine(engine) {}

Node* NodeLoader::Build(
    const nlohmann::json& tree,
    const std::string& file,
    Scene& scene,
    Node* parent,
    std::string* error,
    const std::vector<Object*>* externals)
{
    ReadContext context;
    context.file = file;
    context.types = &_engine.GetTypes();
    context.assets = &_engine.GetAssets();
    context.externals = externals;
    Node* root = nullptr;
    // A counter rather than a flag, so a nested Build does not end the suspension of an outer one.
    // It stays raised through ResolveFixups, which puts activation after the tree is complete.
    ++_engine._lifecycleSuspended;
    BuildNode(tree, scene, parent, root, context);
    // The fixups need the root, and they run after BuildNode so that every node of the tree exists
    // by then.
    context.root = root;
    context.ResolveFixups();
    --_engine._lifecycleSuspended;
    if (!context.errors.empty())
    {
        // The root is null when the top value was not an object. Otherwise one error anywhere
        // discards the whole tree, including the nodes that were read without trouble.
        if (root)
        {
            _engine.DestroyNodeNow(*root);
        }
        if (error)
        {
            *error = JoinErrors(context.errors);
        }
        return nullptr;
    }
    // An inactive root, or one placed under an inactive parent, is returned without being
    // activated here.
    if (root && root->IsActiveInHierarchy())
    {
        _engine.ActivateSubtree(*root);
    }
    return root;
}

bool NodeLoader::BuildScene(const nlohmann::json& sceneJson, const std::string& file, Scene& scene, std::string* error)
{
    // A missing key yields a JSON null, which fails the array test, so missing and wrongly typed
    // lists share one error. An empty list passes and builds nothing.
    const auto& nodes = sceneJson.contains("nodes") ? sceneJson["nodes"] : nlohmann::json();
    if (!nodes.is_array())
    {
        if (error)
        {
            *error = file + ": field 'nodes': expected a list of nodes";
        }
        return false;
    }
    for (const auto& tree : nodes)
    {
        // Each root is built and activated before the next one is started, so code that runs on
        // activation cannot count on later roots being there.
        Node* root = Build(tree, file, scene, nullptr, error);
        if (!root)
        {
            return false;
        }
        // Read here and not in BuildNode, so the key takes effect on scene roots only; a child may
        // carry it without an error.
        if (tree.value("persistent", false))
        {
            _engine.GetScenes().KeepAlive(*root);
        }
    }
    return true;
}

// Returns null only when the value is not an object. Other problems are recorded in the context
// and building goes on, so a non-null result does not mean the data was good; Build decides by
// context.errors.
Node* NodeLoader::BuildNode(const nlohmann::json& json, Scene& scene, Node* parent, Node*& root, ReadContext& context)
{
    // Kept so the path can be put back at the end. Without that, after "Hero/Arm" the next sibling
    // "Leg" would be reported as "Hero/Arm/Leg".
    std::string parentPath = context.nodePath;
    if (!json.is_object())
    {
        context.field = "";
        context.Fail("expected a node object");
        return nullptr;
    }
    std::string name = json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>() : "Node";
    context.nodePath = parentPath.empty() ? name : parentPath + "/" + name;
    Node& node = parent ? parent->CreateChild(name) : scene.CreateNode(name);
    if (!root)
    {
        // Only the first node created sets this, which gives Build something to destroy even when
        // a deeper node fails.
        root = &node;
    }

    static const char* const kNodeKeys[] = {
        "name", "active", "tag", "layer", "position", "rotation", "scale", "components", "children", "persistent"};
    for (auto it = json.begin(); it != json.end(); ++it)
    {
        // Unknown keys count as errors, so a misspelt "postion" fails the build instead of leaving
        // the node at the origin unnoticed.
        if (std::find(std::begin(kNodeKeys), std::end(kNodeKeys), it.key()) == std::end(kNodeKeys))
        {
            context.field = it.key();
            context.Fail("a node has no such key");
        }
    }

    // An absent key leaves the variable at its default. The field name is set before reading so
    // that an error names the right key.
    auto readField = [&](const char* key, auto& value) {
        if (json.contains(key))
        {
            context.field = key;
            ReadValue(value, json[key], context);
        }
    };
    bool active = true;
    std::string tag = node.GetTag();
    int layer = 0;
    Vector3 position{0.0f};
    Quaternion rotation = math::Identity();
    Vector3 scale{1.0f};
    readField("active", active);
    readField("tag", tag);
    readField("layer", layer);
    readField("position", position);
    readField("rotation", rotation);
    readField("scale", scale);
    // Set directly on the field; activating the finished tree is left to Build.
    node._activeSelf = active;
    node.SetTag(tag);
    node.SetLayer(layer);
    node.SetLocalPosition(position);
    node.SetLocalRotation(rotation);
    node.SetLocalScale(scale);

    if (json.contains("components"))
    {
        const auto& components = json["components"];
        if (!components.is_array())
        {
            context.field = "components";
            context.Fail("expected a list of components");
        }
        // Repeating the array test in the condition skips the loop for a wrongly typed value,
        // whose error is already recorded.
        for (size_t i = 0; components.is_array() && i < components.size(); ++i)
        {
            const auto& entry = components[i];
            context.field = "components[" + std::to_string(i) + "]";
            std::string typeName = entry.is_object() ? entry.value("type", "") : "";
            const TypeInfo* info = _engine.GetTypes().Find(typeName);
            // A registered type that cannot be created as a component is treated like an unknown
            // one. The loop goes on so that later entries are checked too.
            if (!info || !info->createComponent)
            {
                context.Fail("unknown component type '" + typeName + "'");
                continue;
            }
            for (auto key = entry.begin(); key != entry.end(); ++key)
            {
                if (key.key() != "type" && key.key() != "enabled" && key.key() != "fields")
                {
                    context.field = "components[" + std::to_string(i) + "]." + key.key();
                    context.Fail("a component entry holds only \"type\", \"enabled\" and \"fields\"");
                }
            }
            Component& component = node.AddComponent(info->createComponent());
            // On a component that is not a Behaviour, "enabled" is accepted but has no effect.
            if (auto* behaviour = dynamic_cast<Behaviour*>(&component); behaviour && entry.contains("enabled"))
            {
                behaviour->SetEnabled(entry.value("enabled", true));
            }
            if (entry.contains("fields"))
            {
                // Replaces the index label, such as "components[2]", with the type name before the
                // field reader takes over.
                context.field = typeName;
                info->ReadFields(info->fromComponent(&component), entry["fields"], context);
            }
        }
    }
    if (json.contains("children"))
    {
        const auto& children = json["children"];
        if (!children.is_array())
        {
            context.field = "children";
            context.Fail("expected a list of nodes");
        }
        for (size_t i = 0; children.is_array() && i < children.size(); ++i)
        {
            BuildNode(children[i], scene, &node, root, context);
        }
    }
    context.nodePath = parentPath;
    return &node;
}

// The result can hold less than the live tree: dead components and those of unregistered types are
// left out, and "persistent" is not written.
nlohmann::json NodeLoader::Write(const Node& root, std::vector<Object*>* externals) const
{
    WriteContext context{&root, externals};
    // Held in a std::function because the lambda has to call itself for the children.
    std::function<nlohmann::json(const Node&)> writeNode = [&](const Node& node) {
        nlohmann::json json = {
            {"name", node.GetName()},
            {"active", node.IsActiveSelf()},
            {"tag", node.GetTag()},
            {"layer", node.GetLayer()},
            {"position", WriteValue(node.GetLocalPosition(), context)},
            {"rotation", WriteValue(node.GetLocalRotation(), context)},
            {"scale", WriteValue(node.GetLocalScale(), context)},
        };
        nlohmann::json components = nlohmann::json::array();
        for (const auto& component : node.GetAllComponents())
        {
            if (!component->IsAlive())
            {
                continue;
            }
            // typeid of a plain reference, not of a call that it would have to evaluate.
            const Component& held = *component;
            const TypeInfo* info = _engine.GetTypes().TypeOf(held);
            if (!info)
            {
                Log::Warning(
                    "Copy of '" + node.GetPath() +
                    "' leaves out a component of an unregistered type: " + typeid(held).name());
                continue;
            }
            nlohmann::json entry = {{"type", info->name}};
            if (auto* behaviour = dynamic_cast<const Behaviour*>(component.get()))
            {
                entry["enabled"] = behaviour->IsEnabled();
            }
            entry["fields"] = info->WriteFields(info->fromComponent(component.get()), context);
            components.push_back(std::move(entry));
        }
        json["components"] = std::move(components);
        nlohmann::json children = nlohmann::json::array();
        for (const auto& child : node.GetChildren())
        {
            children.push_back(writeNode(*child));
        }
        json["children"] = std::move(children);
        return json;
    };
    return writeNode(root);
}

} // namespace engine
