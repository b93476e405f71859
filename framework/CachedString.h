#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

/// Interning cache for short texts: the same slice gives the same shared text. Main thread only.
class CachedString
{
public:
    static constexpr int MAX_LENGTH = 30;

    struct CharNode
    {
        char c = 0;
        std::shared_ptr<const std::string> value;
        int counter = 0; // times `value` was handed out again
        std::map<char, std::unique_ptr<CharNode>> dict;
    };

    /// The interned text of [st, ed). A slice longer than MAX_LENGTH, empty, or starting with a digit is
    /// returned as a fresh copy and not interned.
    static std::shared_ptr<const std::string> Substring(std::string_view source, int st, int ed);
    /// Interns each whole text.
    static void Prelocate(const std::vector<std::string>& sources);
    /// Writes every interned text, joined by line feeds, to "allCached.txt" in the working folder.
    static void Print();

    /// Every interned text in order of first use.
    static const std::vector<std::shared_ptr<const std::string>>& AllCached() { return allCached; }

    /// The node that holds `text`, or null when it was never interned.
    static const CharNode* Find(std::string_view text);
    /// Nodes made so far.
    static int CNCount;

private:
    static std::map<char, std::unique_ptr<CharNode>> root;
    static std::vector<std::shared_ptr<const std::string>> allCached;
};

} // namespace game
