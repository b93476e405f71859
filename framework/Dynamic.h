#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <any>
#include <concepts>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace game
{

/// Raised when a dynamic value is read as a type it does not hold. It is a caller error, so the bus
/// lets it through to the code that asked for the wrong type.
class InvalidCastException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

template <class T>
struct IsEngineRef : std::false_type
{};

template <class T>
struct IsEngineRef<engine::Ref<T>> : std::true_type
{
    using Target = T;
};

/// A dynamically typed value: null, a boxed copy of a value of one exact type, or a reference to an
/// engine object. Reading it back follows the bus's conversion rules: a value type must match
/// exactly (a boxed int is no float), a reference must be an instance of the asked type, and null
/// reads as the type's default. A reference to a destroyed object reads as null.
class Dynamic
{
public:
    Dynamic() = default;

    Dynamic(std::nullptr_t) {}

    /// Text literals box as std::string, so handlers can answer `return "text";`.
    Dynamic(const char* text) : _box(std::string(text)) {}

    template <class T>

    requires std::derived_from<T, engine::Object> Dynamic(T* object) : _object(object), _isObject(true) {}

    template <class T>

    requires std::derived_from<T, engine::Object> Dynamic(const engine::Ref<T>& object)
        : _object(object)
        , _isObject(true)
    {}

    template <class T>

    requires(
        !std::is_pointer_v<std::decay_t<T>> && !IsEngineRef<std::decay_t<T>>::value &&
        !std::same_as<std::decay_t<T>, Dynamic> && !std::same_as<std::decay_t<T>, std::nullptr_t>) Dynamic(T&& value)
        : _box(std::forward<T>(value))
    {}

    bool IsNull() const { return _isObject ? _object.Get() == nullptr : !_box.has_value(); }

    /// The exact type held, for messages; "null" when empty.
    std::string TypeName() const;

    /// The value as T: exact type for values, instance-of for references; null gives T's default.
    /// Throws InvalidCastException otherwise.
    template <class T>
    T Cast() const
    {
        if constexpr (IsEngineRef<T>::value)
        {
            return engine::Ref<typename IsEngineRef<T>::Target>(CastObject<typename IsEngineRef<T>::Target>());
        }
        else if constexpr (std::is_pointer_v<T> && std::derived_from<std::remove_pointer_t<T>, engine::Object>)
        {
            return CastObject<std::remove_pointer_t<T>>();
        }
        else
        {
            if (IsNull())
            {
                return T{};
            }
            const T* value = std::any_cast<T>(&_box);
            if (value == nullptr)
            {
                ThrowInvalidCast(typeid(T));
            }
            return *value;
        }
    }

    /// True when Cast<T> would succeed with a non-null value.
    template <class T>
    bool Is() const
    {
        if constexpr (IsEngineRef<T>::value)
        {
            return dynamic_cast<typename IsEngineRef<T>::Target*>(_object.Get()) != nullptr;
        }
        else if constexpr (std::is_pointer_v<T> && std::derived_from<std::remove_pointer_t<T>, engine::Object>)
        {
            return dynamic_cast<T>(_object.Get()) != nullptr;
        }
        else
        {
            return !_isObject && std::any_cast<T>(&_box) != nullptr;
        }
    }

    /// The referenced engine object, or null for values and destroyed objects.
    engine::Object* GetObject() const { return _object.Get(); }

    /// Same value for boxes of bool, int, float, double and string; same object for references.
    bool Equals(const Dynamic& other) const;

    /// The default text form of the value ("" for null), as the variable assets' warnings show it.
    std::string ToText() const;

private:
    template <class U>
    U* CastObject() const
    {
        if (IsNull())
        {
            return nullptr;
        }
        U* result = _isObject ? dynamic_cast<U*>(_object.Get()) : nullptr;
        if (result == nullptr)
        {
            ThrowInvalidCast(typeid(U*));
        }
        return result;
    }

    [[noreturn]] void ThrowInvalidCast(const std::type_info& asked) const;

    std::any _box;
    engine::Ref<engine::Object> _object;
    bool _isObject = false;
};

/// The argument list a command handler receives: a view of the caller's list, borrowed for the call.
/// Reading past its end throws, so a handler given too few arguments fails like a throwing handler.
class ArgList
{
public:
    ArgList() = default;

    ArgList(std::span<Dynamic> values) : _values(values) {}

    ArgList(std::vector<Dynamic>& values) : _values(values) {}

    size_t Size() const { return _values.size(); }

    bool Empty() const { return _values.empty(); }

    const Dynamic* Data() const { return _values.data(); }

    Dynamic& operator[](size_t index) const;

    /// The argument at `index` as T (see Dynamic::Cast).
    template <class T>
    T Get(size_t index) const
    {
        return (*this)[index].Cast<T>();
    }

private:
    std::span<Dynamic> _values;
};

/// Demangled name of a type, for messages.
std::string TypeNameOf(const std::type_info& type);

} // namespace game
