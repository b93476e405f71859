/*
 * Moves reflected record fields to and from dynamic values, parses line-based key/value text, and
 * raises events without letting a listener's exception escape. Reading and writing a field walk
 * the same fixed list of types and stop at the first one equal to the field's type. The table of
 * asset type names has those same types as its keys, so a new type belongs in all three places.
 * The helpers keep no changing state between calls.
 */
#include "VUtils.h"

#include "Dynamic.h"
#include "VEvent.h"
#include "VRefT.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

namespace game
{

std::string VUtils::DescribeCurrentException()
{
    try
    {
        // Rethrows the exception being handled so the catch clauses below can sort it by type.
        // Outside a handler there is nothing to rethrow and the program terminates, so call this
        // only from within a catch block.
        throw;
    }
    catch (const std::exception& error)
    {
        return TypeNameOf(typeid(error)) + ": " + error.what();
    }
    catch (...)
    {
        return "unknown exception";
    }
}

const std::unordered_map<std::type_index, std::string>& VUtils::TypeAssetTMap()
{
    static const std::unordered_map<std::type_index, std::string> map{
        {typeid(bool), "BoolAsset"},
        {typeid(float), "FloatAsset"},
        {typeid(double), "DoubleAsset"},
        {typeid(int), "IntAsset"},
        {typeid(std::string), "StringAsset"},
        {typeid(engine::Ref<engine::Animator>), "VRef_Animator"},
        {typeid(engine::Ref<engine::AudioSource>), "VRef_AudioSource"},
        {typeid(engine::Ref<engine::Collider>), "VRef_Collider"},
        {typeid(engine::Ref<engine::Behaviour>), "VRef_Behaviour"},
        {typeid(engine::Ref<engine::MeshRenderer>), "VRef_Renderer"},
        {typeid(engine::Ref<engine::Rigidbody>), "VRef_Rigidbody"},
        {typeid(engine::Ref<engine::Node>), "VRef_Transform"},
    };
    return map;
}

namespace
{

// Matches the exact type only: a Ref to a derived class does not match a Ref to its base. The
// result tells the || chain in ReadField whether to try the next type.
template <class T>
bool TryRead(const engine::FieldInfo& field, const void* record, Dynamic& out)
{
    if (field.type != typeid(T))
    {
        return false;
    }
    out = Dynamic(*static_cast<const T*>(field.address(const_cast<void*>(record))));
    return true;
}

// Cast throws before the assignment when the value holds a wrong type, so the field then keeps its
// old content.
template <class T>
bool TryWrite(const engine::FieldInfo& field, void* record, const Dynamic& value)
{
    if (field.type != typeid(T))
    {
        return false;
    }
    *static_cast<T*>(field.address(record)) = value.Cast<T>();
    return true;
}

} // namespace

Dynamic VUtils::ReadField(const engine::FieldInfo& field, const void* record)
{
    // Stays a default Dynamic when no type in the chain matches the field.
    Dynamic out;
    TryRead<bool>(field, record, out) || TryRead<int>(field, record, out) || TryRead<float>(field, record, out) ||
        TryRead<double>(field, record, out) || TryRead<std::string>(field, record, out) ||
        TryRead<engine::Ref<engine::Animator>>(field, record, out) ||
        TryRead<engine::Ref<engine::AudioSource>>(field, record, out) ||
        TryRead<engine::Ref<engine::Collider>>(field, record, out) ||
        TryRead<engine::Ref<engine::Behaviour>>(field, record, out) ||
        TryRead<engine::Ref<engine::MeshRenderer>>(field, record, out) ||
        TryRead<engine::Ref<engine::Rigidbody>>(field, record, out) ||
        TryRead<engine::Ref<engine::Node>>(field, record, out);
    return out;
}

// A field of an unlisted type is left as it was, without an error.
void VUtils::WriteField(const engine::FieldInfo& field, void* record, const Dynamic& value)
{
    TryWrite<bool>(field, record, value) || TryWrite<int>(field, record, value) ||
        TryWrite<float>(field, record, value) || TryWrite<double>(field, record, value) ||
        TryWrite<std::string>(field, record, value) || TryWrite<engine::Ref<engine::Animator>>(field, record, value) ||
        TryWrite<engine::Ref<engine::AudioSource>>(field, record, value) ||
        TryWrite<engine::Ref<engine::Collider>>(field, record, value) ||
        TryWrite<engine::Ref<engine::Behaviour>>(field, record, value) ||
        TryWrite<engine::Ref<engine::MeshRenderer>>(field, record, value) ||
        TryWrite<engine::Ref<engine::Rigidbody>>(field, record, value) ||
        TryWrite<engine::Ref<engine::Node>>(field, record, value);
}

void VUtils::SafeTrigger(VEvent* evt)
{
    if (evt == nullptr)
    {
        return;
    }
    try
    {
        evt->Trigger();
    }
    catch (...)
    {
        engine::Log::Warning("Exception: " + DescribeCurrentException());
    }
}

namespace
{

// White space as the platform's string trim sees it (ASCII range).
bool IsWhite(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string Trim(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsWhite(text[begin]))
    {
        ++begin;
    }
    // Testing end > begin first keeps text[end - 1] in range; text made only of white space comes
    // out empty.
    while (end > begin && IsWhite(text[end - 1]))
    {
        --end;
    }
    return text.substr(begin, end - begin);
}

} // namespace

// With '=' as delimiter, "a = 1\r\na=2\nb=x=y" gives a with "1" and b with "xy": the second a is
// dropped, and so is the second '='. Empty input gives an empty list.
KeyTextList VUtils::ReadKJson(std::string_view kjson, char delimiter)
{
    KeyTextList result;
    std::unordered_set<std::string> seen;
    std::string key;
    std::string value;
    bool inValue = false;
    auto endLine = [&] {
        std::string trimmedKey = Trim(key);
        // The set takes a copy of the key, which leaves trimmedKey free to be moved into the
        // result. A blank line counts as an empty key and is stored once.
        if (seen.insert(trimmedKey).second)
        {
            result.emplace_back(std::move(trimmedKey), Trim(value));
        }
        key.clear();
        value.clear();
        inValue = false;
    };
    for (size_t i = 0; i < kjson.size(); ++i)
    {
        char c = kjson[i];
        if (c == '\n')
        {
            endLine();
        }
        else if (c == delimiter)
        {
            inValue = true;
        }
        else if (inValue)
        {
            value += c;
        }
        else
        {
            key += c;
        }
        // The last character also ends the line, even when it is a line feed.
        if (i + 1 == kjson.size())
        {
            // After a final line feed this ends a second, empty line, so "a=1\n" yields a and also
            // an entry with an empty key.
            endLine();
        }
    }
    return result;
}

} // namespace game
