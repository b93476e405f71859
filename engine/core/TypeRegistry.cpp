/*
 * Moves object fields to and from JSON through a field table per type, and finds those tables by
 * name or C++ type. ReadFields and WriteFields walk the data and call each field's own codec,
 * which may come back here for nested records, float lists and object references. Problems in the
 * data are collected in the ReadContext. References to nodes are only queued during the read, so
 * ResolveFixups has to run once the tree is whole and while the context still exists.
 */
#include "TypeRegistry.h"

#include "AssetStore.h"

namespace engine
{

void ReadContext::Fail(const std::string& problem)
{
    errors.push_back(file + ": node '" + nodePath + "': field '" + field + "': " + problem);
}

void ReadContext::ResolveFixups()
{
    // Taken out first, so that a fixup which queues another does not disturb the loop; the new one
    // waits for the next call.
    auto pending = std::move(fixups);
    fixups.clear();
    for (auto& fixup : pending)
    {
        fixup();
    }
}

bool TypeInfo::IsA(const TypeInfo& other) const
{
    // Tables are compared by address, so both must come from the same registry. A type counts as
    // being itself.
    for (const TypeInfo* info = this; info; info = info->base)
    {
        if (info == &other)
        {
            return true;
        }
    }
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const
{
    for (const FieldInfo& field : fields)
    {
        if (field.name == fieldName)
        {
            return &field;
        }
    }
    return nullptr;
}

// `object` must point at this table's own type, because the codecs cast it from void without a
// check.
nlohmann::json TypeInfo::WriteFields(const void* object, WriteContext& context) const
{
    nlohmann::json values = nlohmann::json::object();
    for (const FieldInfo& field : fields)
    {
        values[field.name] = field.write(object, context);
    }
    return values;
}

void TypeInfo::ReadFields(void* object, const nlohmann::json& values, ReadContext& context) const
{
    if (!values.is_object())
    {
        context.Fail("expected an object of fields of " + name);
        return;
    }
    // Nested records enter here again with the parent's path set, so `speed` inside `motor` is
    // reported as "motor.speed". The path is put back at the end, or the parent's later errors
    // would carry the wrong prefix.
    std::string outer = context.field;
    for (auto it = values.begin(); it != values.end(); ++it)
    {
        context.field = outer.empty() ? it.key() : outer + "." + it.key();
        const FieldInfo* field = FindField(it.key());
        // An unknown key is recorded and the other keys are still read.
        if (!field)
        {
            context.Fail(name + " has no such field");
            continue;
        }
        field->read(object, it.value(), context);
    }
    context.field = outer;
}

namespace detail
{

nlohmann::json WriteFloats(const float* values, int count)
{
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
    {
        list.push_back(values[i]);
    }
    return list;
}

bool ReadFloats(const nlohmann::json& json, float* values, int count, ReadContext& context)
{
    if (!json.is_array() || static_cast<int>(json.size()) != count)
    {
        context.Fail("expected a list of " + std::to_string(count) + " numbers");
        return false;
    }
    // All elements are checked before the first is stored, so [1, "a", 3] leaves `values`
    // untouched.
    for (int i = 0; i < count; ++i)
    {
        if (!json[i].is_number())
        {
            context.Fail("expected a list of " + std::to_string(count) + " numbers");
            return false;
        }
    }
    for (int i = 0; i < count; ++i)
    {
        values[i] = json[i].get<float>();
    }
    return true;
}

} // namespace detail

nlohmann::json WriteObjectRef(const Object* target, WriteContext& context)
{
    if (!target || !target->IsAlive())
    {
        return nullptr;
    }
    const Node* node = dynamic_cast<const Node*>(target);
    const Component* component = dynamic_cast<const Component*>(target);
    // A component is placed in the tree through the node that holds it.
    if (component)
    {
        node = &component->GetNode();
    }
    if (node && context.root && (node == context.root || node->IsChildOf(*context.root)))
    {
        // The root itself gets an empty path, which ReadObjectRef resolves to the reading side's
        // root. A copied tree therefore refers to its own nodes and not to the original's.
        nlohmann::json ref = {{"node", node == context.root ? "" : node->GetPathFrom(*context.root)}};
        if (component)
        {
            // The position among the node's components tells two of one type apart.
            const auto& all = node->GetAllComponents();
            for (size_t i = 0; i < all.size(); ++i)
            {
                if (all[i].get() == component)
                {
                    ref["componentIndex"] = i;
                }
            }
        }
        return ref;
    }
    // The JSON holds only the position in this list, so the reader needs the same list. Without a
    // list, a reference out of the subtree is written as null.
    if (context.externals)
    {
        context.externals->push_back(const_cast<Object*>(target));
        return {{"external", context.externals->size() - 1}};
    }
    return nullptr;
}

// `pick` turns what was found into an object of the field's type, or null if it does not fit, and
// `assign` stores it. Null, external and asset references are settled at once, node paths later.
// ReadValue's `assign` keeps the field's address, so the object being read must not move before
// ResolveFixups.
void ReadObjectRef(
    const nlohmann::json& json,
    ReadContext& context,
    std::function<Object*(Node* node, const TypeInfo* componentType, Object* direct)> pick,
    std::function<void(Object*)> assign)
{
    if (json.is_null())
    {
        assign(nullptr);
        return;
    }
    if (!json.is_object())
    {
        context.Fail("expected a reference: null, {\"node\": path}, {\"asset\": id, \"kind\": kind}");
        return;
    }
    // Copied because the context will have moved on to other fields and nodes when the fixup runs.
    std::string where = context.field;
    std::string nodePath = context.nodePath;
    if (json.contains("external"))
    {
        size_t index = json["external"].get<size_t>();
        // An index past the end, or no list, ends up as a null reference and records no error.
        Object* target = context.externals && index < context.externals->size() ? (*context.externals)[index] : nullptr;
        assign(pick(nullptr, nullptr, target));
        return;
    }
    if (json.contains("asset"))
    {
        std::string id = json.value("asset", "");
        std::string kind = json.value("kind", "");
        Object* target = context.assets ? context.assets->Resolve(kind, id) : nullptr;
        if (!target)
        {
            context.Fail("no " + (kind.empty() ? std::string("asset") : kind) + " named '" + id + "'");
            return;
        }
        Object* typed = pick(nullptr, nullptr, target);
        if (!typed)
        {
            context.Fail("asset '" + id + "' is not of the field's type");
            return;
        }
        assign(typed);
        return;
    }
    if (!json.contains("node") || !json["node"].is_string())
    {
        context.Fail("expected a reference: null, {\"node\": path}, {\"asset\": id, \"kind\": kind}");
        return;
    }
    std::string path = json["node"].get<std::string>();
    std::string typeName = json.value("component", "");
    // -1 stands for no index; the component is then searched for by type.
    int componentIndex = json.value("componentIndex", -1);
    const TypeInfo* componentType = nullptr;
    if (!typeName.empty())
    {
        componentType = context.types ? context.types->Find(typeName) : nullptr;
        if (!componentType)
        {
            context.Fail("unknown component type '" + typeName + "'");
            return;
        }
    }
    // Paths may point at nodes that later siblings create, so resolve once the tree is whole.
    context.fixups.push_back([&context, path, componentType, componentIndex, pick, assign, where, nodePath] {
        Node* root = context.root;
        Node* node = !root ? nullptr : (path.empty() || path == ".") ? root : root->Find(path);
        Object* target = nullptr;
        // An index names the exact component, which matters when a node has two of one type. If it
        // is out of range, such as 3 on a node with two components, the search by type is used.
        if (node && componentIndex >= 0 && static_cast<size_t>(componentIndex) < node->GetAllComponents().size())
        {
            target = pick(nullptr, nullptr, node->GetAllComponents()[componentIndex].get());
        }
        else
        {
            target = pick(node, componentType, nullptr);
        }
        if (!target)
        {
            // Written out here because Fail would name the field the context holds now, not the
            // one that was read.
            context.errors.push_back(
                context.file + ": node '" + nodePath + "': field '" + where + "': nothing of the field's type at '" +
                path + "'");
            return;
        }
        assign(target);
    });
}

TypeRegistry::TypeRegistry() = default;

const TypeInfo* TypeRegistry::Find(std::string_view name) const
{
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const
{
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

// Matches the object's exact run-time class: an unregistered class gives null even if its base is
// registered.
const TypeInfo* TypeRegistry::TypeOf(const Component& component) const
{
    return Find(std::type_index(typeid(component)));
}

// The map is sorted, so the tables come in name order, not in order of registration.
std::vector<const TypeInfo*> TypeRegistry::All() const
{
    std::vector<const TypeInfo*> all;
    for (const auto& [name, info] : _byName)
    {
        all.push_back(info.get());
    }
    return all;
}

// Null for an unknown name and also for a type without a factory, such as an abstract component.
std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view name) const
{
    const TypeInfo* info = Find(name);
    return info && info->createComponent ? info->createComponent() : nullptr;
}

} // namespace engine
