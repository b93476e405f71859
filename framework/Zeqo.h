#pragma once

#include "TSV.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace game
{

/// Small utilities of the framework: design-table rows and the persistent data folder.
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
    /// readers give back the same value.
    template <typename... Ts>
    static std::string ToTSV(const Ts&... data);

    /// The persistent data folder / `path` / `fileName`, creating the folder / `path` when `createDir`.
    /// Empty when the running engine has no data folder (tests that keep nothing).
    static std::string GetPersistentPath(const std::string& path, const std::string& fileName, bool createDir);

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
