/*
 * Checks that an amount of money keeps its number and its text in step, whichever of the two it
 * was set from. A table of cases applies up to two steps to a new amount and compares both forms
 * exactly. Separate tests cover NaN and the way from number to text and back.
 */
#include "gamedata/Money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <variant>

namespace game
{
namespace
{

struct MoneyCase
{
    const char* name;
    // Applied in order to a new amount: a text, a number, or nothing.
    std::variant<std::monostate, std::string, double> first;
    std::variant<std::monostate, std::string, double> second;
    double number;
    std::string text;
};

// An empty step matches neither branch and leaves the amount as it is, which is how the "New" case
// sees the initial 0.
void Apply(Money& money, const std::variant<std::monostate, std::string, double>& step)
{
    if (const auto* text = std::get_if<std::string>(&step))
    {
        money.SetValue(std::string_view(*text));
    }
    else if (const auto* number = std::get_if<double>(&step))
    {
        money.SetValue(*number);
    }
}

class MoneyTest : public testing::TestWithParam<MoneyCase>
{};

TEST_P(MoneyTest, GivesNumberAndText)
{
    const MoneyCase& c = GetParam();
    Money money;
    Apply(money, c.first);
    Apply(money, c.second);
    EXPECT_EQ(money.numberValue(), c.number);
    EXPECT_EQ(money.textValue(), c.text);
    EXPECT_EQ(money.ToString(), c.text);
}

constexpr double kMax = std::numeric_limits<double>::max();

// Accepted text is kept letter for letter, blanks and commas included, while a number replaces it
// with its shortest form. Refused text leaves both the number and the earlier text. The case names
// become test names, so they must be unique and hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    MoneyTest,
    testing::Values(
        MoneyCase{"New", {}, {}, 0.0, "0"},
        MoneyCase{"GroupedTextKeptAsIs", std::string("1,234.5"), {}, 1234.5, "1,234.5"},
        MoneyCase{"BlanksSignExponent", std::string(" -2.5e3 "), {}, -2500.0, " -2.5e3 "},
        MoneyCase{"EmptyTextChangesNothing", std::string("1,234.5"), std::string(""), 1234.5, "1,234.5"},
        MoneyCase{"WordChangesNothing", std::string("75"), std::string("abc"), 75.0, "75"},
        MoneyCase{"InfinityWordRefused", std::string("75"), std::string("inf"), 75.0, "75"},
        MoneyCase{
            "PositiveInfinityClamped", std::numeric_limits<double>::infinity(), {}, kMax, "1.7976931348623157e+308"},
        MoneyCase{"NumberRebuildsText", std::string("1,234.5"), 2500.0, 2500.0, "2500"},
        MoneyCase{"FractionShortestText", 0.1, {}, 0.1, "0.1"},
        MoneyCase{"NegativeKept", -1.0, {}, -1.0, "-1"}),
    [](const testing::TestParamInfo<MoneyCase>& info) { return std::string(info.param.name); });

// NaN does not equal itself, so it can't go through the table's EXPECT_EQ.
TEST(MoneyTest, NanIsStoredUnchanged)
{
    Money money;
    money.SetValue(std::nan(""));
    EXPECT_TRUE(std::isnan(money.numberValue()));
}

TEST(MoneyTest, TextReadsBackToTheSameAmount)
{
    // The text form feeds the tables' text export and the save, so it must not depend on the locale.
    for (double value : {1234.5, 1e20, 123456789.125, 3.0000000000000004})
    {
        Money written;
        written.SetValue(value);
        Money read;
        read.SetValue(std::string_view(written.textValue()));
        EXPECT_EQ(read.numberValue(), value) << written.textValue();
    }
}

} // namespace
} // namespace game
