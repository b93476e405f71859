/*
 * Checks the reading of tab-separated cells into typed variables and the writing of values back to
 * such text. Reading fills the given pointers in order from one line, and the tests pin down what
 * each variable holds when a cell is missing or has no reader. A final round trip joins both
 * directions.
 */
#include "framework/Zeqo.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace game
{
namespace
{

TEST(ZeqoTest, ReadsConsecutiveCellsOfOneLine)
{
    const std::string text = "head\nA\t5\t2.5\t1,000.5\ttrue\nB\t6";
    std::string name;
    int count = 0;
    float ratio = 0;
    double price = 0;
    bool flag = false;
    // 5 is the index of "A", just past "head" and its line break. Reading ends with that line, so
    // "B" is not touched.
    EXPECT_TRUE(Zeqo::TryParseTSV(text, 5, &name, &count, &ratio, &price, &flag));
    EXPECT_EQ(name, "A");
    EXPECT_EQ(count, 5);
    EXPECT_FLOAT_EQ(ratio, 2.5f);
    EXPECT_DOUBLE_EQ(price, 1000.5);
    EXPECT_TRUE(flag);
}

TEST(ZeqoTest, AShortRowFailsWhenMoreLinesFollowButNotOnTheLastLine)
{
    int first = 0;
    int second = 77;
    // The missing cell fails and second keeps its 77. When the text itself ends there, as in the
    // call below, reading succeeds and the missing int becomes -1.
    EXPECT_FALSE(Zeqo::TryParseTSV("5\nnext\t1", &first, &second));
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, 77);

    EXPECT_TRUE(Zeqo::TryParseTSV("5", &first, &second));
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, -1);
}

TEST(ZeqoTest, EveryCellIsReadEvenAfterAFailure)
{
    // There is no reader for long long: the variable is set to 0 and the call fails, yet the next
    // cell is still read.
    long long unsupported = 3;
    int after = 0;
    EXPECT_FALSE(Zeqo::TryParseTSV("9\t4", &unsupported, &after));
    EXPECT_EQ(unsupported, 0);
    EXPECT_EQ(after, 4);
}

TEST(ZeqoTest, EmptySourceAssignsNothing)
{
    int value = 12;
    EXPECT_FALSE(Zeqo::TryParseTSV("", &value));
    EXPECT_EQ(value, 12);
}

TEST(ZeqoTest, TheLastTextCellHoldsNoLineBreak)
{
    std::string a;
    std::string b;
    EXPECT_TRUE(Zeqo::TryParseTSV("x\ty\n", &a, &b));
    EXPECT_EQ(a, "x");
    EXPECT_EQ(b, "y");
}

TEST(ZeqoTest, WritesEachItemFollowedByATab)
{
    EXPECT_EQ(Zeqo::ToTSV(1, std::string("x"), 2.5), "1\tx\t2.5\t");
    // An empty optional still writes its tab, so later columns keep their places.
    EXPECT_EQ(Zeqo::ToTSV(std::optional<int>{}, "a"), "\ta\t");
    EXPECT_EQ(Zeqo::ToTSV(true, false), "true\tfalse\t");
}

TEST(ZeqoTest, WrittenNumbersReadBackToTheSameValue)
{
    const float f = 0.1f;
    const double d = 1234567.891;
    const double big = 1e300;
    const int i = std::numeric_limits<int>::min();
    // Below the smallest normal float, about 1.18e-38, so it also covers subnormal values.
    const float tiny = 1.5e-39f;
    const std::string line = Zeqo::ToTSV(f, d, big, i, tiny);
    float f2 = 0;
    double d2 = 0;
    double big2 = 0;
    int i2 = 0;
    float tiny2 = 0;
    EXPECT_TRUE(Zeqo::TryParseTSV(line, &f2, &d2, &big2, &i2, &tiny2));
    EXPECT_EQ(f2, f);
    EXPECT_EQ(d2, d);
    EXPECT_EQ(big2, big);
    EXPECT_EQ(i2, i);
    EXPECT_EQ(tiny2, tiny);
}

} // namespace
} // namespace game
