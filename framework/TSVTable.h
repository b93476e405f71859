#pragma once

#include "ISupportTSV.h"
#include "ISupportTSV2.h"
#include "TSV.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game
{

/// The design-table text format, read into rows and written back. The first line is a header and is
/// skipped (cells match fields by position); any run of CR and LF is one line break; a line that starts
/// with TAB ends the table; the last line needs no break. Row types implement ISupportTSV2 (reading in
/// place from the whole text) or ISupportTSV (reading a copy of the line).
class TSVTable
{
public:
    /// The rows of `tsv`, in text order. A row that reads itself in place stays even when its read reports
    /// failure; one that reads a copied line is dropped then. Throws std::out_of_range when a bool or
    /// number cell is 1024 characters or longer, so a broken table is never half imported.
    template <typename T>
    static std::vector<T> ReadRows(std::string_view tsv, int capacity);

    /// Each row's line followed by LF. No header line is written: put one in front to read it back.
    template <typename T>
    static std::string WriteRows(const std::vector<T>& rows);
};

template <typename T>
std::vector<T> TSVTable::ReadRows(std::string_view tsv, int capacity)
{
    static_assert(
        std::is_base_of_v<ISupportTSV2, T> || std::is_base_of_v<ISupportTSV, T>,
        "table rows implement ISupportTSV2 or ISupportTSV");
    std::vector<T> rows;
    rows.reserve(static_cast<std::size_t>(std::max(capacity, 0)));
    const int length = static_cast<int>(tsv.size());
    int headerLines = 1;
    bool inBreak = false;
    int lineStart = 0;

    // Returns false when the line ends the table.
    auto takeLine = [&](int st, int ed) {
        if (headerLines > 0)
        {
            --headerLines;
            return true;
        }
        if (st < length && tsv[static_cast<std::size_t>(st)] == TSV::TAB)
        {
            return false;
        }
        T row{};
        if constexpr (std::is_base_of_v<ISupportTSV2, T>)
        {
            static_cast<ISupportTSV2&>(row).FromTSV(tsv, st, ed);
            rows.push_back(std::move(row));
        }
        else
        {
            const std::string line(tsv.substr(static_cast<std::size_t>(st), static_cast<std::size_t>(ed - st)));
            if (static_cast<ISupportTSV&>(row).FromTSV(line))
            {
                rows.push_back(std::move(row));
            }
        }
        return true;
    };

    for (int i = 0; i < length; ++i)
    {
        const char c = tsv[static_cast<std::size_t>(i)];
        const bool isBreak = c == TSV::CR || c == TSV::LF;
        const bool isLast = i == length - 1;
        if ((isBreak || isLast) && !inBreak)
        {
            // A final character that is not a break belongs to the line.
            const int end = isBreak ? i : length;
            if (!takeLine(lineStart, end))
            {
                break;
            }
            inBreak = true;
        }
        else if (isBreak)
        {
            // Still inside a run of breaks.
        }
        else if (isLast)
        {
            // A single character after the breaks is the final line.
            if (!takeLine(i, length))
            {
                break;
            }
        }
        else if (inBreak)
        {
            lineStart = i;
            inBreak = false;
        }
    }
    return rows;
}

template <typename T>
std::string TSVTable::WriteRows(const std::vector<T>& rows)
{
    std::string text;
    for (const T& row : rows)
    {
        text += row.ToTSV();
        text += TSV::LF;
    }
    return text;
}

} // namespace game
