/*
 * Pins the exact text produced for money, damage, suffixes, fixed decimals and countdowns. Most
 * tests run a table of values through one converter, with entries chosen around the points where
 * the format changes.
 */
#include "presentation/GameUtilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace game::SDK
{
namespace
{

using Numbers = GameUtilities::CurrenciesBaseOnNumber;

struct TextCase
{
    double value;
    const char* text;
};

TEST(GameUtilitiesTest, MoneyText)
{
    for (const TextCase& c : {
             // Below 1000 decimals are cut, not rounded. From there to a million the value is
             // rounded to a whole number, and the range is chosen before rounding, so 999999.6
             // gives 1,000,000 and not 1M. Above that, 1.004 million drops its zero decimals.
             // Suffix indexes follow exponent / 3 - 1: 1e123 gives 40, KK, and 1e126 gives 41, LL,
             // printed without a number.
             TextCase{0, "0"},
             TextCase{0.29, "0.28"}, // 0.29 x 100 truncates to 28 in double precision
             TextCase{5.678, "5.67"},
             TextCase{99.999, "99.99"},
             TextCase{100, "100"},
             TextCase{999, "999"},
             TextCase{1000, "1,000"},
             TextCase{123456.7, "123,457"},
             TextCase{999999.6, "1,000,000"},
             TextCase{1000000, "1M"},
             TextCase{1004000, "1M"},
             TextCase{1234567, "1.23M"},
             TextCase{999999999, "1,000.00M"},
             TextCase{1.5e9, "1.50B"},
             TextCase{1e123, "1KK"},
             TextCase{1e126, "LL"},
             TextCase{std::numeric_limits<double>::max(), "LL"},
         })
    {
        EXPECT_EQ(Numbers::Convert(c.value), c.text) << c.value;
    }
}

TEST(GameUtilitiesTest, DamageText)
{
    for (const TextCase& c : {
             // The fraction is tested before rounding: .04 is dropped, .05 is kept, and 12.96
             // keeps its decimal as 13.0. From 10000 the same holds for thousands: 12.049 gives
             // 12k, while 12.345 gives 12.3 with a backtick before the k.
             TextCase{0, "0"},
             TextCase{25, "25"},
             TextCase{25.04, "25"},
             TextCase{25.05, "25.1"},
             TextCase{12.96, "13.0"},
             TextCase{1203, "1203"},
             TextCase{9999.99, "10,000.0"},
             TextCase{10000, "10k"},
             TextCase{12345, "12.3`k"},
             TextCase{12049, "12k"},
             TextCase{1000000, "1M"},
         })
    {
        EXPECT_EQ(Numbers::ConvertForShort(c.value), c.text) << c.value;
    }
}

TEST(GameUtilitiesTest, SuffixTableOrder)
{
    EXPECT_STREQ(Numbers::Suffix(0), "k");
    EXPECT_STREQ(Numbers::Suffix(26), "ww");
    EXPECT_STREQ(Numbers::Suffix(27), "zz");
    EXPECT_STREQ(Numbers::Suffix(29), "xx");
    EXPECT_STREQ(Numbers::Suffix(41), "LL");
}

TEST(GameUtilitiesTest, FixedFormatRoundsHalfAwayFromZero)
{
    EXPECT_EQ(GameUtilities::FormatFixed(0.125, 2), "0.13"); // exactly representable tie
    EXPECT_EQ(GameUtilities::FormatFixed(-0.125, 2), "-0.13");
    EXPECT_EQ(GameUtilities::FormatFixed(2.5, 0), "3");
    EXPECT_EQ(GameUtilities::FormatFixed(1234567.891, 1), "1,234,567.9");
    EXPECT_EQ(GameUtilities::String::ShortValue(1234.5), "1234.50");
}

TEST(GameUtilitiesTest, CountdownText)
{
    struct Case
    {
        int seconds;
        const char* text;
    };

    for (const Case& c : {
             // Parts that are zero are left out, but 0 itself still prints as 0s. A negative count
             // falls through to plain seconds.
             Case{86400, "1d"},
             Case{86400 + 3600, "1d1h"},
             Case{3600, "1h"},
             Case{3660, "1h1m"},
             Case{61, "1m1s"},
             Case{60, "1m"},
             Case{0, "0s"},
             Case{-5, "-5s"},
         })
    {
        EXPECT_EQ(GameUtilities::DateTime::Convert(c.seconds), c.text) << c.seconds;
    }
}

} // namespace
} // namespace game::SDK
