/*
 * Turns byte ranges of a table text into numbers, bools and strings. Number and bool cells take
 * one route: TempSlice checks the range and copies it into one static buffer, and the NumberStyle
 * parsers or BoolCell read that copy. Text cells skip the buffer, so its length limit does not
 * apply to them, but CheckRange guards both routes.
 */
#include "Parser.h"

#include "CachedString.h"
#include "NumberStyle.h"
#include "engine/core/Log.h"

#include <chrono>
#include <stdexcept>

namespace game
{
namespace
{

std::string& TempBuffer()
{
    // Made on first use and reused for every number and bool cell.
    static std::string buffer = [] {
        std::string text;
        // Slices are at most 1023 characters, so the reserved 1024 hold any of them without a new
        // allocation.
        text.reserve(Parser::kTempStringSize);
        return text;
    }();
    return buffer;
}

void CheckRange(std::string_view source, int st, int ed)
{
    // The cast keeps the comparison signed, as an unsigned one would turn a negative ed into a
    // huge number. An empty range such as 5..5 passes.
    if (st < 0 || ed > static_cast<int>(source.size()) || st > ed)
    {
        throw std::out_of_range(
            "Invalid cell range " + std::to_string(st) + ".." + std::to_string(ed) + " of a text of " +
            std::to_string(source.size()) + " characters");
    }
}

} // namespace

bool Parser::useCacheString = false;

std::string_view Parser::TempSlice(std::string_view source, int st, int ed)
{
    const int length = ed - st;
    // Tested before the range, so a reversed or overlong cell reports its length.
    if (length < 0 || length >= kTempStringSize)
    {
        throw std::out_of_range("Invalid TempSlice length " + std::to_string(length));
    }
    CheckRange(source, st, ed);
    std::string& buffer = TempBuffer();
    buffer.assign(source.substr(static_cast<std::size_t>(st), static_cast<std::size_t>(length)));
    return buffer;
}

bool Parser::ReadInt(std::string_view source, int st, int ed, int& value)
{
    return NumberStyle::Integer().Parse(TempSlice(source, st, ed), value);
}

bool Parser::ReadFloat(std::string_view source, int st, int ed, float& value)
{
    return NumberStyle::Float().Parse(TempSlice(source, st, ed), value);
}

bool Parser::ReadDouble(std::string_view source, int st, int ed, double& value)
{
    return NumberStyle::FloatThousands().Parse(TempSlice(source, st, ed), value);
}

double Parser::Test(int repeats)
{
    static constexpr std::string_view kText =
        "The quick brown fox jumps over the lazy dog; 0123456789 the five boxing wizards jump quickly, and "
        "a jabbing coach counts reps 1, 2, 3 until the bell!";
    static_assert(kText.size() == 149);
    const auto start = std::chrono::steady_clock::now();
    std::size_t total = 0;
    for (int i = 0; i < repeats; ++i)
    {
        // Lengths 1 to 99 add up to 4950 characters, so the default 100000 repeats total
        // 495000000.
        for (int length = 1; length < 100; ++length)
        {
            total += TempSlice(kText, 0, length).size();
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    engine::Log::Info(
        "Parser.Test: " + std::to_string(total) + " characters sliced in " + std::to_string(seconds) + " s");
    return seconds;
}

std::string Parser::TextCell(std::string_view source, int st, int ed)
{
    // Needed before either route: substr alone would silently cut short a range that ends past the
    // text.
    CheckRange(source, st, ed);
    if (useCacheString)
    {
        return *CachedString::Substring(source, st, ed);
    }
    return std::string(source.substr(static_cast<std::size_t>(st), static_cast<std::size_t>(ed - st)));
}

bool Parser::BoolCell(std::string_view source, int st, int ed)
{
    // Case-sensitive on purpose: a capitalised "True" is false in the tables.
    const std::string_view text = TempSlice(source, st, ed);
    return text == "true" || text == "1";
}

} // namespace game
