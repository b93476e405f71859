#pragma once

#include "Component.h"
#include "Math.h"
#include "Node.h"
#include "Ref.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine
{

class AssetStore;
class TypeRegistry;

/// State of one read of authored fields: where we are (for error texts) and references to resolve once
/// the whole node tree exists.
struct ReadContext
{
    std::string file;
    std::string nodePath;
    std::string field;
    Node* root = nullptr;
    const TypeRegistry* types = nullptr;
    AssetStore* assets = nullptr;
    /// Objects outside a copied tree, referred to by index (live-node copies only).
    const std::vector<Object*>* externals = nullptr;
    std::vector<std::function<void()>> fixups;
    std::vector<std::string> errors;

    /// Records "file: node 'path': field 'name': problem".
    void Fail(const std::string& problem);
    void ResolveFixups();
};

struct WriteContext
{
    /// References inside this subtree are written as paths from it; others go to `externals`.
    const Node* root = nullptr;
    std::vector<Object*>* externals = nullptr;
};

struct FieldInfo
{
    std::string name;
    std::function<nlohmann::json(const void* object, WriteContext& context)> write;
    std::function<void(void* object, const nlohmann::json& value, ReadContext& context)> read;
    /// The member's exact type and its address inside an object, for typed access (class assets' child
    /// values); void and empty for accessor properties.
    std::type_index type = typeid(void);
    std::function<void*(void* object)> address;
};

/// The reflection table of one type: its registered name, fields in declaration order and, for
/// components, a factory. One table serves asset loading, copies, property paths and class assets.
class TypeInfo
{
public:
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;
    std::function<std::unique_ptr<Component>()> createComponent;
    /// Component* to the registered type's object, for field access.
    std::function<void*(Component*)> fromComponent;

    bool IsComponent() const { return static_cast<bool>(createComponent); }

    bool IsA(const TypeInfo& other) const;
    const FieldInfo* FindField(std::string_view fieldName) const;
    nlohmann::json WriteFields(const void* object, WriteContext& context) const;
    /// Unknown names are errors; absent names keep the object's defaults.
    void ReadFields(void* object, const nlohmann::json& values, ReadContext& context) const;
};

// --- Value codecs ---

template <class T>
struct IsRef : std::false_type
{};

template <class T>
struct IsRef<Ref<T>> : std::true_type
{
    using Target = T;
};

template <class T>
struct IsVector : std::false_type
{};

template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type
{
    using Element = T;
};

template <class T>
nlohmann::json WriteValue(const T& value, WriteContext& context);
template <class T>
void ReadValue(T& value, const nlohmann::json& json, ReadContext& context);

/// Writes a reference as {"node": path} (with "component" for components) relative to the context root,
/// or {"external": index} when it points outside.
nlohmann::json WriteObjectRef(const Object* target, WriteContext& context);
/// Resolves {"node": path[, "component": type]}, {"asset": id, "kind": kind} or {"external": i} later.
void ReadObjectRef(
    const nlohmann::json& json,
    ReadContext& context,
    std::function<Object*(Node* node, const TypeInfo* componentType, Object* direct)> pick,
    std::function<void(Object*)> assign);

class TypeRegistry
{
public:
    TypeRegistry();

    /// Registers T under `name`. T may declare `static void Describe(TypeBuilder<T>&)` for its fields.
    template <class T>
    TypeInfo& Register(std::string name);

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;

    template <class T>
    const TypeInfo* Find() const
    {
        return Find(std::type_index(typeid(T)));
    }

    /// The registered type of a live component (its most derived registered class).
    const TypeInfo* TypeOf(const Component& component) const;
    std::vector<const TypeInfo*> All() const;
    std::unique_ptr<Component> CreateComponent(std::string_view name) const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> _byName;
    std::map<std::type_index, TypeInfo*> _byType;
};

/// Declares the fields of T in a Describe function:
///     static void Describe(TypeBuilder<Spinner>& type) { type.Field("speed", &Spinner::speed); }
template <class T>
class TypeBuilder
{
public:
    TypeBuilder(TypeInfo& info, const TypeRegistry& registry) : _info(info), _registry(registry) {}

    template <class M>
    TypeBuilder& Field(std::string name, M T::*member)
    {
        FieldInfo field;
        field.name = std::move(name);
        field.write = [member](const void* object, WriteContext& context) {
            return WriteValue(static_cast<const T*>(object)->*member, context);
        };
        field.read = [member](void* object, const nlohmann::json& value, ReadContext& context) {
            ReadValue(static_cast<T*>(object)->*member, value, context);
        };
        field.type = std::type_index(typeid(M));
        field.address = [member](void* object) -> void* { return &(static_cast<T*>(object)->*member); };
        _info.fields.push_back(std::move(field));
        return *this;
    }

    /// A field read and written through accessors (for members kept private).
    template <class V>
    TypeBuilder& Property(std::string name, std::function<V(const T&)> get, std::function<void(T&, V)> set)
    {
        FieldInfo field;
        field.name = std::move(name);
        field.write = [get](const void* object, WriteContext& context) {
            return WriteValue(get(*static_cast<const T*>(object)), context);
        };
        field.read = [set](void* object, const nlohmann::json& value, ReadContext& context) {
            V parsed{};
            ReadValue(parsed, value, context);
            set(*static_cast<T*>(object), parsed);
        };
        _info.fields.push_back(std::move(field));
        return *this;
    }

    /// Takes over the fields of an already registered base class.
    template <class B>

    requires std::derived_from<T, B> TypeBuilder& Base()
    {
        const TypeInfo* base = _registry.Find<B>();
        if (!base)
        {
            return *this;
        }
        _info.base = base;
        for (const FieldInfo& inherited : base->fields)
        {
            FieldInfo field = inherited;
            field.write = [inner = inherited.write](const void* object, WriteContext& context) {
                return inner(static_cast<const B*>(static_cast<const T*>(object)), context);
            };
            field.read = [inner = inherited.read](void* object, const nlohmann::json& value, ReadContext& context) {
                inner(static_cast<B*>(static_cast<T*>(object)), value, context);
            };
            if (inherited.address)
            {
                field.address = [inner = inherited.address](void* object) {
                    return inner(static_cast<B*>(static_cast<T*>(object)));
                };
            }
            _info.fields.push_back(std::move(field));
        }
        return *this;
    }

private:
    TypeInfo& _info;
    const TypeRegistry& _registry;
};

template <class T>
TypeInfo& TypeRegistry::Register(std::string name)
{
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = std::type_index(typeid(T));
    if constexpr (std::derived_from<T, Component> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
    {
        info->createComponent = [] { return std::unique_ptr<Component>(Component::Make<T>()); };
    }
    if constexpr (std::derived_from<T, Component>)
    {
        info->fromComponent = [](Component* component) { return static_cast<void*>(static_cast<T*>(component)); };
    }
    TypeInfo& registered = *info;
    if constexpr (requires(TypeBuilder<T> & builder) { T::Describe(builder); })
    {
        TypeBuilder<T> builder(registered, *this);
        T::Describe(builder);
    }
    _byType[registered.type] = &registered;
    _byName[std::move(name)] = std::move(info);
    return registered;
}

// --- WriteValue / ReadValue ---

namespace detail
{

nlohmann::json WriteFloats(const float* values, int count);
bool ReadFloats(const nlohmann::json& json, float* values, int count, ReadContext& context);

} // namespace detail

template <class T>
nlohmann::json WriteValue(const T& value, WriteContext& context)
{
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>)
    {
        return value;
    }
    else if constexpr (std::is_enum_v<T>)
    {
        return static_cast<std::underlying_type_t<T>>(value);
    }
    else if constexpr (std::is_same_v<T, Vector2>)
    {
        return detail::WriteFloats(&value.x, 2);
    }
    else if constexpr (std::is_same_v<T, Vector3>)
    {
        return detail::WriteFloats(&value.x, 3);
    }
    else if constexpr (std::is_same_v<T, Vector4>)
    {
        return detail::WriteFloats(&value.x, 4);
    }
    else if constexpr (std::is_same_v<T, Quaternion>)
    {
        // x, y, z, w: exact, unlike Euler angles.
        float xyzw[4] = {value.x, value.y, value.z, value.w};
        return detail::WriteFloats(xyzw, 4);
    }
    else if constexpr (std::is_same_v<T, Color>)
    {
        return detail::WriteFloats(&value.r, 4);
    }
    else if constexpr (std::is_same_v<T, nlohmann::json>)
    {
        return value;
    }
    else if constexpr (IsRef<T>::value)
    {
        return WriteObjectRef(value.Get(), context);
    }
    else if constexpr (IsVector<T>::value)
    {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& element : value)
        {
            list.push_back(WriteValue(element, context));
        }
        return list;
    }
    else
    {
        static_assert(
            requires(TypeBuilder<T> & builder) { T::Describe(builder); }, "field type has no codec");
        // Nested records carry their own field table.
        TypeInfo info;
        TypeRegistry scratch;
        TypeBuilder<T> builder(info, scratch);
        T::Describe(builder);
        return info.WriteFields(&value, context);
    }
}

template <class T>
void ReadValue(T& value, const nlohmann::json& json, ReadContext& context)
{
    if constexpr (std::is_same_v<T, bool>)
    {
        if (!json.is_boolean())
        {
            context.Fail("expected true or false");
            return;
        }
        value = json.get<bool>();
    }
    else if constexpr (std::is_arithmetic_v<T>)
    {
        if (!json.is_number())
        {
            context.Fail("expected a number");
            return;
        }
        value = json.get<T>();
    }
    else if constexpr (std::is_same_v<T, std::string>)
    {
        if (!json.is_string())
        {
            context.Fail("expected a text");
            return;
        }
        value = json.get<std::string>();
    }
    else if constexpr (std::is_enum_v<T>)
    {
        if (!json.is_number_integer())
        {
            context.Fail("expected an integer");
            return;
        }
        value = static_cast<T>(json.get<std::underlying_type_t<T>>());
    }
    else if constexpr (std::is_same_v<T, Vector2>)
    {
        detail::ReadFloats(json, &value.x, 2, context);
    }
    else if constexpr (std::is_same_v<T, Vector3>)
    {
        detail::ReadFloats(json, &value.x, 3, context);
    }
    else if constexpr (std::is_same_v<T, Vector4>)
    {
        detail::ReadFloats(json, &value.x, 4, context);
    }
    else if constexpr (std::is_same_v<T, Quaternion>)
    {
        // Authors write Euler degrees [x, y, z]; copies carry [x, y, z, w].
        if (json.is_array() && json.size() == 4)
        {
            float xyzw[4];
            if (detail::ReadFloats(json, xyzw, 4, context))
            {
                value = glm::normalize(Quaternion(xyzw[3], xyzw[0], xyzw[1], xyzw[2]));
            }
            return;
        }
        Vector3 euler{0.0f};
        if (detail::ReadFloats(json, &euler.x, 3, context))
        {
            value = math::FromEulerDegrees(euler);
        }
    }
    else if constexpr (std::is_same_v<T, Color>)
    {
        if (json.is_string())
        {
            if (!Color::TryParseHtml(json.get<std::string>(), value))
            {
                context.Fail("expected a colour as \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
            }
            return;
        }
        detail::ReadFloats(json, &value.r, 4, context);
    }
    else if constexpr (std::is_same_v<T, nlohmann::json>)
    {
        value = json;
    }
    else if constexpr (IsRef<T>::value)
    {
        using Target = typename IsRef<T>::Target;
        T* slot = &value;
        ReadObjectRef(
            json,
            context,
            [](Node* node, const TypeInfo* componentType, Object* direct) -> Object* {
                if (direct)
                {
                    return dynamic_cast<Target*>(direct);
                }
                if (!node)
                {
                    return nullptr;
                }
                if constexpr (std::is_same_v<Target, Node> || std::is_same_v<Target, Object>)
                {
                    if (!componentType)
                    {
                        return node;
                    }
                }
                if constexpr (std::derived_from<Target, Component> || std::is_same_v<Target, Object>)
                {
                    for (const auto& component : node->GetAllComponents())
                    {
                        if (auto* typed = dynamic_cast<Target*>(component.get()))
                        {
                            // typeid of a plain reference, not of a call that it would have to evaluate.
                            const Component& held = *component;
                            if (!componentType || std::type_index(typeid(held)) == componentType->type)
                            {
                                return typed;
                            }
                        }
                    }
                }
                return nullptr;
            },
            [slot](Object* target) { *slot = T(dynamic_cast<Target*>(target)); });
    }
    else if constexpr (IsVector<T>::value)
    {
        if (!json.is_array())
        {
            context.Fail("expected a list");
            return;
        }
        value.clear();
        value.resize(json.size());
        for (size_t i = 0; i < json.size(); ++i)
        {
            ReadValue(value[i], json[i], context);
        }
    }
    else
    {
        static_assert(
            requires(TypeBuilder<T> & builder) { T::Describe(builder); }, "field type has no codec");
        TypeInfo info;
        TypeRegistry scratch;
        TypeBuilder<T> builder(info, scratch);
        T::Describe(builder);
        info.ReadFields(&value, json, context);
    }
}

} // namespace engine
