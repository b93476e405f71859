#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine
{

enum class VariableType
{
    Bool,
    Int,
    Float,
    Vector3,
    Object,
};

const char* ToString(VariableType type);
/// "bool", "int", "float", "vector3" or "object"; false for any other text.
bool TryParseVariableType(std::string_view text, VariableType& type);

using VariableValue = std::variant<bool, int, float, Vector3, Ref<Object>>;

/// A named value shared by the tasks of one tree (or, for globals, by every tree).
/// The value type never changes after creation.
class SharedVariable
{
public:
    SharedVariable(std::string name, VariableValue initial);

    const std::string& GetName() const { return _name; }

    VariableType GetType() const { return static_cast<VariableType>(_value.index()); }

    const VariableValue& GetValue() const { return _value; }

    /// False, with the value kept, when `value` is of another type.
    bool SetValue(const VariableValue& value);

    /// Back to the authored value (a tree's variables at each fresh start).
    void Reset() { _value = _initial; }

    template <class T>
    T Get() const
    {
        return std::get<T>(_value);
    }

    template <class T>
    void Set(T value)
    {
        std::get<T>(_value) = std::move(value);
    }

private:
    std::string _name;
    VariableValue _value;
    VariableValue _initial;
};

/// A set of variables with stable addresses, looked up by name.
class VariableSet
{
public:
    SharedVariable* Find(std::string_view name) const;
    /// Adds a variable; an existing one of the same name is replaced in place only if the type matches.
    /// Returns null when the name is taken by a variable of another type.
    SharedVariable* Add(std::string name, VariableValue initial);
    void ResetAll();

    const std::vector<std::unique_ptr<SharedVariable>>& All() const { return _variables; }

private:
    std::vector<std::unique_ptr<SharedVariable>> _variables;
};

} // namespace engine
