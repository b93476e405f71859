/*
 * Interns short texts in a tree with one node per character, so equal slices share one string.
 * Substring walks or grows the path and stores the text at its last node; Find walks the same path
 * without adding anything. Interned texts are held by both the tree and a list in order of first
 * use, and nothing here removes them.
 */
#include "CachedString.h"

#include <fstream>
#include <stdexcept>

namespace game
{

int CachedString::CNCount = 0;
std::map<char, std::unique_ptr<CachedString::CharNode>> CachedString::root;
std::vector<std::shared_ptr<const std::string>> CachedString::allCached;

std::shared_ptr<const std::string> CachedString::Substring(std::string_view source, int st, int ed)
{
    if (st < 0 || ed > static_cast<int>(source.size()) || st > ed)
    {
        throw std::out_of_range("Invalid CachedString range " + std::to_string(st) + ".." + std::to_string(ed));
    }
    const std::string_view slice = source.substr(static_cast<std::size_t>(st), static_cast<std::size_t>(ed - st));
    // Numbers are too varied to be worth keeping.
    if (slice.empty() || slice.size() > static_cast<std::size_t>(MAX_LENGTH) || (slice[0] >= '0' && slice[0] <= '9'))
    {
        return std::make_shared<const std::string>(slice);
    }
    std::map<char, std::unique_ptr<CharNode>>* level = &root;
    CharNode* node = nullptr;
    for (const char c : slice)
    {
        // Indexing creates an empty slot for a new character. Interning "abc" and then "abd" makes
        // three nodes and then one more, as "ab" is shared.
        std::unique_ptr<CharNode>& slot = (*level)[c];
        if (!slot)
        {
            slot = std::make_unique<CharNode>();
            slot->c = c;
            ++CNCount;
        }
        node = slot.get();
        level = &node->dict;
    }
    if (node->value)
    {
        // The first request leaves the counter at 0; the second makes it 1.
        ++node->counter;
        return node->value;
    }
    node->value = std::make_shared<const std::string>(slice);
    allCached.push_back(node->value);
    return node->value;
}

void CachedString::Prelocate(const std::vector<std::string>& sources)
{
    for (const std::string& source : sources)
    {
        Substring(source, 0, static_cast<int>(source.size()));
    }
}

void CachedString::Print()
{
    std::ofstream file("allCached.txt", std::ios::binary | std::ios::trunc);
    for (std::size_t i = 0; i < allCached.size(); ++i)
    {
        file << (i == 0 ? "" : "\n") << *allCached[i];
    }
}

const CachedString::CharNode* CachedString::Find(std::string_view text)
{
    const std::map<char, std::unique_ptr<CharNode>>* level = &root;
    const CharNode* node = nullptr;
    for (const char c : text)
    {
        const auto it = level->find(c);
        if (it == level->end())
        {
            return nullptr;
        }
        node = it->second.get();
        level = &node->dict;
    }
    // A node may exist only as part of a longer text: after "abc" alone, "ab" reaches a node
    // without a value and gives null, as does an empty text.
    return node != nullptr && node->value ? node : nullptr;
}

} // namespace game
