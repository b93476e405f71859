/*
 * Checks the rich text functions on plain strings, without a scene: parsing into styled runs,
 * stripping tags, counting visible characters and cutting a text to a visible length. Known tags
 * change the style and take up no characters, while unknown or malformed ones stay as ordinary
 * text.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::ui
{
namespace
{

const Color kWhite{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};
const Color kHalfGreen{0, 1, 0, 128.0f / 255.0f};

TEST(RichTextTest, ColourAndBoldTagsNestIntoRuns)
{
    // A closing tag returns to the style around it: "c" is bold and still red, and "d" starts
    // again from white with its own colour.
    std::vector<TextLine> lines =
        RichText::Parse("a<color=#FF0000>b<b>c</b></color><color=#00FF0080>d</color>", kWhite, false, true);

    ASSERT_EQ(lines.size(), 1u);
    std::vector<TextRun> expected{
        {"a", kWhite, false},
        {"b", kRed, false},
        {"c", kRed, true},
        {"d", kHalfGreen, false},
    };
    ASSERT_EQ(lines[0].runs.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(lines[0].runs[i].text, expected[i].text);
        EXPECT_EQ(lines[0].runs[i].bold, expected[i].bold);
        EXPECT_NEAR(lines[0].runs[i].color.a, expected[i].color.a, 1e-6);
        EXPECT_EQ(lines[0].runs[i].color.r, expected[i].color.r);
    }
}

TEST(RichTextTest, LineBreaksSplitLinesAndKeepTheStyle)
{
    std::vector<TextLine> lines = RichText::Parse("<b>one\ntwo</b>", kWhite, false, true);

    ASSERT_EQ(lines.size(), 2u);
    // The bold tag is opened only once, before the break, and still applies to the second line.
    EXPECT_EQ(lines[1].runs[0].text, "two");
    EXPECT_TRUE(lines[1].runs[0].bold);
}

struct PlainCase
{
    const char* input;
    bool richText;
    const char* shown;
    // Counted in characters and without line breaks, so "café\n€" gives 5.
    int visible;
};

class RichTextPlainTest : public ::testing::TestWithParam<PlainCase>
{};

TEST_P(RichTextPlainTest, StripsOnlyKnownTags)
{
    EXPECT_EQ(RichText::StripTags(GetParam().input, GetParam().richText), GetParam().shown);
    EXPECT_EQ(RichText::CountVisibleCharacters(GetParam().input, GetParam().richText), GetParam().visible);
}

// An unknown tag is kept whole: 9 + 3 + 7 = 19 characters for the size case. With a bad colour
// value the opening tag stays as text but the closing one is still removed: 12 + 3 = 15.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    RichTextPlainTest,
    ::testing::Values(
        PlainCase{"<color=#12AB34>+5</color>/min", true, "+5/min", 6},
        PlainCase{"<size=20>big</size>", true, "<size=20>big</size>", 19},
        PlainCase{"<color=#XYZ>bad</color>", true, "<color=#XYZ>bad", 15},
        PlainCase{"5 < 6 <b>", true, "5 < 6 ", 6},
        PlainCase{"<b>raw</b>", false, "<b>raw</b>", 10},
        PlainCase{"café\n€", true, "café\n€", 5}));

TEST(RichTextTest, TakeVisibleKeepsTagsAndWholeCharacters)
{
    // The closing tag is kept although it comes after the last character taken, so the result
    // stays balanced.
    EXPECT_EQ(RichText::TakeVisible("<b>é€x</b>y", 2), "<b>é€</b>");
    // A line break uses up none of the count, but it appears only once a character after it is
    // taken.
    EXPECT_EQ(RichText::TakeVisible("ab\ncd", 2), "ab");
    EXPECT_EQ(RichText::TakeVisible("ab\ncd", 3), "ab\nc");
}

} // namespace
} // namespace engine::ui
