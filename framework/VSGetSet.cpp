/*
 * Turns a recorded member path on a live object into an accessor that reads and writes that member
 * as a VSValue. VSGetSet::Create picks the accessor by the target's class: nodes go through their
 * own getters and setters, components through the reflection table of their registered type. The
 * value kind is fixed when the accessor is created, and SetValue refuses a value of another kind.
 * Component members are reached either through their address or by exporting the field to JSON,
 * walking to the member and, for a write, reading the whole field back. Object references travel
 * in that JSON as indices into an externals list.
 */
#include "VSGetSet.h"

#include "VSEngineUtils.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace game
{
namespace
{

// Removes only a leading "m_": "m_Color" gives "Color", while "am_Color" stays as it is.
std::string StripM(const std::string& name)
{
    return name.rfind("m_", 0) == 0 ? name.substr(2) : name;
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i)
    {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which a plain char above 127 can have.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
        {
            return false;
        }
    }
    return true;
}

// Cuts at every dot and keeps empty parts, so the result has at least one element and parts[0] is
// valid even for an empty path. "a.b" gives "a" and "b"; "a." gives "a" and an empty part, which
// the callers reject.
std::vector<std::string> Split(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size())
    {
        size_t dot = path.find('.', start);
        if (dot == std::string::npos)
        {
            dot = path.size();
        }
        parts.push_back(path.substr(start, dot - start));
        start = dot + 1;
    }
    return parts;
}

/// x, y, z, w and r, g, b, a as component indices; -1 otherwise.
int ComponentIndex(const std::string& key)
{
    static const std::string kAxes = "xyzw";
    static const std::string kChannels = "rgba";
    // Without the length test only the first letter would count, and a name such as "width" would
    // be taken for w, index 3.
    if (key.size() != 1)
    {
        return -1;
    }
    size_t axis = kAxes.find(key[0]);
    if (axis != std::string::npos)
    {
        return static_cast<int>(axis);
    }
    size_t channel = kChannels.find(key[0]);
    return channel == std::string::npos ? -1 : static_cast<int>(channel);
}

/// Exact, then without "m_", then ignoring letter case.
const engine::FieldInfo* FindMember(const engine::TypeInfo& type, const std::string& recorded)
{
    if (const engine::FieldInfo* exact = type.FindField(recorded))
    {
        return exact;
    }
    std::string name = StripM(recorded);
    if (const engine::FieldInfo* stripped = type.FindField(name))
    {
        return stripped;
    }
    for (const engine::FieldInfo& field : type.fields)
    {
        if (SameIgnoringCase(field.name, name))
        {
            return &field;
        }
    }
    return nullptr;
}

// Lists the C++ types that can be read and written through a typed pointer. The match is exact, so
// an enumeration or other type gives None and takes the JSON route in VSGet_Set_Member.
VSValueType DirectTypeOf(std::type_index type)
{
    if (type == typeid(bool))
        return VSValueType::Bool;
    if (type == typeid(int))
        return VSValueType::Int;
    if (type == typeid(int64_t))
        return VSValueType::Long;
    if (type == typeid(float))
        return VSValueType::Float;
    if (type == typeid(double))
        return VSValueType::Double;
    if (type == typeid(std::string))
        return VSValueType::String;
    if (type == typeid(engine::Vector2))
        return VSValueType::Vector2;
    if (type == typeid(engine::Vector3))
        return VSValueType::Vector3;
    if (type == typeid(engine::Vector4))
        return VSValueType::Vector4;
    if (type == typeid(engine::Color))
        return VSValueType::Color;
    return VSValueType::None;
}

int ComponentCount(VSValueType type)
{
    switch (type)
    {
    case VSValueType::Vector2:
        return 2;
    case VSValueType::Vector3:
        return 3;
    case VSValueType::Vector4:
    case VSValueType::Color:
        return 4;
    default:
        return 0;
    }
}

// Infers a kind from the JSON form when the field's C++ type does not settle it. Arrays of two to
// four numbers count as vectors; an array of another length, an object or null is Json. A colour
// looks the same as a Vector4 here, so VSGet_Set_Member::Create tells them apart for a whole
// field.
VSValueType KindOfJson(const nlohmann::json& json)
{
    if (json.is_boolean())
        return VSValueType::Bool;
    if (json.is_number_integer())
        return VSValueType::Int;
    if (json.is_number_float())
        return VSValueType::Float;
    if (json.is_string())
        return VSValueType::String;
    if (json.is_array() && json.size() >= 2 && json.size() <= 4)
    {
        for (const auto& element : json)
        {
            if (!element.is_number())
            {
                return VSValueType::Json;
            }
        }
        // Relies on Vector2, Vector3 and Vector4 being neighbours in the enum: an array of 3 gives
        // Vector2 + 3 - 2, which is Vector3.
        return static_cast<VSValueType>(static_cast<int>(VSValueType::Vector2) + static_cast<int>(json.size()) - 2);
    }
    return VSValueType::Json;
}

std::string TargetText(const engine::Object& target)
{
    return target.GetName();
}

} // namespace

const char* ToString(VSValueType type)
{
    switch (type)
    {
    case VSValueType::None:
        return "none";
    case VSValueType::Bool:
        return "bool";
    case VSValueType::Int:
        return "int";
    case VSValueType::Long:
        return "long";
    case VSValueType::Float:
        return "float";
    case VSValueType::Double:
        return "double";
    case VSValueType::String:
        return "string";
    case VSValueType::Vector2:
        return "Vector2";
    case VSValueType::Vector3:
        return "Vector3";
    case VSValueType::Vector4:
        return "Vector4";
    case VSValueType::Color:
        return "Color";
    case VSValueType::Reference:
        return "Object";
    case VSValueType::Json:
        return "record";
    }
    return "none";
}

std::string ToText(const VSValue& value)
{
    struct Visitor
    {
        std::string operator()(std::monostate) const { return "null"; }

        std::string operator()(bool v) const { return v ? "True" : "False"; }

        std::string operator()(int v) const { return std::to_string(v); }

        std::string operator()(int64_t v) const { return std::to_string(v); }

        // Going through JSON avoids padding zeros: 0.5 prints as 0.5, where std::to_string would
        // print 0.500000.
        std::string operator()(float v) const { return nlohmann::json(v).dump(); }

        std::string operator()(double v) const { return nlohmann::json(v).dump(); }

        std::string operator()(const std::string& v) const { return v; }

        std::string operator()(const engine::Vector2& v) const { return nlohmann::json({v.x, v.y}).dump(); }

        std::string operator()(const engine::Vector3& v) const { return nlohmann::json({v.x, v.y, v.z}).dump(); }

        std::string operator()(const engine::Vector4& v) const { return nlohmann::json({v.x, v.y, v.z, v.w}).dump(); }

        std::string operator()(const engine::Color& v) const { return nlohmann::json({v.r, v.g, v.b, v.a}).dump(); }

        std::string operator()(const engine::Ref<engine::Object>& v) const { return v ? v->GetName() : "null"; }

        std::string operator()(const nlohmann::json& v) const { return v.dump(); }
    };

    return std::visit(Visitor{}, value);
}

// --- VSGetSet ---

std::unique_ptr<VSGetSet> VSGetSet::Create(engine::Object* target, const std::string& property, bool isReference)
{
    if (target == nullptr || !target->IsAlive())
    {
        engine::Log::Warning("Target is null !");
        return nullptr;
    }
    // Tested before the member look-up so that ignored names return none without the warnings
    // below.
    if (VSEngineUtils::IsIgnored(property))
    {
        return nullptr;
    }
    if (auto* node = dynamic_cast<engine::Node*>(target))
    {
        if (property == VSGetSet_GO::M_BIT)
        {
            engine::Log::Warning("Property not implemented : " + property + " on " + node->GetName());
            return nullptr;
        }
        std::unique_ptr<VSGetSet_GO> accessor = VSGetSet_GO::Create(*node, property);
        if (!accessor)
        {
            engine::Log::Warning("Property not implement :: " + property + " on " + node->GetName());
        }
        return accessor;
    }
    if (auto* component = dynamic_cast<engine::Component*>(target))
    {
        std::unique_ptr<VSGet_Set_Member> accessor = VSGet_Set_Member::Create(*component, property, isReference);
        if (!accessor)
        {
            const engine::TypeInfo* type = component->GetEngine().GetTypes().TypeOf(*component);
            engine::Log::Warning(
                "Field is null! " + (type ? type->name : std::string("(unregistered type)")) + "." + property + " on " +
                TargetText(*component));
        }
        return accessor;
    }
    engine::Log::Warning("Field is null! " + property + " on " + TargetText(*target));
    return nullptr;
}

// --- VSGetSet_GO ---

std::unique_ptr<VSGetSet_GO> VSGetSet_GO::Create(engine::Node& target, const std::string& property)
{
    auto accessor = std::make_unique<VSGetSet_GO>();
    accessor->invokeTarget = engine::Ref<engine::Object>(&target);
    accessor->propertyName = property;
    if (property == IS_ACTIVE)
    {
        accessor->_member = Member::Active;
        accessor->dataType = VSValueType::Bool;
        return accessor;
    }
    std::vector<std::string> parts = Split(property);
    // At most a member and one axis: "m_LocalPosition.x" has two parts, and nothing deeper exists
    // on a vector.
    if (parts.size() > 2)
    {
        return nullptr;
    }
    std::string member = StripM(parts[0]);
    if (SameIgnoringCase(member, "LocalPosition"))
    {
        accessor->_member = Member::LocalPosition;
    }
    else if (SameIgnoringCase(member, "LocalScale"))
    {
        accessor->_member = Member::LocalScale;
    }
    else
    {
        return nullptr;
    }
    accessor->dataType = VSValueType::Vector3;
    if (parts.size() == 2)
    {
        accessor->_axis = ComponentIndex(parts[1]);
        // ComponentIndex knows four components but these vectors have three: "y" gives 1, while
        // "w" gives 3 and is refused, as is the -1 of an unknown name.
        if (accessor->_axis < 0 || accessor->_axis > 2)
        {
            return nullptr;
        }
        accessor->dataType = VSValueType::Float;
    }
    return accessor;
}

VSValue VSGetSet_GO::GetValue() const
{
    auto* node = dynamic_cast<engine::Node*>(invokeTarget.Get());
    if (node == nullptr)
    {
        return {};
    }
    if (_member == Member::Active)
    {
        return node->IsActiveSelf();
    }
    engine::Vector3 vector = _member == Member::LocalPosition ? node->GetLocalPosition() : node->GetLocalScale();
    if (_axis >= 0)
    {
        return vector[_axis];
    }
    return vector;
}

bool VSGetSet_GO::SetValue(const VSValue& data)
{
    auto* node = dynamic_cast<engine::Node*>(invokeTarget.Get());
    // The kind test also guards the std::get calls below, which throw on another alternative. No
    // conversion is made: an int is refused where a float is expected.
    if (node == nullptr || TypeOf(data) != dataType)
    {
        return false;
    }
    if (_member == Member::Active)
    {
        node->SetActive(std::get<bool>(data));
        return true;
    }
    // The current vector is read first so that writing one axis keeps the other two: y = 5 on (1,
    // 2, 3) sets (1, 5, 3).
    engine::Vector3 vector = _member == Member::LocalPosition ? node->GetLocalPosition() : node->GetLocalScale();
    if (_axis >= 0)
    {
        vector[_axis] = std::get<float>(data);
    }
    else
    {
        vector = std::get<engine::Vector3>(data);
    }
    if (_member == Member::LocalPosition)
    {
        node->SetLocalPosition(vector);
    }
    else
    {
        node->SetLocalScale(vector);
    }
    return true;
}

// --- VSGet_Set_Member ---

std::unique_ptr<VSGet_Set_Member>
VSGet_Set_Member::Create(engine::Component& target, const std::string& property, bool isReference)
{
    // Resolves the path in stages: it is renamed for the component type, its first part picks the
    // field, the rest become steps, and then the value kind is settled. A failure in any stage
    // gives none.
    const engine::TypeInfo* type = target.GetEngine().GetTypes().TypeOf(target);
    if (type == nullptr || property.empty())
    {
        return nullptr;
    }
    std::vector<std::string> parts = Split(VSEngineUtils::RenamedPath(type->name, property));
    const engine::FieldInfo* field = FindMember(*type, parts[0]);
    if (field == nullptr)
    {
        return nullptr;
    }
    auto accessor = std::make_unique<VSGet_Set_Member>();
    accessor->invokeTarget = engine::Ref<engine::Object>(&target);
    // Type and field are kept as plain pointers to the registry's entries, so those entries must
    // outlive the accessor and stay where they are.
    accessor->_type = type;
    accessor->_field = field;
    accessor->_isReference = isReference;
    for (size_t i = 1; i < parts.size(); ++i)
    {
        int index = -1;
        const std::string& part = parts[i];
        // A list element takes two parts, "Array" and "data[i]", which become one step. Without a
        // fitting second part, "Array" is an ordinary key.
        if (part == "Array" && i + 1 < parts.size() && parts[i + 1].rfind("data[", 0) == 0 &&
            parts[i + 1].back() == ']')
        {
            const std::string& data = parts[++i];
            // Parses between "data[" (5 characters) and the closing bracket: "data[12]" gives 12.
            // The end test refuses "data[1x]", and an empty "data[]" fails as no number.
            auto [end, error] = std::from_chars(data.data() + 5, data.data() + data.size() - 1, index);
            if (error != std::errc() || end != data.data() + data.size() - 1 || index < 0)
            {
                return nullptr;
            }
            accessor->_steps.push_back({.key = {}, .index = index});
            continue;
        }
        if (part.empty())
        {
            return nullptr;
        }
        accessor->_steps.push_back({.key = part, .index = -1});
    }
    // References leave _directType at None, so they take the JSON route, where an object is an
    // index into externals. The steps below the field are not walked yet; one that does not fit
    // shows up as an empty read or a failed write.
    if (isReference)
    {
        accessor->dataType = VSValueType::Reference;
    }
    else if (field->address)
    {
        VSValueType direct = DirectTypeOf(field->type);
        if (direct != VSValueType::None && accessor->_steps.empty())
        {
            accessor->_directType = direct;
        }
        else if (ComponentCount(direct) > 0 && accessor->_steps.size() == 1)
        {
            // One step into a plain vector or colour addresses a single float. "g" on a Color
            // gives component 1; "z" on a Vector2 gives 2, which is not below its count of 2 and
            // is refused.
            int component = ComponentIndex(accessor->_steps[0].key);
            if (component < 0 || component >= ComponentCount(direct))
            {
                return nullptr;
            }
            accessor->_directType = VSValueType::Float;
            accessor->_directComponent = component;
        }
        accessor->dataType = accessor->_directType;
    }
    if (accessor->dataType == VSValueType::None)
    {
        // Accessor properties and deeper paths: the kind of what the member holds now.
        void* record = accessor->Record();
        std::vector<engine::Object*> externals;
        engine::WriteContext context{.root = nullptr, .externals = &externals};
        nlohmann::json whole = field->write(record, context);
        // Exporting the field once both proves that the path exists now and shows its kind; a list
        // that is too short at this point makes creation fail.
        nlohmann::json* member = Walk(whole, accessor->_steps);
        if (member == nullptr)
        {
            return nullptr;
        }
        accessor->dataType = KindOfJson(*member);
        if (accessor->dataType == VSValueType::Vector4 && accessor->_steps.empty() &&
            field->type == typeid(engine::Color))
        {
            accessor->dataType = VSValueType::Color;
        }
    }
    return accessor;
}

void* VSGet_Set_Member::Record() const
{
    // Looked up anew for each access and not stored, because the component can be destroyed
    // between calls; the null result then tells the callers to give up.
    auto* component = dynamic_cast<engine::Component*>(invokeTarget.Get());
    return component ? _type->fromComponent(component) : nullptr;
}

// Follows the steps and returns a pointer into `whole`, so that a caller can change the member in
// place. The pointer is valid only while `whole` lives and its containers are not altered. An
// empty step list gives `whole` itself.
nlohmann::json* VSGet_Set_Member::Walk(nlohmann::json& whole, const std::vector<Step>& steps)
{
    nlohmann::json* at = &whole;
    for (const Step& step : steps)
    {
        int index = step.index;
        if (index < 0 && at->is_object())
        {
            std::string key = step.key;
            if (!at->contains(key))
            {
                key = StripM(step.key);
                // The loop ends as soon as `key` is one of the object's own names, so the first
                // match wins: a step "m_color" loses its prefix and then finds "Color".
                for (auto it = at->begin(); it != at->end() && !at->contains(key); ++it)
                {
                    if (SameIgnoringCase(it.key(), key))
                    {
                        key = it.key();
                    }
                }
            }
            if (!at->contains(key))
            {
                return nullptr;
            }
            at = &(*at)[key];
            continue;
        }
        if (index < 0)
        {
            // A named step on an array is a vector component: "b" gives index 2. On a number or a
            // text the array test below refuses it.
            index = ComponentIndex(step.key);
        }
        if (!at->is_array() || index < 0 || static_cast<size_t>(index) >= at->size())
        {
            return nullptr;
        }
        at = &(*at)[static_cast<size_t>(index)];
    }
    return at;
}

// Converts to the dataType fixed at creation. For bools, numbers and texts a mismatch gives the
// empty value, but a number kind accepts any JSON number, so the integer 3 reads as 3.0 for a
// float.
VSValue VSGet_Set_Member::FromJson(const nlohmann::json& json, const std::vector<engine::Object*>& externals) const
{
    switch (dataType)
    {
    case VSValueType::Reference:
        // A null, another form or an index past the list gives an empty reference, which is still
        // of kind Reference and not the empty value.
        if (json.is_object() && json.contains("external"))
        {
            size_t index = json["external"].get<size_t>();
            return engine::Ref<engine::Object>(index < externals.size() ? externals[index] : nullptr);
        }
        return engine::Ref<engine::Object>();
    case VSValueType::Bool:
        return json.is_boolean() ? VSValue(json.get<bool>()) : VSValue();
    case VSValueType::Int:
        return json.is_number() ? VSValue(json.get<int>()) : VSValue();
    case VSValueType::Long:
        return json.is_number() ? VSValue(json.get<int64_t>()) : VSValue();
    case VSValueType::Float:
        return json.is_number() ? VSValue(json.get<float>()) : VSValue();
    case VSValueType::Double:
        return json.is_number() ? VSValue(json.get<double>()) : VSValue();
    case VSValueType::String:
        return json.is_string() ? VSValue(json.get<std::string>()) : VSValue();
    case VSValueType::Vector2:
    case VSValueType::Vector3:
    case VSValueType::Vector4:
    case VSValueType::Color:
    {
        int count = ComponentCount(dataType);
        // The length must match exactly, so a list that has grown or shrunk since creation is not
        // read as a vector.
        if (!json.is_array() || static_cast<int>(json.size()) != count)
        {
            return {};
        }
        float values[4] = {};
        for (int i = 0; i < count; ++i)
        {
            values[i] = json[i].get<float>();
        }
        if (dataType == VSValueType::Vector2)
            return engine::Vector2(values[0], values[1]);
        if (dataType == VSValueType::Vector3)
            return engine::Vector3(values[0], values[1], values[2]);
        if (dataType == VSValueType::Vector4)
            return engine::Vector4(values[0], values[1], values[2], values[3]);
        return engine::Color{values[0], values[1], values[2], values[3]};
    }
    case VSValueType::Json:
        return json;
    case VSValueType::None:
        break;
    }
    return {};
}

// Overwrites `out`, a member inside the field's JSON, and leaves it alone when the kinds differ.
// That test must come first, as std::get throws on another alternative.
bool VSGet_Set_Member::ToJson(const VSValue& value, nlohmann::json& out, std::vector<engine::Object*>& externals) const
{
    if (TypeOf(value) != dataType)
    {
        return false;
    }
    switch (dataType)
    {
    case VSValueType::Reference:
    {
        engine::Object* object = std::get<engine::Ref<engine::Object>>(value).Get();
        if (object == nullptr)
        {
            out = nullptr;
            return true;
        }
        // Appended, so indices already used by other references in the same field stay valid. With
        // two entries present the new object is written as {"external": 2}.
        externals.push_back(object);
        out = {{"external", externals.size() - 1}};
        return true;
    }
    case VSValueType::Bool:
        out = std::get<bool>(value);
        return true;
    case VSValueType::Int:
        out = std::get<int>(value);
        return true;
    case VSValueType::Long:
        out = std::get<int64_t>(value);
        return true;
    case VSValueType::Float:
        out = std::get<float>(value);
        return true;
    case VSValueType::Double:
        out = std::get<double>(value);
        return true;
    case VSValueType::String:
        out = std::get<std::string>(value);
        return true;
    case VSValueType::Vector2:
    {
        auto v = std::get<engine::Vector2>(value);
        out = {v.x, v.y};
        return true;
    }
    case VSValueType::Vector3:
    {
        auto v = std::get<engine::Vector3>(value);
        out = {v.x, v.y, v.z};
        return true;
    }
    case VSValueType::Vector4:
    {
        auto v = std::get<engine::Vector4>(value);
        out = {v.x, v.y, v.z, v.w};
        return true;
    }
    case VSValueType::Color:
    {
        auto v = std::get<engine::Color>(value);
        out = {v.r, v.g, v.b, v.a};
        return true;
    }
    case VSValueType::Json:
        out = std::get<nlohmann::json>(value);
        return true;
    case VSValueType::None:
        break;
    }
    return false;
}

VSValue VSGet_Set_Member::GetValue() const
{
    void* record = Record();
    if (record == nullptr)
    {
        return {};
    }
    if (_directType != VSValueType::None)
    {
        void* address = _field->address(record);
        if (_directComponent >= 0)
        {
            // Relies on the vector and colour types holding their floats in a row; component 2 of
            // a Vector3 is its third float.
            return static_cast<float*>(address)[_directComponent];
        }
        // Each cast depends on _directType having been taken from the field's registered type in
        // Create, so a new direct kind needs a case here, in SetValue and in DirectTypeOf.
        switch (_directType)
        {
        case VSValueType::Bool:
            return *static_cast<bool*>(address);
        case VSValueType::Int:
            return *static_cast<int*>(address);
        case VSValueType::Long:
            return *static_cast<int64_t*>(address);
        case VSValueType::Float:
            return *static_cast<float*>(address);
        case VSValueType::Double:
            return *static_cast<double*>(address);
        case VSValueType::String:
            return *static_cast<std::string*>(address);
        case VSValueType::Vector2:
            return *static_cast<engine::Vector2*>(address);
        case VSValueType::Vector3:
            return *static_cast<engine::Vector3*>(address);
        case VSValueType::Vector4:
            return *static_cast<engine::Vector4*>(address);
        case VSValueType::Color:
            return *static_cast<engine::Color*>(address);
        default:
            return {};
        }
    }
    std::vector<engine::Object*> externals;
    engine::WriteContext context{.root = nullptr, .externals = &externals};
    nlohmann::json whole = _field->write(record, context);
    // The path is walked again because a list may have changed length since creation; a missing
    // step gives the empty value.
    nlohmann::json* member = Walk(whole, _steps);
    return member ? FromJson(*member, externals) : VSValue();
}

bool VSGet_Set_Member::SetValue(const VSValue& data)
{
    void* record = Record();
    if (record == nullptr || TypeOf(data) != dataType)
    {
        return false;
    }
    if (_directType != VSValueType::None)
    {
        void* address = _field->address(record);
        if (_directComponent >= 0)
        {
            static_cast<float*>(address)[_directComponent] = std::get<float>(data);
            return true;
        }
        switch (_directType)
        {
        case VSValueType::Bool:
            *static_cast<bool*>(address) = std::get<bool>(data);
            return true;
        case VSValueType::Int:
            *static_cast<int*>(address) = std::get<int>(data);
            return true;
        case VSValueType::Long:
            *static_cast<int64_t*>(address) = std::get<int64_t>(data);
            return true;
        case VSValueType::Float:
            *static_cast<float*>(address) = std::get<float>(data);
            return true;
        case VSValueType::Double:
            *static_cast<double*>(address) = std::get<double>(data);
            return true;
        case VSValueType::String:
            *static_cast<std::string*>(address) = std::get<std::string>(data);
            return true;
        case VSValueType::Vector2:
            *static_cast<engine::Vector2*>(address) = std::get<engine::Vector2>(data);
            return true;
        case VSValueType::Vector3:
            *static_cast<engine::Vector3*>(address) = std::get<engine::Vector3>(data);
            return true;
        case VSValueType::Vector4:
            *static_cast<engine::Vector4*>(address) = std::get<engine::Vector4>(data);
            return true;
        case VSValueType::Color:
            *static_cast<engine::Color*>(address) = std::get<engine::Color>(data);
            return true;
        default:
            return false;
        }
    }
    // Export, change, import: the whole field is exported so that its other members keep their
    // values, one member is replaced, and the whole is read in again.
    std::vector<engine::Object*> externals;
    engine::WriteContext writeContext{.root = nullptr, .externals = &externals};
    nlohmann::json whole = _field->write(record, writeContext);
    nlohmann::json* member = Walk(whole, _steps);
    // Leaves before the field is touched, so a path or value that does not fit changes nothing.
    if (member == nullptr || !ToJson(data, *member, externals))
    {
        return false;
    }
    auto* component = dynamic_cast<engine::Component*>(invokeTarget.Get());
    engine::ReadContext readContext;
    readContext.file = component->GetName();
    readContext.field = _field->name;
    readContext.types = &component->GetEngine().GetTypes();
    // The same list serves the export and the import, so the indices in `whole` refer to the same
    // objects in both.
    readContext.externals = &externals;
    _field->read(record, whole, readContext);
    readContext.ResolveFixups();
    // Asked only after ResolveFixups, so an error recorded at any point up to here makes the write
    // count as failed.
    return readContext.errors.empty();
}

} // namespace game
