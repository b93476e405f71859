/*
 * Screens raw JSON text for nesting before nlohmann::json sees it, and shortens text for messages.
 * Parse builds a value only if the Depth scan passes, and a refusal at either stage ends as
 * nullopt.
 */
#include "JsonText.h"

#include <algorithm>

namespace engine
{

int JsonText::Depth(std::string_view text, int limit)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            if (c == '\\')
            {
                // Steps over the escaped character, so the quote in \" does not end the string.
                ++i;
            }
            else if (c == '"')
            {
                inString = false;
            }
            continue;
        }
        switch (c)
        {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            deepest = std::max(deepest, ++depth);
            // Scanning ends at the first bracket too many: "[[[[" with limit 2 returns 3.
            if (deepest > limit)
            {
                return deepest;
            }
            break;
        case ']':
        case '}':
            // Held at 0 so that stray closers cannot offset later nesting: "]][" still counts as
            // 1.
            depth = depth > 0 ? depth - 1 : 0;
            break;
        default:
            break;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, std::string* error, int maxDepth)
{
    if (Depth(text, maxDepth) > maxDepth)
    {
        if (error)
        {
            *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        }
        return std::nullopt;
    }
    try
    {
        return nlohmann::json::parse(text);
    }
    catch (const nlohmann::json::exception& parseError)
    {
        if (error)
        {
            *error = parseError.what();
        }
        return std::nullopt;
    }
}

std::string JsonText::Excerpt(std::string_view text, size_t limit)
{
    if (text.size() <= limit)
    {
        return std::string(text);
    }
    // Not in the middle of a UTF-8 sequence.
    while (limit > 0 && (static_cast<unsigned char>(text[limit]) & 0xC0) == 0x80)
    {
        // The limit counts bytes: "aé" has 3, so a limit of 2 drops to 1 and gives "a... (3
        // bytes)".
        --limit;
    }
    return std::string(text.substr(0, limit)) + "... (" + std::to_string(text.size()) + " bytes)";
}

} // namespace engine
