/*
 * Holds named, typed values and the text names of their types. A variable takes its type from the
 * alternative its variant holds, and both SetValue and Add refuse a value of another type. Lookup
 * is a linear search by exact name.
 */
#include "SharedVariable.h"

namespace engine
{

const char* ToString(VariableType type)
{
    switch (type)
    {
    case VariableType::Bool:
        return "bool";
    case VariableType::Int:
        return "int";
    case VariableType::Float:
        return "float";
    case VariableType::Vector3:
        return "vector3";
    case VariableType::Object:
        return "object";
    }
    return "?";
}

bool TryParseVariableType(std::string_view text, VariableType& type)
{
    // Compares with ToString, so both directions share one spelling. Matching is case-sensitive,
    // and `type` is untouched on failure.
    for (VariableType candidate :
         {VariableType::Bool, VariableType::Int, VariableType::Float, VariableType::Vector3, VariableType::Object})
    {
        if (text == ToString(candidate))
        {
            type = candidate;
            return true;
        }
    }
    return false;
}

// `_value` is declared before `_initial`, so the copy is taken before `initial` is moved from.
SharedVariable::SharedVariable(std::string name, VariableValue initial)
    : _name(std::move(name))
    , _value(initial)
    , _initial(std::move(initial))
{}

bool SharedVariable::SetValue(const VariableValue& value)
{
    if (value.index() != _value.index())
    {
        return false;
    }
    _value = value;
    return true;
}

SharedVariable* VariableSet::Find(std::string_view name) const
{
    for (const auto& variable : _variables)
    {
        if (variable->GetName() == name)
        {
            return variable.get();
        }
    }
    return nullptr;
}

SharedVariable* VariableSet::Add(std::string name, VariableValue initial)
{
    if (SharedVariable* existing = Find(name))
    {
        // The cast relies on VariableType listing its values in the order of the VariableValue
        // alternatives.
        if (existing->GetType() != static_cast<VariableType>(initial.index()))
        {
            return nullptr;
        }
        *existing = SharedVariable(std::move(name), std::move(initial));
        // The object keeps its address, so fields already bound to it see the new value.
        return existing;
    }
    // Each variable has its own allocation, so growing the vector does not move it.
    _variables.push_back(std::make_unique<SharedVariable>(std::move(name), std::move(initial)));
    return _variables.back().get();
}

void VariableSet::ResetAll()
{
    for (const auto& variable : _variables)
    {
        variable->Reset();
    }
}

} // namespace engine
