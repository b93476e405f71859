#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace game
{

/// The kinds of member a visual-state property writes; the order is that of VSValue's alternatives.
enum class VSValueType
{
    None,
    Bool,
    Int,
    Long,
    Float,
    Double,
    String,
    Vector2,
    Vector3,
    Vector4,
    Color,
    Reference,
    /// Records, enumerations and anything else, carried as the engine's JSON form.
    Json,
};

using VSValue = std::variant<
    std::monostate,
    bool,
    int,
    int64_t,
    float,
    double,
    std::string,
    engine::Vector2,
    engine::Vector3,
    engine::Vector4,
    engine::Color,
    engine::Ref<engine::Object>,
    nlohmann::json>;

inline VSValueType TypeOf(const VSValue& value)
{
    return static_cast<VSValueType>(value.index());
}

const char* ToString(VSValueType type);
/// The value's text for messages.
std::string ToText(const VSValue& value);

/// Reads and writes one member of one object: a node's active flag or transform, or a member path of a
/// component resolved through its type's reflection table.
class VSGetSet
{
public:
    virtual ~VSGetSet() = default;

    engine::Ref<engine::Object> invokeTarget;
    VSValueType dataType = VSValueType::None;

    virtual VSValue GetValue() const = 0;
    /// False when the value is of another kind or the target is gone.
    virtual bool SetValue(const VSValue& data) = 0;

    /// The accessor of `property` on `target`; none (with a warning) for a missing target or a member
    /// that does not exist, and silently for recorded names that are ignored. `isReference` marks
    /// members holding engine-object references.
    static std::unique_ptr<VSGetSet> Create(engine::Object* target, const std::string& property, bool isReference);
};

/// Members of a node: "m_IsActive" (its own active flag), and, as the node is also the transform,
/// "m_LocalPosition" and "m_LocalScale" with an optional ".x", ".y" or ".z".
class VSGetSet_GO : public VSGetSet
{
public:
    static constexpr const char* IS_ACTIVE = "m_IsActive";
    static constexpr const char* M_BIT = "m_Bits";

    std::string propertyName;

    VSValue GetValue() const override;
    bool SetValue(const VSValue& data) override;

    /// None when the node has no such member.
    static std::unique_ptr<VSGetSet_GO> Create(engine::Node& target, const std::string& property);

private:
    enum class Member
    {
        Active,
        LocalPosition,
        LocalScale,
    };

    Member _member = Member::Active;
    /// -1 for the whole vector.
    int _axis = -1;
};

/// A member path of a component: the first name is a field of the component's registered type; later
/// names step into vectors (x, y, z, w), colours (r, g, b, a), records (their fields) and lists
/// ("Array.data[i]"). Plain fields are written in place; accessor properties and deeper paths are read,
/// changed and written back whole, so setters run and value members are written back along the chain.
class VSGet_Set_Member : public VSGetSet
{
public:
    VSValue GetValue() const override;
    bool SetValue(const VSValue& data) override;

    /// None when the path does not resolve.
    static std::unique_ptr<VSGet_Set_Member>
    Create(engine::Component& target, const std::string& property, bool isReference);

private:
    /// A step below the field: a key of a record or an index of a list or vector.
    struct Step
    {
        std::string key;
        int index = -1;
    };

    void* Record() const;
    /// The member inside `whole`, or null when the path has no such member now.
    static nlohmann::json* Walk(nlohmann::json& whole, const std::vector<Step>& steps);
    VSValue FromJson(const nlohmann::json& json, const std::vector<engine::Object*>& externals) const;
    bool ToJson(const VSValue& value, nlohmann::json& out, std::vector<engine::Object*>& externals) const;

    const engine::TypeInfo* _type = nullptr;
    const engine::FieldInfo* _field = nullptr;
    std::vector<Step> _steps;
    bool _isReference = false;
    /// Set when the member is a plain value (or one component of one) that is written in place.
    VSValueType _directType = VSValueType::None;
    int _directComponent = -1;
};

} // namespace game
