#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace game
{

/// Cell parser of the design tables. Text is UTF-8 and indexes count bytes.
///
/// Number and bool cells are copied into one reusable buffer (`TempSlice`) and parsed from there, so an
/// import allocates only for text cells. The buffer is shared: Parser is main-thread only and not re-entrant.
class Parser
{
public:
    static constexpr int kTempStringSize = 1024;

    /// When true, text cells go through the interning cache instead of being copied. Nothing sets it.
    static bool useCacheString;

    /// Reads the cell of characters [st, ed) of `source` into `output`.
    /// False for an empty source (output untouched) and for unsupported types (output = T{}).
    /// A number cell that does not parse reads -1 and still counts as read.
    /// Throws std::out_of_range when a bool or number cell is 1024 characters or longer, or when the
    /// range does not lie inside `source`.
    template <typename T>
    static bool TryParse(std::string_view source, int st, int ed, T& output);

    /// Copies [st, ed) into the shared buffer and returns a view of it, valid until the next slice.
    /// Throws std::out_of_range "Invalid TempSlice length {0}" for a length outside 0..1023.
    static std::string_view TempSlice(std::string_view source, int st, int ed);

    /// Culture-invariant number reads of a cell: int allows white space and a leading sign; float adds a
    /// '.' decimal point and an exponent; double adds ',' group separators before the point.
    static bool ReadInt(std::string_view source, int st, int ed, int& value);
    static bool ReadFloat(std::string_view source, int st, int ed, float& value);
    static bool ReadDouble(std::string_view source, int st, int ed, double& value);

    /// A timing exercise of the slice buffer: slices a fixed 149-character text at the lengths 1 to 99,
    /// `repeats` times over. Returns the seconds it took (also logged).
    static double Test(int repeats = 100000);

private:
    static std::string TextCell(std::string_view source, int st, int ed);
    static bool BoolCell(std::string_view source, int st, int ed);
};

template <typename T>
bool Parser::TryParse(std::string_view source, int st, int ed, T& output)
{
    if (source.empty())
    {
        return false;
    }
    if constexpr (std::is_same_v<T, std::string>)
    {
        output = TextCell(source, st, ed);
        return true;
    }
    else
    {
        output = T{};
        if constexpr (std::is_same_v<T, bool>)
        {
            output = BoolCell(source, st, ed);
            return true;
        }
        else if constexpr (std::is_same_v<T, int>)
        {
            if (!ReadInt(source, st, ed, output))
            {
                output = -1;
            }
            return true;
        }
        else if constexpr (std::is_same_v<T, float>)
        {
            if (!ReadFloat(source, st, ed, output))
            {
                output = -1.0f;
            }
            return true;
        }
        else if constexpr (std::is_same_v<T, double>)
        {
            if (!ReadDouble(source, st, ed, output))
            {
                output = -1.0;
            }
            return true;
        }
        else
        {
            return false;
        }
    }
}

} // namespace game
