#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine
{
struct FieldInfo;
}

namespace game
{

class Dynamic;
class VEvent;

/// Key/value pairs in the order they were first read (the first occurrence of a key wins).
using KeyTextList = std::vector<std::pair<std::string, std::string>>;

/// Static helpers of the variable-asset package.
class VUtils
{
public:
    /// Raises `evt` when it exists; a listener's exception is logged as the warning "Exception: " + its
    /// text, and the listeners after it are not called in that raise.
    static void SafeTrigger(VEvent* evt);

    /// Reads key/value text: one key, the delimiter and a value per line. Every delimiter character is
    /// dropped; keys and values are trimmed of white space (so CR LF reads as LF); the first line with a
    /// key wins; the last line needs no line feed.
    static KeyTextList ReadKJson(std::string_view kjson, char delimiter);

    /// Field type to the name of the asset type that holds its values; a field of any other type has
    /// no child asset. The transform of a scene object is its node here.
    static const std::unordered_map<std::type_index, std::string>& TypeAssetTMap();

    /// A mapped field of a record as a dynamic value, and back (InvalidCastException on a wrong type).
    static Dynamic ReadField(const engine::FieldInfo& field, const void* record);
    static void WriteField(const engine::FieldInfo& field, void* record, const Dynamic& value);

    /// The text of the exception being handled: "Type: message".
    static std::string DescribeCurrentException();
};

} // namespace game
