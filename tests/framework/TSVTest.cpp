/*
 * Checks the text reader from single cells up to whole records. `ParseField` moves an index over
 * the text, `Tokenize` splits a text or a range into lines of cells, and the `Read` methods of a
 * line turn a cell into a typed value or a fallback. `Parse` builds on these, filling records by
 * cell position or by header name. The last tests cover `TempString` and `CachedString`, which cut
 * slices out of longer texts. Lines yielded by the tokenizer share one object, so a test that
 * needs a line later copies it.
 */
#include "framework/TSV.h"

#include "engine/core/LogCapture.h"
#include "framework/CachedString.h"
#include "framework/TSVData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game
{
namespace
{

// Copies every line's cells, since the tokenizer reuses one line object.
std::vector<std::vector<std::string>> Cells(const TSV::Lines& lines)
{
    std::vector<std::vector<std::string>> all;
    for (const TSV::TSVLineInfo& line : lines)
    {
        std::vector<std::string> cells;
        for (int i = 0; i < line.nTokens; ++i)
        {
            cells.push_back(line.ReadString(i));
        }
        all.push_back(cells);
    }
    return all;
}

using Table = std::vector<std::vector<std::string>>;

TEST(TSVTest, ParseFieldMovesPastTabsAndStopsAtTheLineBreak)
{
    // Seven characters: the tab at 2 moves the index to 3, the tab at 3 ends an empty cell and
    // moves it to 4, and the line break at 5 ends "c".
    const std::string text = "ab\t\tc\nd";
    int index = 0;
    std::string cell;
    EXPECT_TRUE(TSV::ParseField(text, index, cell));
    EXPECT_EQ(cell, "ab");
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(TSV::ParseField(text, index, cell));
    EXPECT_EQ(cell, "");
    EXPECT_EQ(index, 4);
    EXPECT_TRUE(TSV::ParseField(text, index, cell));
    EXPECT_EQ(cell, "c");
    EXPECT_EQ(index, 8); // length + 1: the rest of the text is used up
    // Filled beforehand to show that a refused read leaves the caller's value alone.
    cell = "kept";
    EXPECT_FALSE(TSV::ParseField(text, index, cell));
    EXPECT_EQ(cell, "kept");
    EXPECT_EQ(index, 8);
}

TEST(TSVTest, ParseFieldAtTheEndReadsEmptyCells)
{
    const std::string text = "7\t";
    int index = 0;
    int value = 0;
    EXPECT_TRUE(TSV::ParseField(text, index, value));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(index, 2);
    // At an index equal to the length a read still succeeds, gives an empty cell and does not
    // move. A loop that waits for false would never end here; the caller has to count its cells.
    EXPECT_TRUE(TSV::ParseField(text, index, value));
    // An empty cell read as a number gives -1, not 0 and not the old 7.
    EXPECT_EQ(value, -1);
    EXPECT_EQ(index, 2);

    const std::string single = "x";
    index = 0;
    std::string cell;
    EXPECT_TRUE(TSV::ParseField(single, index, cell));
    EXPECT_EQ(cell, "x");
    // A cell ended by the end of the text leaves the index at the length, whereas one ended by a
    // line break leaves it at length + 1.
    EXPECT_EQ(index, 1);
}

TEST(TSVTest, TokenizesWholeTextsWithAndWithoutAFinalLineBreak)
{
    struct Case
    {
        std::string text;
        Table expected;
    };

    // A final line break adds no line, but a final tab adds an empty cell. Blank lines are skipped
    // except the very first, which stays as a line with one empty cell so that the header keeps
    // its place.
    const std::vector<Case> cases{
        {"head\na\tb\n", {{"head"}, {"a", "b"}}},
        {"head\na\tb", {{"head"}, {"a", "b"}}},
        {"head\r\n\r\n\na\tbc\r\n", {{"head"}, {"a", "bc"}}},
        {"x", {{"x"}}},
        {"a\t\tb\t", {{"a", "", "b", ""}}},
        {"\n\nrow", {{""}, {"row"}}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Cells(TSV::Tokenize(c.text)), c.expected) << c.text;
    }
}

TEST(TSVTest, LinesCountUpAndCanBeWalkedAgain)
{
    const std::string text = "head\na\tb\n\nc";
    const TSV::Lines lines = TSV::Tokenize(text);
    std::vector<std::string> described;
    for (const TSV::TSVLineInfo& line : lines)
    {
        described.push_back(line.ToString());
    }
    EXPECT_EQ(described, (std::vector<std::string>{"0 | 1 | <head>", "1 | 2 | <a\tb>", "2 | 1 | <c>"}));
    EXPECT_EQ(Cells(lines), Cells(lines));
}

TEST(TSVTest, EmptyTextWarnsAndHasNoLine)
{
    // Has to exist before the call, as it only holds messages logged while it is alive.
    engine::LogCapture log;
    EXPECT_TRUE(Cells(TSV::Tokenize("")).empty());
    EXPECT_TRUE(log.Contains("Invalid TSV - should not be null or empty!", engine::LogLevel::Warning));
}

TEST(TSVTest, RangeTokenizingScansThroughTheEndIndexWhichEndsTheLastCell)
{
    struct Case
    {
        int st;
        int ed;
        Table expected;
    };

    // The index ed is scanned; it ends the last cell and is not part of it.
    const std::string text = "skip1,2;3,4skip";
    // The cells start at index 4. With ed = 11 the 's' there ends "4". With ed = 10 the '4' itself
    // is the end, which leaves an empty last cell. With ed = 9 the comma ends "2;3" and still
    // opens an empty cell. An end past the text, such as 40, reads to its last character.
    const std::vector<Case> cases{
        {4, 11, {{"1", "2;3", "4"}}},
        {4, 10, {{"1", "2;3", ""}}},
        {4, 9, {{"1", "2;3", ""}}},
        {4, 8, {{"1", "2;"}}},
        {4, 5, {{"1", ""}}},
        {4, 14, {{"1", "2;3", "4ski"}}},
        {4, 40, {{"1", "2;3", "4skip"}}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Cells(TSV::Tokenize(text, c.st, c.ed, ',')), c.expected) << c.st << ".." << c.ed;
    }
}

// One line of the text "head\n<cells>" for the reader tests.
class LineReaders : public ::testing::Test
{
protected:
    // Puts the cells on the second line and keeps that line in `_line`, so each reader test works
    // on a line that is not the header.
    void Read(const std::string& cells)
    {
        _text = "head\n" + cells;
        int n = 0;
        for (const TSV::TSVLineInfo& line : TSV::Tokenize(_text))
        {
            // Counts from 0, so 1 is the line after "head".
            if (n++ == 1)
            {
                // Assigned by value: the loop's object is reused for the next line and is gone
                // after the loop.
                _line = line;
            }
        }
    }

    // A member, so the text is still there when a test reads from `_line` after `Read` has
    // returned.
    std::string _text;
    TSV::TSVLineInfo _line;
};

TEST_F(LineReaders, StringsTrimBlanksAndFallBackWhenEmpty)
{
    // The cells are three blanks, " a ", an empty one and "last".
    Read("   \t a \t\tlast");
    // Trimming comes before the test for empty, so a cell of blanks gives the fallback here, while
    // without trimming the blanks are returned as they are.
    EXPECT_EQ(_line.ReadString(0, true, "x"), "x");
    EXPECT_EQ(_line.ReadString(0), "   ");
    EXPECT_EQ(_line.ReadString(1, true), "a");
    EXPECT_EQ(_line.ReadString(2, false, "fallback"), "fallback");
    EXPECT_EQ(_line.ReadString(3), "last");
    // An index past the last cell gives an empty string and not the fallback, unlike the number
    // readers.
    EXPECT_EQ(_line.ReadString(9, false, "beyond"), "");
}

TEST_F(LineReaders, NumbersUseOneStyleAndFallBack)
{
    // Thousands commas, exponents and blanks around a number are accepted for these types.
    Read("1,000\t1.0\t1.5\t-3\t 2e2 \tword\t18446744073709551615\t4.25");
    EXPECT_EQ(_line.ReadInt(0, -9), 1000);
    // A fraction of zero still counts as a whole number; 1.5 is not rounded but gives the
    // fallback.
    EXPECT_EQ(_line.ReadInt(1, -9), 1);
    EXPECT_EQ(_line.ReadInt(2, -9), -9);
    // A negative number does not fit an unsigned type and gives the fallback instead of wrapping
    // round.
    EXPECT_EQ(_line.ReadUint(3, 5), 5u);
    EXPECT_EQ(_line.ReadLong(3, 0), -3);
    EXPECT_FLOAT_EQ(_line.ReadFloat(4, 0), 200.0f);
    EXPECT_DOUBLE_EQ(_line.ReadDouble(5, 0.5), 0.5);
    EXPECT_EQ(_line.ReadUlong(6, 0), 18446744073709551615ull);
    // The largest 64-bit unsigned value is out of range for an int, so the fallback comes back,
    // not a cut-off value.
    EXPECT_EQ(_line.ReadInt(6, 8), 8);
    // The last cell of a text without a final line break is read whole.
    EXPECT_DOUBLE_EQ(_line.ReadDouble(7, 0), 4.25);
    // There is no ninth cell; a missing number cell reads as the fallback.
    EXPECT_EQ(_line.ReadInt(8, 11), 11);
}

TEST_F(LineReaders, DecimalsAreExactBaseTen)
{
    struct Case
    {
        const char* cell;
        const char* expected; // the decimal's text, or the fallback "7"
    };

    // A decimal holds at most 28 places. The two long fractions end in 15 and 25 at places 28 and
    // 29, and both round to 2 because a tie goes to the even digit. The 29-digit value is the
    // largest a 96-bit mantissa can hold; one more gives the fallback.
    const Case cases[] = {
        {"0.1", "0.1"},
        {"1,234.50", "1234.5"},
        {"-2e-3", "-0.002"},
        {" 12 ", "12"},
        {"1e3", "1000"},
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
        {"0.00000000000000000000000000025", "0.0000000000000000000000000002"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"79228162514264337593543950336", "7"},
        {"abc", "7"},
        {"", "7"},
    };
    Decimal fallback;
    fallback.mantissa = 7;
    for (const Case& c : cases)
    {
        Read(c.cell);
        EXPECT_EQ(_line.ReadDecimal(0, fallback).ToString(), c.expected) << c.cell;
    }
    // Equality goes by value, so a trailing zero makes no difference.
    Read("1.50\t1.5");
    EXPECT_EQ(_line.ReadDecimal(0), _line.ReadDecimal(1));
    EXPECT_DOUBLE_EQ(_line.ReadDecimal(0).ToDouble(), 1.5);
    // `any_cast` needs the exact type, so this also shows that `Read` returns a `Decimal` and not
    // some other number type.
    EXPECT_EQ(std::any_cast<Decimal>(_line.Read(1, typeid(Decimal))).ToString(), "1.5");
}

TEST_F(LineReaders, BoolsTakeTheShortFormsAndFallBackOtherwise)
{
    Read("1\ttrue\tT\t0\tfalse\tF\tyes\t");
    const std::vector<bool> expected{true, true, true, false, false, false};
    for (int i = 0; i < 6; ++i)
    {
        // The fallback is the opposite of the expected value, so a cell that is not recognised
        // cannot pass by chance.
        EXPECT_EQ(_line.ReadBool(i, !expected[i]), expected[i]) << i;
    }
    // "yes" is no accepted form. Asking with both fallbacks shows that the result is the fallback
    // and not a fixed value.
    EXPECT_TRUE(_line.ReadBool(6, true));
    EXPECT_FALSE(_line.ReadBool(6, false));
    EXPECT_TRUE(_line.ReadBool(7, true));
}

TEST_F(LineReaders, VectorsNeedExactlyTheirNumberOfComponents)
{
    Read("1,2\t1, 2.5 ,3\t1,2,3,4\t1,x\t");
    const engine::Vector3 fallback3{9, 9, 9};
    EXPECT_EQ(_line.ReadVector2(0), engine::Vector2(1, 2));
    // Two components are not padded to three; the whole fallback is returned.
    EXPECT_EQ(_line.ReadVector3(0, fallback3), fallback3);
    EXPECT_EQ(_line.ReadVector3(1, fallback3), engine::Vector3(1, 2.5f, 3));
    EXPECT_EQ(_line.ReadVector4(2), engine::Vector4(1, 2, 3, 4));
    // One unreadable component spoils the vector, so the 1 in "1,x" is not kept either.
    EXPECT_EQ(_line.ReadVector2(3, {7, 7}), engine::Vector2(7, 7));
    EXPECT_EQ(_line.ReadVector2(4, {6, 6}), engine::Vector2(6, 6));
    // The text's last cell, with and without a final line break.
    Read("0\t3,4");
    EXPECT_EQ(_line.ReadVector2(1), engine::Vector2(3, 4));
    Read("0\t3,4\n");
    EXPECT_EQ(_line.ReadVector2(1), engine::Vector2(3, 4));
}

TEST_F(LineReaders, ColoursAreHtmlTextsOrNames)
{
    Read("#ff0000\t#0F08\tRed\t#12345\tnone");
    const engine::Color fallback{0.5f, 0.5f, 0.5f, 0.5f};
    EXPECT_EQ(_line.ReadColor(0, fallback), (engine::Color{1, 0, 0, 1}));
    // The short form doubles each digit: 8 becomes 88 in hexadecimal, which is 136 of 255 for
    // alpha.
    EXPECT_EQ(_line.ReadColor(1, fallback), (engine::Color{0, 1, 0, 136.0f / 255.0f}));
    EXPECT_EQ(_line.ReadColor(2, fallback), (engine::Color{1, 0, 0, 1}));
    // Five digits match neither the short nor the long form.
    EXPECT_EQ(_line.ReadColor(3, fallback), fallback);
    EXPECT_EQ(_line.ReadColor(4, fallback), fallback);
}

TEST_F(LineReaders, CsvArraysAndGroupedReads)
{
    Read("3,4,5\t 2 \t x \t1.5");
    // Receives the cell split at its commas as a line of its own, so the normal readers work on
    // "3", "4" and "5" by index. It copies the numbers out and does not keep the inner line.
    const std::function<std::vector<int>(const TSV::TSVLineInfo&)> ints = [](const TSV::TSVLineInfo& inner) {
        std::vector<int> values;
        for (int i = 0; i < inner.nTokens; ++i)
        {
            values.push_back(inner.ReadInt(i));
        }
        return values;
    };
    EXPECT_EQ(_line.ReadCSVArray(0, ints, {}), (std::vector<int>{3, 4, 5}));
    // Cell 7 does not exist, so the given default is returned and the function's result is not
    // used.
    EXPECT_EQ(_line.ReadCSVArray(7, ints, {1}), (std::vector<int>{1}));

    int a = 0;
    int b = 0;
    float f = 0;
    std::string s;
    // The arguments go in pairs of target and cell index: `a` comes from cell 1 and `b` from cell
    // 2, where " x " is no number and leaves it at 0.
    _line.ReadInts(a, 1, b, 2);
    _line.ReadFloats(f, 3);
    _line.ReadStrings(s, 2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    EXPECT_FLOAT_EQ(f, 1.5f);
    // This grouped read trims its cells; `ReadString` alone would return " x ".
    EXPECT_EQ(s, "x");
}

TEST_F(LineReaders, LogTokensWritesEachTrimmedCell)
{
    Read(" a \tb");
    engine::LogCapture log;
    _line.LogTokens();
    EXPECT_TRUE(log.ContainsText("Token 0: <a>"));
    EXPECT_TRUE(log.ContainsText("Token 1: <b>"));
}

// Fills itself by cell position, so the order of the columns matters and the header's names do
// not.
struct Pair : TSV::ITSVLine
{
    std::string name;
    int value = 0;

    void FromTSVLine(const TSV::TSVLineInfo& line) override
    {
        name = line.ReadString(0);
        value = line.ReadInt(1, -1);
    }
};

TEST(TSVTest, ParseReadsEveryLineAfterTheHeader)
{
    const std::vector<Pair> rows = TSV::Parse<Pair>("name\tvalue\na\t1\nb\t2");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "a");
    EXPECT_EQ(rows[1].value, 2);
}

// Has no `FromTSVLine`; `Parse` finds its fields through `Describe` and matches them to the
// header's names, so columns may come in any order.
struct Described
{
    int count = 0;
    float ratio = 0.0f;
    std::string name;
    engine::Vector3 offset{};
    EnumTSV kind = EnumTSV::TSV1;

    static void Describe(engine::TypeBuilder<Described>& type)
    {
        type.Field("count", &Described::count);
        type.Field("ratio", &Described::ratio);
        type.Field("name", &Described::name);
        type.Field("offset", &Described::offset);
        type.Field("kind", &Described::kind);
    }
};

TEST(TSVTest, ParseMatchesHeaderNamesToDescribedFields)
{
    engine::LogCapture log;
    // " name " matches although it has blanks around it, and the column "unknown" is passed over.
    // No column names `ratio`, so it keeps 0. The second row stops after three cells, and its
    // count "1,000" reads as 1000.
    const std::vector<Described> rows =
        TSV::Parse<Described>(" name \tunknown\tcount\toffset\tkind\nbox\tx\t3\t1,2,3\tTSV2\nring\t\t1,000");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "box");
    EXPECT_EQ(rows[0].count, 3);
    EXPECT_EQ(rows[0].offset, engine::Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(rows[0].ratio, 0.0f);
    EXPECT_EQ(rows[1].count, 1000);
    // Types the readers do not know are left alone, with a warning.
    EXPECT_EQ(rows[0].kind, EnumTSV::TSV1);
    EXPECT_TRUE(log.ContainsText("Unsupported type: game::EnumTSV"));
}

TEST(TSVTest, SampleRecordReadsAndWritesItsLine)
{
    engine::LogCapture log;
    // In the first row the empty third cell selects the record's default string. In the second,
    // "1" is one component short for the vector, and "nope" is no name of the enum, so both fall
    // back.
    const std::vector<TSVData> rows = TSV::Parse<TSVData>("h\n1.5\t7\t\t2,3\tTSV3\n0\t0\ttext\t1\tnope");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].stringValue, "default-string-value");
    EXPECT_EQ(rows[0].vector2Value, engine::Vector2(2, 3));
    EXPECT_EQ(rows[0].enumValue, EnumTSV::TSV3);
    // The default text is written out, so a written line need not equal the one that was read.
    EXPECT_EQ(rows[0].ToTSV(), "1.5\t7\tdefault-string-value\t2,3\tTSV3");
    EXPECT_EQ(rows[1].enumValue, EnumTSV::TSV1);
    EXPECT_EQ(rows[1].vector2Value, engine::Vector2(0, 0));
    EXPECT_TRUE(log.ContainsText("ReadEnum Failed: game::EnumTSV : <nope>"));
}

TEST(TSVTest, TempSliceRefusesBadRangesWithoutKeepingStaleText)
{
    TempString buffer;
    // The end index is exclusive: characters 1 and 2 of "12345".
    EXPECT_EQ(buffer.TempSlice("12345", 1, 3), "23");
    engine::LogCapture log;
    // The end 9 lies past the length of 5. The result must be empty and not the "23" still left
    // from the call before.
    EXPECT_EQ(buffer.TempSlice("12345", 1, 9), "");
    EXPECT_TRUE(log.Contains("Invalid ed: 1 --> 9/5", engine::LogLevel::Warning));
    const std::string longText(2000, 'a');
    // Caught by hand since the message is checked as well as the type; `FAIL` marks the case where
    // nothing is thrown.
    try
    {
        buffer.TempSlice(longText, 0, 1500);
        FAIL() << "expected an error";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ(error.what(), "Invalid tempString.TempSlice length 1500 > MaxSize = 1024");
    }
}

TEST(CachedStringTest, InternsShortSlicesOnce)
{
    const std::string text = "pre:alpha-beta:7up";
    // The end is exclusive again: "alpha-beta" takes up characters 4 to 13.
    const auto first = CachedString::Substring(text, 4, 14);
    const auto second = CachedString::Substring(text, 4, 14);
    EXPECT_EQ(*first, "alpha-beta");
    // Compares addresses, not text: the second request must return the same string object.
    EXPECT_EQ(first.get(), second.get());
    ASSERT_NE(CachedString::Find("alpha-beta"), nullptr);
    // Two requests leave the counter at 1, so it is not a plain count of calls. The table is
    // static and outlives the test, so another test that slices the same text could change this
    // number.
    EXPECT_EQ(CachedString::Find("alpha-beta")->counter, 1);

    const auto digit = CachedString::Substring(text, 15, 18);
    EXPECT_EQ(*digit, "7up");
    // `digit` still holds the first string here, so its address cannot be reused and differing
    // addresses really mean two objects.
    EXPECT_NE(digit.get(), CachedString::Substring(text, 15, 18).get());
    EXPECT_EQ(CachedString::Find("7up"), nullptr);

    // At 31 characters the slice is returned in full but not kept in the table.
    const std::string longText(31, 'q');
    EXPECT_EQ(CachedString::Substring(longText, 0, 31)->size(), 31u);
    EXPECT_EQ(CachedString::Find(longText), nullptr);
}

} // namespace
} // namespace game
