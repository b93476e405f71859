#pragma once

#include "SharedVariable.h"

#include <string>
#include <type_traits>

namespace engine
{

template <class T>
constexpr VariableType VariableTypeOf()
{
    if constexpr (std::is_same_v<T, bool>)
    {
        return VariableType::Bool;
    }
    else if constexpr (std::is_same_v<T, int>)
    {
        return VariableType::Int;
    }
    else if constexpr (std::is_same_v<T, float>)
    {
        return VariableType::Float;
    }
    else if constexpr (std::is_same_v<T, Vector3>)
    {
        return VariableType::Vector3;
    }
    else
    {
        static_assert(std::is_same_v<T, Ref<Object>>, "shared fields hold bool, int, float, Vector3 or Ref<Object>");
        return VariableType::Object;
    }
}

/// A task field that holds its own value or reads and writes a shared variable it is bound to.
/// The graph binds it by variable name; an unbound field keeps its authored literal.
template <class T>
class Shared
{
public:
    Shared() = default;

    Shared(T value) : _value(std::move(value)) {}

    T Get() const { return _bound ? _bound->Get<T>() : _value; }

    void Set(T value)
    {
        if (_bound)
        {
            _bound->Set<T>(std::move(value));
        }
        else
        {
            _value = std::move(value);
        }
    }

    Shared& operator=(T value)
    {
        Set(std::move(value));
        return *this;
    }

    bool IsBound() const { return _bound != nullptr; }

    /// The bound variable's name; empty when unbound.
    const std::string& GetBoundName() const
    {
        static const std::string kNone;
        return _bound ? _bound->GetName() : kNone;
    }

    /// Binds to `variable`, which must hold a T and outlive the task (the tree owns both).
    void Bind(SharedVariable* variable) { _bound = variable; }

private:
    T _value{};
    SharedVariable* _bound = nullptr;
};

using SharedBool = Shared<bool>;
using SharedInt = Shared<int>;
using SharedFloat = Shared<float>;
using SharedVector3 = Shared<Vector3>;
using SharedObject = Shared<Ref<Object>>;

} // namespace engine
