#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine
{

/// Reading JSON from files the player or a download may have damaged. Parsing itself does not recurse,
/// but copying, printing and walking a value do, so text nested deeper than any file of ours is refused
/// before it is parsed.
class JsonText
{
public:
    /// Deeper than any scene, template or save we write, far below what the stack can take.
    static constexpr int kMaxDepth = 128;

    /// The parsed value, or nullopt with the reason in `error` (invalid text or nested too deep).
    static std::optional<nlohmann::json>
    Parse(std::string_view text, std::string* error = nullptr, int maxDepth = kMaxDepth);

    /// The deepest nesting of arrays and objects in `text` (strings skipped); stops counting past `limit`.
    static int Depth(std::string_view text, int limit = kMaxDepth);

    /// For a log line: the first `limit` characters of `text`, and its size when it was cut.
    static std::string Excerpt(std::string_view text, size_t limit = 300);
};

} // namespace engine
