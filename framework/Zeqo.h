#pragma once

#include "TSV.h"
#include "engine/core/Node.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game
{

/// Static helpers: paths in the app's folders, a seconds time stamp, component searches, and reading and
/// writing design-table rows.
class Zeqo
{
public:
    /// Reads consecutive cells of `source` from `stIndex` into the pointed-to values, in order. Every read
    /// is made even after one fails; true only when all succeed. False for an empty source, which assigns
    /// nothing. Out values are pointers so that the start index cannot be taken for a cell.
    template <typename... Ts>
    static bool TryParseTSV(std::string_view source, int stIndex, Ts*... outs);
    /// The same from index 0.
    template <typename... Ts>
    static bool TryParseTSV(std::string_view source, Ts*... outs);

    /// The row writer: each item's text followed by one TAB, so the line ends with a TAB; an empty
    /// std::optional gives an empty cell. No line break is added. Numbers are written so that the cell
    /// readers give back the same value; bools as "true" and "false".
    template <typename... Ts>
    static std::string ToTSV(const Ts&... data);

    /// "<persistent data folder>/<path>/<fileName>", creating the folder (with parents) when
    /// `createDir`; creation failures throw std::filesystem::filesystem_error to the caller.
    static std::string GetPersistentPath(const std::string& path, const std::string& fileName, bool createDir);

    static std::string GetPersistent(const std::string& path, const std::string& fileName, bool createDir)
    {
        return GetPersistentPath(path, fileName, createDir);
    }

    /// The same under the app's temporary cache folder.
    static std::string GetTempPath(const std::string& path, const std::string& fileName, bool createDir);

    static std::string GetTemp(const std::string& path, const std::string& fileName, bool createDir)
    {
        return GetTempPath(path, fileName, createDir);
    }

    /// Whole seconds from 2010-01-01 00:00 to the current local date-time, truncated toward zero. Local
    /// time, so it jumps with time zone and daylight-saving changes.
    static int32_t SecondsTS();

    /// The chain from the top down to `child`: `root` (or the topmost node) first, `child` last when
    /// `includeMe`, else its parent.
    static std::vector<engine::Node*> GetParents(engine::Node* child, bool includeMe, engine::Node* root);

    /// The first component of `node` itself that is a T.
    template <class T>
    static T* GetComponent(const engine::Node* node)
    {
        return node ? node->GetComponent<T>() : nullptr;
    }

    /// Every T on `node` and its descendants, inactive ones included, depth first: the node's own
    /// components in order, then each child's subtree in child order.
    template <class T>
    static std::vector<T*> GetComponentsInChildren(const engine::Node* node)
    {
        std::vector<T*> result;
        AppendComponents(node, result);
        return result;
    }

    template <class T>
    static void AppendComponents(const engine::Node* node, std::vector<T*>& result)
    {
        if (node == nullptr)
        {
            return;
        }
        for (const auto& component : node->GetAllComponents())
        {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && component->IsAlive())
            {
                result.push_back(typed);
            }
        }
        for (const auto& child : node->GetChildren())
        {
            AppendComponents(child.get(), result);
        }
    }

    /// Interfaces are searched the same way (dynamic_cast serves both).
    template <class T>
    static void AppendInterface(const engine::Node* node, std::vector<T*>& result)
    {
        AppendComponents(node, result);
    }

    /// Items keyed by `keyOf(item, index)`; missing items and items without a key or with a key seen
    /// before are skipped (the first wins).
    template <class TKey, class TValue>
    static std::map<TKey, TValue>
    ToDictionary(const std::vector<TValue>& list, const std::function<std::optional<TKey>(const TValue&, int)>& keyOf)
    {
        std::map<TKey, TValue> result;
        for (size_t i = 0; i < list.size(); ++i)
        {
            const TValue& item = list[i];
            if constexpr (requires { item == nullptr; })
            {
                if (item == nullptr)
                {
                    continue;
                }
            }
            if (std::optional<TKey> key = keyOf(item, static_cast<int>(i)))
            {
                result.emplace(std::move(*key), item);
            }
        }
        return result;
    }

private:
    template <typename T>
    static void AppendCell(std::string& line, const T& item);
};

template <typename... Ts>
bool Zeqo::TryParseTSV(std::string_view source, int stIndex, Ts*... outs)
{
    static_assert(sizeof...(Ts) >= 1 && sizeof...(Ts) <= 17, "TryParseTSV reads 1 to 17 cells");
    if (source.empty())
    {
        return false;
    }
    int index = stIndex;
    bool all = true;
    // A fold over '&=' keeps the left-to-right order and never short-circuits.
    ((all &= TSV::ParseField(source, index, *outs)), ...);
    return all;
}

template <typename... Ts>
bool Zeqo::TryParseTSV(std::string_view source, Ts*... outs)
{
    static_assert(sizeof...(Ts) >= 1 && sizeof...(Ts) <= 10, "TryParseTSV from index 0 reads 1 to 10 cells");
    return TryParseTSV(source, 0, outs...);
}

template <typename... Ts>
std::string Zeqo::ToTSV(const Ts&... data)
{
    std::string line;
    (AppendCell(line, data), ...);
    return line;
}

template <typename T>
void Zeqo::AppendCell(std::string& line, const T& item)
{
    if constexpr (std::is_same_v<T, bool>)
    {
        // Lower case, as the cell reader only takes "true" and "1".
        line += item ? "true" : "false";
    }
    else if constexpr (std::is_arithmetic_v<T>)
    {
        // Shortest text that reads back to the same value.
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, item);
        line.append(buffer, result.ptr);
    }
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
    {
        line += std::string_view(item);
    }
    else if constexpr (std::is_same_v<T, std::nullopt_t>)
    {}
    else
    {
        if (item.has_value())
        {
            AppendCell(line, *item);
            return;
        }
        line += TSV::TAB;
        return;
    }
    line += TSV::TAB;
}

} // namespace game
