/*
 * Names, compares and prints dynamically typed values, and bounds-checks argument lists. The value
 * methods settle null first, then object references, then try the boxed types one by one, since a
 * reference leaves the box empty. The type name feeds both the text form and the message of a
 * failed cast.
 */
#include "Dynamic.h"

#include <cxxabi.h>

#include <charconv>
#include <memory>

namespace game
{

std::string TypeNameOf(const std::type_info& type)
{
    int status = 0;
    // The demangled text is allocated with malloc, so it must be released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string Dynamic::TypeName() const
{
    if (IsNull())
    {
        return "null";
    }
    if (_isObject)
    {
        // typeid on a reference gives the object's actual class, not engine::Object; the null
        // check above guarantees there is an object to name.
        const engine::Object& object = *_object.Get();
        return TypeNameOf(typeid(object));
    }
    if (_box.type() == typeid(std::string))
    {
        return "string";
    }
    return TypeNameOf(_box.type());
}

void Dynamic::ThrowInvalidCast(const std::type_info& asked) const
{
    throw InvalidCastException("Specified cast is not valid: a " + TypeName() + " is no " + TypeNameOf(asked));
}

namespace
{

template <class T>
const T* As(const std::any& box)
{
    return std::any_cast<T>(&box);
}

template <class T>
std::string NumberText(T value)
{
    char buffer[64];
    std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars writes no terminating zero, so the string is built from the pointer range.
    return std::string(buffer, result.ptr);
}

} // namespace

bool Dynamic::Equals(const Dynamic& other) const
{
    if (IsNull() || other.IsNull())
    {
        return IsNull() && other.IsNull();
    }
    if (_isObject || other._isObject)
    {
        // A box has an empty reference, so a live object compared with a box gives false.
        return _object.Get() == other._object.Get();
    }
    // Types must match exactly: int 1 and double 1.0 are unequal. It also means the casts of
    // `other` below cannot give null.
    if (_box.type() != other._box.type())
    {
        return false;
    }
    if (const bool* value = As<bool>(_box))
    {
        return *value == *As<bool>(other._box);
    }
    if (const int* value = As<int>(_box))
    {
        return *value == *As<int>(other._box);
    }
    if (const float* value = As<float>(_box))
    {
        return *value == *As<float>(other._box);
    }
    if (const double* value = As<double>(_box))
    {
        return *value == *As<double>(other._box);
    }
    if (const std::string* value = As<std::string>(_box))
    {
        return *value == *As<std::string>(other._box);
    }
    return false;
}

std::string Dynamic::ToText() const
{
    if (IsNull())
    {
        return "";
    }
    if (_isObject)
    {
        return _object->GetName() + " (" + TypeName() + ")";
    }
    if (const bool* value = As<bool>(_box))
    {
        return *value ? "True" : "False";
    }
    if (const int* value = As<int>(_box))
    {
        return NumberText(*value);
    }
    if (const float* value = As<float>(_box))
    {
        return NumberText(*value);
    }
    if (const double* value = As<double>(_box))
    {
        return NumberText(*value);
    }
    if (const std::string* value = As<std::string>(_box))
    {
        return *value;
    }
    return TypeName();
}

Dynamic& ArgList::operator[](size_t index) const
{
    if (index >= _values.size())
    {
        throw std::out_of_range(
            "argument " + std::to_string(index) + " asked of a list of " + std::to_string(_values.size()));
    }
    return _values[index];
}

} // namespace game
