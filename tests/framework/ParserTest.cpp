/*
 * Checks how a cell, given as a begin and end position in a longer text, becomes a typed value.
 * The table tests go through one helper that expects success even for unreadable cells, because
 * there only the fallback value marks them. The later tests cover the other outcomes: false for an
 * empty source or a type that cannot be parsed, and an exception for a range that is too long or
 * outside the text.
 */
#include "framework/Parser.h"

#include "framework/CachedString.h"
#include "framework/IndexedString.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

namespace game
{
namespace
{

template <typename T>
struct CellCase
{
    std::string cell;
    T expected;
};

template <typename T>
void ExpectCells(const std::vector<CellCase<T>>& cases)
{
    for (const CellCase<T>& c : cases)
    {
        // The cell sits between other text so the range, not the whole source, is what is read.
        const std::string source = "x\t" + c.cell + "\ty";
        T value{};
        // The leading "x\t" takes two characters and the end is exclusive, so "12" is read from 2
        // to 4 and an empty cell is the range 2 to 2.
        EXPECT_TRUE(Parser::TryParse(source, 2, 2 + static_cast<int>(c.cell.size()), value)) << "<" << c.cell << ">";
        EXPECT_EQ(value, c.expected) << "<" << c.cell << ">";
    }
}

TEST(ParserTest, IntCellsReadDecimalsAndMinusOneWhenUnreadable)
{
    // A fraction is refused and not cut, so "1.5" gives -1 and not 1. 99999999999 does not fit an
    // int and gives -1 too.
    ExpectCells<int>({
        {"12", 12},
        {" 7 ", 7},
        {"+3", 3},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483647", 2147483647},
        {"1.5", -1},
        {"abc", -1},
        {"", -1},
        {"99999999999", -1},
        {"1e3", -1},
        {"1,000", -1},
        {"+", -1},
        {"- 1", -1},
    });
}

TEST(ParserTest, FloatCellsTakePointAndExponentButNoGroups)
{
    ExpectCells<float>({
        {"1e3", 1000.0f},
        {"1.5", 1.5f},
        {".5", 0.5f},
        {"-2.25E-1", -0.225f},
        {" 4 ", 4.0f},
        {"1,5", -1.0f},
        {"1e", -1.0f},
        {"inf", -1.0f},
        {"1e999", -1.0f},
        {"", -1.0f},
    });
}

TEST(ParserTest, DoubleCellsSkipGroupSeparatorsBeforeThePoint)
{
    // Commas are dropped without a check of group sizes, so "1,5" reads as 15, while a float cell
    // with the same text gives -1. A leading comma, or one after the point, makes the cell
    // unreadable.
    ExpectCells<double>({
        {"1,000.5", 1000.5},
        {"1,5", 15.0},
        {"1,234,567", 1234567.0},
        {"0.1", 0.1},
        {"12345678901234", 12345678901234.0},
        {",5", -1.0},
        {"1.5,0", -1.0},
        {"x", -1.0},
    });
}

TEST(ParserTest, BoolCellsAreTrueOnlyForLowerCaseTrueOrOne)
{
    // Nothing is trimmed here: " true" is false, although the number cells accept spaces around
    // them.
    ExpectCells<bool>({
        {"true", true},
        {"1", true},
        {"True", false},
        {"yes", false},
        {"0", false},
        {"", false},
        {" true", false},
    });
}

TEST(ParserTest, TextCellsAreCopiedExactly)
{
    ExpectCells<std::string>({{" a b ", " a b "}, {"", ""}, {"é€", "é€"}});
}

TEST(ParserTest, TextCellsCanGoThroughTheInterningCache)
{
    // The flag is static and outlives this test, so it is reset before the checks, where a failing
    // ASSERT would return early.
    Parser::useCacheString = true;
    std::string first;
    std::string second;
    Parser::TryParse(std::string_view("x\tcached-cell"), 2, 13, first);
    Parser::TryParse(std::string_view("cached-cell\ty"), 0, 11, second);
    Parser::useCacheString = false;
    EXPECT_EQ(first, "cached-cell");
    EXPECT_EQ(second, "cached-cell");
    ASSERT_NE(CachedString::Find("cached-cell"), nullptr);
    EXPECT_EQ(CachedString::Find("cached-cell")->counter, 1);
}

TEST(ParserTest, EmptySourceFailsAndLeavesTheValue)
{
    int value = 42;
    EXPECT_FALSE(Parser::TryParse(std::string_view{}, 0, 0, value));
    EXPECT_EQ(value, 42);
}

TEST(ParserTest, UnsupportedTypesFailWithTheirDefault)
{
    long long value = 9;
    EXPECT_FALSE(Parser::TryParse(std::string_view("5"), 0, 1, value));
    EXPECT_EQ(value, 0);
}

TEST(ParserTest, CellsOf1024CharactersOrMoreThrow)
{
    const std::string longCell(1024, '1');
    int value = 0;
    try
    {
        Parser::TryParse(longCell, 0, 1024, value);
        FAIL() << "expected an error";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ(error.what(), "Invalid TempSlice length 1024");
    }
    // One shorter still fits the buffer.
    EXPECT_TRUE(Parser::TryParse(longCell, 1, 1024, value));
    // The range 1 to 1024 holds 1023 ones, which is accepted as a length but overflows an int,
    // hence the fallback.
    EXPECT_EQ(value, -1);
}

TEST(ParserTest, RangesOutsideTheSourceThrowInsteadOfReadingPastIt)
{
    std::string text;
    int number = 0;
    EXPECT_THROW(Parser::TryParse(std::string_view("abc"), 2, 5, text), std::out_of_range);
    EXPECT_THROW(Parser::TryParse(std::string_view("abc"), -1, 2, number), std::out_of_range);
    EXPECT_THROW(Parser::TempSlice("abc", 2, 1), std::out_of_range);
}

TEST(ParserTest, AnIndexedStringParsesItsFirstRange)
{
    // Range 2 to 4 covers "42" and 5 to 6 covers "7"; only the first is read.
    IndexedString indexed{.source = "x\t42\t7", .tokens = {{2, 4}, {5, 6}}};
    int value = 0;
    EXPECT_TRUE(indexed.GetTokens(value));
    EXPECT_EQ(value, 42);
    std::string text;
    EXPECT_TRUE(indexed.GetTokens(text));
    EXPECT_EQ(text, "42");
    IndexedString empty{.source = "x"};
    EXPECT_FALSE(empty.GetTokens(value));
}

TEST(ParserTest, TheTimingExerciseSlicesEveryLength)
{
    EXPECT_GE(Parser::Test(3), 0.0);
    EXPECT_EQ(Parser::TempSlice("abc", 0, 3), "abc") << "the buffer is usable after it";
}

} // namespace
} // namespace game
